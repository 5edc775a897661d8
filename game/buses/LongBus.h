#pragma once

#include "game/buses/Bus.h"

// A bus on two cells: the anchor and the next cell along its direction.
class LongBus : public Bus {
public:
    // Drag box collider per direction, in the bus's space.
    static constexpr glm::vec3 verticalColliderSize{5.0f, 2.0f, 11.75f};
    static constexpr glm::vec3 verticalColliderCenter{0.0f, 1.0f, 0.0f};
    static constexpr glm::vec3 horizontalColliderSize{5.27f, 2.0f, 10.49f};
    static constexpr glm::vec3 horizontalColliderCenter{-0.64f, 1.0f, 0.0f};

    // The base placement, then the box collider of the direction.
    void SetItem(int posX, int posY, const std::vector<ColorsEnum>& color, BusDirection direction,
                 BusLockType busLockType) override;
    bool IsItemFull() override;
    // Two free touched cells: the one with the smaller coordinate along the pair; two not both free: the
    // old cells; any other count: the nearest place for a long bus. An anchor whose cells along the
    // direction are not all inside and free keeps the old cells.
    void SetObjectTileAfterDropped(const std::vector<Tile*>& collisionTileList) override;
    // Over the midpoint of the anchor and its next cell.
    void SetObjectPosition(Node* node) override;
    void ClearNodes() override {}
    void SetNodes(Node* first) override {}

private:
    // Takes the anchor when both of its cells along the direction are inside and free, else keeps the
    // old cells.
    void TakeAnchorIfItFits(Node* anchor);
};
