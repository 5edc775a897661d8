#pragma once

#include "engine/render/gles/GpuMeshCache.h"
#include "engine/render/gles/ShaderProgram.h"
#include "engine/render/gles/ShadowMap.h"
#include "engine/render/gles/StreamBuffer.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {

struct SceneLighting;
struct RenderStats;

// Draws the active mesh renderers, lit, with the shadows of the opaque ones when the lighting asks. Renderers
// that share a mesh are drawn together as one instanced draw with a model matrix, colour and dissolve amount
// per instance; opaque ones first, then see-through ones sorted back to front.
class MeshPass {
public:
    MeshPass() = default;
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    bool Initialize(std::string& error);
    void Draw(const glm::mat4& view, const glm::mat4& projection, const SceneLighting& lighting,
              int64_t frame, RenderStats& stats);
    GpuMeshCache& meshes() { return cache; }

private:
    struct Instance {
        glm::mat4 model;
        glm::vec3 normal0, normal1, normal2; // columns of the normal matrix
        glm::vec4 color;
        float dissolve;
    };
    struct Item {
        const GpuMesh* mesh;
        bool mirrored; // drawn with clockwise front faces
        float depth;   // view-space z of the bounds' centre: smaller is farther
        Instance instance;
    };

    void Gather(const glm::mat4& view, int64_t frame);
    // Puts the frame's instances into the buffer: the opaque items, the see-through ones, the casters.
    void UploadInstances();
    // Draws the first `count` items, whose instances start at `first` in the instance buffer.
    void DrawRuns(const std::vector<Item>& items, RenderStats& stats, size_t first, size_t count);

    ShaderProgram program;
    ShadowMap shadows;
    GpuMeshCache cache;
    GLuint instanceBuffer = 0;
    StreamBuffer instanceStorage;
    GLint viewProjection = -1;
    GLint lightDirection = -1;
    GLint lightColor = -1;
    GLint skyColor = -1;
    GLint groundColor = -1;
    GLint shadowMatrix = -1;
    GLint shadowStrength = -1;
    GLint shadowTexel = -1;
    std::vector<Item> opaque;
    std::vector<Item> transparent;
    std::vector<Item> casters; // the opaque items again, with the shapes they cast shadows with
    std::vector<Instance> instances;
};

} // namespace engine
