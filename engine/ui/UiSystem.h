#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/render/UiDrawList.h"

#include <functional>

namespace engine {

// Lays out every active canvas at the end of the frame and hands the frame's UI quads to the renderer.
// Add it to the runtime before the renderer, so that the quads are drawn in the same frame. Without a
// renderer to hand them to (nothing draws), it only lays the canvases out and makes no quads.
class UiSystem : public FrameSystem {
public:
    using Submit = std::function<void(const UiDrawList&)>;

    explicit UiSystem(Submit submit = {}) : submit(std::move(submit)) {}

    void Render() override;
    // The quads of the last frame.
    const UiDrawList& lastFrame() const { return list; }

private:
    Submit submit;
    UiDrawList list;
};

} // namespace engine
