#include "engine/render/gles/GpuMeshCache.h"

#include "engine/platform/Log.h"
#include "engine/render/Mesh.h"

#include <vector>

namespace engine {

namespace {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 color;
};

} // namespace

GpuMeshCache::~GpuMeshCache() {
    for (auto& [id, gpu] : meshes) {
        Free(gpu);
    }
}

const GpuMesh* GpuMeshCache::Get(const Mesh& mesh, int64_t frame) {
    GpuMesh& gpu = meshes[mesh.id()];
    gpu.lastUsedFrame = frame;
    if (gpu.version != mesh.version()) {
        gpu.version = mesh.version();
        if (const std::string problem = mesh.Validate(); !problem.empty()) {
            Log::Error("Mesh \"{}\" is not drawn: {}", mesh.Name(), problem);
            gpu.drawable = false;
        } else {
            Upload(mesh, gpu);
            gpu.drawable = gpu.indexCount > 0;
        }
    }
    return gpu.drawable ? &gpu : nullptr;
}

void GpuMeshCache::Evict(int64_t frame, int64_t frames) {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (frame - it->second.lastUsedFrame > frames) {
            Free(it->second);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuMeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    std::vector<Vertex> vertices(mesh.vertexCount());
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = mesh.positions()[i];
        vertices[i].normal = mesh.normals().empty() ? glm::vec3(0, 1, 0) : mesh.normals()[i];
        vertices[i].color = mesh.colors().empty() ? glm::vec4(1.0f) : mesh.colors()[i];
    }
    if (!gpu.vertexArray) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices().size());
}

void GpuMeshCache::Free(GpuMesh& gpu) {
    if (gpu.vertexArray) {
        glDeleteVertexArrays(1, &gpu.vertexArray);
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
        gpu.vertexArray = 0;
    }
}

} // namespace engine
