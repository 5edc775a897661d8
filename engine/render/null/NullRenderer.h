#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Stands in for the GL renderer in headless runs: no window, no GPU, nothing drawn. The frame loop,
// the UI's submissions and every renderer component work exactly as in a window; each frame only
// drops the submitted UI and is counted.
class NullRenderer : public Renderer {
public:
    void Render() override { FinishFrame(); }
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override { return false; }
};

} // namespace engine
