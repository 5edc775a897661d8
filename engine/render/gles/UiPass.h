#pragma once

#include "engine/render/gles/GpuTextureCache.h"
#include "engine/render/gles/ShaderProgram.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {

struct RenderStats;
struct UiQuad;

// Draws the UI quads over the scene in their order, in screen pixels. Rounded corners, fills and the
// clip rectangle are worked out per pixel in the fragment shader; consecutive quads with the same
// texture share one draw. Colours are straight alpha, blended premultiplied.
class UiPass {
public:
    UiPass() = default;
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    bool Initialize(std::string& error);
    void Draw(const std::vector<UiQuad>& quads, int width, int height, int64_t frame, RenderStats& stats);
    GpuTextureCache& textures() { return cache; }

private:
    struct Vertex {
        glm::vec2 position; // pixels, rotated
        glm::vec2 local;    // pixels from the quad's centre, before rotation
        glm::vec2 halfSize;
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec4 shape; // corner radius, fill method, fill amount, clockwise
        glm::vec4 clip;
    };
    void AddQuad(const UiQuad& quad);
    void Flush(GLuint texture, RenderStats& stats);

    ShaderProgram program;
    GpuTextureCache cache;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    size_t indexCapacity = 0; // quads the index buffer holds
    GLint screenSize = -1;
    std::vector<Vertex> vertices;
};

} // namespace engine
