#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

namespace engine {

class Mesh;

// A mesh as uploaded: a vertex array with position (0), normal (1) and colour (2) and its indices.
struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    uint64_t version = 0;
    int64_t lastUsedFrame = 0;
    bool drawable = false; // false for an empty mesh or one whose data does not fit together
};

// Uploads meshes on first use and again when their version changes; frees those not drawn for a while.
class GpuMeshCache {
public:
    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // The uploaded mesh, or null for one that cannot be drawn (logged once per version).
    const GpuMesh* Get(const Mesh& mesh, int64_t frame);
    // Frees the meshes not drawn in the last `frames` frames (their Mesh may be gone).
    void Evict(int64_t frame, int64_t frames);
    size_t size() const { return meshes.size(); }

private:
    static void Upload(const Mesh& mesh, GpuMesh& gpu);
    static void Free(GpuMesh& gpu);

    std::unordered_map<uint64_t, GpuMesh> meshes;
};

} // namespace engine
