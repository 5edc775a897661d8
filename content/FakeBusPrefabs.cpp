/*
 * Defines the three ghost prefabs, which differ only in name and in the number of cells their mesh
 * covers. Each function keeps one static prefab, whose builder puts a FakeBus on the root and a
 * rendered body under it. The mesh is made when a builder first runs and is then shared by later
 * ghosts of that length, while one material serves all three lengths.
 */
#include "content/FakeBusPrefabs.h"

#include "content/BusPrefabs.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "game/buses/FakeBus.h"

#include <memory>

namespace {

// White at an alpha of 0.3, so the lot stays visible through the ghost.
engine::Material* GhostMaterial() {
    static engine::Material material = [] {
        engine::Material made("Ghost");
        made.SetColor("_BaseColor", glm::vec4(1.0f, 1.0f, 1.0f, 0.3f));
        return made;
    }();
    return &material;
}

// The ghost has the outline of the bus it stands for, from the ground to the top of its deck.
std::shared_ptr<engine::Mesh> GhostMesh(int cells) {
    return GhostBusMesh(BusBodyOfCells(cells));
}

void BuildGhost(engine::GameObject& root, const std::shared_ptr<engine::Mesh>& mesh) {
    FakeBus& ghost = root.AddComponent<FakeBus>();
    engine::GameObject& body = root.scene().CreateObject("Body", &root.transform());
    // The FakeBus reaches the body only through this list, so another visible part of the ghost
    // has to be added to it too.
    ghost.renderers.push_back(&body.AddComponent<engine::MeshRenderer>(mesh, GhostMaterial()));
}

} // namespace

const engine::Prefab& FakeShortBusPrefab() {
    static const engine::Prefab prefab{"FakeShortBus", [](engine::GameObject& root) {
                                           // Held by the lambda's own static, so each length keeps
                                           // its own mesh and a length that is never built costs
                                           // none.
                                           static const auto mesh = GhostMesh(1);
                                           BuildGhost(root, mesh);
                                       }};
    return prefab;
}

const engine::Prefab& FakeLongBusPrefab() {
    static const engine::Prefab prefab{"FakeLongBus", [](engine::GameObject& root) {
                                           static const auto mesh = GhostMesh(2);
                                           BuildGhost(root, mesh);
                                       }};
    return prefab;
}

const engine::Prefab& FakeVeryLongBusPrefab() {
    static const engine::Prefab prefab{"FakeVeryLongBus", [](engine::GameObject& root) {
                                           static const auto mesh = GhostMesh(3);
                                           BuildGhost(root, mesh);
                                       }};
    return prefab;
}
