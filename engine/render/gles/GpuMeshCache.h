#pragma once

#include <glm/glm.hpp>

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace engine {

class Mesh;

// A mesh as uploaded: a vertex array with position (0), normal (1) and colour (2) and its indices. The
// indices start with the faceted triangles (one normal and one colour at all three corners, so one light
// all over) and go on with the others; where both kinds are there, the triangles follow again in the
// mesh's own order, for drawing see-through.
struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;   // of every triangle once
    GLsizei facetedCount = 0; // indices of the faceted triangles, first
    GLsizei inOrderFirst = 0; // where the triangles in the mesh's own order start (0: the split kept it)
    uint64_t version = 0;
    int64_t lastUsedFrame = 0;
    bool drawable = false; // false for an empty mesh or one whose data does not fit together
};

// Uploads meshes on first use and again when their version changes; frees those not drawn for a while.
// The uploads sit in one table by mesh id, so that a mesh first drawn in the middle of play (a clip's
// frame, an effect) takes no allocation; the table grows only in Reserve.
class GpuMeshCache {
public:
    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // Makes room for `more` meshes beyond those uploaded; the uploads handed out stay where they are until
    // the next Reserve or Evict.
    void Reserve(size_t more);
    // The uploaded mesh, or null for one that cannot be drawn (logged once per version).
    const GpuMesh* Get(const Mesh& mesh, int64_t frame);
    // Frees the meshes not drawn in the last `frames` frames (their Mesh may be gone).
    void Evict(int64_t frame, int64_t frames);
    size_t size() const { return count; }

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec4 color;
    };
    struct Slot {
        uint64_t id = 0; // of the mesh; 0 for a free slot
        GpuMesh gpu;
    };
    // Where `id` is, or the free slot where it would go (open addressing, linear probing).
    size_t Find(uint64_t id) const;
    // Takes the slot at `index` out, moving later ones of its run back so that every lookup still finds them.
    void Erase(size_t index);
    void Upload(const Mesh& mesh, GpuMesh& gpu);
    // Puts the mesh's indices into indexStaging as GpuMesh lays them out, and their counts into `gpu`.
    void SplitFaceted(const Mesh& mesh, GpuMesh& gpu);
    static void Free(GpuMesh& gpu);

    std::vector<Slot> slots; // a power of two of them, at most half in use
    size_t count = 0;
    // the vertices and indices of the mesh being uploaded, kept at the largest so far
    std::vector<Vertex> staging;
    std::vector<uint32_t> indexStaging;
};

} // namespace engine
