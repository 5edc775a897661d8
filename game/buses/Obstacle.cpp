/*
 * Shows one look of an obstacle and trims the sidewalk pieces around it. SetObstacle stores the
 * cell that CheckNeighbours reads when the level-loaded event arrives, so placement has to come
 * first. CheckNeighbours only hides pieces; OnDisable shows them again, which gives the next use
 * of the object a full frame to trim.
 */
#include "game/buses/Obstacle.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/grid/GridManager.h"
#include "game/grid/Node.h"

namespace {

constexpr glm::ivec2 kFacing[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}}; // the order of the sidewalk pieces

} // namespace

void Obstacle::Awake() {
    _eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
}

void Obstacle::OnEnable() {
    // The flag keeps a second enable from subscribing twice.
    if (groundObstacle && !subscribed) {
        _eventBus->Subscribe<GameEvents::OnLevelLoaded>(this, &Obstacle::CheckNeighbours);
        subscribed = true;
    }
}

void Obstacle::OnDisable() {
    // Tests the flag rather than groundObstacle, so the subscription is undone even if that value
    // has changed since.
    if (subscribed) {
        _eventBus->Unsubscribe<GameEvents::OnLevelLoaded>(this, &Obstacle::CheckNeighbours);
        subscribed = false;
    }
    for (engine::GameObject* piece : sidewalks) {
        if (piece != nullptr) {
            piece->SetActive(true);
        }
    }
}

void Obstacle::SetObstacle(int cellX, int cellY, int id) {
    x = cellX;
    y = cellY;
    obstacleId = id;
    SetActiveObstacle();
}

int Obstacle::ShownLook() const {
    const int count = looks != nullptr ? static_cast<int>(looks->childCount()) : 0;
    // With 4 looks, ids 0 to 3 are kept, while -1 or 4 becomes 0.
    return obstacleId >= 0 && obstacleId < count ? obstacleId : 0;
}

void Obstacle::SetActiveObstacle() {
    if (looks == nullptr) {
        return;
    }
    const int count = static_cast<int>(looks->childCount());
    if (obstacleId < 0 || obstacleId >= count) {
        engine::Log::Error("Obstacle ({}, {}): obstacleId {} is not one of its {} looks; it shows look 0", x,
                           y, obstacleId, count);
    }
    const int shown = ShownLook();
    for (int i = 0; i < count; ++i) {
        looks->GetChild(i)->gameObject().SetActive(i == shown);
    }
}

void Obstacle::CheckNeighbours() {
    const Node* own = GridManager::GetNode(x, y);
    const bool framed = own != nullptr && own->tileType == TileType::GroundObstacle;
    for (size_t i = 0; i < sidewalks.size(); ++i) {
        // For cell (3, 2) the third piece, i = 2, faces cell (4, 2).
        const glm::ivec2 neighbour = glm::ivec2(x, y) + kFacing[i];
        const Node* node = GridManager::GetNode(neighbour.x, neighbour.y);
        if (sidewalks[i] != nullptr &&
            (!framed || node == nullptr || node->tileType == TileType::GroundObstacle)) {
            sidewalks[i]->SetActive(false);
        }
    }
}
