#include "content/LevelPrefabs.h"

#include "content/Tuning.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "game/grid/Tile.h"
#include "game/passengers/SideWalk.h"

#include <glm/gtc/matrix_transform.hpp>

#include <memory>

namespace {

constexpr float kSlabHeight = 0.1f;     // tiles and pavements are thin slabs with their top at y = 0
constexpr float kKerbHeight = 0.25f;    // sidewalks stand a little above the lot
constexpr float kSideWalkWidth = 3.0f;  // across a side strip
constexpr float kTileGap = 0.2f;        // dark seam between neighbouring tiles

// Materials shared by every piece of a kind, named after it; the tint is the "_BaseColor".
engine::Material Tinted(const char* name, glm::vec4 color) {
    engine::Material material(name);
    material.SetColor("_BaseColor", color);
    return material;
}

engine::Material* AsphaltMaterial() {
    static engine::Material material = Tinted("Asphalt", {0.27f, 0.29f, 0.33f, 1.0f});
    return &material;
}
engine::Material* PavementMaterial() {
    static engine::Material material = Tinted("Pavement", {0.78f, 0.78f, 0.74f, 1.0f});
    return &material;
}
engine::Material* StationMaterial() {
    static engine::Material material = Tinted("Station", {0.98f, 0.78f, 0.22f, 1.0f});
    return &material;
}
engine::Material* ObstacleMaterial() {
    static engine::Material material = Tinted("Obstacle", {0.95f, 0.45f, 0.12f, 1.0f});
    return &material;
}

std::shared_ptr<engine::Mesh> Shared(engine::Mesh mesh) {
    mesh.MarkChanged();
    return std::make_shared<engine::Mesh>(std::move(mesh));
}

// A box of the size whose base lies at `bottom` (height above the object's origin).
engine::Mesh BoxFrom(glm::vec3 size, float bottom, glm::vec3 offset = glm::vec3(0.0f)) {
    engine::Mesh box;
    engine::MeshBuilder::Append(box, engine::MeshBuilder::Box(size),
                                glm::translate(glm::mat4(1.0f), offset + glm::vec3(0.0f, bottom + size.y / 2, 0.0f)));
    return box;
}

void AddMesh(engine::GameObject& object, const std::shared_ptr<engine::Mesh>& mesh, engine::Material* material) {
    object.AddComponent<engine::MeshRenderer>(mesh, material);
}

// A trigger box over the whole cell, so that a bus near a border touches the tiles on both sides.
void AddCellTrigger(engine::GameObject& root, const Tuning& tuning) {
    auto& trigger = root.AddComponent<engine::BoxCollider>(glm::vec3(0.0f, -kSlabHeight / 2, 0.0f),
                                                           glm::vec3(tuning.xOffset, kSlabHeight, tuning.yOffset));
    trigger.isTrigger = true;
}

// A static solid box standing on the lot.
void AddSolidBlock(engine::GameObject& root, glm::vec3 size) {
    root.AddComponent<engine::BoxCollider>(glm::vec3(0.0f, size.y / 2, 0.0f), size);
}

// --- the tile ---

void BuildTile(engine::GameObject& root) {
    const Tuning& tuning = GameTuning();
    root.layer = tuning.tileLayer;
    static const std::shared_ptr<engine::Mesh> slab =
        Shared(BoxFrom({tuning.xOffset - kTileGap, kSlabHeight, tuning.yOffset - kTileGap}, -kSlabHeight));
    AddMesh(root, slab, AsphaltMaterial());
    root.AddComponent<Tile>();
    AddCellTrigger(root, tuning);
}

// --- decoration ---

void BuildBusStation(engine::GameObject& root) {
    static const std::shared_ptr<engine::Mesh> station = [] {
        engine::Mesh mesh;
        engine::MeshBuilder::Append(mesh, BoxFrom({14.0f, kKerbHeight, 5.0f}, 0.0f)); // platform
        engine::MeshBuilder::Append(mesh, BoxFrom({12.0f, 0.3f, 3.2f}, 3.2f, {0, 0, 0.6f})); // roof
        for (float x : {-5.5f, 5.5f}) {
            engine::MeshBuilder::Append(mesh, BoxFrom({0.3f, 3.2f, 0.3f}, 0.0f, {x, 0.0f, 1.6f})); // posts
        }
        return Shared(std::move(mesh));
    }();
    AddMesh(root, station, StationMaterial());
}

void BuildBottomPart(engine::GameObject& root) {
    // three columns wide; level construction scales it with the grid's width
    const float width = 3.0f * GameTuning().xOffset;
    static const std::shared_ptr<engine::Mesh> kerb = Shared(BoxFrom({width, kKerbHeight, 2.0f}, 0.0f));
    AddMesh(root, kerb, PavementMaterial());
}

// A pavement slab one cell wide along x, kerb-high.
void BuildRowPavement(engine::GameObject& root) {
    static const std::shared_ptr<engine::Mesh> slab =
        Shared(BoxFrom({GameTuning().xOffset, kKerbHeight, kSideWalkWidth}, 0.0f));
    AddMesh(root, slab, PavementMaterial());
}

// A corner piece whose SideWalk hangs the side strip from a spawn point `stripX` to the side.
void BuildCorner(engine::GameObject& root, float stripX) {
    BuildRowPavement(root);
    engine::GameObject& spawn = root.scene().CreateObject("StripSpawnPoint", &root.transform());
    spawn.transform().SetLocalPosition({stripX, 0.0f, 0.0f});
    root.AddComponent<SideWalk>().spawnPoint = &spawn.transform();
}

void BuildRightCornerPart(engine::GameObject& root) {
    BuildCorner(root, 0.0f);
}
void BuildCornerSideWalk(engine::GameObject& root) {
    BuildCorner(root, -6.0f); // the corner stands half a unit inside column 0: its strip runs left of it
}
void BuildRightCloseSideWalk(engine::GameObject& root) {
    BuildRowPavement(root);
}
void BuildStraightSideWalk(engine::GameObject& root) {
    BuildRowPavement(root);
}

// One row of a side strip, running along z.
void BuildSideWalkPiece(engine::GameObject& root) {
    static const std::shared_ptr<engine::Mesh> piece =
        Shared(BoxFrom({kSideWalkWidth, kKerbHeight, GameTuning().yOffset}, 0.0f));
    AddMesh(root, piece, PavementMaterial());
}

// The end of a strip beside a gap: a shorter slab set back from the gap (forward, +z, faces the gap).
void BuildSideWalkEnd(engine::GameObject& root) {
    const float length = GameTuning().yOffset;
    static const std::shared_ptr<engine::Mesh> end =
        Shared(BoxFrom({kSideWalkWidth, kKerbHeight, length * 0.8f}, 0.0f, {0.0f, 0.0f, -length * 0.1f}));
    AddMesh(root, end, PavementMaterial());
}

void BuildObstacle(engine::GameObject& root) {
    const Tuning& tuning = GameTuning();
    root.layer = tuning.obstacleLayer;
    static const std::shared_ptr<engine::Mesh> block = Shared(BoxFrom({3.6f, 1.6f, 3.6f}, 0.0f));
    AddMesh(root, block, ObstacleMaterial());
    AddSolidBlock(root, {tuning.xOffset * 0.8f, 2.0f, tuning.yOffset * 0.8f});
}

} // namespace

const engine::Prefab& TilePrefab() {
    static const engine::Prefab prefab{"Tile", BuildTile};
    return prefab;
}
const engine::Prefab& BusStationPrefab() {
    static const engine::Prefab prefab{"BusStation", BuildBusStation};
    return prefab;
}
const engine::Prefab& BottomPartPrefab() {
    static const engine::Prefab prefab{"BottomPart", BuildBottomPart};
    return prefab;
}
const engine::Prefab& RightCornerPartPrefab() {
    static const engine::Prefab prefab{"RightCornerPart", BuildRightCornerPart};
    return prefab;
}
const engine::Prefab& RightCloseSideWalkPrefab() {
    static const engine::Prefab prefab{"RightCloseSideWalk", BuildRightCloseSideWalk};
    return prefab;
}
const engine::Prefab& StraightSideWalkPrefab() {
    static const engine::Prefab prefab{"StraightSideWalk", BuildStraightSideWalk};
    return prefab;
}
const engine::Prefab& CornerSideWalkPrefab() {
    static const engine::Prefab prefab{"CornerSideWalk", BuildCornerSideWalk};
    return prefab;
}
const engine::Prefab& SideWalkPiecePrefab() {
    static const engine::Prefab prefab{"SideWalkPiece", BuildSideWalkPiece};
    return prefab;
}
const engine::Prefab& SideWalkEndPrefab() {
    static const engine::Prefab prefab{"SideWalkEnd", BuildSideWalkEnd};
    return prefab;
}
const engine::Prefab& ObstaclePrefab() {
    static const engine::Prefab prefab{"Obstacle", BuildObstacle};
    return prefab;
}
