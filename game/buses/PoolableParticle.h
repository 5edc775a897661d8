#pragma once

#include "engine/scene/Component.h"

// On a pooled effect: returns the effect's object to the level pool once its particle system has
// stopped and its last particle is gone.
class PoolableParticle : public engine::Component {
protected:
    void Awake() override;
};
