#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"

#include <cassert>

namespace engine {

Renderer::Renderer() {
    assert(!current && "one renderer at a time");
    current = this;
}

Renderer::~Renderer() {
    if (current == this) {
        current = nullptr;
    }
}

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
