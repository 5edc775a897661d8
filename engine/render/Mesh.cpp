/*
 * Keeps a mesh's data together with an identity and a version, and checks that the data fits
 * together. Callers edit the vertex and index lists in place and then call MarkChanged, which
 * raises the version and marks the box stale. The box is measured again only when bounds() is next
 * called. Copying and assigning differ: a copy is a new mesh with its own id, while assignment
 * keeps the id and raises the version.
 */
#include "engine/render/Mesh.h"

#include <fmt/core.h>

#include <atomic>

namespace engine {

namespace {
// Atomic, so meshes made on several threads still get different ids; the first one handed out is
// 1.
std::atomic<uint64_t> nextId{1};
}

Mesh::Mesh(std::string name) : name(std::move(name)), uniqueId(nextId++) {}

// The version is not copied: the new id starts at version 1 again. With the copy operations
// declared there are no implicit moves, so std::move on a Mesh copies too.
Mesh::Mesh(const Mesh& other)
    : name(other.name), vertexPositions(other.vertexPositions), vertexNormals(other.vertexNormals),
      vertexColors(other.vertexColors), triangleIndices(other.triangleIndices), box(other.box),
      boxStale(other.boxStale), uniqueId(nextId++) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        name = other.name;
        vertexPositions = other.vertexPositions;
        vertexNormals = other.vertexNormals;
        vertexColors = other.vertexColors;
        triangleIndices = other.triangleIndices;
        box = other.box;
        boxStale = other.boxStale;
        ++changes; // the id stays, so the backend must see new data under it
    }
    return *this;
}

void Mesh::MarkChanged() {
    boxStale = true;
    ++changes;
}

const Bounds& Mesh::bounds() const {
    // Starts from a fresh Bounds so that removed vertices no longer count; without positions the
    // result is that default Bounds.
    if (boxStale) {
        box = Bounds{};
        for (const glm::vec3& p : vertexPositions) {
            box.Encapsulate(p);
        }
        boxStale = false;
    }
    return box;
}

std::string Mesh::Validate() const {
    const size_t count = vertexPositions.size();
    if (!vertexNormals.empty() && vertexNormals.size() != count) {
        return fmt::format("{} normals for {} positions", vertexNormals.size(), count);
    }
    if (!vertexColors.empty() && vertexColors.size() != count) {
        return fmt::format("{} colours for {} positions", vertexColors.size(), count);
    }
    if (triangleIndices.size() % 3 != 0) {
        return fmt::format("{} indices, not a multiple of 3", triangleIndices.size());
    }
    for (uint32_t index : triangleIndices) {
        // With 4 vertices the last valid index is 3, so an index equal to the count is already out
        // of range.
        if (index >= count) {
            return fmt::format("index {} past the last of {} vertices", index, count);
        }
    }
    return {};
}

void Mesh::Clear() {
    vertexPositions.clear();
    vertexNormals.clear();
    vertexColors.clear();
    triangleIndices.clear();
    MarkChanged();
}

} // namespace engine
