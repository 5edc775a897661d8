#pragma once

#include "engine/render/gles/GpuTextureCache.h"
#include "engine/render/gles/ShaderProgram.h"
#include "engine/render/gles/StreamBuffer.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>

#include <string>
#include <vector>

namespace engine {

struct RenderStats;
struct UiQuad;

// Draws the UI quads over the scene in their order, in screen pixels. Rounded corners, fills and the
// clip rectangle are worked out per pixel in the fragment shader, in a build of it that holds only what
// the quad needs (a software rasterizer runs every branch); consecutive quads with the same texture and
// build share one draw. Colours are straight alpha, blended premultiplied.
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
    // Quads of one texture and build, in order: a run of the frame's vertices.
    struct Batch {
        GLuint texture;
        size_t build; // index into builds
        size_t firstQuad;
        size_t quads;
    };
    // One build of the program: 0 plain, 1 with rounded corners and straight fills, 2 with radial fills too;
    // 3 more for each reading the texture, and those six again testing the clip rectangle.
    struct Build {
        ShaderProgram program;
        GLint screenSize = -1;
        glm::vec2 screen{0.0f}; // the size its uniform holds
    };
    void AddQuad(const UiQuad& quad);
    // Uploads the frame's vertices and draws each batch.
    void DrawBatches(RenderStats& stats);

    std::array<Build, 12> builds;
    glm::vec2 screen{0.0f}; // pixels, this frame
    GpuTextureCache cache;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    size_t indexCapacity = 0; // quads the index buffer holds
    StreamBuffer vertexStorage;
    std::vector<Vertex> vertices; // the frame's quads, four each; kept between frames with their capacity
    std::vector<Batch> batches;
    std::vector<uint32_t> indices; // the index pattern, while it is made again for more quads
};

} // namespace engine
