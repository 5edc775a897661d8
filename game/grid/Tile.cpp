/*
 * Ties a visible tile to its grid cell by column and row, and looks the node up on each call
 * instead of keeping a pointer, so SetTileSpecs has to come first. Creating a queue object writes
 * its side to both the node and the tile, then places the object as a child. Disabling the tile
 * destroys that object.
 */
#include "game/grid/Tile.h"

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameAssets.h"
#include "game/grid/GridManager.h"

namespace {

// Turn about the vertical axis that faces the queue object towards its side; none for None.
float QueueYaw(QueueDirection direction) {
    switch (direction) {
    case QueueDirection::Top:
        return 180.0f;
    case QueueDirection::Left:
        return 90.0f;
    case QueueDirection::Right:
        return -90.0f;
    // Down needs no turn, so it shares the 0 of None.
    case QueueDirection::Down:
    case QueueDirection::None:
        break;
    }
    return 0.0f;
}

} // namespace

void Tile::SetTileSpecs(int a, int b) {
    x = a;
    y = b;
}

Node* Tile::GetNode() const {
    return GridManager::GetNode(x, y);
}

void Tile::SetMaterial(int i) {}

engine::GameObject* Tile::SpawnAdditionalQueueGFX(::QueueDirection queueDirection) {
    // The side is stored even when the template turns out to be missing and null is returned.
    if (Node* node = GetNode()) {
        node->QueueDirection = queueDirection;
    }
    this->queueDirection = queueDirection;

    const engine::Prefab* queueTemplate = GameAssets::AdditionalSplinePf();
    if (queueTemplate == nullptr) {
        engine::Log::Error("Tile {} {}: no additional queue template in the scene", x, y);
        return nullptr;
    }
    engine::GameObject& queueObject =
        scene().Instantiate(*queueTemplate, transform().position(), glm::quat(1, 0, 0, 0), &transform());
    AdditionalSplinegfx = &queueObject;

    engine::Transform& placed = queueObject.transform();
    if (queueDirection != ::QueueDirection::None) {
        // Turned before the offset below, which reads forward from the new rotation.
        placed.SetLocalEulerAngles({0.0f, QueueYaw(queueDirection), 0.0f});
    }
    // the world forward is taken off the local position, as the queue layouts were made for
    placed.SetLocalPosition(placed.localPosition() - 8.0f * placed.forward());
    return &queueObject;
}

void Tile::OnDisable() {
    if (AdditionalSplinegfx != nullptr) {
        scene().Destroy(*AdditionalSplinegfx);
        AdditionalSplinegfx = nullptr;
    }
}
