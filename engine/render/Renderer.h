#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/render/UiDrawList.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// The light of the 3D scene: one soft directional light over a sky-to-ground ambient, casting shadows
// of the opaque meshes when asked.
struct SceneLighting {
    glm::vec3 direction{-0.35f, -1.0f, 0.45f};  // world direction the light travels
    glm::vec3 color{0.5f, 0.49f, 0.47f};        // added in full on surfaces facing the light
    glm::vec3 skyColor{0.55f, 0.56f, 0.6f};     // ambient on surfaces facing up
    glm::vec3 groundColor{0.34f, 0.33f, 0.32f}; // ambient on surfaces facing down
    float shadowStrength = 0.0f; // share of the light that shadows take away, 0..1 (0: no shadows drawn)
};

// Where the 3D scene is seen from in one frame, in GL conventions.
struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec4 background{0.0f, 0.0f, 0.0f, 1.0f}; // RGBA the screen is cleared to
};

// What the last frame cost.
struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;  // mesh renderers drawn
    int64_t triangles = 0;  // of the meshes, shadow passes included
    int effectVertices = 0; // vertices of lines, trails and particles
    int uiQuads = 0;
    int shadowMapDraws =
        0;              // times the shadow map was drawn again (it is kept while nothing that casts moves)
    int64_t frames = 0; // frames rendered since creation
};

// Draws the frame as the last step of the frame loop: every active MeshRenderer seen by the main
// camera, then lines, trails and particles, then the UI quads submitted this frame on top.
// Backends: gles/ (a window or offscreen GL context) and null/ (headless runs).
class Renderer : public FrameSystem {
public:
    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Adds UI quads to this frame's overlay, drawn after those submitted before; cleared by Render.
    void SubmitUi(const UiDrawList& list);
    const std::vector<UiQuad>& submittedUi() const { return uiQuads; }

    // Colour of the screen when no camera sees the scene (RGBA, 0..1); a camera clears to its background.
    void SetClearColor(const glm::vec4& color) { clearColor = color; }
    glm::vec4 ClearColor() const { return clearColor; }
    SceneLighting& lighting() { return sceneLighting; }

    // Copies the frame drawn last into rgba (rows from the bottom, 4 bytes per pixel); false when this
    // backend draws no pixels.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    const RenderStats& stats() const { return frameStats; }

protected:
    // The main camera's view this frame; nothing when there is no main camera.
    static std::optional<CameraView> MainCameraView();
    void FinishFrame(); // clears the UI list and counts the frame

    std::vector<UiQuad> uiQuads;
    glm::vec4 clearColor{0.53f, 0.72f, 0.86f, 1.0f};
    SceneLighting sceneLighting;
    RenderStats frameStats;
};

} // namespace engine
