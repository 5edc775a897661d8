#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

// The scene's store of templates for objects made by code; one per scene.
class GameAssets : public engine::Component {
public:
    engine::Prefab _additionalSplinePf; // the object of an additional queue, laid on its head tile

    // The registered instance; when none is, the first one in the running scene (null without one).
    static GameAssets* Instance();
    // The additional-queue template of the instance; null without an instance.
    static const engine::Prefab* AdditionalSplinePf();

protected:
    // The first one registers itself; a later one removes its own object.
    void Awake() override;
    void OnDestroy() override;

private:
    static inline GameAssets* instance = nullptr;
};
