#pragma once

#include "engine/scene/Component.h"

#include <memory>

class Run;

// Keeps a crowd of engine-animated figures out of step: when enabled, holds the animator on its object
// for a random 0 to 2 seconds of game time before it plays. Without an animator it does nothing.
class AsyncAnimatorStarter : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Run> pendingStart;
};
