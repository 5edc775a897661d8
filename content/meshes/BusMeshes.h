#pragma once

#include "engine/render/Mesh.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

// The procedural models of the buses: an open-top body you can see the seated passengers in, the roof
// that drops on a full bus, sliding door leaves, the upper deck of the double-decker, the see-through
// ghost, the mud cover, the padlock with its chains and the cones around a static bus. Painted parts
// take the bus colour from the renderer's "_BaseColor"; glass, tyres, lights and seats keep their own.
// A bus's local +z is its front, y = 0 the ground; sizes are world units.

// The measures of one deck's body, as the bus template lays its seats and doors out.
struct BusBodySize {
    float width = 4.6f;
    float length = 5.2f;
    float floor = 0.35f;            // height of the deck's floor
    float height = 2.1f;            // of the deck's walls, from the floor
    std::vector<float> doorCentres; // z of the doors on the right (+x) side
    float doorHalfWidth = 0.85f;    // the closed leaves' half span along z
    std::vector<glm::vec3> seats;   // seat points in the body's space; a seat is drawn under each
};

// The lower deck: chassis, wheels, bumpers, lights, floor and seats inside low painted walls (the roof
// brings the windows above them), or, under an upper deck, full walls with their windows.
std::shared_ptr<engine::Mesh> BusBodyMesh(const BusBodySize& size, bool underUpperDeck = false);
// What the lower deck casts its shadow with, in a few dozen triangles: the walls from the ground up,
// open above so that the seats inside stay sunlit, the chassis and the cab; or, under an upper deck, the
// full walls.
std::shared_ptr<engine::Mesh> BusBodyShadowMesh(const BusBodySize& size, bool underUpperDeck = false);
// The same for the upper deck, standing on y = 0 of its own object.
std::shared_ptr<engine::Mesh> BusUpperDeckShadowMesh(const BusBodySize& size);
// The same for the roof: its lid and the window band under it.
std::shared_ptr<engine::Mesh> BusRoofShadowMesh(const BusBodySize& size);
// The upper deck of a double-decker, standing on y = 0 of its own object: low walls, floor, seats.
std::shared_ptr<engine::Mesh> BusUpperDeckMesh(const BusBodySize& size);
// The floor that closes the lower deck when it is full, drawn at the top of the lower deck's walls.
std::shared_ptr<engine::Mesh> BusDeckFloorMesh(const BusBodySize& size);
// The roof, its underside on y = 0 at the top of the deck, a little wider than the body, with the upper
// half of the walls and their windows under it.
std::shared_ptr<engine::Mesh> BusRoofMesh(const BusBodySize& size);
// One sliding door leaf on a door 0.95 above the deck's floor: from the floor up to the top of an open
// deck's low wall, a painted frame round a glass pane.
std::shared_ptr<engine::Mesh> BusDoorLeafMesh();
// The ghost of a dragged bus: the body's outline, closed, from the ground up to the top of one deck.
std::shared_ptr<engine::Mesh> GhostBusMesh(const BusBodySize& size);
// The mud heaped over a bus up to `height` above the ground, centred on its object at half that height.
std::shared_ptr<engine::Mesh> MudCoverMesh(const BusBodySize& size, float height);
// The padlock's body, centred on its object, and its shackle above it in the same space.
std::shared_ptr<engine::Mesh> PadlockMesh();
std::shared_ptr<engine::Mesh> PadlockShackleMesh();
// One chain across the bus, over its top at `height` and down both sides, in the body's space at z = 0:
// its links in pieces of three from the left side's foot over to the right one's, each piece's mesh
// centred on the piece.
struct ChainPiece {
    glm::vec3 centre;
    std::shared_ptr<engine::Mesh> mesh;
};
std::vector<ChainPiece> LockChainPieces(const BusBodySize& size, float height);
// The ring on top of the bus from which the padlock hangs, lying flat, centred on its object.
std::shared_ptr<engine::Mesh> LockChainRingMesh();
// A traffic cone standing on y = 0.
std::shared_ptr<engine::Mesh> TrafficConeMesh();
