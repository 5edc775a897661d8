#include "engine/render/gles/MeshPass.h"

#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ViewCulling.h"
#include "engine/scene/GameObject.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// The FACETED build is for meshes whose triangles each have one normal and one colour: their light is the
// same all over a triangle, so it is worked out once per corner and handed on unchanged (flat), where the
// other builds interpolate the normal and light every fragment.
const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in float iDissolve;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
out vec3 vShadow;
out vec3 vLocal;
out float vDissolve;
#ifdef FACETED
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
flat out vec3 vAmbientLit; // the colour under the ambient light
flat out vec3 vSunLit;     // the colour under the sun, before shadows
flat out float vAlpha;
#else
out vec3 vNormal;
out vec4 vColor;
#endif
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vShadow = (uShadowMatrix * world).xyz; // the sun's projection is orthographic: w stays 1
    vec3 normal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    // a vertex colour's alpha is how much the renderer's colour tints it: painted parts take the bus
    // colour, glass and tyres keep their own
    vec3 color = aColor.rgb * mix(vec3(1.0), iColor.rgb, aColor.a);
#ifdef FACETED
    normal = normalize(normal);
    float wrap = dot(normal, uLightDirection) * 0.5 + 0.5;
    vAmbientLit = color * mix(uGroundColor, uSkyColor, normal.y * 0.5 + 0.5);
    vSunLit = color * uLightColor * (wrap * wrap);
    vAlpha = iColor.a;
#else
    vNormal = normal;
    vColor = vec4(color, iColor.a);
#endif
    vLocal = aPosition;
    vDissolve = iDissolve;
}
)";

// Half-Lambert light (soft, no black sides) over a sky-to-ground ambient. The SHADOWED build takes the sun's
// light away where the shadow map says something stands between (one tap whose four texels are compared
// and filtered, for a soft edge); the DISSOLVING build drops the fragments whose value noise, fixed in the
// mesh's own space, is below the dissolve amount. Faces are culled, so every fragment is of a front face.
const char* kFragmentShader = R"(
precision highp float;
in vec3 vLocal;
in float vDissolve;
in vec3 vShadow;
#ifdef FACETED
flat in vec3 vAmbientLit;
flat in vec3 vSunLit;
flat in float vAlpha;
#else
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
#endif
out vec4 fragColor;
#ifdef SHADOWED
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;
float Sunlit() {
    if (any(lessThan(vShadow, vec3(0.0))) || any(greaterThan(vShadow, vec3(1.0)))) {
        return 1.0;
    }
    return 1.0 - uShadowStrength * (1.0 - texture(uShadowMap, vShadow));
}
#else
float Sunlit() {
    return 1.0;
}
#endif
#ifdef DISSOLVING
float hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float valueNoise(vec3 p) {
    vec3 i = floor(p);
    vec3 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x), mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x), mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y),
               f.z);
}
#endif
void main() {
    float edge = 0.0;
#ifdef DISSOLVING
    float n = valueNoise(vLocal * 5.0) * 0.7 + valueNoise(vLocal * 13.0) * 0.3;
    if (n < vDissolve) {
        discard;
    }
    edge = 1.0 - smoothstep(0.0, 0.06, n - vDissolve);
#endif
#ifdef FACETED
    vec3 lit = vAmbientLit + vSunLit * Sunlit();
    float alpha = vAlpha;
#else
    vec3 normal = normalize(vNormal);
    float wrap = dot(normal, uLightDirection) * 0.5 + 0.5;
    vec3 ambient = mix(uGroundColor, uSkyColor, normal.y * 0.5 + 0.5);
    vec3 lit = vColor.rgb * (ambient + uLightColor * wrap * wrap * Sunlit());
    float alpha = vColor.a;
#endif
    fragColor = vec4(lit * (1.0 - 0.35 * edge), alpha);
}
)";

const int kDissolve = Shader::PropertyToID("_dissolvestrenght");
constexpr GLint kShadowUnit = 1;    // texture unit of the shadow map
constexpr float kShadowLow = -0.5f; // world heights between which the shadow map covers the seen ground
constexpr float kShadowHigh = 6.0f;

void SetInstanceAttributes(size_t firstInstance) {
    const size_t stride = sizeof(float) * 30;
    const size_t base = firstInstance * stride;
    struct Attribute {
        GLuint location;
        GLint size;
        size_t offset; // floats
    };
    constexpr Attribute attributes[] = {{3, 4, 0},  {4, 4, 4},  {5, 4, 8},   {6, 4, 12}, {7, 3, 16},
                                        {8, 3, 19}, {9, 3, 22}, {10, 4, 25}, {11, 1, 29}};
    for (const Attribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<void*>(base + a.offset * sizeof(float)));
        glVertexAttribDivisor(a.location, 1);
    }
}

} // namespace

MeshPass::~MeshPass() {
    if (instanceBuffer) {
        glDeleteBuffers(1, &instanceBuffer);
    }
}

bool MeshPass::Initialize(std::string& error) {
    static_assert(sizeof(Instance) == sizeof(float) * 30, "instance layout must match the attributes");
    for (size_t index = 0; index < builds.size(); ++index) {
        const bool shadowed = (index & 1) != 0;
        const std::string defines =
            std::string("#version 300 es\n") + (shadowed ? "#define SHADOWED\n" : "") +
            ((index & 2) != 0 ? "#define DISSOLVING\n" : "") + ((index & 4) != 0 ? "#define FACETED\n" : "");
        const std::string vertex = defines + kVertexShader;
        const std::string fragment = defines + kFragmentShader;
        LitProgram& build = builds[index];
        if (!build.program.Build("mesh", vertex.c_str(), fragment.c_str(), error)) {
            return false;
        }
        build.viewProjection = build.program.Uniform("uViewProjection");
        build.shadowMatrix = build.program.Uniform("uShadowMatrix");
        build.shadowStrength = build.program.Uniform("uShadowStrength");
        build.lightDirection = build.program.Uniform("uLightDirection");
        build.lightColor = build.program.Uniform("uLightColor");
        build.skyColor = build.program.Uniform("uSkyColor");
        build.groundColor = build.program.Uniform("uGroundColor");
        if (shadowed) {
            build.program.Use();
            glUniform1i(build.program.Uniform("uShadowMap"), kShadowUnit);
        }
    }
    if (!shadows.Initialize(error)) {
        return false;
    }
    glGenBuffers(1, &instanceBuffer);
    return true;
}

void MeshPass::Draw(const glm::mat4& view, const glm::mat4& projection, const SceneLighting& lighting,
                    int64_t frame, RenderStats& stats) {
    Gather(view, projection * view, frame);
    if (opaque.empty() && transparent.empty()) {
        return;
    }
    // the opaque meshes cast shadows, through their cheaper shapes where they have one; see-through ones
    // (the ghost) do not
    values.shadowed = lighting.shadowStrength > 0.0f && !casters.empty();
    values.toShadow = glm::mat4(0.0f);
    if (values.shadowed) {
        values.toShadow = shadows.Fit(projection * view, lighting.direction, kShadowLow, kShadowHigh);
        MarkShaded();
    }
    // meshes together so that each becomes one draw; mirrored instances need the other winding. Taller
    // meshes go first: what stands on the ground then hides it from the depth test before its fragments
    // are shaded.
    const auto byMesh = [](const Item& a, const Item& b) {
        if (a.dissolving != b.dissolving) {
            return a.dissolving < b.dissolving;
        }
        if (a.height != b.height) {
            return a.height > b.height;
        }
        if (a.mesh != b.mesh) {
            return a.mesh < b.mesh;
        }
        return a.mirrored != b.mirrored ? a.mirrored < b.mirrored : a.shaded < b.shaded;
    };
    // (not stable_sort, which takes a buffer from the heap every frame: the order within a mesh's run
    // does not show)
    std::sort(opaque.begin(), opaque.end(), byMesh);
    std::sort(casters.begin(), casters.end(), byMesh);
    // see-through items back to front, those at one depth in the order they came: an insertion sort, which
    // keeps that order without a buffer from the heap (they are few)
    const auto farther = [](const Item& a, const Item& b) { return a.depth < b.depth; };
    for (auto it = transparent.begin(); it != transparent.end(); ++it) {
        std::rotate(std::upper_bound(transparent.begin(), it, *it, farther), it, it + 1);
    }
    TexelRect changed;
    if (values.shadowed) {
        changed = ShadowsChanged(values.toShadow);
        // a caster wholly outside the texels drawn again would write none of them
        std::erase_if(casters, [&](const Item& caster) { return !caster.footprint.Overlaps(changed); });
    }
    UploadInstances();

    if (values.shadowed) {
        if (!changed.empty()) {
            shadows.Begin(changed);
            DrawRuns(casters, stats, opaque.size() + transparent.size(), casters.size(), Pass::Shadow);
            shadows.End();
            ++stats.shadowMapDraws;
        }
    }
    values.viewProjection = projection * view;
    values.shadowStrength = lighting.shadowStrength;
    values.lightDirection = -glm::normalize(lighting.direction);
    values.lightColor = lighting.color;
    values.skyColor = lighting.skyColor;
    values.groundColor = lighting.groundColor;
    values.frame = frame;
    current = nullptr;
    if (values.shadowed) {
        glActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, shadows.texture());
        glActiveTexture(GL_TEXTURE0);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    DrawRuns(opaque, stats, 0, opaque.size(), Pass::Opaque);

    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawRuns(transparent, stats, opaque.size(), transparent.size(), Pass::SeeThrough);

    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    stats.meshInstances += static_cast<int>(opaque.size() + transparent.size());
}

TexelRect MeshPass::ShadowsChanged(const glm::mat4& toShadow) {
    frameCasters.clear();
    for (const Item& caster : casters) {
        frameCasters.push_back(
            {caster.mesh, caster.mesh->version, caster.mirrored, caster.instance.model, caster.footprint});
    }
    TexelRect changed;
    if (!shadowMapValid || toShadow != drawnToShadow || frameCasters.size() != drawnCasters.size()) {
        changed = ShadowMap::Whole();
    } else {
        // the casters come in the same order while none comes or goes: a moved one is a changed key. Most
        // frames only a bus or two bob, or nothing moves at all (passengers cast no shadow).
        for (size_t i = 0; i < frameCasters.size(); ++i) {
            if (!(frameCasters[i] == drawnCasters[i])) {
                changed.Add(drawnCasters[i].footprint);
                changed.Add(frameCasters[i].footprint);
            }
        }
    }
    std::swap(drawnCasters, frameCasters);
    drawnToShadow = toShadow;
    shadowMapValid = true;
    return changed;
}

void MeshPass::Evict(int64_t frame, int64_t frames) {
    cache.Evict(frame, frames);
    shadowMapValid = false; // a freed upload's address may come back for another mesh
}

void MeshPass::MarkShaded() {
    for (Item& caster : casters) {
        caster.footprint = shadows.Footprint(*caster.bounds, caster.instance.model);
    }
    // a fragment's lookup reads the texels round its place within the item's footprint, and a caster
    // writes only inside its own: where the two do not meet, every texel read is empty and lets all the
    // sun through, just as no lookup does
    for (std::vector<Item>* items : {&opaque, &transparent}) {
        for (Item& item : *items) {
            item.footprint = shadows.Footprint(*item.bounds, item.instance.model);
            item.shaded = std::any_of(casters.begin(), casters.end(), [&](const Item& caster) {
                return item.footprint.Overlaps(caster.footprint);
            });
        }
    }
}

void MeshPass::UseLit(bool shaded, bool dissolving, bool faceted) {
    LitProgram& build =
        builds[(values.shadowed && shaded ? 1 : 0) | (dissolving ? 2 : 0) | (faceted ? 4 : 0)];
    if (&build == current) {
        return;
    }
    current = &build;
    build.program.Use();
    if (build.frame == values.frame) {
        return; // a program keeps its uniforms: this frame's are set already
    }
    build.frame = values.frame;
    glUniformMatrix4fv(build.viewProjection, 1, GL_FALSE, glm::value_ptr(values.viewProjection));
    glUniformMatrix4fv(build.shadowMatrix, 1, GL_FALSE, glm::value_ptr(values.toShadow));
    glUniform1f(build.shadowStrength, values.shadowStrength);
    glUniform3fv(build.lightDirection, 1, glm::value_ptr(values.lightDirection));
    glUniform3fv(build.lightColor, 1, glm::value_ptr(values.lightColor));
    glUniform3fv(build.skyColor, 1, glm::value_ptr(values.skyColor));
    glUniform3fv(build.groundColor, 1, glm::value_ptr(values.groundColor));
}

void MeshPass::UploadInstances() {
    instances.clear();
    for (const std::vector<Item>* items : {&opaque, &transparent, &casters}) {
        for (const Item& item : *items) {
            instances.push_back(item.instance);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    instanceStorage.Upload(GL_ARRAY_BUFFER, instances.data(), instances.size() * sizeof(Instance));
}

void MeshPass::Gather(const glm::mat4& view, const glm::mat4& viewProjection, int64_t frame) {
    opaque.clear();
    transparent.clear();
    casters.clear();
    // the frame's lists (and the uploads, a mesh and a shadow shape each) have room for every renderer the
    // scene's own list has room for, so they grow only in a frame in which the scene's list grew
    const size_t room = MeshRenderer::Active().capacity();
    opaque.reserve(room);
    transparent.reserve(room);
    casters.reserve(room);
    instances.reserve(2 * room);
    frameCasters.reserve(room);
    drawnCasters.reserve(room);
    cache.Reserve(2 * room);
    // a camera with forward +z and right +x mirrors the world on its way to GL's view space, which turns
    // every triangle's winding over on screen; a mirroring model matrix turns it back
    const bool viewMirrors = glm::determinant(glm::mat3(view)) < 0.0f;
    for (MeshRenderer* renderer : MeshRenderer::Active()) {
        if (!renderer->mesh) {
            continue;
        }
        const glm::vec4 color = renderer->BaseColor();
        const float dissolve = renderer->GetFloat(kDissolve);
        if (color.w <= 0.0f || dissolve >= 1.0f) {
            continue; // nothing of it would show
        }
        const GpuMesh* gpu = cache.Get(*renderer->mesh, frame);
        if (!gpu) {
            continue;
        }
        const glm::mat4 model = renderer->transform().localToWorldMatrix();
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        const glm::vec3 center = renderer->mesh->bounds().center();
        Item item{
            gpu,
            &renderer->mesh->bounds(),
            (glm::determinant(glm::mat3(model)) < 0.0f) != viewMirrors,
            dissolve > 0.0f,
            renderer->mesh->bounds().size().y,
            (view * model * glm::vec4(center, 1.0f)).z,
            true,
            {},
            {model, normalMatrix[0], normalMatrix[1], normalMatrix[2], color, std::max(dissolve, 0.0f)}};
        // what the camera cannot see is left out of the lit pass (the queue runs on past the screen's edge),
        // but may still cast a shadow into view
        if (!IsOutsideView(renderer->mesh->bounds(), viewProjection * model)) {
            (color.w < 1.0f ? transparent : opaque).push_back(item);
        }
        if (color.w >= 1.0f && renderer->castShadows) {
            const GpuMesh* shape = renderer->shadowMesh ? cache.Get(*renderer->shadowMesh, frame) : gpu;
            if (shape) {
                item.mesh = shape;
                item.bounds = renderer->shadowMesh ? &renderer->shadowMesh->bounds() : item.bounds;
                item.dissolving = false; // the depth program draws every caster whole, in any order
                item.height = 0.0f;
                casters.push_back(item);
            }
        }
    }
}

void MeshPass::DrawRuns(const std::vector<Item>& items, RenderStats& stats, size_t first, size_t count,
                        Pass pass) {
    // the depth pass culls no faces, so its runs go by mesh alone
    const auto sameRun = [&](const Item& a, const Item& b) {
        return a.mesh == b.mesh &&
               (pass == Pass::Shadow ||
                (a.mirrored == b.mirrored && a.dissolving == b.dissolving && a.shaded == b.shaded));
    };
    for (size_t begin = 0; begin < count;) {
        size_t end = begin + 1;
        while (end < count && sameRun(items[end], items[begin])) {
            ++end;
        }
        const Item& item = items[begin];
        const GpuMesh& mesh = *item.mesh;
        const auto instances = static_cast<GLsizei>(end - begin);
        const auto draw = [&](GLsizei firstIndex, GLsizei indices) {
            glDrawElementsInstanced(GL_TRIANGLES, indices, GL_UNSIGNED_INT,
                                    reinterpret_cast<const void*>(static_cast<uintptr_t>(firstIndex) * 4),
                                    instances);
            ++stats.drawCalls;
        };
        glBindVertexArray(mesh.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        SetInstanceAttributes(first + begin);
        if (pass != Pass::Shadow) {
            glFrontFace(item.mirrored ? GL_CW : GL_CCW);
        }
        if (pass == Pass::Shadow) {
            draw(0, mesh.indexCount);
        } else if (pass == Pass::SeeThrough) {
            // blended triangles of one mesh may overlap: they keep the mesh's own order
            UseLit(item.shaded, item.dissolving, false);
            draw(mesh.inOrderFirst, mesh.indexCount);
        } else {
            if (mesh.facetedCount > 0) {
                UseLit(item.shaded, item.dissolving, true);
                draw(0, mesh.facetedCount);
            }
            if (mesh.facetedCount < mesh.indexCount) {
                UseLit(item.shaded, item.dissolving, false);
                draw(mesh.facetedCount, mesh.indexCount - mesh.facetedCount);
            }
        }
        stats.triangles += static_cast<int64_t>(mesh.indexCount / 3) * instances;
        begin = end;
    }
}

} // namespace engine
