#include "content/TollgatePrefab.h"

#include "content/meshes/LotMeshes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "game/buses/Toolgate.h"

namespace {

constexpr float kArmLength = 6.0f;
constexpr glm::vec3 kPivot{1.3f, 1.05f, 0.0f}; // on the booth's post

engine::Material* GateMaterial() {
    static engine::Material material = [] {
        engine::Material made("Tollgate");
        made.SetColor("_BaseColor", glm::vec4(1.0f));
        return made;
    }();
    return &material;
}

void BuildTollgate(engine::GameObject& root) {
    engine::Scene& scene = root.scene();
    Toolgate& gate = root.AddComponent<Toolgate>();
    static const std::shared_ptr<engine::Mesh> booth = TollBoothMesh();
    root.AddComponent<engine::MeshRenderer>(booth, GateMaterial());

    // the pivot turns the arm: at yaw 180 the arm, turned to lie along the pivot's -x, reaches out along +x
    // over the road, and a lift about z by -90 degrees (the reverse way) raises it
    gate.isReverse = true;
    engine::GameObject& pivot = scene.CreateObject("Barrier", &root.transform());
    pivot.transform().SetLocalPosition(kPivot);
    pivot.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    engine::GameObject& arm = scene.CreateObject("Arm", &pivot.transform());
    arm.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    static const std::shared_ptr<engine::Mesh> mesh = TollBarrierMesh(kArmLength);
    arm.AddComponent<engine::MeshRenderer>(mesh, GateMaterial());
    gate.barrier = &pivot.transform();
}

} // namespace

const engine::Prefab& TollgatePrefab() {
    static const engine::Prefab prefab{"Tollgate", BuildTollgate};
    return prefab;
}
