/*
 * Gathers the frame's lines, trails and particles, in that order, into one list of world-space
 * triangles and draws it with a single call. Draw first takes the camera's axes from the view
 * matrix, because AddRibbon and AddParticles turn their quads towards the viewer with them. One
 * shader serves both kinds, told apart only by their uv. Initialize must succeed before the first
 * Draw, since it builds the program and the vertex layout.
 */
#include "engine/render/gles/EffectsPass.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vColor = aColor;
    vUv = aUv;
}
)";

const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
void main() {
    float fromCenter = length(vUv * 2.0 - 1.0);
    float alpha = vColor.a * (1.0 - smoothstep(0.55, 1.0, fromCenter));
    if (alpha <= 0.0) {
        discard;
    }
    fragColor = vec4(vColor.rgb, alpha);
}
)";

// The centre of the uv square, where the fragment shader finds distance 0, so a ribbon keeps its
// full alpha across its width.
const glm::vec2 kRibbonUv(0.5f, 0.5f);
// Particles the vertex list has room for from the start: more than a busy lot sends out at once, so that
// the effects a level first plays in the middle of play find room
constexpr size_t kParticlesAtStart = 1024;

} // namespace

EffectsPass::~EffectsPass() {
    // Both objects are made together in Initialize, so one check covers both; it is 0 when the
    // program did not build.
    if (vertexArray) {
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteBuffers(1, &vertexBuffer);
    }
}

bool EffectsPass::Initialize(std::string& error) {
    if (!program.Build("effects", kVertexShader, kFragmentShader, error)) {
        return false;
    }
    viewProjection = program.Uniform("uViewProjection");
    // Two triangles a particle: 6 * 1024 = 6144 vertices.
    vertices.reserve(6 * kParticlesAtStart);
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindVertexArray(vertexArray);
    // The attribute pointers below record the buffer bound at the time of their call, so this
    // binding has to come first.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glBindVertexArray(0);
    return true;
}

void EffectsPass::Draw(const glm::mat4& view, const glm::mat4& projection, float now, RenderStats& stats) {
    // The first three columns of the inverted view matrix are the camera's axes in world space.
    const glm::mat4 cameraToWorld = glm::inverse(view);
    cameraRight = glm::normalize(glm::vec3(cameraToWorld[0]));
    cameraUp = glm::normalize(glm::vec3(cameraToWorld[1]));
    cameraForward = -glm::normalize(glm::vec3(cameraToWorld[2])); // the camera looks down its -z

    vertices.clear();
    for (const LineRenderer* line : LineRenderer::Active()) {
        line->WorldPoints(points);
        // AddRibbon reads the tints by point index, so a line of one colour still needs an entry
        // for each point.
        colors.assign(points.size(), line->color);
        AddRibbon(points, colors, line->width);
    }
    for (const TrailRenderer* trail : TrailRenderer::Active()) {
        trail->Build(now, points, colors);
        AddRibbon(points, colors, trail->width);
    }
    AddParticles();
    if (vertices.empty()) {
        return;
    }

    program.Use();
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(projection * view));
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    vertexStorage.Upload(GL_ARRAY_BUFFER, vertices.data(), vertices.size() * sizeof(Vertex));
    glEnable(GL_DEPTH_TEST);
    // Effects are tested against the scene's depth but do not write their own, so a faint one
    // cannot hide another drawn after it.
    glDepthMask(GL_FALSE);
    // Ribbon quads normally come out clockwise on screen and particle quads counter-clockwise, so
    // culling either face would lose one kind.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: an effect of alpha 0.5 over
    // 1 gives 0.5 + 1 * 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    ++stats.drawCalls;
    stats.effectVertices += static_cast<int>(vertices.size());
}

void EffectsPass::AddRibbon(const std::vector<glm::vec3>& line, const std::vector<glm::vec4>& tints,
                            float width) {
    if (line.size() < 2 || width <= 0.0f) {
        return;
    }
    // each point gets a side vector across the line and across the view, so the ribbon shows its face
    const auto sideAt = [&](size_t i) {
        // An inner point takes the direction from its previous to its next neighbour, so the two
        // segments meeting there share one edge without a gap. At the ends the indices are
        // clamped: of three points, point 0 uses 0 to 1, point 1 uses 0 to 2, point 2 uses 1 to 2.
        const glm::vec3 along = line[std::min(i + 1, line.size() - 1)] - line[i > 0 ? i - 1 : 0];
        const glm::vec3 across = glm::cross(along, cameraForward);
        const float length = glm::length(across);
        // The cross product vanishes where the line runs straight along the view or its points
        // coincide; cameraRight then stands in, so nothing is divided by zero.
        return (length > 1e-6f ? across / length : cameraRight) * (width * 0.5f);
    };
    glm::vec3 previousSide = sideAt(0);
    for (size_t i = 1; i < line.size(); ++i) {
        const glm::vec3 side = sideAt(i);
        const Vertex a{line[i - 1] - previousSide, tints[i - 1], kRibbonUv};
        const Vertex b{line[i - 1] + previousSide, tints[i - 1], kRibbonUv};
        const Vertex c{line[i] + side, tints[i], kRibbonUv};
        const Vertex d{line[i] - side, tints[i], kRibbonUv};
        vertices.insert(vertices.end(), {a, b, c, a, c, d});
        previousSide = side;
    }
}

void EffectsPass::AddParticles() {
    // room for as many particles as the systems have room for: past the first reserve the list grows only
    // after one of theirs did
    size_t room = vertices.size();
    for (const ParticleSystem* system : ParticleSystem::Active()) {
        // Counts capacity, not the particles alive now, so a system filling up within its own room
        // does not make this list reallocate.
        room += 6 * system->particles().capacity();
    }
    vertices.reserve(room);
    for (const ParticleSystem* system : ParticleSystem::Active()) {
        for (const ParticleSystem::Particle& particle : system->particles()) {
            const float half = system->SizeOf(particle) * 0.5f;
            const glm::vec4 color = system->ColorOf(particle);
            const glm::vec3 right = cameraRight * half;
            const glm::vec3 up = cameraUp * half;
            const Vertex a{particle.position - right - up, color, {0, 0}};
            const Vertex b{particle.position + right - up, color, {1, 0}};
            const Vertex c{particle.position + right + up, color, {1, 1}};
            const Vertex d{particle.position - right + up, color, {0, 1}};
            vertices.insert(vertices.end(), {a, b, c, a, c, d});
        }
    }
}

} // namespace engine
