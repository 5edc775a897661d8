#pragma once

#include "engine/render/gles/ShaderProgram.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

struct Bounds;

// A rectangle of shadow map texels, [x0, x1) by [y0, y1); empty when it holds none.
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    // Grows the rectangle to hold `other` as well.
    void Add(const TexelRect& other);
    // Whether the two share a texel.
    bool Overlaps(const TexelRect& other) const {
        return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
    }
};

// The depth of the scene as the sun sees it, for soft shadows on the lot: one square depth texture
// fitted each frame to the part of the ground the camera shows, drawn from the opaque meshes.
class ShadowMap {
public:
    static constexpr int kSize = 512; // texels along each side

    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool Initialize(std::string& error);
    // Fits the sun's view to what the camera sees between the heights low and high (world y), looking
    // along the light's direction; returns the world-to-shadow-texture matrix (xy texture, z depth, 0..1).
    glm::mat4 Fit(const glm::mat4& cameraViewProjection, glm::vec3 lightDirection, float low, float high);
    // The texels a box (in its own space, placed in the world by `model`) may cover in the map as fitted
    // last, with a texel to spare round it.
    TexelRect Footprint(const Bounds& bounds, const glm::mat4& model) const;
    // Binds the depth target and the depth program with the fitted matrix and clears `area`; the casters
    // drawn after it change only that area, the rest of the map keeps what it holds.
    void Begin(const TexelRect& area);
    // The whole map, for Begin.
    static TexelRect Whole() { return {0, 0, kSize, kSize}; }
    // Back to the screen's framebuffer, viewport and scissor.
    void End();
    GLuint texture() const { return depthTexture; }

private:
    ShaderProgram program;
    GLuint framebuffer = 0;
    GLuint depthTexture = 0;
    GLint lightViewProjection = -1;
    glm::mat4 lightMatrix{1.0f};
};

} // namespace engine
