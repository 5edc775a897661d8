#pragma once

#include "engine/render/gles/GpuMeshCache.h"
#include "engine/render/gles/ShaderProgram.h"
#include "engine/render/gles/ShadowMap.h"
#include "engine/render/gles/StreamBuffer.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

namespace engine {

struct Bounds;
struct SceneLighting;
struct RenderStats;

// Draws the active mesh renderers, lit, with the shadows of the opaque ones when the lighting asks. Renderers
// that share a mesh are drawn together as one instanced draw with a model matrix, colour and dissolve amount
// per instance; opaque ones first, taller meshes before the flat ground they stand on, then see-through
// ones sorted back to front.
class MeshPass {
public:
    MeshPass() = default;
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    bool Initialize(std::string& error);
    void Draw(const glm::mat4& view, const glm::mat4& projection, const SceneLighting& lighting,
              int64_t frame, RenderStats& stats);
    // Frees the uploads not drawn in the last `frames` frames (see GpuMeshCache::Evict).
    void Evict(int64_t frame, int64_t frames);

private:
    struct Instance {
        glm::mat4 model;
        glm::vec3 normal0, normal1, normal2; // columns of the normal matrix
        glm::vec4 color;
        float dissolve;
    };
    struct Item {
        const GpuMesh* mesh;
        const Bounds* bounds; // of the mesh drawn, in its own space
        bool mirrored;        // drawn with clockwise front faces
        bool dissolving;      // drawn with the dissolve build of the program
        float height;         // of the mesh's bounds: taller meshes are drawn first
        float depth;          // view-space z of the bounds' centre: smaller is farther
        bool shaded;          // some caster's shadow may fall on it: drawn with the shadow lookup
        TexelRect footprint;  // the shadow map texels it may cover or read, once the map is fitted
        Instance instance;
    };
    // One build of the lit program and where its uniforms are. A software rasterizer runs both sides of
    // every branch, so each build holds only the work its surfaces need: the shadow lookup only when the
    // scene has shadows, the dissolve noise only for a dissolving surface, the light per fragment only for
    // a mesh whose triangles are not each of one normal and colour.
    struct LitProgram {
        ShaderProgram program;
        GLint viewProjection = -1;
        GLint lightDirection = -1;
        GLint lightColor = -1;
        GLint skyColor = -1;
        GLint groundColor = -1;
        GLint shadowMatrix = -1;
        GLint shadowStrength = -1;
        int64_t frame = 0; // the frame whose values its uniforms hold
    };
    // What every lit build is given in a frame.
    struct FrameValues {
        glm::mat4 viewProjection{1.0f};
        glm::mat4 toShadow{0.0f};
        glm::vec3 lightDirection{0.0f};
        glm::vec3 lightColor{0.0f};
        glm::vec3 skyColor{0.0f};
        glm::vec3 groundColor{0.0f};
        float shadowStrength = 0.0f;
        bool shadowed = false;
        int64_t frame = 0;
    };

    // Sorts the active renderers into the frame's lists; those outside the view go to the casters alone.
    void Gather(const glm::mat4& view, const glm::mat4& viewProjection, int64_t frame);
    // Puts the frame's instances into the buffer: the opaque items, the see-through ones, the casters.
    void UploadInstances();
    // Finds the items in the map's fitted footprint of no caster: their shadow lookups would all read empty
    // texels, so they are drawn without.
    void MarkShaded();
    // What the shadow map was drawn from: the light's matrix and each caster's mesh, winding, place and the
    // texels it covers. A frame that would draw the same keeps the map it has; one in which a few casters
    // moved draws again only the texels they covered and cover now.
    struct CasterKey {
        const GpuMesh* mesh;
        uint64_t version;
        bool mirrored;
        glm::mat4 model;
        TexelRect footprint;
        bool operator==(const CasterKey& other) const {
            return mesh == other.mesh && version == other.version && mirrored == other.mirrored &&
                   model == other.model;
        }
    };
    // The texels of the shadow map that differ from what the casters and the light's matrix would draw now
    // (empty when none do); remembers them as drawn.
    TexelRect ShadowsChanged(const glm::mat4& toShadow);
    // What DrawRuns draws: the shadow depth with the program in use, or lit opaque or see-through items
    // with the builds their surfaces need.
    enum class Pass { Shadow, Opaque, SeeThrough };
    // Draws the first `count` items, whose instances start at `first` in the instance buffer.
    void DrawRuns(const std::vector<Item>& items, RenderStats& stats, size_t first, size_t count, Pass pass);
    // Makes the build for a surface current, its uniforms set to this frame's values.
    void UseLit(bool shaded, bool dissolving, bool faceted);

    std::array<LitProgram, 8> builds; // by index: 1 with the shadow lookup, 2 with the dissolve, 4 faceted
    FrameValues values;
    const LitProgram* current = nullptr;
    ShadowMap shadows;
    GpuMeshCache cache;
    GLuint instanceBuffer = 0;
    StreamBuffer instanceStorage;
    std::vector<Item> opaque;
    std::vector<Item> transparent;
    std::vector<Item> casters; // the opaque items again, with the shapes they cast shadows with
    std::vector<Instance> instances;
    std::vector<CasterKey> drawnCasters; // what the shadow map holds
    std::vector<CasterKey> frameCasters;
    glm::mat4 drawnToShadow{0.0f};
    bool shadowMapValid = false;
};

} // namespace engine
