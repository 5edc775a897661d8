#pragma once

#include "engine/render/Mesh.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

// The procedural models of the parking lot and what stands around it, seen from the tilted camera:
// asphalt tiles with painted bays, pavements with kerbs, the bus station, the verge below the lot, the
// obstacle looks, the tunnel and the people area. Sizes are world units; y = 0 is the lot's surface.

// Colours of the scene shared by the models and the backdrop.
namespace lot_colors {
inline constexpr glm::vec3 kRoad{0.36f, 0.4f, 0.48f}; // the ground around everything
inline constexpr glm::vec3 kPavement{0.88f, 0.87f, 0.84f};
inline constexpr glm::vec3 kKerb{0.68f, 0.69f, 0.72f};
inline constexpr glm::vec3 kGrass{0.55f, 0.78f, 0.42f};
inline constexpr glm::vec3 kMarking{0.96f, 0.96f, 0.94f};
} // namespace lot_colors

// One cell's tile, `cell` (x, z) wide, its top at y = 0: asphalt painted by the renderer's tint, with the
// white outline of a parking bay that keeps its colour.
std::shared_ptr<engine::Mesh> TileMesh(glm::vec2 cell);
// A pavement slab (x, height, z) standing on y = 0 with a grey kerb round its edge.
std::shared_ptr<engine::Mesh> PavementMesh(glm::vec3 size);
// The same, its far end (+z) cut square and the near end stopped short by `setBack`: the end of a strip.
std::shared_ptr<engine::Mesh> PavementEndMesh(glm::vec3 size, float setBack);
// The bus station: a platform `width` wide where the queues stand, a shelter at its back and a stop sign.
std::shared_ptr<engine::Mesh> BusStationMesh(float width, float depth);
// The verge below the lot, `width` wide: a pavement along the lot, the road the buses of a won level
// leave by, running far beyond both sides, a kerb, then grass with trees and bushes reaching `depth`
// towards -z. Its object stands 2.5 below the first row's centre.
std::shared_ptr<engine::Mesh> VergeMesh(float width, float depth);
// The verge's road in the verge's own space: its lane's centre line at height `surface` and z `laneZ`,
// from x = -halfLength to halfLength.
struct VergeRoad {
    float surface;
    float laneZ;
    float halfLength;
};
VergeRoad VergeRoadLane();
// The looks of an obstacle on one cell, in the order of their ids: planter with a tree, barrier,
// cones, crates.
std::vector<std::shared_ptr<engine::Mesh>> ObstacleLookMeshes(glm::vec2 cell);
// A tunnel on one cell, its mouth facing +z: arched walls painted by the tint, hazard stripes round the
// mouth, a dark inside.
std::shared_ptr<engine::Mesh> TunnelMesh(glm::vec2 cell);
// The pad of a people area on one cell: a pale floor inside a low rim painted by the tint.
std::shared_ptr<engine::Mesh> PeopleAreaMesh(glm::vec2 cell);
// The toll booth by the lot's exit, on a kerbed base, with the post its barrier turns on at +x.
std::shared_ptr<engine::Mesh> TollBoothMesh();
// The barrier arm, red and white, `length` long from its pivot along +x.
std::shared_ptr<engine::Mesh> TollBarrierMesh(float length);
