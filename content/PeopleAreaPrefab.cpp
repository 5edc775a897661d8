/*
 * Builds the people area on one cell: a pad, a grid of waypoints to walk on and a seated crowd.
 * The builder puts a PeopleArea component on the root and hands it the pad's renderer, the
 * walkway's controller and the passengers, so that component reaches the children through plain
 * pointers. Waypoints and seats use the same ground height and are placed relative to the area's
 * root. The exit named in each seat has its point in the walkway, in the middle of one side.
 */
#include "content/PeopleAreaPrefab.h"

#include "content/PassengerPrefab.h"
#include "content/Tuning.h"
#include "content/meshes/LotMeshes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "game/passengers/PassengerOld.h"
#include "game/passengers/PeopleArea.h"
#include "game/passengers/WaypointController.h"
#include "game/passengers/WaypointNode.h"

#include <array>

namespace {

constexpr float kWalkwayX = 1.8f; // the walkway's points: columns at -1.8, 0, 1.8 and rows at -2, 0, 2
constexpr float kWalkwayZ = 2.0f;
constexpr float kPadHeight = 0.06f; // the crowd stands on the pad

// The static lives as long as the program, so renderers can keep the raw pointer; every pad starts
// from this one white material.
engine::Material* PadMaterial() {
    static engine::Material material = [] {
        engine::Material made("PeopleArea");
        made.SetColor("_BaseColor", glm::vec4(1.0f));
        return made;
    }();
    return &material;
}

// Where each of the crowd sits, and the exit it leaves by: the outer ones by the side, the middle ones
// by the row they face.
struct Seat {
    glm::vec3 position;
    PassengerPoint exit;
    float yaw;
};
// The array's length is kPeopleAreaCrowd: a row too many does not compile, but a missing row would
// compile as a zeroed seat at the origin.
constexpr std::array<Seat, kPeopleAreaCrowd> kSeats{{
    {{-1.5f, kPadHeight, -1.1f}, PassengerPoint::Left, -90.0f},
    {{0.0f, kPadHeight, -1.1f}, PassengerPoint::Bottom, 180.0f},
    {{1.5f, kPadHeight, -1.1f}, PassengerPoint::Right, 90.0f},
    {{-1.5f, kPadHeight, 1.1f}, PassengerPoint::Left, -90.0f},
    {{0.0f, kPadHeight, 1.1f}, PassengerPoint::Top, 0.0f},
    {{1.5f, kPadHeight, 1.1f}, PassengerPoint::Right, 90.0f},
}};

// Nine points, row by row from -z; each leads to its neighbours across and along.
void BuildWalkway(engine::GameObject& root, WaypointController& walkway) {
    engine::Scene& scene = root.scene();
    // Indexed row * 3 + column, so 0 is the corner at (-1.8, -2), 4 the centre and 8 the corner at
    // (1.8, 2).
    std::array<WaypointNode*, 9> nodes{};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            engine::GameObject& point = scene.CreateObject("Waypoint", &walkway.transform());
            point.transform().SetLocalPosition({(column - 1) * kWalkwayX, kPadHeight, (row - 1) * kWalkwayZ});
            nodes[row * 3 + column] = &point.AddComponent<WaypointNode>();
        }
    }
    // Linking waits for a second pass because a node also points to nodes that come later. The
    // bounds test drops neighbours off the grid: node 0 gets 1 and 3, while the centre, node 4,
    // gets 1, 3, 5 and 7.
    for (int i = 0; i < 9; ++i) {
        const int row = i / 3;
        const int column = i % 3;
        for (auto [dr, dc] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{0, 1}, std::pair{1, 0}}) {
            if (row + dr >= 0 && row + dr < 3 && column + dc >= 0 && column + dc < 3) {
                nodes[i]->ConnectedNodes.push_back(nodes[(row + dr) * 3 + column + dc]);
            }
        }
        walkway.Nodes.push_back(nodes[i]);
    }
    // The middles of the sides: node 1 is row 0, column 1, at z = -2, so bottom is the -z side and
    // top, node 7, the +z side.
    walkway.bottomExitPoint = &nodes[1]->transform();
    walkway.leftExitPoint = &nodes[3]->transform();
    walkway.rightExitPoint = &nodes[5]->transform();
    walkway.topExitPoint = &nodes[7]->transform();
}

void BuildPeopleArea(engine::GameObject& root) {
    const Tuning& tuning = GameTuning();
    engine::Scene& scene = root.scene();
    PeopleArea& area = root.AddComponent<PeopleArea>();

    engine::GameObject& pad = scene.CreateObject("Pad", &root.transform());
    // Made on the first build and shared by the areas built later, so the offsets in the tuning
    // count only as they stand at that moment.
    static const std::shared_ptr<engine::Mesh> mesh = PeopleAreaMesh({tuning.xOffset, tuning.yOffset});
    area.rim = &pad.AddComponent<engine::MeshRenderer>(mesh, PadMaterial());
    area.rim->castShadows = false;

    engine::GameObject& walkwayObject = scene.CreateObject("Walkway", &root.transform());
    area.waypointController = &walkwayObject.AddComponent<WaypointController>();
    BuildWalkway(root, *area.waypointController);

    for (const Seat& seat : kSeats) {
        engine::GameObject& figure =
            scene.Instantiate(PassengerOldPrefab(), seat.position,
                              engine::Transform::EulerToQuat({0, seat.yaw, 0}), &root.transform());
        // Sets the pose again as a local one, so that the seat holds relative to the area wherever
        // its root stands.
        figure.transform().SetLocalPosition(seat.position);
        figure.transform().SetLocalRotation(engine::Transform::EulerToQuat({0, seat.yaw, 0}));
        PassengerOld* passenger = figure.GetComponent<PassengerOld>();
        passenger->passengerPoint = seat.exit;
        area.passengers.push_back(passenger);
    }
}

} // namespace

const engine::Prefab& PeopleAreaPrefab() {
    static const engine::Prefab prefab{"PeopleArea", BuildPeopleArea};
    return prefab;
}
