#pragma once

#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <optional>

namespace engine {

// Simple shapes centred on the origin, for content code to build its models from. Sizes are world
// units; every shape has outward normals, counter-clockwise front faces and one vertex colour.
class MeshBuilder {
public:
    // Box with flat faces.
    static Mesh Box(const glm::vec3& size, const glm::vec4& color = glm::vec4(1.0f));
    // Box whose edges and corners are rounded by `radius` with `segments` steps per quarter turn.
    static Mesh RoundedBox(const glm::vec3& size, float radius, int segments = 3,
                           const glm::vec4& color = glm::vec4(1.0f));
    // Upright cylinder (along y) with both caps.
    static Mesh Cylinder(float radius, float height, int segments = 24,
                         const glm::vec4& color = glm::vec4(1.0f));
    static Mesh Sphere(float radius, int rings = 12, int segments = 24,
                       const glm::vec4& color = glm::vec4(1.0f));
    // Upright capsule (along y); `height` is the full height including both half spheres.
    static Mesh Capsule(float radius, float height, int segments = 16,
                        const glm::vec4& color = glm::vec4(1.0f));
    // Rectangle in the x-y plane facing -z (towards a camera looking along +z).
    static Mesh Quad(const glm::vec2& size, const glm::vec4& color = glm::vec4(1.0f));
    // Rectangle in the x-z plane facing up.
    static Mesh Plane(const glm::vec2& size, const glm::vec4& color = glm::vec4(1.0f));

    // Adds the part to the target, moved by the transform and, when given, recoloured.
    static void Append(Mesh& target, const Mesh& part, const glm::mat4& transform = glm::mat4(1.0f),
                       std::optional<glm::vec4> color = std::nullopt);
    // Sets every vertex colour of the mesh.
    static void Paint(Mesh& mesh, const glm::vec4& color);
};

} // namespace engine
