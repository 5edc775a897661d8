/*
 * Holds what the backends share: UI quads pile up through SubmitUi in drawing order, a backend
 * reads them as it draws, and FinishFrame then empties the list and counts the frame.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"

namespace engine {

Renderer::Renderer() = default;

Renderer::~Renderer() = default;

void Renderer::SubmitUi(const UiDrawList& list) {
    uiQuads.insert(uiQuads.end(), list.quads.begin(), list.quads.end());
}

std::optional<CameraView> Renderer::MainCameraView() {
    const Camera* camera = Camera::main();
    if (!camera) {
        return std::nullopt;
    }
    return CameraView{camera->viewMatrix(), camera->projectionMatrix(), camera->backgroundColor};
}

void Renderer::FinishFrame() {
    uiQuads.clear();
    ++frameStats.frames;
}

} // namespace engine
