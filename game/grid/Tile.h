#pragma once

#include "engine/scene/Component.h"
#include "game/core/GameTypes.h"

namespace engine {
class GameObject;
class Material;
} // namespace engine
class Bus;
class Node;

// The visible tile of one grid cell; knows its cell and carries the additional-queue object of a queue
// whose head stands on it.
class Tile : public engine::Component {
public:
    int x = 0;                        // the cell's column
    int y = 0;                        // the cell's row
    engine::Material* mat1 = nullptr; // materials of the tile asset
    engine::Material* mat2 = nullptr;
    Bus* CurrentTestBus = nullptr;                            // not used by the game
    ::QueueDirection queueDirection = ::QueueDirection::None; // as on the cell's node
    engine::GameObject* AdditionalSplinegfx = nullptr;        // the additional-queue object on this tile

    // Sets the cell (called by level construction).
    void SetTileSpecs(int a, int b);
    // The cell's node in the current grid; null when the cell is outside it.
    Node* GetNode() const;
    // Has no effect: no code switches the tile's materials.
    void SetMaterial(int i);
    // Marks the cell as the head of an additional queue reached from `queueDirection` and creates the
    // queue object under the tile, turned to face the queue and set back 8 units along its forward
    // direction. Null (and an error line) when the scene has no additional-queue template.
    engine::GameObject* SpawnAdditionalQueueGFX(::QueueDirection queueDirection);

protected:
    // A tile going back to the pool takes its queue object with it.
    void OnDisable() override;
};
