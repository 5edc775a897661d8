#include "content/meshes/BusMeshes.h"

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

const glm::vec4 kGlass = Own({0.62f, 0.8f, 0.93f});
const glm::vec4 kGlassDark = Own({0.36f, 0.5f, 0.62f});
const glm::vec4 kWindscreen = Own({0.2f, 0.3f, 0.42f}); // dark, so that the front reads against any paint
const glm::vec4 kTyre = Own({0.13f, 0.13f, 0.15f});
const glm::vec4 kHub = Own({0.78f, 0.8f, 0.84f});
const glm::vec4 kBumper = Own({0.28f, 0.29f, 0.33f});
const glm::vec4 kHeadlight = Own({1.0f, 0.96f, 0.75f});
const glm::vec4 kTailLight = Own({0.95f, 0.25f, 0.2f});
const glm::vec4 kStripe = Own({0.97f, 0.97f, 0.97f});
const glm::vec4 kSeat = Painted(glm::vec3(0.78f));
const glm::vec4 kCushion = Own({0.93f, 0.93f, 0.96f});
const glm::vec4 kInside = Painted(glm::vec3(0.55f)); // a deep shade of the bus colour
const glm::vec4 kShade = Painted(glm::vec3(0.82f));  // painted, a shade darker
constexpr float kWall = 0.22f;                       // wall thickness
constexpr float kCorner = 0.6f;                      // corner radius of the body seen from above

void Add(Mesh& mesh, const Mesh& part, const glm::mat4& at) {
    MeshBuilder::Append(mesh, part, at);
}

// A box from `min` to `max`.
void AddBox(Mesh& mesh, glm::vec3 min, glm::vec3 max, glm::vec4 color) {
    Add(mesh, MeshBuilder::Box(max - min, color), At((min + max) * 0.5f));
}

// Height of the walls of an open deck; the roof brings the window band above them when it drops.
float LowWall(const BusBodySize& size) {
    return size.height * 0.5f;
}

// Window panes along one long side from y0 to y1, skipping the doors on the right side.
void AddSideWindows(Mesh& mesh, const BusBodySize& size, float side, float y0, float y1, bool skipDoors) {
    constexpr float kPane = 0.95f;
    constexpr float kPillar = 0.18f;
    const float z0 = -size.length / 2 + 0.7f;
    const float z1 = size.length / 2 - 0.85f;
    const int panes = std::max(1, static_cast<int>(std::round((z1 - z0 + kPillar) / (kPane + kPillar))));
    const float step = (z1 - z0 + kPillar) / panes;
    const float x = side * (size.width / 2 + 0.005f);
    for (int i = 0; i < panes; ++i) {
        const float a = z0 + i * step;
        const float b = a + step - kPillar;
        bool blocked = false;
        for (float door : skipDoors&& side > 0 ? size.doorCentres : std::vector<float>{}) {
            blocked = blocked || (b > door - size.doorHalfWidth && a < door + size.doorHalfWidth);
        }
        if (!blocked) {
            AddBox(mesh, {x - 0.03f, y0, a}, {x + 0.03f, y1, b}, kGlass);
        }
    }
}

// A band of windows from y0 to y1 on the painted wall: both sides, the windscreen and the back window.
void AddWindowBand(Mesh& mesh, const BusBodySize& size, float y0, float y1, bool skipDoors) {
    for (float side : {-1.0f, 1.0f}) {
        AddSideWindows(mesh, size, side, y0, y1, skipDoors);
    }
    const float flat = size.width / 2 - kCorner;
    AddBox(mesh, {-flat - 0.2f, y0, size.length / 2 - 0.02f}, {flat + 0.2f, y1, size.length / 2 + 0.03f},
           kGlass);
    AddBox(mesh, {-flat, y0 + 0.05f, -size.length / 2 - 0.03f}, {flat, y1, -size.length / 2 + 0.02f},
           kGlassDark);
}

// Painted walls round the deck with a white stripe along the sides: low walls on an open deck, so that
// the seated passengers show from above, and full ones with windows under the upper deck.
void AddDeckWalls(Mesh& mesh, const BusBodySize& size, float floor, bool fullHeight) {
    const glm::vec2 half(size.width / 2, size.length / 2);
    const float top = floor + (fullHeight ? size.height : LowWall(size));
    Add(mesh, mesh_parts::RoundedRing(half, kCorner, kWall, floor, top, Painted()), At({}));
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (size.width / 2 + 0.004f);
        AddBox(mesh, {x - 0.025f, floor + 0.45f, -size.length / 2 + kCorner},
               {x + 0.025f, floor + 0.58f, size.length / 2 - kCorner}, kStripe);
    }
    if (fullHeight) {
        AddWindowBand(mesh, size, floor + LowWall(size), floor + size.height - 0.15f, true);
    }
}

// Inside: a pale floor, and a seat (frame, cushion, backrest) under each seat point, facing +z.
void AddInterior(Mesh& mesh, const BusBodySize& size, float floor, float seatsFrom, float seatsTo) {
    const glm::vec2 inner(size.width / 2 - kWall, size.length / 2 - kWall);
    Add(mesh, mesh_parts::RoundedSlab(inner, kCorner - kWall, floor, floor + 0.12f, kInside), At({}));
    for (const glm::vec3& seat : size.seats) {
        if (seat.y < seatsFrom || seat.y >= seatsTo) {
            continue;
        }
        const float top = seat.y + 0.16f; // where the seated figure's thighs rest
        AddBox(mesh, {seat.x - 0.27f, floor + 0.12f, seat.z - 0.22f},
               {seat.x + 0.27f, top - 0.06f, seat.z + 0.2f}, kSeat);
        AddBox(mesh, {seat.x - 0.25f, top - 0.06f, seat.z - 0.2f}, {seat.x + 0.25f, top, seat.z + 0.18f},
               kCushion);
        AddBox(mesh, {seat.x - 0.27f, top - 0.06f, seat.z - 0.3f},
               {seat.x + 0.27f, top + 0.42f, seat.z - 0.2f}, kSeat);
    }
}

// Wheels standing a little out of the body's sides, so that their treads show from the camera above;
// still well within the bus's cells.
void AddWheels(Mesh& mesh, const BusBodySize& size) {
    const int axles = std::max(2, static_cast<int>(std::round(size.length / 5.2f)) + 1);
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), {0, 0, 1});
    const float radius = 0.5f;
    for (int axle = 0; axle < axles; ++axle) {
        const float z =
            -size.length / 2 + 1.1f + (size.length - 2.2f) * static_cast<float>(axle) / (axles - 1);
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * (size.width / 2 + 0.02f);
            Add(mesh, MeshBuilder::Cylinder(radius, 0.32f, 12, kTyre), At({x, radius, z}) * turn);
            Add(mesh, MeshBuilder::Cylinder(radius * 0.5f, 0.34f, 8, kHub), At({x, radius, z}) * turn);
        }
    }
}

// The driver's cab at the front (+z) of an open deck standing on `floor`: a windscreen sloping back from
// the top of the low front wall to a painted cab roof, the cab's side windows and the wall behind the
// driver. From the camera above, glass then roof across the front end tell which way the bus faces.
void AddCab(Mesh& mesh, const BusBodySize& size, float floor) {
    const float front = size.length / 2;
    const float wallTop = floor + LowWall(size);
    const float roofBottom = floor + size.height - 0.5f;
    const float roofTop = roofBottom + 0.16f;
    const float screenBack = front - 0.75f; // where the sloping windscreen meets the cab roof
    const float cabBack = front - 1.05f;    // just clear of the front seats
    const float half = size.width / 2;
    // the slope: its foot just inside the rounded front corners, its top under the cab roof's front edge
    const glm::vec3 screen[4] = {{-(half - 0.38f), wallTop, front - 0.07f},
                                 {half - 0.38f, wallTop, front - 0.07f},
                                 {half - 0.1f, roofBottom, screenBack},
                                 {-(half - 0.1f), roofBottom, screenBack}};
    const glm::vec3 up = glm::normalize(glm::vec3(0.0f, front - 0.07f - screenBack, roofBottom - wallTop));
    mesh_parts::AddQuad(mesh, screen, {up, up, up, up}, kWindscreen, up);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 out(side, 0.0f, 0.0f);
        const float x = side * (half - 0.1f);
        // the glass closing each side of the slope, then the cab's painted side with its window
        const glm::vec3 corner[3] = {
            {x, wallTop, front - 0.3f}, {x, roofBottom, screenBack}, {x, wallTop, screenBack}};
        mesh_parts::AddTriangle(mesh, corner, {out, out, out}, kGlassDark, out);
        AddBox(mesh, {x - 0.09f, wallTop, cabBack}, {x + 0.09f, roofBottom, screenBack}, Painted());
        const float pane = side * (half + 0.005f);
        AddBox(mesh, {pane - 0.02f, wallTop + 0.1f, cabBack + 0.12f},
               {pane + 0.02f, roofBottom - 0.08f, screenBack}, kGlass);
    }
    AddBox(mesh, {-(half - 0.2f), wallTop, cabBack}, {half - 0.2f, roofBottom, cabBack + 0.1f}, kShade);
    const glm::vec2 roofHalf(half - 0.02f, (screenBack - cabBack) / 2 + 0.05f);
    Add(mesh, mesh_parts::RoundedSlab(roofHalf, 0.3f, roofBottom, roofTop, Painted(), 2),
        At({0.0f, 0.0f, (screenBack + cabBack) / 2}));
    // the mirrors standing out at the front corners, on their arms
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (half + 0.3f);
        AddBox(mesh, {std::min(side * half, x), wallTop + 0.3f, front - 0.55f},
               {std::max(side * half, x), wallTop + 0.38f, front - 0.45f}, kBumper);
        AddBox(mesh, {x - 0.1f, wallTop + 0.05f, front - 0.6f}, {x + 0.1f, wallTop + 0.6f, front - 0.4f},
               kTyre);
    }
}

// Chassis under the floor, bumpers and lights at both ends.
void AddChassis(Mesh& mesh, const BusBodySize& size) {
    const glm::vec2 half(size.width / 2 - 0.05f, size.length / 2 - 0.05f);
    Add(mesh, mesh_parts::RoundedSlab(half, kCorner, size.floor - 0.17f, size.floor, kShade), At({}));
    const float flat = size.width / 2 - kCorner + 0.25f;
    for (float end : {-1.0f, 1.0f}) {
        const float z = end * (size.length / 2);
        // the bumpers stand out only 0.06 at each end, so that a bus stays within its cells
        const float outer = z + end * 0.06f;
        const float inner = z - end * 0.1f;
        AddBox(mesh, {-flat, size.floor - 0.2f, std::min(inner, outer)},
               {flat, size.floor + 0.2f, std::max(inner, outer)}, kBumper);
        for (float side : {-1.0f, 1.0f}) {
            // lamps wrap over the bumper's top, so that a bus seen from above shows its ends' colours
            const float x = side * (size.width / 2 - 0.8f);
            AddBox(mesh, {x - 0.36f, size.floor + 0.2f, std::min(inner, outer + end * 0.01f)},
                   {x + 0.36f, size.floor + 0.6f, std::max(inner, outer + end * 0.01f)},
                   end > 0 ? kHeadlight : kTailLight);
        }
    }
}

Mesh Named(const char* name) {
    return Mesh(name);
}

} // namespace

std::shared_ptr<Mesh> BusBodyMesh(const BusBodySize& size, bool underUpperDeck) {
    Mesh mesh = Named("BusBody");
    AddChassis(mesh, size);
    AddWheels(mesh, size);
    AddDeckWalls(mesh, size, size.floor, underUpperDeck);
    if (!underUpperDeck) {
        AddCab(mesh, size, size.floor);
    }
    AddInterior(mesh, size, size.floor, 0.0f, size.floor + size.height);
    return mesh_parts::Shared(std::move(mesh));
}

namespace {

// An open deck's shadow shape standing on `floor`: walls from `ground` up and the cab's block.
void AddDeckShadow(Mesh& mesh, const BusBodySize& size, float ground, float floor, bool fullHeight) {
    const glm::vec2 half(size.width / 2, size.length / 2);
    const float top = floor + (fullHeight ? size.height : LowWall(size));
    Add(mesh, mesh_parts::RoundedRing(half, kCorner, kWall, ground, top, Painted(), 1), At({}));
    if (!fullHeight) {
        const float front = size.length / 2;
        AddBox(mesh, {-size.width / 2 + 0.1f, top, front - 1.05f},
               {size.width / 2 - 0.1f, floor + size.height - 0.34f, front - 0.3f}, Painted());
    }
}

} // namespace

std::shared_ptr<Mesh> BusBodyShadowMesh(const BusBodySize& size, bool underUpperDeck) {
    Mesh mesh = Named("BusBodyShadow");
    AddDeckShadow(mesh, size, 0.0f, size.floor, underUpperDeck);
    const glm::vec2 half(size.width / 2 - 0.05f, size.length / 2 - 0.05f);
    Add(mesh, mesh_parts::RoundedSlab(half, kCorner, size.floor - 0.17f, size.floor + 0.1f, Painted(), 1),
        At({}));
    return mesh_parts::Shared(std::move(mesh));
}

std::shared_ptr<Mesh> BusUpperDeckShadowMesh(const BusBodySize& size) {
    Mesh mesh = Named("BusUpperDeckShadow");
    AddDeckShadow(mesh, size, 0.0f, 0.0f, false);
    return mesh_parts::Shared(std::move(mesh));
}

std::shared_ptr<Mesh> BusRoofShadowMesh(const BusBodySize& size) {
    const glm::vec2 lid(size.width / 2 + 0.06f, size.length / 2 + 0.06f);
    Mesh mesh =
        mesh_parts::RoundedSlab(lid, kCorner + 0.06f, -(size.height - LowWall(size)), 0.3f, Painted(), 1);
    return mesh_parts::Shared(std::move(mesh));
}

std::shared_ptr<Mesh> BusUpperDeckMesh(const BusBodySize& size) {
    Mesh mesh = Named("BusUpperDeck");
    AddDeckWalls(mesh, size, 0.0f, false);
    AddCab(mesh, size, 0.0f);
    // the seat points are given in the lower body's space: the upper deck's start one deck up
    BusBodySize upper = size;
    for (glm::vec3& seat : upper.seats) {
        seat.y -= size.floor + size.height;
    }
    AddInterior(mesh, upper, 0.0f, 0.0f, size.height);
    return mesh_parts::Shared(std::move(mesh));
}

std::shared_ptr<Mesh> BusDeckFloorMesh(const BusBodySize& size) {
    const glm::vec2 inner(size.width / 2 - kWall, size.length / 2 - kWall);
    return mesh_parts::Shared(mesh_parts::RoundedSlab(inner, kCorner - kWall, -0.08f, 0.08f, kShade));
}

std::shared_ptr<Mesh> BusRoofMesh(const BusBodySize& size) {
    Mesh mesh = Named("BusRoof");
    const glm::vec2 half(size.width / 2, size.length / 2);
    // the upper half of the walls with the windows, down to the top of an open deck's low walls
    const float band = size.height - LowWall(size);
    Add(mesh, mesh_parts::RoundedRing(half, kCorner, kWall, -band, 0.0f, Painted()), At({}));
    AddWindowBand(mesh, size, -band + 0.12f, -0.16f, false);
    const glm::vec2 lid = half + glm::vec2(0.06f);
    Add(mesh, mesh_parts::RoundedSlab(lid, kCorner + 0.06f, 0.0f, 0.22f, Painted()), At({}));
    Add(mesh,
        mesh_parts::RoundedSlab(lid - glm::vec2(0.3f), kCorner - 0.2f, 0.22f, 0.3f, Painted(glm::vec3(0.9f))),
        At({}));
    // the windscreen's top on the lid's front, so that a full bus still shows which way it faces
    AddBox(mesh, {-(size.width / 2 - 0.45f), 0.3f, size.length / 2 - 0.7f},
           {size.width / 2 - 0.45f, 0.34f, size.length / 2 - 0.08f}, kWindscreen);
    // a white band round the lid's edge and the air conditioning box on top
    Add(mesh, mesh_parts::RoundedRing(lid + glm::vec2(0.01f), kCorner + 0.07f, 0.08f, 0.05f, 0.17f, kStripe),
        At({}));
    Add(mesh,
        MeshBuilder::RoundedBox({size.width * 0.45f, 0.3f, std::min(2.2f, size.length * 0.3f)}, 0.1f, 2,
                                Own({0.9f, 0.91f, 0.94f})),
        At({0.0f, 0.42f, -size.length * 0.12f}));
    return mesh_parts::Shared(std::move(mesh));
}

std::shared_ptr<Mesh> BusDoorLeafMesh() {
    static const std::shared_ptr<Mesh> leaf = [] {
        Mesh mesh = Named("BusDoorLeaf");
        // from the floor (0.95 below the door's centre) up to the top of an open deck's low wall
        AddBox(mesh, {-0.04f, -0.95f, -0.42f}, {0.04f, 0.1f, 0.42f}, Painted(glm::vec3(0.92f)));
        AddBox(mesh, {-0.05f, -0.45f, -0.3f}, {0.05f, 0.0f, 0.3f}, kGlass);
        return mesh_parts::Shared(std::move(mesh));
    }();
    return leaf;
}

std::shared_ptr<Mesh> GhostBusMesh(const BusBodySize& size) {
    const glm::vec2 half(size.width / 2, size.length / 2);
    return mesh_parts::Shared(
        mesh_parts::RoundedSlab(half, kCorner, 0.05f, size.floor + size.height, Painted()));
}

std::shared_ptr<Mesh> MudCoverMesh(const BusBodySize& size, float height) {
    Mesh mesh = Named("BusMud");
    const glm::vec2 half(size.width / 2 + 0.12f, size.length / 2 + 0.12f);
    Add(mesh,
        mesh_parts::RoundedSlab(half, kCorner + 0.1f, -height / 2 + 0.2f, height / 2 - 0.25f, Painted()),
        At({}));
    // lumps of mud over the top and spilling down the sides, placed the same way every time
    const int lumps = static_cast<int>(size.length * 2.2f);
    for (int i = 0; i < lumps; ++i) {
        const float u = std::fmod(std::sin(i * 12.9898f) * 43758.5453f, 1.0f);
        const float v = std::fmod(std::sin(i * 78.233f) * 12345.678f, 1.0f);
        const float x = u * (size.width / 2);
        const float z = (static_cast<float>(i) + 0.5f) / lumps * size.length - size.length / 2 + v * 0.4f;
        const float radius = 0.7f + 0.35f * std::abs(v);
        const glm::vec4 tone = Painted(glm::vec3(i % 3 == 0 ? 0.78f : (i % 3 == 1 ? 1.0f : 0.9f)));
        Mesh lump = MeshBuilder::Sphere(radius, 6, 10, tone);
        glm::mat4 at = At({x, height / 2 - 0.3f - 0.15f * std::abs(u), z});
        Add(mesh, lump, glm::scale(at, {1.0f, 0.55f, 1.0f}));
    }
    return mesh_parts::Shared(std::move(mesh));
}

namespace {
constexpr float kPadlockScale = 1.6f; // large enough to read from above at once
}

std::shared_ptr<Mesh> PadlockMesh() {
    static const std::shared_ptr<Mesh> padlock = [] {
        Mesh mesh = Named("Padlock");
        const glm::vec4 brass = Own({0.98f, 0.76f, 0.2f});
        Add(mesh, MeshBuilder::RoundedBox({1.3f, 1.05f, 0.5f}, 0.18f, 3, brass), At({}));
        const glm::mat4 upright = glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), {1, 0, 0});
        for (float face : {-1.0f, 1.0f}) {
            Add(mesh, MeshBuilder::Cylinder(0.11f, 0.04f, 12, Own({0.2f, 0.16f, 0.1f})),
                At({0.0f, 0.05f, face * 0.26f}) * upright);
            AddBox(mesh, {-0.04f, -0.28f, face * 0.26f - 0.02f}, {0.04f, 0.02f, face * 0.26f + 0.02f},
                   Own({0.2f, 0.16f, 0.1f}));
        }
        Mesh large = Named("Padlock");
        Add(large, mesh, glm::scale(glm::mat4(1.0f), glm::vec3(kPadlockScale)));
        return mesh_parts::Shared(std::move(large));
    }();
    return padlock;
}

std::shared_ptr<Mesh> PadlockShackleMesh() {
    static const std::shared_ptr<Mesh> shackle = [] {
        Mesh mesh = Named("PadlockShackle");
        const glm::mat4 upright = glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), {1, 0, 0});
        Add(mesh, mesh_parts::Torus(0.4f, 0.11f, 24, 8, Own({0.72f, 0.74f, 0.8f})),
            glm::scale(glm::mat4(1.0f), glm::vec3(kPadlockScale)) * At({0.0f, 0.55f, 0.0f}) * upright);
        return mesh_parts::Shared(std::move(mesh));
    }();
    return shackle;
}

std::vector<ChainPiece> LockChainPieces(const BusBodySize& size, float height) {
    const glm::vec4 steel = Own({0.62f, 0.64f, 0.7f});
    const Mesh link = mesh_parts::Torus(0.17f, 0.055f, 12, 6, steel);
    const float x = size.width / 2 + 0.08f;
    const std::vector<glm::vec3> path = {
        {-x, size.floor, 0}, {-x, height + 0.06f, 0}, {x, height + 0.06f, 0}, {x, size.floor, 0}};
    constexpr float kLinkStep = 0.27f;
    constexpr int kLinksPerPiece = 3;
    // every link's place along the path, then grouped round the middle of each group
    std::vector<glm::mat4> links;
    for (size_t s = 0; s + 1 < path.size(); ++s) {
        const glm::vec3 from = path[s];
        const glm::vec3 to = path[s + 1];
        const glm::vec3 along = glm::normalize(to - from);
        const int count = static_cast<int>(glm::length(to - from) / kLinkStep);
        for (int i = 0; i < count; ++i) {
            const glm::vec3 at = from + along * (kLinkStep * (i + 0.5f));
            // the torus lies in x-z; stretch it along the chain and stand every other link up
            const glm::vec3 side = glm::normalize(glm::cross(along, glm::vec3(0, 0, 1)));
            glm::mat4 basis(1.0f);
            basis[0] = glm::vec4(along, 0);
            basis[1] = glm::vec4(links.size() % 2 ? glm::vec3(0, 0, 1) : side, 0);
            basis[2] = glm::vec4(glm::cross(glm::vec3(basis[0]), glm::vec3(basis[1])), 0);
            links.push_back(At(at) * basis * glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, 0.7f}));
        }
    }
    std::vector<ChainPiece> pieces;
    for (size_t first = 0; first < links.size(); first += kLinksPerPiece) {
        const size_t last = std::min(links.size(), first + kLinksPerPiece);
        glm::vec3 centre(0.0f);
        for (size_t i = first; i < last; ++i) {
            centre += glm::vec3(links[i][3]);
        }
        centre /= static_cast<float>(last - first);
        Mesh mesh = Named("LockChainPiece");
        for (size_t i = first; i < last; ++i) {
            Add(mesh, link, At(-centre) * links[i]);
        }
        pieces.push_back({centre, mesh_parts::Shared(std::move(mesh))});
    }
    return pieces;
}

std::shared_ptr<Mesh> LockChainRingMesh() {
    static const std::shared_ptr<Mesh> ring = [] {
        Mesh mesh = Named("LockChainRing");
        Add(mesh, mesh_parts::Torus(0.45f, 0.1f, 20, 8, Own({0.5f, 0.52f, 0.58f})), glm::mat4(1.0f));
        return mesh_parts::Shared(std::move(mesh));
    }();
    return ring;
}

std::shared_ptr<Mesh> TrafficConeMesh() {
    static const std::shared_ptr<Mesh> cone = [] {
        Mesh mesh = Named("TrafficCone");
        const glm::vec4 orange = Own({1.0f, 0.48f, 0.12f});
        AddBox(mesh, {-0.42f, 0.0f, -0.42f}, {0.42f, 0.1f, 0.42f}, orange);
        Add(mesh, mesh_parts::Cone(0.34f, 1.1f, 16, orange), At({0.0f, 0.1f, 0.0f}));
        Add(mesh, MeshBuilder::Cylinder(0.24f, 0.16f, 16, kStripe), At({0.0f, 0.55f, 0.0f}));
        return mesh_parts::Shared(std::move(mesh));
    }();
    return cone;
}
