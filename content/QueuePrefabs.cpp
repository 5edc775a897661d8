#include "content/QueuePrefabs.h"

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/spline/SplinePath.h"
#include "game/passengers/AdditionalSpline.h"
#include "game/passengers/QueueManager.h"
#include "game/passengers/Spline.h"

#include <vector>

namespace {

constexpr int kMainQueues = 3;
constexpr float kLaneSpacing = 1.4f; // world units between two main queues

// A winding line in the parent's space: from the head end over the last cell it runs up, then left
// along the top of the lot and back, long enough for 30 passengers at the queue spacing.
std::vector<glm::vec3> MainQueuePoints(int lane) {
    const float z = -2.0f + lane * kLaneSpacing;
    const float left = -34.0f;
    return {
        {0.0f, 0.0f, -5.5f},
        {0.0f, 0.0f, z},
        {left * 0.5f, 0.0f, z},
        {left, 0.0f, z},
        {left, 0.0f, z + 6.0f + lane * kLaneSpacing},
        {0.0f, 0.0f, z + 6.0f + lane * kLaneSpacing},
    };
}

Spline& AddQueue(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                 std::vector<glm::vec3> points) {
    engine::GameObject& object = scene.CreateObject(name, &parent);
    engine::SplinePath& path = object.AddComponent<engine::SplinePath>();
    path.SetPoints(std::move(points));
    Spline& queue = object.AddComponent<Spline>();
    queue.path = &path;
    return queue;
}

} // namespace

QueueManager& BuildQueues(engine::Scene& scene, const Tuning& tuning) {
    engine::GameObject& managerObject = scene.CreateObject("QueueManager");
    QueueManager& manager = managerObject.AddComponent<QueueManager>();
    manager.moveSpeed = tuning.moveSpeed;
    manager.queueMoveSpeed = tuning.queueMoveSpeed;
    manager.splinePos = tuning.splinePos;

    engine::GameObject& parent = scene.CreateObject("MainQueues");
    manager.spline = &parent.transform();
    for (int lane = 0; lane < kMainQueues; ++lane) {
        manager.splinesList.push_back(
            &AddQueue(scene, parent.transform(), "Queue " + std::to_string(lane), MainQueuePoints(lane)));
    }
    return manager;
}

const engine::Prefab& AdditionalQueuePrefab() {
    static const engine::Prefab prefab{
        "AdditionalQueue", [](engine::GameObject& root) {
            engine::Scene& scene = root.scene();
            AdditionalSpline& extra = root.AddComponent<AdditionalSpline>();
            // The tile sets this object 8 units back from its centre along its forward direction: the head
            // end stands 3 units before the tile and the line runs backwards from there.
            extra.Splines.push_back(
                &AddQueue(scene, root.transform(), "Queue", {{0, 0, 5.0f}, {0, 0, -20.0f}, {0, 0, -50.0f}}));
            engine::GameObject& paving = scene.CreateObject("PavingStone", &root.transform());
            paving.transform().SetLocalPosition({0.0f, 0.01f, 5.5f});
            auto mesh = std::make_shared<engine::Mesh>(
                engine::MeshBuilder::Box({2.4f, 0.02f, 2.4f}, {0.78f, 0.78f, 0.8f, 1}));
            paving.AddComponent<engine::MeshRenderer>(mesh, nullptr);
            extra.pavingStone = &paving;
        }};
    return prefab;
}
