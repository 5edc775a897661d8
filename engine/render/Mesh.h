#pragma once

#include "engine/render/Bounds.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Triangles made by our own code: positions, normals and colours per vertex, three indices per triangle.
// The GL backend uploads a mesh on first use and again whenever its version changes.
class Mesh {
public:
    explicit Mesh(std::string name = "");
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    const std::string& Name() const { return name; }

    // Vertex data; after changing it call MarkChanged. Normals and colours are either empty (the
    // backend uses up and white) or as many as the positions. A colour's alpha is not opacity but how
    // much the renderer's "_BaseColor" tints the vertex: 1 multiplies it in fully, 0 keeps the vertex's
    // own colour (windows and tyres on a painted body); opacity is the renderer's colour alpha.
    std::vector<glm::vec3>& positions() { return vertexPositions; }
    const std::vector<glm::vec3>& positions() const { return vertexPositions; }
    std::vector<glm::vec3>& normals() { return vertexNormals; }
    const std::vector<glm::vec3>& normals() const { return vertexNormals; }
    std::vector<glm::vec4>& colors() { return vertexColors; }
    const std::vector<glm::vec4>& colors() const { return vertexColors; }
    // Counter-clockwise triangles seen from the front.
    std::vector<uint32_t>& indices() { return triangleIndices; }
    const std::vector<uint32_t>& indices() const { return triangleIndices; }

    size_t vertexCount() const { return vertexPositions.size(); }
    size_t triangleCount() const { return triangleIndices.size() / 3; }

    // Bumps the version so the backend uploads the mesh again; the bounds follow when next asked for, so
    // that a mesh built up in many steps measures itself once.
    void MarkChanged();
    uint64_t version() const { return changes; }
    // Process-unique id, for the backend's cache; a copy gets its own.
    uint64_t id() const { return uniqueId; }
    // Box around the positions in the mesh's own space, as of the last MarkChanged.
    const Bounds& bounds() const;

    // Empty string when the data fits together, else what is wrong with it.
    std::string Validate() const;
    void Clear();

private:
    std::string name;
    std::vector<glm::vec3> vertexPositions;
    std::vector<glm::vec3> vertexNormals;
    std::vector<glm::vec4> vertexColors;
    std::vector<uint32_t> triangleIndices;
    mutable Bounds box;
    mutable bool boxStale = false; // marked changed since the box was last measured
    uint64_t changes = 1;
    uint64_t uniqueId;
};

} // namespace engine
