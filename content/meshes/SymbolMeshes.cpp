/*
 * Builds a flat badge from horizontal layers: a dark disc, a slightly smaller light disc on it,
 * and a symbol on top. Most shapes start as an outline, a list of points in the x-z plane, which
 * Fill turns into triangles fanned out from the origin; the ring has a hole and goes through Band
 * instead. ColorSymbolBadgeMesh stacks the discs and leaves the symbol's shape to AddSymbol.
 */
#include "content/meshes/SymbolMeshes.h"

#include "content/meshes/MeshParts.h"

#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>
#include <vector>

namespace {

using mesh_parts::Own;

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// The last component of 0 is the mark that mesh_parts::Own gives, which keeps the renderer's tint
// off these colours.
constexpr glm::vec4 kBadge = {0.98f, 0.98f, 0.96f, 0.0f};
constexpr glm::vec4 kRim = {0.12f, 0.12f, 0.14f, 0.0f};
constexpr glm::vec4 kInk = {0.1f, 0.1f, 0.12f, 0.0f};
constexpr float kLift =
    0.02f; // each layer (rim, disc, symbol) this far above the last, so none flickers through
constexpr int kDiscSegments = 20;
constexpr int kRoundSegments = 16; // of the round symbols

// Points around the shape in the x-z plane, in order; the shape is star-shaped about the origin.
using Outline = std::vector<glm::vec2>;

// Sine goes to x and cosine to z, so angle 0 points to +z and an unturned polygon has a corner at
// the top. Three corners of radius 0.7 start at (0, 0.7) and go on to about (0.61, -0.35).
Outline Polygon(int corners, float radius, float turnDegrees) {
    Outline points;
    for (int i = 0; i < corners; ++i) {
        const float angle =
            glm::radians(turnDegrees) + glm::two_pi<float>() * static_cast<float>(i) / corners;
        points.push_back({radius * std::sin(angle), radius * std::cos(angle)});
    }
    return points;
}

// Outer and inner corners alternate, so there are 2 * points of them, half a point's angle apart.
// Five points give ten corners 36 degrees apart, the first an outer one at the top.
Outline Star(int points, float outer, float inner) {
    Outline outline;
    for (int i = 0; i < 2 * points; ++i) {
        const float angle = glm::pi<float>() * static_cast<float>(i) / points;
        const float radius = i % 2 == 0 ? outer : inner;
        outline.push_back({radius * std::sin(angle), radius * std::cos(angle)});
    }
    return outline;
}

// Twelve corners in order around the shape, starting at the right-hand corner of the arm towards
// +z. `half` is half an arm's width and must be smaller than `reach`.
Outline Plus(float reach, float half) {
    return {{half, reach},   {half, half},   {reach, half},   {reach, -half}, {half, -half}, {half, -reach},
            {-half, -reach}, {-half, -half}, {-reach, -half}, {-reach, half}, {-half, half}, {-half, reach}};
}

Outline Turned(Outline outline, float degrees) {
    const float c = std::cos(glm::radians(degrees));
    const float s = std::sin(glm::radians(degrees));
    for (glm::vec2& point : outline) {
        // Both new coordinates are worked out from the old point before the assignment; setting x
        // first and then y would mix in the turned x.
        point = {c * point.x - s * point.y, s * point.x + c * point.y};
    }
    return outline;
}

// The classic heart curve, its notch towards +z, scaled to about `size` across and centred.
Outline Heart(float size) {
    Outline outline;
    constexpr int kSteps = 24;
    for (int i = 0; i < kSteps; ++i) {
        const float t = glm::two_pi<float>() * static_cast<float>(i) / kSteps;
        const float x = 16.0f * std::pow(std::sin(t), 3.0f);
        const float z =
            13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
        // The raw curve spans -16 to 16 in x and -17 to about 12 in z, so adding 2.5 centres it in
        // z. Dividing by 34 leaves it a little under `size`: for 1.2 the width is 32 * 1.2 / 34,
        // about 1.13.
        outline.push_back(glm::vec2(x, z + 2.5f) * (size / 34.0f));
    }
    return outline;
}

// A fan of triangles from the origin over the outline, at height y.
void Fill(engine::Mesh& mesh, const Outline& outline, float y, glm::vec4 color) {
    const glm::vec3 n[3] = {kUp, kUp, kUp};
    for (size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i];
        // The modulo joins the last point back to the first. Inward corners, as in the star, are
        // fine as long as the origin sees the whole outline; otherwise triangles would spill
        // outside the shape.
        const glm::vec2 b = outline[(i + 1) % outline.size()];
        const glm::vec3 p[3] = {{0.0f, y, 0.0f}, {a.x, y, a.y}, {b.x, y, b.y}};
        mesh_parts::AddTriangle(mesh, p, n, color, kUp);
    }
}

// The band between two circles, at height y.
void Band(engine::Mesh& mesh, float inner, float outer, float y, glm::vec4 color, int segments) {
    const glm::vec3 n[4] = {kUp, kUp, kUp, kUp};
    for (int i = 0; i < segments; ++i) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(i) / segments;
        const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / segments;
        const glm::vec3 p[4] = {{inner * std::sin(a0), y, inner * std::cos(a0)},
                                {outer * std::sin(a0), y, outer * std::cos(a0)},
                                {outer * std::sin(a1), y, outer * std::cos(a1)},
                                {inner * std::sin(a1), y, inner * std::cos(a1)}};
        mesh_parts::AddQuad(mesh, p, n, color, kUp);
    }
}

void AddSymbol(engine::Mesh& mesh, ColorSymbol symbol) {
    // The rim lies at 0 and the light disc at one lift, so the symbol goes at two, 0.04. Symbols
    // must stay inside the light disc's radius of 0.9; the farthest corners here reach 0.72.
    const float y = 2.0f * kLift;
    switch (symbol) {
    case ColorSymbol::None:
        return;
    case ColorSymbol::Circle:
        Fill(mesh, Polygon(kRoundSegments, 0.56f, 0.0f), y, kInk);
        return;
    case ColorSymbol::Ring:
        Band(mesh, 0.34f, 0.6f, y, kInk, kRoundSegments);
        return;
    case ColorSymbol::Triangle:
        Fill(mesh, Polygon(3, 0.7f, 0.0f), y, kInk);
        return;
    case ColorSymbol::Square:
        // Turned by 45 degrees, the four corners lie at about (±0.45, ±0.45), so the sides run
        // along the axes.
        Fill(mesh, Polygon(4, 0.64f, 45.0f), y, kInk);
        return;
    case ColorSymbol::Diamond:
        // Written out by hand because it is taller than wide, while Polygon puts its corners at
        // one radius.
        Fill(mesh, Outline{{0.0f, 0.72f}, {0.46f, 0.0f}, {0.0f, -0.72f}, {-0.46f, 0.0f}}, y, kInk);
        return;
    case ColorSymbol::Star:
        Fill(mesh, Star(5, 0.72f, 0.3f), y, kInk);
        return;
    case ColorSymbol::Plus:
        Fill(mesh, Plus(0.64f, 0.2f), y, kInk);
        return;
    case ColorSymbol::Cross: // the plus turned an eighth
        Fill(mesh, Turned(Plus(0.66f, 0.19f), 45.0f), y, kInk);
        return;
    case ColorSymbol::Heart:
        Fill(mesh, Heart(1.2f), y, kInk);
        return;
    }
}

} // namespace

std::shared_ptr<engine::Mesh> ColorSymbolBadgeMesh(ColorSymbol symbol) {
    engine::Mesh mesh("ColorSymbolBadge");
    if (symbol != ColorSymbol::None) {
        // The light disc covers this one out to 0.9, which leaves a rim 0.1 wide in view.
        Fill(mesh, Polygon(kDiscSegments, 1.0f, 0.0f), 0.0f, kRim);
        Fill(mesh, Polygon(kDiscSegments, 0.9f, 0.0f), kLift, kBadge);
        AddSymbol(mesh, symbol);
    }
    return mesh_parts::Shared(std::move(mesh));
}
