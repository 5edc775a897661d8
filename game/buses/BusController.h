#pragma once

#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class BoxCollider;
class Collider;
class GameObject;
class Rigidbody;
class SphereCollider;
} // namespace engine
class Bus;
class EventBus;
class Node;
class Tile;

// The controller on each bus: which cells the bus holds in the grid (BusController.cpp) and the drag
// physics that makes a picked-up bus follow the finger and records the tiles it touches
// (BusController_drag.cpp).
class BusController : public engine::Component {
public:
    // --- cells ---
    Bus* bus = nullptr;                        // its bus
    Node* currentNode = nullptr;               // the anchor cell, or null
    engine::GameObject* currentTile = nullptr; // the anchor's tile object

    // Releases the cells held, then takes the node as anchor and covers the kind's cells around it.
    void SetCurrentNode(Node* node);
    // Releases the cells held; currentNode itself is left as it was.
    void SetCurrentNodeToNull();

    // --- drag ---
    engine::Rigidbody* rb = nullptr;                  // the bus's rigid body
    std::vector<Tile*> collisionTileList;             // tiles the bus's colliders touch now (may repeat)
    engine::SphereCollider* sphereCollider = nullptr; // collider while dragged
    // A long kind's drag spheres over its other cells, so that the whole bus meets what is solid and
    // touches the tiles under it.
    std::vector<engine::SphereCollider*> otherSphereColliders;
    engine::BoxCollider* boxCollider = nullptr; // collider while parked
    Node* _selectedNode = nullptr;              // the anchor when the drag started
    EventBus* _eventBus = nullptr;              // resolved on creation
    float speed = 30.0f;                        // gain of the follow velocity, per second
    glm::vec3 targetPosition{0.0f};             // where the finger points

    // Starts a drag: lifts the bus and makes it a dynamic body following targetPosition.
    void ItemSelected();
    // Ends a drag: puts the bus down, lets its kind choose the cell from the touched tiles and snaps it.
    void ItemDropped();
    // Sets where the finger points.
    void Move(glm::vec3 worldPosition);
    // Size and centre of the parked box collider, in the bus's space.
    void SetColliderBounds(glm::vec3 size);
    void SetColliderCenter(glm::vec3 center);

    // Tiles entering and leaving the bus's colliders keep collisionTileList (while dragged only the spheres
    // are on).
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    // Finds its bus when none is set and resolves the event bus.
    void Awake() override;
    // Back in the pool: forgets the anchor, its tile and the touched tiles (the old grid goes with the
    // level).
    void OnDisable() override;
    // Drives the dragged body towards targetPosition.
    void FixedUpdate() override;

private:
    // The drag spheres on and the parked box off, or the other way round.
    void UseDragColliders(bool dragging);
    // A long kind: the bus covers the anchor and the next cell along its direction.
    bool CoversNextCell() const;
    // Empties the cell when this bus covers it.
    void ReleaseIfHeld(Node* node) const;
};
