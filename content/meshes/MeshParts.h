#pragma once

#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

// Helpers the procedural models of the scene are made with: shared meshes, placement, colours that the
// renderer's tint leaves alone, and the few shapes the engine's builder does not have.
namespace mesh_parts {

// The colour of a part that keeps its own colour under the renderer's tint (glass, tyres, markings).
inline glm::vec4 Own(glm::vec3 rgb) {
    return {rgb, 0.0f};
}
// The colour of a part that the renderer's tint paints over (1 keeps the tint as it is).
inline glm::vec4 Painted(glm::vec3 rgb = glm::vec3(1.0f)) {
    return {rgb, 1.0f};
}

glm::mat4 At(glm::vec3 position);
glm::mat4 At(glm::vec3 position, glm::vec3 eulerDegrees);

// Marks the mesh changed (bounds, upload) and hands it out to be shared by many renderers.
std::shared_ptr<engine::Mesh> Shared(engine::Mesh mesh);

// Adds a triangle, its winding chosen so that its front faces along `facing`.
void AddTriangle(engine::Mesh& mesh, const glm::vec3 (&p)[3], const glm::vec3 (&n)[3], glm::vec4 color,
                 glm::vec3 facing);
// Adds the quad a-b-c-d (in order around it), its winding chosen so that its front faces along `facing`.
void AddQuad(engine::Mesh& mesh, const glm::vec3 (&p)[4], const glm::vec3 (&n)[4], glm::vec4 color,
             glm::vec3 facing);

// Points of a rounded rectangle in the x-z plane, half sizes `half`, corner radius `radius`, with
// `segments` steps per corner, going once around; each with its outward direction.
struct OutlinePoint {
    glm::vec2 position; // x, z
    glm::vec2 outward;
};
std::vector<OutlinePoint> RoundedOutline(glm::vec2 half, float radius, int segments);

// A wall of a rounded rectangle's shape: outer half sizes `half` (x, z), `thickness` thick, from y0 to y1,
// with its outer face, its inner face and its top rim (an open box, or a painted frame when low).
engine::Mesh RoundedRing(glm::vec2 half, float radius, float thickness, float y0, float y1, glm::vec4 color,
                         int segments = 4);
// A rounded-rectangle slab from y0 to y1 with rounded vertical edges only (crisp top and bottom).
engine::Mesh RoundedSlab(glm::vec2 half, float radius, float y0, float y1, glm::vec4 color, int segments = 4);

// A ring around the y axis: `major` from the axis to the tube's centre, tube radius `minor`.
engine::Mesh Torus(float major, float minor, int segments, int sides, glm::vec4 color);
// An upright cone (along y) from a base of `radius` at y = 0 to its tip at `height`.
engine::Mesh Cone(float radius, float height, int segments, glm::vec4 color);

} // namespace mesh_parts
