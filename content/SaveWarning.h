#pragma once

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class KeyValueStore;
class Scene;
class Text;
} // namespace engine

// A line across the top of the screen while the save file cannot be written (a full disk, a file the
// game may not write): the player learns that progress lives in memory only, and the store tries the
// file again every few seconds, so that the line goes once everything is saved.
class SaveWarning : public engine::Component {
public:
    static constexpr int kSortingOrder = 200;    // above the loading screen too
    static constexpr double kRetrySeconds = 5.0; // real seconds between tries of the file

    // Builds the line, hidden, on a canvas of its own.
    static SaveWarning& Build(engine::Scene& scene, engine::KeyValueStore& store);

    engine::KeyValueStore* store = nullptr;
    engine::GameObject* banner = nullptr; // shown while the store is not saving
    engine::Text* label = nullptr;        // the store's reason

protected:
    void Update() override;

private:
    double nextRetry = 0.0;
};
