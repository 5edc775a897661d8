#include "content/FakeBusPrefabs.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "game/buses/FakeBus.h"

#include <glm/gtc/matrix_transform.hpp>

#include <memory>

namespace {

// Body lengths along the bus's forward: a little short of one, two and three cells, so that a ghost
// never reaches into the next cell.
constexpr float kShortLength = 5.0f;
constexpr float kLongLength = 10.5f;
constexpr float kVeryLongLength = 16.0f;
constexpr float kWidth = 4.4f;
constexpr float kBodyHeight = 2.0f;

engine::Material* GhostMaterial() {
    static engine::Material material = [] {
        engine::Material made("Ghost");
        made.SetColor("_BaseColor", glm::vec4(1.0f, 1.0f, 1.0f, 0.3f));
        return made;
    }();
    return &material;
}

std::shared_ptr<engine::Mesh> GhostMesh(float length) {
    engine::Mesh mesh("Ghost");
    engine::MeshBuilder::Append(mesh, engine::MeshBuilder::RoundedBox({kWidth, kBodyHeight, length}, 0.4f),
                                glm::translate(glm::mat4(1.0f), {0.0f, kBodyHeight / 2, 0.0f}));
    mesh.MarkChanged();
    return std::make_shared<engine::Mesh>(std::move(mesh));
}

void BuildGhost(engine::GameObject& root, const std::shared_ptr<engine::Mesh>& mesh) {
    FakeBus& ghost = root.AddComponent<FakeBus>();
    engine::GameObject& body = root.scene().CreateObject("Body", &root.transform());
    ghost.renderers.push_back(&body.AddComponent<engine::MeshRenderer>(mesh, GhostMaterial()));
}

} // namespace

const engine::Prefab& FakeShortBusPrefab() {
    static const engine::Prefab prefab{"FakeShortBus", [](engine::GameObject& root) {
                                           static const auto mesh = GhostMesh(kShortLength);
                                           BuildGhost(root, mesh);
                                       }};
    return prefab;
}

const engine::Prefab& FakeLongBusPrefab() {
    static const engine::Prefab prefab{"FakeLongBus", [](engine::GameObject& root) {
                                           static const auto mesh = GhostMesh(kLongLength);
                                           BuildGhost(root, mesh);
                                       }};
    return prefab;
}

const engine::Prefab& FakeVeryLongBusPrefab() {
    static const engine::Prefab prefab{"FakeVeryLongBus", [](engine::GameObject& root) {
                                           static const auto mesh = GhostMesh(kVeryLongLength);
                                           BuildGhost(root, mesh);
                                       }};
    return prefab;
}
