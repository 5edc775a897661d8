// The exit drive of a bus when the level is completed.
#include "game/buses/Bus.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/buses/BusController.h"
#include "game/core/Run.h"
#include "game/flow/ExitRoad.h"

#include "game/grid/Node.h"
#include <glm/geometric.hpp>

namespace {

constexpr float kTrailDelay = 0.05f;           // seconds from leaving the cells to showing the trails
constexpr float kDriveAwayDistance = 35.0f;    // world units towards -z after the path
constexpr float kDriveAwayCells = 4.5f * 2.0f; // the drive away lasts as long as this many path cells
constexpr int kPathResolution = 10;

} // namespace

engine::Routine Bus::BusMoveCoroutine(std::vector<Node*> path, int width, int height) {
    if (!canMove || !canExitMove) {
        co_return;
    }
    canMove = false;
    canExitMove = false;
    co_await engine::NextFrame();

    busController->SetCurrentNodeToNull();
    std::weak_ptr<engine::GameObject> self = gameObject().weak_from_this();
    Run::After(kTrailDelay, [this, self] {
        // the bus may have gone back to the pool in the meantime
        if (auto alive = self.lock(); alive && alive->activeInHierarchy()) {
            SetWheelTrail(true);
        }
    });

    const float driveAwayTime = exitMoveTime * kDriveAwayCells;
    auto driveAway = [this, driveAwayTime] {
        std::vector<glm::vec3> way =
            exitRoad ? exitRoad->WayOff(transform().position()) : std::vector<glm::vec3>{};
        if (way.size() < 2) {
            transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
            engine::Tweens::Move(transform(),
                                 transform().position() - glm::vec3(0.0f, 0.0f, kDriveAwayDistance),
                                 driveAwayTime)
                .SetEase(engine::Ease::Linear);
            return;
        }
        float length = 0.0f;
        for (size_t i = 1; i < way.size(); ++i) {
            length += glm::distance(way[i - 1], way[i]);
        }
        way.erase(way.begin()); // the tween starts where the bus stands
        engine::PathOptions options;
        options.resolution = kPathResolution;
        options.faceAlongPath = true;
        engine::Tweens::Path(transform(), std::move(way), driveAwayTime * length / kDriveAwayDistance,
                             options)
            .SetEase(engine::Ease::Linear);
    };
    std::vector<glm::vec3> points;
    for (const Node* node : path) {
        if (node != nullptr) {
            points.push_back(node->worldPosition);
        }
    }
    if (points.empty()) {
        driveAway();
        co_return;
    }
    engine::PathOptions options;
    options.resolution = kPathResolution;
    options.faceAlongPath = true;
    options.lookAhead = 0.0f;
    const float pathTime = exitMoveTime * static_cast<float>(points.size());
    engine::Tweens::Path(transform(), std::move(points), pathTime, options)
        .SetEase(engine::Ease::Linear)
        .OnComplete(driveAway);
}
