/*
 * Builds the ground, buildings and obstacles of a lot as meshes made in code. Each public mesh
 * builder starts an empty local Mesh, appends boxes, cylinders, rings and quads to it in the
 * object's own space, and hands it over as a shared pointer; the obstacle builder returns a vector
 * of them. PavementMesh doubles as a part inside the station and the verge. The builders share
 * only constants and helpers, so they may be called in any order, and the same arguments place the
 * same decoration.
 */
#include "content/meshes/LotMeshes.h"

#include "content/meshes/MeshParts.h"
#include "engine/render/MeshBuilder.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace {

using engine::Mesh;
using engine::MeshBuilder;
using mesh_parts::At;
using mesh_parts::Own;
using mesh_parts::Painted;

void Add(Mesh& mesh, const Mesh& part, const glm::mat4& at = glm::mat4(1.0f)) {
    MeshBuilder::Append(mesh, part, at);
}

// Takes two opposite corners: the box is made by its size and then moved to their midpoint.
// Nothing sorts the corners, so min must stay below max on each axis.
void AddBox(Mesh& mesh, glm::vec3 min, glm::vec3 max, glm::vec4 color) {
    Add(mesh, MeshBuilder::Box(max - min, color), At((min + max) * 0.5f));
}

// A round-crowned tree: trunk and two overlapping crowns.
void AddTree(Mesh& mesh, glm::vec3 at, float size) {
    // A cylinder is centred on its origin, so lifting it by half its height, 0.7 of 1.4, puts the
    // trunk's foot on `at`.
    Add(mesh, MeshBuilder::Cylinder(0.22f * size, 1.4f * size, 10, Own({0.55f, 0.38f, 0.25f})),
        At(at + glm::vec3(0, 0.7f * size, 0)));
    // This crown spans 0.8 to 3.2 times the size, so it swallows the trunk's top end at 1.4.
    Add(mesh, MeshBuilder::Sphere(1.2f * size, 8, 12, Own({0.36f, 0.68f, 0.34f})),
        At(at + glm::vec3(0, 2.0f * size, 0)));
    Add(mesh, MeshBuilder::Sphere(0.85f * size, 8, 12, Own({0.45f, 0.76f, 0.38f})),
        At(at + glm::vec3(0.45f * size, 2.7f * size, -0.3f * size)));
}

void AddBush(Mesh& mesh, glm::vec3 at, float size) {
    // The scale acts before the move, so the sphere is squashed about its own centre. Its half
    // height becomes 0.525 against a lift of 0.35, which sinks it 0.175 (times size) below `at`
    // and hides its curved underside.
    Add(mesh, MeshBuilder::Sphere(0.7f * size, 6, 10, Own({0.4f, 0.7f, 0.35f})),
        glm::scale(At(at + glm::vec3(0, 0.35f * size, 0)), {1.0f, 0.75f, 1.0f}));
}

// A crude pseudo-random number in [0, 1) for placing decoration the same way every time.
float Scatter(int i, float salt) {
    // The salt gives one index several unrelated numbers, so a tree's place, depth and size don't
    // vary together.
    const float v = std::sin(static_cast<float>(i) * 12.9898f + salt * 78.233f) * 43758.5453f;
    // Subtracting the floor, not the truncated value, brings negative products into range too:
    // -3.25 gives 0.75.
    return v - std::floor(v);
}

} // namespace

// The tile's top lies at y = 0, with its thickness below ground level. The marking ring rises
// 0.012 above it so that the two surfaces don't flicker in one plane.
std::shared_ptr<Mesh> TileMesh(glm::vec2 cell) {
    Mesh mesh("Tile");
    const glm::vec2 half = cell * 0.5f;
    AddBox(mesh, {-half.x, -0.1f, -half.y}, {half.x, 0.0f, half.y}, Painted());
    Add(mesh, mesh_parts::RoundedRing(half - glm::vec2(0.32f), 0.55f, 0.14f, 0.0f, 0.012f,
                                      Own(lot_colors::kMarking)));
    return mesh_parts::Shared(std::move(mesh));
}

// The size covers the kerb as well, and the object's origin is at the middle of the underside.
std::shared_ptr<Mesh> PavementMesh(glm::vec3 size) {
    Mesh mesh("Pavement");
    const glm::vec2 half(size.x / 2, size.z / 2);
    AddBox(mesh, {-half.x + 0.2f, 0.0f, -half.y + 0.2f}, {half.x - 0.2f, size.y, half.y - 0.2f},
           Own(lot_colors::kPavement));
    // The kerb is 0.22 wide while the slab is inset by 0.2, so they overlap by 0.02 and leave no
    // gap. Its extra 0.01 of height keeps the two tops out of one plane.
    Add(mesh, mesh_parts::RoundedRing(half, 0.08f, 0.22f, 0.0f, size.y + 0.01f, Own(lot_colors::kKerb), 1));
    return mesh_parts::Shared(std::move(mesh));
}

// The +z end is pulled in by setBack and closed with a kerb; the -z end stays without one, so the
// slab runs out flush there. Keep setBack below size.z - 0.2, or the slab's box turns inside out.
std::shared_ptr<Mesh> PavementEndMesh(glm::vec3 size, float setBack) {
    Mesh mesh("PavementEnd");
    const float z0 = -size.z / 2;
    const float z1 = size.z / 2 - setBack;
    AddBox(mesh, {-size.x / 2 + 0.2f, 0.0f, z0}, {size.x / 2 - 0.2f, size.y, z1 - 0.2f},
           Own(lot_colors::kPavement));
    for (float side : {-1.0f, 1.0f}) {
        // Half the kerb's 0.22 width, which puts its outer face exactly on the edge of the given
        // size.
        const float x = side * (size.x / 2 - 0.11f);
        AddBox(mesh, {x - 0.11f, 0.0f, z0}, {x + 0.11f, size.y + 0.01f, z1}, Own(lot_colors::kKerb));
    }
    AddBox(mesh, {-size.x / 2, 0.0f, z1 - 0.22f}, {size.x / 2, size.y + 0.01f, z1}, Own(lot_colors::kKerb));
    return mesh_parts::Shared(std::move(mesh));
}

std::shared_ptr<Mesh> BusStationMesh(float width, float depth) {
    Mesh mesh("BusStation");
    const float height = 0.08f; // low, so that the queue's feet stay on it
    Add(mesh, *PavementMesh({width, height, depth}));
    const glm::vec4 frame = Own({0.3f, 0.33f, 0.4f});
    const glm::vec4 canopy = Own({1.0f, 0.78f, 0.25f});
    const glm::vec4 glass = Own({0.7f, 0.86f, 0.95f});
    // the shelter along the back edge: glass back wall, posts, a canopy and a bench
    const float back = depth / 2 - 0.5f;
    // 45 % of the width up to a cap of 7: a station 10 wide gets a shelter of 4.5, one 20 wide
    // gets 7.
    const float shelter = std::min(width * 0.45f, 7.0f);
    const float x0 = width / 2 - shelter - 0.6f;
    const float x1 = width / 2 - 0.6f;
    AddBox(mesh, {x0, height, back - 0.06f}, {x1, 2.6f, back + 0.06f}, glass);
    for (float x : {x0, x1}) {
        AddBox(mesh, {x - 0.12f, height, back - 1.6f}, {x + 0.12f, 2.8f, back + 0.12f}, frame);
    }
    // Centred at 2.9 and 0.22 thick, the canopy starts at 2.79, so the posts' tops at 2.8 end just
    // inside it. It overhangs the post lines by 0.4 on both sides and still ends 0.2 inside the
    // pavement's edge.
    Add(mesh, MeshBuilder::RoundedBox({shelter + 0.8f, 0.22f, 2.3f}, 0.1f, 2, canopy),
        At({(x0 + x1) / 2, 2.9f, back - 0.75f}));
    AddBox(mesh, {x0 + 0.6f, 0.5f, back - 0.75f}, {x1 - 0.6f, 0.62f, back - 0.2f},
           Own({0.62f, 0.42f, 0.27f}));
    // The legs stop at 0.5, the underside of the bench's seat.
    for (float x : {x0 + 0.9f, x1 - 0.9f}) {
        AddBox(mesh, {x - 0.06f, height, back - 0.6f}, {x + 0.06f, 0.5f, back - 0.3f}, frame);
    }
    // the stop sign near the head of the queues: a pole and a round plate
    const glm::vec3 pole(width / 2 - 0.8f, height, -depth / 2 + 0.8f);
    Add(mesh, MeshBuilder::Cylinder(0.09f, 3.2f, 8, frame), At(pole + glm::vec3(0, 1.6f, 0)));
    // A cylinder's axis is y; the quarter turn about x lays it along z, so the plate's flat faces
    // look forward and back.
    const glm::mat4 facing = glm::rotate(At(pole + glm::vec3(0, 3.3f, 0)), glm::half_pi<float>(), {1, 0, 0});
    Add(mesh, MeshBuilder::Cylinder(0.55f, 0.08f, 20, Own({0.2f, 0.55f, 0.9f})), facing);
    // Smaller but 0.02 thicker than the blue plate, so it stands out by 0.01 on both faces and
    // shows from either side.
    Add(mesh, MeshBuilder::Cylinder(0.38f, 0.1f, 20, Own({0.98f, 0.98f, 0.98f})), facing);
    return mesh_parts::Shared(std::move(mesh));
}

namespace {
// The verge's strips from the lot's edge down, in its own space (z towards the lot, y up).
constexpr float kVergeEdge = -0.5f; // the object stands 2.5 below the first row's centre
// The strips run towards -z, so each edge must stay below the one before it: VergeMesh passes
// their differences as sizes. Here the near pavement is 1.7 deep, the road 4.2 and the far strip
// 0.6.
constexpr float kRoadFrom = -2.2f;  // the pavement along the lot, then the road
constexpr float kRoadTo = -6.4f;
constexpr float kFarKerbTo = -7.0f;
constexpr float kRoadSurface = 0.2f;
constexpr float kPavementHeight = 0.28f;
constexpr float kRoadHalfLength = 70.0f; // beyond the screen's edges at any lot's scale
const glm::vec4 kAsphalt = Own({0.27f, 0.28f, 0.32f});

// A painted line lying on the road, from x0 to x1 and z0 to z1.
void AddRoadLine(Mesh& mesh, float x0, float x1, float z0, float z1) {
    // Just above the asphalt, so that the line and the road don't share a plane.
    const float y = kRoadSurface + 0.005f;
    const glm::vec3 up(0, 1, 0);
    mesh_parts::AddQuad(mesh, {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}}, {up, up, up, up},
                        Own(lot_colors::kMarking), up);
}
} // namespace

// Built from the constants that VergeMesh draws with, so a change to the road moves both. The
// lane's z is the road's middle, (-2.2 - 6.4) / 2 = -4.3.
VergeRoad VergeRoadLane() {
    return {kRoadSurface, (kRoadFrom + kRoadTo) / 2, kRoadHalfLength};
}

// The width and depth shape only the grass and its plants; the road and the pavements keep their
// fixed length of 140.
std::shared_ptr<Mesh> VergeMesh(float width, float depth) {
    Mesh mesh("Verge");
    const float length = 2 * kRoadHalfLength;
    // the pavement along the lot, the road with its edge lines and dashed middle, a kerb, then the grass
    Add(mesh, *PavementMesh({length, kPavementHeight, kVergeEdge - kRoadFrom}),
        At({0.0f, 0.0f, (kVergeEdge + kRoadFrom) / 2}));
    AddBox(mesh, {-kRoadHalfLength, -0.02f, kRoadTo}, {kRoadHalfLength, kRoadSurface, kRoadFrom}, kAsphalt);
    for (float z : {kRoadFrom - 0.35f, kRoadTo + 0.35f}) {
        AddRoadLine(mesh, -kRoadHalfLength, kRoadHalfLength, z - 0.07f, z + 0.07f);
    }
    const float middle = VergeRoadLane().laneZ;
    // Dashes of 1.6 with gaps of 1.4. The last one starts at x = 68 and ends at 69.6, inside the
    // road's end at 70; another half length or step can make it stick out.
    for (float x = -kRoadHalfLength; x < kRoadHalfLength; x += 3.0f) {
        AddRoadLine(mesh, x, x + 1.6f, middle - 0.08f, middle + 0.08f);
    }
    Add(mesh, *PavementMesh({length, kPavementHeight, kRoadTo - kFarKerbTo}),
        At({0.0f, 0.0f, (kRoadTo + kFarKerbTo) / 2}));
    const float grassFrom = kFarKerbTo;
    AddBox(mesh, {-width / 2 - 1.0f, -0.02f, grassFrom - depth}, {width / 2 + 1.0f, 0.1f, grassFrom},
           Own(lot_colors::kGrass));
    // One tree for each full 4 units of width, but at least two: a width of 18 gives 4, a width of
    // 6 gives 2.
    const int trees = std::max(2, static_cast<int>(width / 4.0f));
    for (int i = 0; i < trees; ++i) {
        // The width is split into equal slots with a tree near the middle of each, shifted by up
        // to 0.75 either way. With 16 wide and 4 trees the slot centres are -6, -2, 2 and 6.
        const float x =
            -width / 2 + (static_cast<float>(i) + 0.5f) * width / trees + (Scatter(i, 1) - 0.5f) * 1.5f;
        // Trunks stand 2.2 to 5.2 behind the grass's front edge. The widest crown has a radius
        // below 1.44, so it doesn't reach the kerb; a depth under 5.2 can leave trunks beyond the
        // grass.
        const float z = grassFrom - 2.2f - Scatter(i, 2) * 3.0f;
        AddTree(mesh, {x, 0.1f, z}, 0.9f + 0.3f * Scatter(i, 3));
        AddBush(mesh, {x + 1.8f, 0.1f, grassFrom - 1.2f - Scatter(i, 4)}, 1.0f + 0.4f * Scatter(i, 5));
    }
    return mesh_parts::Shared(std::move(mesh));
}

// Returns the looks in the order they are pushed, so inserting one shifts the index of those after
// it. The planter, barriers and cones fit themselves to the cell, less a margin of 0.5 on each
// side; the crates have fixed sizes and reach 2.0 from the centre.
std::vector<std::shared_ptr<Mesh>> ObstacleLookMeshes(glm::vec2 cell) {
    std::vector<std::shared_ptr<Mesh>> looks;
    const glm::vec2 half = cell * 0.5f - glm::vec2(0.5f);
    {
        Mesh planter("ObstaclePlanter");
        // The rim ends at 0.9 and the soil inside at 0.75, which is also the height the plants are
        // set on.
        Add(planter, mesh_parts::RoundedRing(half, 0.5f, 0.35f, 0.0f, 0.9f, Own({0.8f, 0.62f, 0.45f})));
        Add(planter,
            mesh_parts::RoundedSlab(half - glm::vec2(0.3f), 0.25f, 0.0f, 0.75f, Own({0.45f, 0.33f, 0.24f})));
        AddTree(planter, {0.0f, 0.75f, 0.0f}, 1.05f);
        AddBush(planter, {half.x - 1.0f, 0.75f, -half.y + 1.0f}, 0.9f);
        AddBush(planter, {-half.x + 1.0f, 0.75f, half.y - 1.1f}, 0.8f);
        looks.push_back(mesh_parts::Shared(std::move(planter)));
    }
    {
        Mesh barrier("ObstacleBarrier");
        const glm::vec4 red = Own({0.93f, 0.3f, 0.25f});
        const glm::vec4 white = Own({0.97f, 0.97f, 0.97f});
        for (float z : {-half.y * 0.5f, half.y * 0.5f}) {
            for (float x : {-half.x + 0.3f, half.x - 0.3f}) {
                AddBox(barrier, {x - 0.15f, 0.0f, z - 0.15f}, {x + 0.15f, 1.5f, z + 0.15f}, white);
            }
            const int stripes = 6;
            for (int i = 0; i < stripes; ++i) {
                // The multiplication comes first and is in float; with `i / stripes` in brackets
                // the integer division would give 0 for each stripe. The board starts and ends
                // flush with the posts' outer faces, 0.15 inside half.x.
                const float a = -half.x + 0.15f + (2 * half.x - 0.3f) * i / stripes;
                const float b = -half.x + 0.15f + (2 * half.x - 0.3f) * (i + 1) / stripes;
                AddBox(barrier, {a, 0.9f, z - 0.1f}, {b, 1.35f, z + 0.1f}, i % 2 ? white : red);
            }
        }
        looks.push_back(mesh_parts::Shared(std::move(barrier)));
    }
    {
        Mesh cones("ObstacleCones");
        const glm::vec4 orange = Own({1.0f, 0.48f, 0.12f});
        for (int i = 0; i < 5; ++i) {
            // Five cones, 72 degrees apart on an ellipse that follows the cell's proportions, the
            // first on the +x side.
            const float angle = glm::two_pi<float>() * i / 5;
            const glm::vec3 at(std::cos(angle) * half.x * 0.6f, 0.0f, std::sin(angle) * half.y * 0.6f);
            AddBox(cones, at - glm::vec3(0.45f, 0, 0.45f), at + glm::vec3(0.45f, 0.1f, 0.45f), orange);
            Add(cones, mesh_parts::Cone(0.38f, 1.3f, 14, orange), At(at + glm::vec3(0, 0.1f, 0)));
            // The band runs from 0.56 to 0.74 above the ground. Its radius must stay larger than
            // the cone's at that height, or it vanishes inside.
            Add(cones, MeshBuilder::Cylinder(0.27f, 0.18f, 14, Own(lot_colors::kMarking)),
                At(at + glm::vec3(0, 0.65f, 0)));
        }
        looks.push_back(mesh_parts::Shared(std::move(cones)));
    }
    {
        Mesh crates("ObstacleCrates");
        const glm::vec4 wood = Own({0.78f, 0.58f, 0.36f});
        const glm::vec4 dark = Own({0.6f, 0.43f, 0.26f});
        Add(crates, MeshBuilder::RoundedBox({2.0f, 1.6f, 2.0f}, 0.08f, 1, wood), At({-0.9f, 0.8f, -0.8f}));
        Add(crates, MeshBuilder::RoundedBox({1.8f, 1.4f, 1.8f}, 0.08f, 1, dark), At({1.1f, 0.7f, 0.6f}));
        // Its centre at 2.2 less half its height of 1.2 gives 1.6, the top of the first crate, on
        // which it rests.
        Add(crates, MeshBuilder::RoundedBox({1.5f, 1.2f, 1.5f}, 0.08f, 1, wood),
            At({-0.8f, 2.2f, -0.7f}, {0, 20, 0}));
        looks.push_back(mesh_parts::Shared(std::move(crates)));
    }
    return looks;
}

// The mouth faces +z, where the stripes go; the dark back wall closes -z. The walls and the arch's
// outside take the paint, while the inside keeps its own dark colour.
std::shared_ptr<Mesh> TunnelMesh(glm::vec2 cell) {
    Mesh mesh("Tunnel");
    const float halfWidth = cell.x / 2 - 0.1f;
    const float depth = cell.y - 0.4f;
    const float height = 3.6f;
    const float wall = 0.55f;
    // the walls and the arched roof: a half ring along z over two straight sides
    const int segments = 14;
    const float radius = halfWidth;
    // Counted down from the crown, so the tunnel is 3.6 high at any width. A cell 5 wide has a
    // radius of 2.4 and straight walls up to 2.16; a radius of 6 or more would leave no walls.
    const float spring = height - radius * 0.6f; // where the arch starts, squashed to 60 %
    for (float side : {-1.0f, 1.0f}) {
        // The thickness goes inwards from the outer face on both sides, so the tunnel keeps within
        // halfWidth.
        AddBox(mesh, {side * halfWidth - (side > 0 ? wall : 0.0f), 0.0f, -depth / 2},
               {side * halfWidth + (side < 0 ? wall : 0.0f), spring, depth / 2}, Painted());
    }
    for (int i = 0; i < segments; ++i) {
        // A point on the arch, with k = 0 at the +x wall, half of the segments at the crown and k
        // = segments at the -x wall. One segment's k + 1 is the next one's k, so the pieces meet
        // without gaps.
        const auto at = [&](int k, float r) {
            const float a = glm::pi<float>() * static_cast<float>(k) / segments;
            return glm::vec3(std::cos(a) * r, spring + std::sin(a) * r * 0.6f, 0.0f);
        };
        const glm::vec3 outer0 = at(i, radius), outer1 = at(i + 1, radius);
        const glm::vec3 inner0 = at(i, radius - wall), inner1 = at(i + 1, radius - wall);
        const glm::vec3 front(0, 0, depth / 2), back(0, 0, -depth / 2);
        // Neighbouring segments compute the same normal for the edge they share, so the light runs
        // smoothly over the arch.
        const glm::vec3 n0 = glm::normalize(outer0 - glm::vec3(0, spring, 0));
        const glm::vec3 n1 = glm::normalize(outer1 - glm::vec3(0, spring, 0));
        mesh_parts::AddQuad(mesh, {outer0 + back, outer1 + back, outer1 + front, outer0 + front},
                            {n0, n1, n1, n0}, Painted(), n0 + n1);
        const glm::vec3 z(0, 0, 1);
        // The ring's cut faces at both ends, between the outer and the inner curve.
        for (const glm::vec3& face : {front, back}) {
            const glm::vec3 facing = face.z > 0 ? z : -z;
            mesh_parts::AddQuad(mesh, {outer0 + face, outer1 + face, inner1 + face, inner0 + face},
                                {facing, facing, facing, facing}, Painted(glm::vec3(0.85f)), facing);
        }
        // The ceiling seen from inside, hence the outer normals turned round.
        mesh_parts::AddQuad(mesh, {inner0 + back, inner1 + back, inner1 + front, inner0 + front},
                            {-n0, -n1, -n1, -n0}, Own({0.16f, 0.17f, 0.2f}), -(n0 + n1));
    }
    // the dark inside and the back wall, hazard stripes on the mouth's sides
    AddBox(mesh, {-halfWidth + wall, 0.0f, -depth / 2 - 0.05f},
           {halfWidth - wall, spring + radius * 0.6f, -depth / 2 + 0.25f}, Own({0.12f, 0.13f, 0.16f}));
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (halfWidth - wall / 2);
        for (int i = 0; i < 4; ++i) {
            // Four blocks of equal height fill the wall from the ground to the arch's start,
            // yellow first. They stand 0.04 proud of the mouth and 0.02 wider on each side, so the
            // wall doesn't show through.
            const float y0 = i * spring / 4;
            AddBox(mesh, {x - wall / 2 - 0.02f, y0, depth / 2},
                   {x + wall / 2 + 0.02f, y0 + spring / 4, depth / 2 + 0.04f},
                   i % 2 ? Own({0.15f, 0.15f, 0.17f}) : Own({1.0f, 0.82f, 0.2f}));
        }
    }
    return mesh_parts::Shared(std::move(mesh));
}

std::shared_ptr<Mesh> PeopleAreaMesh(glm::vec2 cell) {
    Mesh mesh("PeopleArea");
    const glm::vec2 half = cell * 0.5f - glm::vec2(0.25f);
    // The floor reaches 0.1 under the painted rim, which is 0.3 wide but starts 0.2 further out.
    Add(mesh, mesh_parts::RoundedSlab(half - glm::vec2(0.2f), 0.6f, 0.0f, 0.06f, Own(lot_colors::kPavement)));
    Add(mesh, mesh_parts::RoundedRing(half, 0.8f, 0.3f, 0.0f, 0.35f, Painted()));
    return mesh_parts::Shared(std::move(mesh));
}

std::shared_ptr<Mesh> TollBoothMesh() {
    Mesh mesh("TollBooth");
    AddBox(mesh, {-1.2f, 0.0f, -1.2f}, {1.2f, 0.3f, 1.2f}, Own(lot_colors::kKerb));
    AddBox(mesh, {-1.0f, 0.3f, -1.0f}, {1.0f, 2.6f, 1.0f}, Own({0.95f, 0.95f, 0.92f}));
    // The glass is a single box through the booth. It sticks out by 0.02 at the ±x sides only;
    // along z it ends inside the walls, so the other two sides show no window.
    AddBox(mesh, {-1.02f, 1.4f, -0.8f}, {1.02f, 2.3f, 0.8f}, Own({0.45f, 0.7f, 0.85f})); // windows
    AddBox(mesh, {-1.3f, 2.6f, -1.3f}, {1.3f, 2.95f, 1.3f}, Own({0.86f, 0.2f, 0.18f}));  // roof
    AddBox(mesh, {1.0f, 0.3f, -0.25f}, {1.5f, 1.3f, 0.25f}, Own({0.3f, 0.31f, 0.35f}));  // the barrier's post
    return mesh_parts::Shared(std::move(mesh));
}

// The bar runs from x = 0 to +length, centred on the x axis, so turning the object swings it about
// its end and not its middle.
std::shared_ptr<Mesh> TollBarrierMesh(float length) {
    Mesh mesh("TollBarrier");
    // An odd number, so that both ends of the bar are red.
    const int stripes = 7;
    for (int i = 0; i < stripes; ++i) {
        const float x0 = length * static_cast<float>(i) / stripes;
        const float x1 = length * static_cast<float>(i + 1) / stripes;
        AddBox(mesh, {x0, -0.15f, -0.12f}, {x1, 0.15f, 0.12f},
               i % 2 ? Own({0.96f, 0.96f, 0.94f}) : Own({0.88f, 0.16f, 0.14f}));
    }
    return mesh_parts::Shared(std::move(mesh));
}
