/*
 * Renders the depth of shadow casters from the light's side into a square texture set up for depth
 * comparison. Initialize must succeed first; Fit then stores lightMatrix, which both Footprint and
 * Begin read, so a frame fits before it measures or draws. Begin leaves the depth program and
 * target bound for the caller's draws, and End goes back to the screen. A rectangle from Footprint
 * holds only for the fit it was computed with.
 */
#include "engine/render/gles/ShadowMap.h"

#include "engine/platform/Screen.h"
#include "engine/render/Bounds.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// Only the position and the model matrix of the mesh pass's layout are read.
const char* kDepthVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";

const char* kDepthFragmentShader = R"(#version 300 es
precision mediump float;
void main() {}
)";

constexpr float kCasterMargin = 60.0f; // world units before and after the seen ground, along the light

} // namespace

ShadowMap::~ShadowMap() {
    if (framebuffer) {
        glDeleteFramebuffers(1, &framebuffer);
    }
    if (depthTexture) {
        glDeleteTextures(1, &depthTexture);
    }
}

bool ShadowMap::Initialize(std::string& error) {
    if (!program.Build("shadow depth", kDepthVertexShader, kDepthFragmentShader, error)) {
        return false;
    }
    lightViewProjection = program.Uniform("uLightViewProjection");
    glGenTextures(1, &depthTexture);
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // compared in hardware with bilinear filtering: four samples' worth of soft edge per tap
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup gives the share of samples that pass, 1 where nothing nearer to
    // the light was stored; GL ES also requires it for linear filtering of a depth texture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
    // There is no colour attachment, so drawing and reading of colour are both turned off for this
    // framebuffer.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // a clear of part of the map takes another path through the driver than a whole one, which builds
        // its program the first time: here, not in the middle of a game when a bus first moves
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);
        glClear(GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        error = "the shadow map's depth framebuffer is not complete";
        return false;
    }
    return true;
}

glm::mat4 ShadowMap::Fit(const glm::mat4& cameraViewProjection, glm::vec3 lightDirection, float low,
                         float high) {
    // where the rays through the screen's corners cross the two heights: the ground the camera shows
    const glm::mat4 toWorld = glm::inverse(cameraViewProjection);
    std::array<glm::vec3, 8> seen{}; // (on the stack: this runs every frame)
    size_t count = 0;
    for (float x : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            glm::vec4 nearPoint = toWorld * glm::vec4(x, y, -1.0f, 1.0f);
            glm::vec4 farPoint = toWorld * glm::vec4(x, y, 1.0f, 1.0f);
            const glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
            const glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
            for (float height : {low, high}) {
                // The crossing is a fraction of the ray: from y 50 to y -50, height 0 gives (0 -
                // 50) / -100 = 0.5. Clamping stops a ray that misses the height at its near or far
                // end, and a level ray takes its near point instead of dividing by almost zero.
                const float t =
                    std::abs(b.y - a.y) > 1e-4f ? std::clamp((height - a.y) / (b.y - a.y), 0.0f, 1.0f) : 0.0f;
                seen[count++] = a + (b - a) * t;
            }
        }
    }
    glm::vec3 centre(0.0f);
    for (const glm::vec3& p : seen) {
        centre += p / static_cast<float>(seen.size());
    }
    const glm::vec3 direction = glm::normalize(lightDirection);
    // lookAt needs an up vector that is not parallel to the view, so x takes over when the light
    // runs close to the z axis.
    const glm::vec3 up = std::abs(direction.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    const glm::mat4 view = glm::lookAt(centre - direction, centre, up);
    glm::vec3 min(1e30f);
    glm::vec3 max(-1e30f);
    for (const glm::vec3& p : seen) {
        const glm::vec3 v = glm::vec3(view * glm::vec4(p, 1.0f));
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
    // The view looks down negative z, so distances are negated z values and the largest z is
    // nearest. For z from -21 to 19 the planes are -19 - 60 = -79 and 21 + 60 = 81.
    const glm::mat4 projection =
        glm::ortho(min.x, max.x, min.y, max.y, -max.z - kCasterMargin, -min.z + kCasterMargin);
    // Kept in -1..1 for drawing and Footprint; only the returned matrix is moved on to 0..1.
    lightMatrix = projection * view;
    const glm::mat4 toTexture =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    return toTexture * lightMatrix;
}

void TexelRect::Add(const TexelRect& other) {
    // An empty rectangle must not take part in the minimum: {0, 0, 0, 0} added to {100, 100, 200,
    // 200} would pull the corner to 0, 0.
    if (other.empty()) {
        return;
    }
    if (empty()) {
        *this = other;
        return;
    }
    x0 = std::min(x0, other.x0);
    y0 = std::min(y0, other.y0);
    x1 = std::max(x1, other.x1);
    y1 = std::max(y1, other.y1);
}

TexelRect ShadowMap::Footprint(const Bounds& bounds, const glm::mat4& model) const {
    if (bounds.empty) {
        return {};
    }
    const glm::mat4 toLight = lightMatrix * model;
    glm::vec2 min(1e30f);
    glm::vec2 max(-1e30f);
    // Each bit of the index picks the maximum on one axis: 5 is max x, min y, max z.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local((corner & 1) ? bounds.max.x : bounds.min.x,
                              (corner & 2) ? bounds.max.y : bounds.min.y,
                              (corner & 4) ? bounds.max.z : bounds.min.z);
        const glm::vec2 p(toLight * glm::vec4(local, 1.0f)); // the light's projection is orthographic: w is 1
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // NDC 0 falls on texel 256, so low gives 255 and high 257. A box well off one side has both
    // ends clamped to the same edge, which makes the rectangle empty.
    const auto texel = [](float ndc) { return (ndc * 0.5f + 0.5f) * static_cast<float>(kSize); };
    const auto low = [&](float ndc) {
        return std::clamp(static_cast<int>(std::floor(texel(ndc))) - 1, 0, kSize);
    };
    const auto high = [&](float ndc) {
        return std::clamp(static_cast<int>(std::ceil(texel(ndc))) + 1, 0, kSize);
    };
    return {low(min.x), low(min.y), high(max.x), high(max.y)};
}

void ShadowMap::Begin(const TexelRect& area) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, kSize, kSize);
    // only the area is cleared and drawn again: the rasterizer drops what falls outside it
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
    // glClear obeys both the scissor and the depth mask, so the two are set before it.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE); // thin parts cast from either side
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more on slopes, so that lit surfaces do not
    // shadow themselves.
    glPolygonOffset(2.0f, 4.0f);
    program.Use();
    glUniformMatrix4fv(lightViewProjection, 1, GL_FALSE, glm::value_ptr(lightMatrix));
}

// Depth testing, culling and blending stay as Begin set them, and the scissor test stays on with
// the screen's rectangle.
void ShadowMap::End() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(Screen::originX(), Screen::originY(), Screen::width(), Screen::height());
    glScissor(Screen::originX(), Screen::originY(), Screen::width(), Screen::height());
}

} // namespace engine
