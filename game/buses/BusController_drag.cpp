// The drag half of the bus controller: a picked-up bus becomes a dynamic body that follows the finger,
// slides along whatever is solid, and keeps the list of tiles it touches for the drop.

#include "game/buses/BusController.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "game/buses/Bus.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/grid/Tile.h"

#include <algorithm>

namespace {

constexpr float kLiftedHeight = 0.25f; // height of a dragged bus above the lot

void SetHeight(engine::Transform& transform, float height) {
    glm::vec3 position = transform.position();
    position.y = height;
    transform.SetPosition(position);
}

} // namespace

void BusController::ItemSelected() {
    _selectedNode = currentNode;
    bus->isSelected = true;
    UseDragColliders(true);
    if (rb != nullptr) {
        rb->SetKinematic(false);
        rb->freezeRotation = true; // the ground plane keeps the height; nothing turns the bus
    }
    SetHeight(transform(), kLiftedHeight);
    targetPosition = transform().position();
    // The touched-tile list is not emptied here: the physics reports the parked box's touches ending and
    // the spheres' beginning at its next step. A sphere put down and picked up again between two steps
    // never stops touching, so its tiles would not be reported again.
}

void BusController::ItemDropped() {
    _eventBus->Fire(GameEvents::OnBusNodeChange{});
    bus->isSelected = false;
    UseDragColliders(false);
    if (rb != nullptr) {
        rb->SetVelocity(glm::vec3(0.0f));
        rb->SetKinematic(true);
        rb->freezeRotation = false;
    }
    SetHeight(transform(), 0.0f);
    bus->SetObjectTileAfterDropped(collisionTileList);
    bus->SetObjectPosition(currentNode);
}

void BusController::UseDragColliders(bool dragging) {
    if (sphereCollider != nullptr) {
        sphereCollider->SetEnabled(dragging);
    }
    for (engine::SphereCollider* sphere : otherSphereColliders) {
        sphere->SetEnabled(dragging);
    }
    if (boxCollider != nullptr) {
        boxCollider->SetEnabled(!dragging);
    }
}

void BusController::Move(glm::vec3 worldPosition) {
    targetPosition = worldPosition;
}

void BusController::SetColliderBounds(glm::vec3 size) {
    if (boxCollider != nullptr) {
        boxCollider->size = size;
    }
}

void BusController::SetColliderCenter(glm::vec3 center) {
    if (boxCollider != nullptr) {
        boxCollider->center = center;
    }
}

void BusController::FixedUpdate() {
    if (bus == nullptr || !bus->isSelected || rb == nullptr || rb->isKinematic()) {
        return;
    }
    // no speed limit: the bus closes `speed` of the remaining gap per second
    rb->SetVelocity(speed * (targetPosition - rb->transform().position()));
}

void BusController::OnTriggerEnter(engine::Collider& other) {
    if (Tile* tile = other.gameObject().GetComponent<Tile>()) {
        collisionTileList.push_back(tile); // a tile touched twice is listed twice
    }
}

void BusController::OnTriggerExit(engine::Collider& other) {
    Tile* tile = other.gameObject().GetComponent<Tile>();
    auto listed = std::find(collisionTileList.begin(), collisionTileList.end(), tile);
    if (tile != nullptr && listed != collisionTileList.end()) {
        collisionTileList.erase(listed);
    }
}
