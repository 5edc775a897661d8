#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/gles/EffectsPass.h"
#include "engine/render/gles/MeshPass.h"
#include "engine/render/gles/UiPass.h"

#include <memory>
#include <string>

namespace engine {

// Draws the frame with OpenGL ES 3.0 on the current context: a window's, or an offscreen one (SDL's
// offscreen driver with software GL) for screenshots and tests. The drawing surface is Screen's size.
class GlesRenderer : public Renderer {
public:
    // A renderer on the current context; null with the reason when its shaders do not build.
    static std::unique_ptr<GlesRenderer> Create(std::string& error);

    void Render() override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

    // Draws the scene as seen from the view, then the submitted UI, without ending the frame.
    void DrawFrame(const CameraView* camera);

private:
    GlesRenderer() = default;

    MeshPass meshPass;
    EffectsPass effectsPass;
    UiPass uiPass;
};

} // namespace engine
