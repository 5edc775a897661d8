#pragma once

#include "engine/render/gles/ShaderProgram.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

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
    // Binds the depth target and the depth program with the fitted matrix; draw the casters after it.
    void Begin();
    // Back to the screen's framebuffer and viewport.
    void End(int screenWidth, int screenHeight);
    GLuint texture() const { return depthTexture; }

private:
    ShaderProgram program;
    GLuint framebuffer = 0;
    GLuint depthTexture = 0;
    GLint lightViewProjection = -1;
    glm::mat4 lightMatrix{1.0f};
};

} // namespace engine
