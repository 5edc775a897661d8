#pragma once

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Transform;
struct Prefab;
} // namespace engine

// What seat rows and the seat line do alike with the passengers seated in them.
class SeatedPassengers {
public:
    using List = std::vector<std::weak_ptr<engine::GameObject>>;

    // Drops the newly seated figure in from 1 unit above over 0.2 s and plays the seat effect on it,
    // which goes back to the pool after 0.5 s.
    static void DropIn(engine::Transform& figure, const engine::Prefab* effect);
    // Removes every seated passenger from play, in order; at an object that is not a passenger, logs
    // "Bu kim!" with its name and stops.
    static void DestroyAll(const List& seated);
    // Hides every seated figure that still exists.
    static void HideAll(const List& seated);
};
