#include "content/LevelPrefabs.h"

#include "content/Tuning.h"
#include "content/meshes/LotMeshes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "game/buses/Obstacle.h"
#include "game/flow/ExitRoad.h"
#include "game/grid/Tile.h"
#include "game/passengers/SideWalk.h"

#include <cassert>
#include <memory>

namespace {

constexpr float kSlabHeight = 0.1f;    // tiles and pavements are thin slabs with their top at y = 0
constexpr float kKerbHeight = 0.25f;   // sidewalks stand a little above the lot
constexpr float kSideWalkWidth = 3.0f; // across a side strip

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

// Flat pieces of the ground (tiles, kerb-high pavements) cast no shadow: it would only fall on themselves,
// and every caster costs the drawing of a frame twice.
enum class Shadow { Cast, None };

void AddMesh(engine::GameObject& object, const std::shared_ptr<engine::Mesh>& mesh,
             engine::Material* material, Shadow shadow = Shadow::Cast) {
    object.AddComponent<engine::MeshRenderer>(mesh, material).castShadows = shadow == Shadow::Cast;
}

// A trigger box over the whole cell, so that a bus near a border touches the tiles on both sides.
void AddCellTrigger(engine::GameObject& root, const Tuning& tuning) {
    auto& trigger = root.AddComponent<engine::BoxCollider>(
        glm::vec3(0.0f, -kSlabHeight / 2, 0.0f), glm::vec3(tuning.xOffset, kSlabHeight, tuning.yOffset));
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
    static const std::shared_ptr<engine::Mesh> slab = TileMesh({tuning.xOffset, tuning.yOffset});
    AddMesh(root, slab, AsphaltMaterial(), Shadow::None);
    root.AddComponent<Tile>();
    AddCellTrigger(root, tuning);
}

// --- decoration ---

void BuildBusStation(engine::GameObject& root) {
    static const std::shared_ptr<engine::Mesh> station = BusStationMesh(14.0f, 5.0f);
    AddMesh(root, station, StationMaterial());
}

void BuildBottomPart(engine::GameObject& root) {
    // three columns wide; level construction scales it with the grid's width
    const float width = 3.0f * GameTuning().xOffset;
    static const std::shared_ptr<engine::Mesh> kerb = VergeMesh(width, 14.0f);
    AddMesh(root, kerb, PavementMaterial());
    // the won level's buses leave along the road, towards the toll gate's side (-x)
    const VergeRoad road = VergeRoadLane();
    ExitRoad& exit = root.AddComponent<ExitRoad>();
    exit.lane = &root.scene().CreateObject("ExitLane", &root.transform()).transform();
    exit.lane->SetLocalPosition({0.0f, road.surface, road.laneZ});
    exit.end = &root.scene().CreateObject("ExitLaneEnd", &root.transform()).transform();
    exit.end->SetLocalPosition({-road.halfLength, road.surface, road.laneZ});
}

// A pavement slab one cell wide along x, kerb-high.
void BuildRowPavement(engine::GameObject& root) {
    static const std::shared_ptr<engine::Mesh> slab =
        PavementMesh({GameTuning().xOffset, kKerbHeight, kSideWalkWidth});
    AddMesh(root, slab, PavementMaterial(), Shadow::None);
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
        PavementMesh({kSideWalkWidth, kKerbHeight, GameTuning().yOffset});
    AddMesh(root, piece, PavementMaterial(), Shadow::None);
}

// The end of a strip beside a gap: a shorter slab set back from the gap (forward, +z, faces the gap).
void BuildSideWalkEnd(engine::GameObject& root) {
    const float length = GameTuning().yOffset;
    static const std::shared_ptr<engine::Mesh> end =
        PavementEndMesh({kSideWalkWidth, kKerbHeight, length}, length * 0.2f);
    AddMesh(root, end, PavementMaterial(), Shadow::None);
}

// The four kerb pieces round a ground obstacle, in the order of Obstacle::sidewalks: facing +z, -z, +x
// and -x. Each runs along its edge of the cell.
void BuildObstacleSidewalks(engine::GameObject& root, Obstacle& obstacle, const Tuning& tuning) {
    constexpr float kEdge = 0.9f; // across a piece
    static const std::shared_ptr<engine::Mesh> alongX = PavementMesh({tuning.xOffset, kKerbHeight, kEdge});
    static const std::shared_ptr<engine::Mesh> alongZ =
        PavementMesh({kEdge, kKerbHeight, tuning.yOffset - 2.0f * kEdge});
    engine::GameObject& holder = root.scene().CreateObject("Sidewalks", &root.transform());
    holder.transform().SetLocalPosition({0.0f, -0.1f, 0.0f}); // the obstacle stands 0.1 above the lot
    const float x = tuning.xOffset / 2 - kEdge / 2;
    const float z = tuning.yOffset / 2 - kEdge / 2;
    const glm::vec3 at[] = {{0.0f, 0.0f, z}, {0.0f, 0.0f, -z}, {x, 0.0f, 0.0f}, {-x, 0.0f, 0.0f}};
    for (size_t i = 0; i < obstacle.sidewalks.size(); ++i) {
        engine::GameObject& piece =
            root.scene().CreateObject("Sidewalk" + std::to_string(i), &holder.transform());
        piece.transform().SetLocalPosition(at[i]);
        AddMesh(piece, i < 2 ? alongX : alongZ, PavementMaterial(), Shadow::None);
        obstacle.sidewalks[i] = &piece;
    }
}

void BuildObstacle(engine::GameObject& root) {
    const Tuning& tuning = GameTuning();
    root.layer = tuning.obstacleLayer;
    Obstacle& obstacle = root.AddComponent<Obstacle>();
    // one child of the looks per look, in the order of the obstacle ids; the first shows until an id
    // picks another
    static const std::vector<std::shared_ptr<engine::Mesh>> looks =
        ObstacleLookMeshes({tuning.xOffset, tuning.yOffset});
    assert(static_cast<int>(looks.size()) == Obstacle::kLookCount);
    engine::GameObject& holder = root.scene().CreateObject("Looks", &root.transform());
    obstacle.looks = &holder.transform();
    for (size_t id = 0; id < looks.size(); ++id) {
        engine::GameObject& look =
            root.scene().CreateObject("Look" + std::to_string(id), &holder.transform());
        AddMesh(look, looks[id], ObstacleMaterial());
        look.SetActive(id == 0);
    }
    BuildObstacleSidewalks(root, obstacle, tuning);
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
