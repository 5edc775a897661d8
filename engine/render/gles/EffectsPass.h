#pragma once

#include "engine/render/gles/ShaderProgram.h"
#include "engine/render/gles/StreamBuffer.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {

struct RenderStats;

// Draws lines, trails and particles, unlit and blended over the scene: lines and trails as ribbons
// turned towards the camera, particles as round soft quads facing it. Geometry is rebuilt each frame.
class EffectsPass {
public:
    EffectsPass() = default;
    ~EffectsPass();
    EffectsPass(const EffectsPass&) = delete;
    EffectsPass& operator=(const EffectsPass&) = delete;

    bool Initialize(std::string& error);
    // `now` is the game time, for the age of trail points.
    void Draw(const glm::mat4& view, const glm::mat4& projection, float now, RenderStats& stats);

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec4 color;
        glm::vec2 uv; // (0.5, 0.5) everywhere on a ribbon; across the quad on a particle
    };
    void AddRibbon(const std::vector<glm::vec3>& points, const std::vector<glm::vec4>& colors, float width);
    void AddParticles();

    ShaderProgram program;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    StreamBuffer vertexStorage;
    GLint viewProjection = -1;
    glm::vec3 cameraRight{1, 0, 0};
    glm::vec3 cameraUp{0, 1, 0};
    glm::vec3 cameraForward{0, 0, 1};
    std::vector<Vertex> vertices;
    std::vector<glm::vec3> points;
    std::vector<glm::vec4> colors;
};

} // namespace engine
