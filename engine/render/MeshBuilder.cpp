#include "engine/render/MeshBuilder.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

uint32_t AddVertex(Mesh& mesh, const glm::vec3& position, const glm::vec3& normal, const glm::vec4& color) {
    mesh.positions().push_back(position);
    mesh.normals().push_back(normal);
    mesh.colors().push_back(color);
    return static_cast<uint32_t>(mesh.positions().size() - 1);
}

// Two triangles over a quad of four vertex indices given counter-clockwise from the front.
void AddQuad(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    mesh.indices().insert(mesh.indices().end(), {a, b, c, a, c, d});
}

// One face of a unit cube: its normal and the two in-plane axes, chosen so that u x v = normal.
struct CubeFace {
    glm::vec3 normal, u, v;
};
constexpr std::array<CubeFace, 6> kCubeFaces{{
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
}};

// Grid coordinates along one axis of a rounded box, in -1..1 of the half size: `segments` steps through
// each rounded band and one step across the flat middle.
std::vector<float> RoundedAxisSteps(float half, float radius, int segments) {
    std::vector<float> steps;
    const float inner = half - radius;
    for (int i = 0; i <= segments; ++i) {
        steps.push_back(-half + radius * static_cast<float>(i) / segments);
    }
    if (inner > 0.0f) {
        for (int i = 0; i <= segments; ++i) {
            steps.push_back(inner + radius * static_cast<float>(i) / segments);
        }
    } else {
        steps.back() = 0.0f; // no flat middle: the two bands meet at the centre
        for (int i = 1; i <= segments; ++i) {
            steps.push_back(radius * static_cast<float>(i) / segments);
        }
    }
    return steps;
}

// Two half spheres of `halfRings` rows each, pulled `straight` apart along y from the centre: a sphere
// when straight is 0, a capsule otherwise.
Mesh RoundShape(float radius, float straight, int halfRings, int segments, const glm::vec4& color) {
    Mesh mesh(straight > 0.0f ? "Capsule" : "Sphere");
    std::vector<std::pair<float, float>> rows; // (polar angle from the bottom pole, y of the row's centre)
    for (int i = 0; i <= halfRings; ++i) {
        rows.emplace_back(glm::half_pi<float>() * static_cast<float>(i) / halfRings, -straight);
    }
    for (int i = straight > 0.0f ? 0 : 1; i <= halfRings; ++i) { // a sphere shares its equator row
        rows.emplace_back(glm::half_pi<float>() * (1.0f + static_cast<float>(i) / halfRings), straight);
    }
    const uint32_t columns = static_cast<uint32_t>(segments + 1);
    for (const auto& [polar, offset] : rows) {
        for (int j = 0; j <= segments; ++j) {
            const float angle = glm::two_pi<float>() * static_cast<float>(j) / segments;
            const glm::vec3 normal(std::sin(polar) * std::cos(angle), -std::cos(polar),
                                   -std::sin(polar) * std::sin(angle));
            AddVertex(mesh, normal * radius + glm::vec3(0, offset, 0), normal, color);
        }
    }
    // the first and last rows are the poles, whose vertices all stand on one point: the bands next to them
    // are fans of one triangle per column, without the half of each quad that would have no area
    for (uint32_t row = 0; row + 1 < rows.size(); ++row) {
        const bool fromPole = row == 0;
        const bool toPole = row + 2 == rows.size();
        for (uint32_t col = 0; col < static_cast<uint32_t>(segments); ++col) {
            const uint32_t a = row * columns + col;
            if (!fromPole) {
                mesh.indices().insert(mesh.indices().end(), {a, a + 1, a + 1 + columns});
            }
            if (!toPole) {
                mesh.indices().insert(mesh.indices().end(), {a, a + 1 + columns, a + columns});
            }
        }
    }
    mesh.MarkChanged();
    return mesh;
}

} // namespace

Mesh MeshBuilder::Box(const glm::vec3& size, const glm::vec4& color) {
    Mesh mesh("Box");
    const glm::vec3 half = size * 0.5f;
    for (const CubeFace& face : kCubeFaces) {
        const glm::vec3 c = face.normal * half;
        const glm::vec3 u = face.u * half;
        const glm::vec3 v = face.v * half;
        const uint32_t a = AddVertex(mesh, c - u - v, face.normal, color);
        const uint32_t b = AddVertex(mesh, c + u - v, face.normal, color);
        const uint32_t d = AddVertex(mesh, c + u + v, face.normal, color);
        const uint32_t e = AddVertex(mesh, c - u + v, face.normal, color);
        AddQuad(mesh, a, b, d, e);
    }
    mesh.MarkChanged();
    return mesh;
}

Mesh MeshBuilder::RoundedBox(const glm::vec3& size, float radius, int segments, const glm::vec4& color) {
    const glm::vec3 half = size * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    segments = std::max(segments, 1);
    if (radius <= 0.0f) {
        return Box(size, color);
    }
    Mesh mesh("RoundedBox");
    const glm::vec3 inner = half - glm::vec3(radius);
    // Each face is a grid on the box's surface; every grid point is pushed onto the rounded surface
    // through the nearest point of the inner box, which also gives its normal.
    for (const CubeFace& face : kCubeFaces) {
        const float halfU = glm::dot(glm::abs(face.u), half);
        const float halfV = glm::dot(glm::abs(face.v), half);
        const std::vector<float> us = RoundedAxisSteps(halfU, radius, segments);
        const std::vector<float> vs = RoundedAxisSteps(halfV, radius, segments);
        const uint32_t first = static_cast<uint32_t>(mesh.vertexCount());
        for (float v : vs) {
            for (float u : us) {
                const glm::vec3 onBox =
                    face.normal * glm::dot(glm::abs(face.normal), half) + face.u * u + face.v * v;
                const glm::vec3 core = glm::clamp(onBox, -inner, inner);
                const glm::vec3 normal = glm::normalize(onBox - core);
                AddVertex(mesh, core + normal * radius, normal, color);
            }
        }
        const uint32_t columns = static_cast<uint32_t>(us.size());
        for (uint32_t row = 0; row + 1 < vs.size(); ++row) {
            for (uint32_t col = 0; col + 1 < columns; ++col) {
                const uint32_t a = first + row * columns + col;
                AddQuad(mesh, a, a + 1, a + 1 + columns, a + columns);
            }
        }
    }
    mesh.MarkChanged();
    return mesh;
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments, const glm::vec4& color) {
    Mesh mesh("Cylinder");
    segments = std::max(segments, 3);
    const float top = height * 0.5f;
    for (int i = 0; i <= segments; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / segments;
        const glm::vec3 normal(std::cos(angle), 0.0f, -std::sin(angle));
        AddVertex(mesh, normal * radius + glm::vec3(0, -top, 0), normal, color);
        AddVertex(mesh, normal * radius + glm::vec3(0, top, 0), normal, color);
        if (i > 0) {
            const uint32_t a = static_cast<uint32_t>(2 * i - 2);
            AddQuad(mesh, a, a + 2, a + 3, a + 1);
        }
    }
    for (const float side : {1.0f, -1.0f}) {
        const glm::vec3 normal(0.0f, side, 0.0f);
        const uint32_t center = AddVertex(mesh, normal * top, normal, color);
        for (int i = 0; i <= segments; ++i) {
            const float angle = glm::two_pi<float>() * static_cast<float>(i) / segments;
            AddVertex(mesh, glm::vec3(std::cos(angle) * radius, side * top, -std::sin(angle) * radius),
                      normal, color);
            if (i > 0) {
                const uint32_t b = center + static_cast<uint32_t>(i);
                if (side > 0) {
                    mesh.indices().insert(mesh.indices().end(), {center, b, b + 1});
                } else {
                    mesh.indices().insert(mesh.indices().end(), {center, b + 1, b});
                }
            }
        }
    }
    mesh.MarkChanged();
    return mesh;
}

Mesh MeshBuilder::Sphere(float radius, int rings, int segments, const glm::vec4& color) {
    return RoundShape(radius, 0.0f, std::max(rings / 2, 2), std::max(segments, 3), color);
}

Mesh MeshBuilder::Capsule(float radius, float height, int segments, const glm::vec4& color) {
    segments = std::max(segments, 3);
    const float straight = std::max(height - 2.0f * radius, 0.0f) * 0.5f;
    return RoundShape(radius, straight, std::max(segments / 4, 2), segments, color);
}

Mesh MeshBuilder::Quad(const glm::vec2& size, const glm::vec4& color) {
    Mesh mesh("Quad");
    const glm::vec2 half = size * 0.5f;
    const glm::vec3 normal(0, 0, -1);
    const uint32_t a = AddVertex(mesh, {half.x, -half.y, 0}, normal, color);
    const uint32_t b = AddVertex(mesh, {-half.x, -half.y, 0}, normal, color);
    const uint32_t c = AddVertex(mesh, {-half.x, half.y, 0}, normal, color);
    const uint32_t d = AddVertex(mesh, {half.x, half.y, 0}, normal, color);
    AddQuad(mesh, a, b, c, d);
    mesh.MarkChanged();
    return mesh;
}

Mesh MeshBuilder::Plane(const glm::vec2& size, const glm::vec4& color) {
    Mesh mesh("Plane");
    const glm::vec2 half = size * 0.5f;
    const glm::vec3 normal(0, 1, 0);
    const uint32_t a = AddVertex(mesh, {-half.x, 0, half.y}, normal, color);
    const uint32_t b = AddVertex(mesh, {half.x, 0, half.y}, normal, color);
    const uint32_t c = AddVertex(mesh, {half.x, 0, -half.y}, normal, color);
    const uint32_t d = AddVertex(mesh, {-half.x, 0, -half.y}, normal, color);
    AddQuad(mesh, a, b, c, d);
    mesh.MarkChanged();
    return mesh;
}

void MeshBuilder::Append(Mesh& target, const Mesh& part, const glm::mat4& transform,
                         std::optional<glm::vec4> color) {
    const uint32_t base = static_cast<uint32_t>(target.vertexCount());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (size_t i = 0; i < part.vertexCount(); ++i) {
        const glm::vec3 normal = part.normals().empty() ? glm::vec3(0, 1, 0) : part.normals()[i];
        const glm::vec4 tint = color ? *color : (part.colors().empty() ? glm::vec4(1.0f) : part.colors()[i]);
        AddVertex(target, glm::vec3(transform * glm::vec4(part.positions()[i], 1.0f)),
                  glm::normalize(normalMatrix * normal), tint);
    }
    for (size_t i = 0; i + 2 < part.indices().size(); i += 3) {
        const uint32_t a = base + part.indices()[i];
        const uint32_t b = base + part.indices()[i + 1];
        const uint32_t c = base + part.indices()[i + 2];
        // a mirroring transform turns the winding over; swap so the faces still point outwards
        target.indices().insert(target.indices().end(), {a, mirrored ? c : b, mirrored ? b : c});
    }
    target.MarkChanged();
}

void MeshBuilder::Paint(Mesh& mesh, const glm::vec4& color) {
    mesh.colors().assign(mesh.vertexCount(), color);
    mesh.MarkChanged();
}

} // namespace engine
