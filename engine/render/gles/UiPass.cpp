/*
 * Turns the frame's list of UI quads into draws, joining neighbours that can share one. Initialize
 * compiles the variants of one shader pair and fixes the vertex layout; it has to succeed before
 * Draw. Draw skips invisible quads, picks a texture and a shader build for each of the rest, and
 * appends their vertices through AddQuad while it extends or opens a batch. DrawBatches then
 * uploads all the vertices at once and issues one draw per batch, relying on the vertex array that
 * Draw has bound.
 */
#include "engine/render/gles/UiPass.h"

#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiDrawList.h"

#include <glm/gtc/type_ptr.hpp>

#include <cmath>

namespace engine {

namespace {

// Positions run from 0 to the screen's size with y upward: at a width of 1280, x = 320 becomes 320
// / 1280 * 2 - 1 = -0.5.
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalfSize;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aShape;
layout(location = 6) in vec4 aClip;
uniform vec2 uScreenSize;
out vec2 vLocal;
out vec2 vHalfSize;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec4 vClip;
void main() {
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
    vLocal = aLocal;
    vHalfSize = aHalfSize;
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vClip = aClip;
}
)";

// Fill methods: 1 horizontal from the left, 2 vertical from the bottom, 3 radial from 12 o'clock. The SHAPED
// build cuts rounded corners and the straight fills, the RADIAL build the radial fill as well; a quad
// without either is drawn by the plain build. Only the TEXTURED builds read the texture (the others are
// for the quads of the white one) and only the CLIPPED ones test the clip rectangle (the others for quads
// wholly inside theirs).
const char* kFragmentShader = R"(
precision highp float;
in vec2 vLocal;
in vec2 vHalfSize;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec4 vClip;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#ifdef CLIPPED
    if (gl_FragCoord.x < vClip.x || gl_FragCoord.x > vClip.z || gl_FragCoord.y < vClip.y || gl_FragCoord.y > vClip.w) {
        discard;
    }
#endif
    float coverage = 1.0;
#ifdef SHAPED
    int method = int(vShape.y + 0.5);
    float amount = vShape.z;
    vec2 fraction = (vLocal + vHalfSize) / max(2.0 * vHalfSize, vec2(1e-4));
    if ((method == 1 && fraction.x > amount) || (method == 2 && fraction.y > amount)) {
        discard;
    }
#ifdef RADIAL
    if (method == 3) {
        float turn = atan(vLocal.x, vLocal.y) / 6.2831853; // clockwise from straight up
        turn = turn < 0.0 ? turn + 1.0 : turn;
        if ((vShape.w > 0.5 ? turn : 1.0 - turn) > amount) {
            discard;
        }
    }
#endif
    float radius = min(vShape.x, min(vHalfSize.x, vHalfSize.y));
    if (radius > 0.0) {
        vec2 q = abs(vLocal) - vHalfSize + radius;
        float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        coverage = clamp(0.5 - distance, 0.0, 1.0);
    }
#endif
#ifdef TEXTURED
    vec4 color = vColor * texture(uTexture, vUv);
#else
    vec4 color = vColor;
#endif
    float alpha = color.w * coverage;
    fragColor = vec4(color.rgb * alpha, alpha);
}
)";

constexpr size_t kShapes = 3;   // plain, shaped, radial
constexpr size_t kTextured = 3; // added to the shape's index
constexpr size_t kClipped = 6;  // added too

// Whether some pixel of the quad may fall outside its clip rectangle, in the window's pixels as the
// fragment shader compares them.
bool MayBeClipped(const UiQuad& quad) {
    const float radians = glm::radians(quad.rotation);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Quads are placed from the screen's origin, but gl_FragCoord counts from the window's corner,
    // so the origin is added before comparing.
    const glm::vec2 origin(static_cast<float>(Screen::originX()), static_cast<float>(Screen::originY()));
    for (const glm::vec2 corner :
         {quad.min, quad.max, glm::vec2(quad.min.x, quad.max.y), glm::vec2(quad.max.x, quad.min.y)}) {
        const glm::vec2 fromPivot = corner - quad.rotationPivot;
        const glm::vec2 at = origin + quad.rotationPivot +
                             glm::vec2(c * fromPivot.x - s * fromPivot.y, s * fromPivot.x + c * fromPivot.y);
        // Corners are enough: the rotated quad and the rectangle are both convex, so with all four
        // inside no pixel lies outside.
        if (at.x < quad.clip.x || at.x > quad.clip.z || at.y < quad.clip.y || at.y > quad.clip.w) {
            return true;
        }
    }
    return false;
}

// The build a quad needs: the plain shape unless it has rounded corners or a fill, reading the texture and
// testing the clip only when it must.
size_t BuildFor(const UiQuad& quad, bool white) {
    size_t shape = quad.cornerRadius > 0.0f || quad.fill != FillMethod::None ? 1 : 0;
    if (quad.fill == FillMethod::Radial360) {
        shape = 2;
    }
    // A rounded quad with a texture of its own that may cross its clip gets 1 + 3 + 6 = 10;
    // Initialize must lay out builds by the same sum.
    return shape + (white ? 0 : kTextured) + (MayBeClipped(quad) ? kClipped : 0);
}

} // namespace

UiPass::~UiPass() {
    if (vertexArray) {
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
    }
}

bool UiPass::Initialize(std::string& error) {
    constexpr const char* kShapeDefines[] = {"", "#define SHAPED\n", "#define SHAPED\n#define RADIAL\n"};
    for (size_t index = 0; index < builds.size(); ++index) {
        // The index is taken apart again: 10 % 3 = 1 gives SHAPED, 10 % 6 = 4 is at least 3 and
        // gives TEXTURED, and 10 is at least 6 and gives CLIPPED. GLSL wants the version line
        // first, so the defines go between it and the shared body.
        const std::string fragment = std::string("#version 300 es\n") + kShapeDefines[index % kShapes] +
                                     ((index % kClipped) >= kTextured ? "#define TEXTURED\n" : "") +
                                     (index >= kClipped ? "#define CLIPPED\n" : "") + kFragmentShader;
        Build& build = builds[index];
        if (!build.program.Build("ui", kVertexShader, fragment.c_str(), error)) {
            return false;
        }
        build.screenSize = build.program.Uniform("uScreenSize");
        // glUniform1i writes to the program in use, so this comes first. Unit 0 is the one Draw
        // activates; a build that does not read the texture may have location -1, which GL
        // ignores.
        build.program.Use();
        glUniform1i(build.program.Uniform("uTexture"), 0);
    }

    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    struct Attribute {
        GLint size;
        size_t offset;
    };
    // The order here gives locations 0 to 6 as declared in the vertex shader, so the two must
    // change together.
    const Attribute attributes[] = {{2, offsetof(Vertex, position)}, {2, offsetof(Vertex, local)},
                                    {2, offsetof(Vertex, halfSize)}, {2, offsetof(Vertex, uv)},
                                    {4, offsetof(Vertex, color)},    {4, offsetof(Vertex, shape)},
                                    {4, offsetof(Vertex, clip)}};
    for (GLuint i = 0; i < std::size(attributes); ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(attributes[i].offset));
    }
    // The element buffer binding is part of the vertex array, so it is made while that is bound
    // and comes back with it in Draw.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBindVertexArray(0);
    return true;
}

void UiPass::Draw(const std::vector<UiQuad>& quads, int width, int height, int64_t frame,
                  RenderStats& stats) {
    if (quads.empty()) {
        return;
    }
    screen = glm::vec2(static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(vertexArray);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The shader has already multiplied colour by alpha, so the source counts in full:
    // half-transparent red arrives as (0.5, 0, 0, 0.5).
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);

    // every quad of the frame goes up in one upload; runs of quads with the same texture and build are one
    // draw each
    vertices.clear();
    batches.clear();
    // room for every quad the submitted list has room for: these grow only after it did
    vertices.reserve(4 * quads.capacity());
    batches.reserve(quads.capacity());
    for (const UiQuad& quad : quads) {
        // Tested before the texture lookup and the batching, so an invisible quad neither asks the
        // cache for its texture nor splits a run.
        const bool hidden = quad.color.w <= 0.0f || quad.max.x <= quad.min.x || quad.max.y <= quad.min.y ||
                            (quad.fill != FillMethod::None && quad.fillAmount <= 0.0f);
        if (hidden) {
            continue;
        }
        const GLuint texture = cache.Get(quad.texture, frame);
        const size_t build = BuildFor(quad, texture == cache.White());
        // Only the last batch may grow, which keeps the painting order: textures A, A, B, A in one
        // build make three draws, not two.
        if (batches.empty() || batches.back().texture != texture || batches.back().build != build) {
            // The first quad is counted from the vertices kept so far, not from the place in the
            // list, so this must run before AddQuad.
            batches.push_back({texture, build, vertices.size() / 4, 0});
        }
        ++batches.back().quads;
        AddQuad(quad);
        ++stats.uiQuads;
    }
    DrawBatches(stats);
    glBindVertexArray(0);
}

void UiPass::AddQuad(const UiQuad& quad) {
    const glm::vec2 center = (quad.min + quad.max) * 0.5f;
    const glm::vec2 half = (quad.max - quad.min) * 0.5f;
    const float radians = glm::radians(quad.rotation);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const glm::vec4 shape(quad.cornerRadius, static_cast<float>(quad.fill),
                          glm::clamp(quad.fillAmount, 0.0f, 1.0f), quad.fillClockwise ? 1.0f : 0.0f);
    // The index pattern in DrawBatches depends on this order round the quad.
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const glm::vec2& corner : corners) {
        const glm::vec2 local = corner * half;
        const glm::vec2 fromPivot = center + local - quad.rotationPivot;
        // At 90 degrees an offset of (10, 0) from the pivot becomes (0, 10). local stays
        // unrotated, so the shader cuts corners and fills along the quad's own axes.
        const glm::vec2 position = quad.rotationPivot + glm::vec2(c * fromPivot.x - s * fromPivot.y,
                                                                  s * fromPivot.x + c * fromPivot.y);
        const glm::vec2 uv(corner.x < 0 ? quad.uv.x : quad.uv.z, corner.y < 0 ? quad.uv.y : quad.uv.w);
        vertices.push_back({position, local, half, uv, quad.color, shape, quad.clip});
    }
}

void UiPass::DrawBatches(RenderStats& stats) {
    const size_t quadCount = vertices.size() / 4;
    if (quadCount == 0) {
        return;
    }
    // The pattern is the same for any quads, so it is made again only on growth: 100 quads at
    // first give room for 100, then 120 give max(120, 200) = 200.
    if (quadCount > indexCapacity) {
        indexCapacity = std::max(quadCount, indexCapacity * 2);
        indices.clear();
        indices.reserve(indexCapacity * 6);
        for (uint32_t q = 0; q < indexCapacity; ++q) {
            const uint32_t v = q * 4;
            // Two triangles share the diagonal from the first corner to the third; quad 1 gets 4,
            // 5, 6, 4, 6, 7.
            indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    // The vertex array does not keep the array buffer binding, so it has to be made again before
    // the upload.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    vertexStorage.Upload(GL_ARRAY_BUFFER, vertices.data(), vertices.size() * sizeof(Vertex));
    const Build* current = nullptr;
    for (const Batch& batch : batches) {
        Build& build = builds[batch.build];
        if (&build != current) {
            current = &build;
            build.program.Use();
            if (build.screen != screen) {
                build.screen = screen; // a program keeps its uniforms until the screen's size changes
                glUniform2f(build.screenSize, screen.x, screen.y);
            }
        }
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        // With an index buffer bound, GL takes the pointer as a byte offset: a batch from quad 10
        // starts at 10 * 6 * 4 = 240.
        const auto firstIndex = static_cast<uintptr_t>(batch.firstQuad * 6 * sizeof(uint32_t));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quads * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(firstIndex));
        ++stats.drawCalls;
    }
}

} // namespace engine
