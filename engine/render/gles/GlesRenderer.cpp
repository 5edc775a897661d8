/*
 * Runs a frame through its passes on the current GL context: Render picks the main camera,
 * DrawFrame clears and draws meshes, effects and UI, and FinishFrame closes the frame. The order
 * of the passes matters, as effects blend over what the meshes left and the UI covers both.
 * DrawFrame alone leaves the UI list and the frame count as they were.
 */
#include "engine/render/gles/GlesRenderer.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"

#include <epoxy/gl.h>

namespace engine {

namespace {
constexpr int64_t kEvictEvery = 120;   // frames between sweeps of the upload caches
constexpr int64_t kUnusedFrames = 300; // frames an upload may go undrawn before it is freed
} // namespace

std::unique_ptr<GlesRenderer> GlesRenderer::Create(std::string& error) {
    // The constructor is private, out of reach of std::make_unique.
    std::unique_ptr<GlesRenderer> renderer(new GlesRenderer());
    // Stops at the first pass that fails, so error keeps that pass's reason.
    if (!renderer->meshPass.Initialize(error) || !renderer->effectsPass.Initialize(error) ||
        !renderer->uiPass.Initialize(error)) {
        return nullptr;
    }
    return renderer;
}

void GlesRenderer::Render() {
    const std::optional<CameraView> camera = MainCameraView();
    DrawFrame(camera ? &*camera : nullptr);
    FinishFrame();
}

void GlesRenderer::DrawFrame(const CameraView* camera) {
    // frames counts finished frames, so the one being drawn is the next number, starting at 1.
    const int64_t frame = frameStats.frames + 1;
    // The costs start again from zero each frame; only the frame count carries over.
    frameStats = RenderStats{.frames = frameStats.frames};
    // glClear leaves the depth buffer alone while depth writes are off.
    glDepthMask(GL_TRUE);
    if (Screen::originX() != 0 || Screen::originY() != 0) {
        // a letter-boxed window: the bars round the game's surface are cleared to black first
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glViewport(Screen::originX(), Screen::originY(), Screen::width(), Screen::height());
    // glClear obeys the scissor box but not the viewport, so the scissor keeps the background
    // colour off the bars.
    glScissor(Screen::originX(), Screen::originY(), Screen::width(), Screen::height());
    glEnable(GL_SCISSOR_TEST);
    const glm::vec4 background = camera ? camera->background : clearColor;
    glClearColor(background.x, background.y, background.z, background.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera) {
        const float now = Runtime::HasCurrent() ? Runtime::Current().time().time() : 0.0f;
        meshPass.Draw(camera->view, camera->projection, sceneLighting, frame, frameStats);
        effectsPass.Draw(camera->view, camera->projection, now, frameStats);
    }
    uiPass.Draw(uiQuads, Screen::width(), Screen::height(), frame, frameStats);
    // A mesh last drawn in frame 100 survives the sweep at 360 (260 frames unused) and is freed at
    // 480 (380).
    if (frame % kEvictEvery == 0) {
        meshPass.Evict(frame, kUnusedFrames);
        uiPass.textures().Evict(frame, kUnusedFrames);
    }
}

bool GlesRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    width = Screen::width();
    height = Screen::height();
    rgba.resize(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(Screen::originX(), Screen::originY(), width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

} // namespace engine
