/*
 * Builds the triangle geometry of simple shapes by appending to a mesh's parallel position, normal
 * and colour lists and to its index list. The ring, slab, torus and cone builders work out points
 * and outward normals, then pass them to AddQuad or AddTriangle with a direction to face, so none
 * of them tracks winding itself. Faces do not share vertices, which lets two faces meet at an edge
 * with different normals. The builders return a mesh by value; Shared marks one as changed and
 * moves it into a shared pointer.
 */
#include "content/meshes/MeshParts.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace mesh_parts {

glm::mat4 At(glm::vec3 position) {
    return glm::translate(glm::mat4(1.0f), position);
}

// The product is translate * Ry * Rx * Rz, so a point is turned about z first, then x, then y, and
// moved last. With position (5, 0, 0) and angles (0, 90, 0), the point (1, 0, 0) turns to (0, 0,
// -1) and lands at (5, 0, -1).
glm::mat4 At(glm::vec3 position, glm::vec3 eulerDegrees) {
    glm::mat4 m = At(position);
    m = glm::rotate(m, glm::radians(eulerDegrees.y), {0, 1, 0});
    m = glm::rotate(m, glm::radians(eulerDegrees.x), {1, 0, 0});
    return glm::rotate(m, glm::radians(eulerDegrees.z), {0, 0, 1});
}

std::shared_ptr<engine::Mesh> Shared(engine::Mesh mesh) {
    mesh.MarkChanged();
    return std::make_shared<engine::Mesh>(std::move(mesh));
}

namespace {

// Pushes to the three lists together, so that one index names the same vertex in each of them. The
// index returned is that of the position just pushed, which holds only while the lists have equal
// lengths.
uint32_t Vertex(engine::Mesh& mesh, glm::vec3 p, glm::vec3 n, glm::vec4 color) {
    mesh.positions().push_back(p);
    mesh.normals().push_back(n);
    mesh.colors().push_back(color);
    return static_cast<uint32_t>(mesh.positions().size() - 1);
}

} // namespace

void AddTriangle(engine::Mesh& mesh, const glm::vec3 (&p)[3], const glm::vec3 (&n)[3], glm::vec4 color,
                 glm::vec3 facing) {
    const uint32_t a = Vertex(mesh, p[0], n[0], color);
    const uint32_t b = Vertex(mesh, p[1], n[1], color);
    const uint32_t c = Vertex(mesh, p[2], n[2], color);
    // Only the sign of the dot product counts, so `facing` need not be of unit length. For
    // (0,0,0), (1,0,0), (0,0,1) the cross product is (0,-1,0); facing up gives -1, and the last
    // two indices are swapped. A product of zero keeps the order given.
    const bool frontFacing = glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), facing) >= 0.0f;
    mesh.indices().insert(mesh.indices().end(), frontFacing ? std::initializer_list<uint32_t>{a, b, c}
                                                            : std::initializer_list<uint32_t>{a, c, b});
}

void AddQuad(engine::Mesh& mesh, const glm::vec3 (&p)[4], const glm::vec3 (&n)[4], glm::vec4 color,
             glm::vec3 facing) {
    uint32_t v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = Vertex(mesh, p[i], n[i], color);
    }
    // The first three corners decide the winding of the whole quad, so it should be convex and
    // close to flat. Both branches split it along the diagonal from corner 0 to corner 2.
    const bool frontFacing = glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), facing) >= 0.0f;
    if (frontFacing) {
        mesh.indices().insert(mesh.indices().end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
    } else {
        mesh.indices().insert(mesh.indices().end(), {v[0], v[2], v[1], v[0], v[3], v[2]});
    }
}

std::vector<OutlinePoint> RoundedOutline(glm::vec2 half, float radius, int segments) {
    // A radius above a half size would put the arc centres past the middle and make the outline
    // cross itself. With half (1, 0.3) a radius of 0.5 becomes 0.3, and the short sides turn into
    // half circles.
    radius = std::min({radius, half.x, half.y});
    const glm::vec2 corners[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    std::vector<OutlinePoint> points;
    for (int c = 0; c < 4; ++c) {
        const glm::vec2 centre = corners[c] * (half - glm::vec2(radius));
        // Arc c starts at c quarter turns, which is why `corners` lists the quadrants in that
        // order. Both ends of an arc are kept, giving 4 * (segments + 1) points, and the straight
        // side to the next arc has the same outward direction at both ends. `segments` must be at
        // least 1, as the angle is divided by it.
        const float start = glm::half_pi<float>() * static_cast<float>(c);
        for (int i = 0; i <= segments; ++i) {
            const float angle = start + glm::half_pi<float>() * static_cast<float>(i) / segments;
            const glm::vec2 outward(std::cos(angle), std::sin(angle));
            points.push_back({centre + outward * radius, outward});
        }
    }
    return points;
}

engine::Mesh RoundedRing(glm::vec2 half, float radius, float thickness, float y0, float y1, glm::vec4 color,
                         int segments) {
    engine::Mesh mesh("RoundedRing");
    const std::vector<OutlinePoint> outer = RoundedOutline(half, radius, segments);
    // The same `segments` gives both outlines equally many points, so index i pairs an outer point
    // with its inner one. Radius 0.3 and thickness 0.1 give an inner radius of 0.2 about the same
    // centres; the floor of 0.05 keeps a small arc when the wall is thicker than the corner. The
    // thickness must stay below both half sizes.
    const std::vector<OutlinePoint> inner =
        RoundedOutline(half - glm::vec2(thickness), std::max(radius - thickness, 0.05f), segments);
    const glm::vec3 up(0, 1, 0);
    for (size_t i = 0; i < outer.size(); ++i) {
        const size_t j = (i + 1) % outer.size();
        const auto at = [](const OutlinePoint& o, float y) {
            return glm::vec3(o.position.x, y, o.position.y);
        };
        const auto out = [](const OutlinePoint& o) { return glm::vec3(o.outward.x, 0, o.outward.y); };
        const glm::vec3 facing = out(outer[i]) + out(outer[j]);
        AddQuad(mesh, {at(outer[i], y0), at(outer[j], y0), at(outer[j], y1), at(outer[i], y1)},
                {out(outer[i]), out(outer[j]), out(outer[j]), out(outer[i])}, color, facing);
        // The inner face looks towards the middle, so its normals and its facing are the outward
        // ones negated.
        AddQuad(mesh, {at(inner[i], y0), at(inner[j], y0), at(inner[j], y1), at(inner[i], y1)},
                {-out(inner[i]), -out(inner[j]), -out(inner[j]), -out(inner[i])}, color, -facing);
        AddQuad(mesh, {at(outer[i], y1), at(outer[j], y1), at(inner[j], y1), at(inner[i], y1)},
                {up, up, up, up}, color, up);
    }
    return mesh;
}

engine::Mesh RoundedSlab(glm::vec2 half, float radius, float y0, float y1, glm::vec4 color, int segments) {
    engine::Mesh mesh("RoundedSlab");
    const std::vector<OutlinePoint> outline = RoundedOutline(half, radius, segments);
    const glm::vec3 up(0, 1, 0);
    for (size_t i = 0; i < outline.size(); ++i) {
        const size_t j = (i + 1) % outline.size();
        const auto at = [](const OutlinePoint& o, float y) {
            return glm::vec3(o.position.x, y, o.position.y);
        };
        const auto out = [](const OutlinePoint& o) { return glm::vec3(o.outward.x, 0, o.outward.y); };
        AddQuad(mesh, {at(outline[i], y0), at(outline[j], y0), at(outline[j], y1), at(outline[i], y1)},
                {out(outline[i]), out(outline[j]), out(outline[j]), out(outline[i])}, color,
                out(outline[i]) + out(outline[j]));
        // Top and bottom are fans from the centre, which cover the outline exactly because it is
        // convex. Their vertices carry straight up or down normals of their own, and this keeps
        // the edges to the wall crisp.
        const glm::vec3 centreTop(0, y1, 0);
        AddTriangle(mesh, {centreTop, at(outline[i], y1), at(outline[j], y1)}, {up, up, up}, color, up);
        const glm::vec3 centreBottom(0, y0, 0);
        AddTriangle(mesh, {centreBottom, at(outline[i], y0), at(outline[j], y0)}, {-up, -up, -up}, color,
                    -up);
    }
    return mesh;
}

engine::Mesh Torus(float major, float minor, int segments, int sides, glm::vec4 color) {
    engine::Mesh mesh("Torus");
    // Angle `a` goes round the y axis and `b` round the tube: k = 0 is the outermost point, a
    // quarter of `sides` the top. Calling it with i = segments or k = sides gives a full turn,
    // back at the start, so the loops need no wrap-around.
    const auto point = [&](int i, int k, glm::vec3& normal) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / segments;
        const float b = glm::two_pi<float>() * static_cast<float>(k) / sides;
        const glm::vec3 radial(std::cos(a), 0, std::sin(a));
        normal = radial * std::cos(b) + glm::vec3(0, std::sin(b), 0);
        return radial * major + normal * minor;
    };
    for (int i = 0; i < segments; ++i) {
        for (int k = 0; k < sides; ++k) {
            glm::vec3 n[4];
            const glm::vec3 p[4] = {point(i, k, n[0]), point(i + 1, k, n[1]), point(i + 1, k + 1, n[2]),
                                    point(i, k + 1, n[3])};
            AddQuad(mesh, p, n, color, n[0] + n[1] + n[2] + n[3]);
        }
    }
    return mesh;
}

engine::Mesh Cone(float radius, float height, int segments, glm::vec4 color) {
    engine::Mesh mesh("Cone");
    // The side's normal leans upwards by radius / height. For radius 1 and height 2 it is along
    // (1, 0.5, 0), at right angles to the side's direction (-1, 2, 0). The height must not be
    // zero.
    const float slope = radius / height;
    for (int i = 0; i < segments; ++i) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(i) / segments;
        const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / segments;
        const glm::vec3 r0(std::cos(a0), 0, std::sin(a0));
        const glm::vec3 r1(std::cos(a1), 0, std::sin(a1));
        const glm::vec3 n0 = glm::normalize(r0 + glm::vec3(0, slope, 0));
        const glm::vec3 n1 = glm::normalize(r1 + glm::vec3(0, slope, 0));
        const glm::vec3 tip(0, height, 0);
        // The tip has no single normal of its own, so each side triangle gets its own tip vertex
        // with the mean of its two base normals.
        AddTriangle(mesh, {r0 * radius, r1 * radius, tip}, {n0, n1, glm::normalize(n0 + n1)}, color, n0 + n1);
        const glm::vec3 down(0, -1, 0);
        AddTriangle(mesh, {glm::vec3(0), r0 * radius, r1 * radius}, {down, down, down}, color, down);
    }
    return mesh;
}

} // namespace mesh_parts
