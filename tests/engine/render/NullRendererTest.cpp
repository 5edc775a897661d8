/*
 * Steps a runtime that holds a hundred mesh objects and submitted UI through a renderer with no
 * graphics context. Frames are counted and the UI list is used up, but draw calls, mesh instances
 * and pixels stay at nothing.
 */
#include "engine/render/null/NullRenderer.h"

#include "engine/core/Runtime.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(NullRenderer, RunsFramesWithoutAContextAndDrawsNothing) {
    Runtime runtime;
    NullRenderer renderer;
    runtime.AddSystem(renderer);
    auto box = std::make_shared<Mesh>(MeshBuilder::Box({1, 1, 1}));
    for (int i = 0; i < 100; ++i) {
        runtime.scene().CreateObject("box").AddComponent<MeshRenderer>(box, nullptr);
    }
    UiDrawList ui;
    ui.quads.push_back(UiQuad{.min = {0, 0}, .max = {10, 10}});

    // Submitted before stepping, so that the list can be seen waiting first and then emptied by
    // the frames.
    renderer.SubmitUi(ui);
    EXPECT_EQ(renderer.submittedUi().size(), 1u);
    runtime.StepFrames(3);

    EXPECT_TRUE(renderer.submittedUi().empty());
    EXPECT_EQ(renderer.stats().frames, 3);
    EXPECT_EQ(renderer.stats().drawCalls, 0);
    EXPECT_EQ(renderer.stats().meshInstances, 0);
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    EXPECT_FALSE(renderer.ReadPixels(pixels, width, height));
    EXPECT_TRUE(pixels.empty());
}

} // namespace
