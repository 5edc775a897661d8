#pragma once

#include "engine/platform/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A test suite that draws: one offscreen window (SDL's offscreen driver, software GLES) per suite.
// Its tests are skipped, with the reason, only when no such context can be made on this machine.
class OffscreenWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window = std::make_unique<engine::Window>();
        engine::WindowSettings settings;
        settings.offscreen = true;
        if (!window->Open(settings, failure)) {
            window.reset();
        }
    }
    static void TearDownTestSuite() { window.reset(); }
    void SetUp() override {
        if (!window) {
            GTEST_SKIP() << "no offscreen OpenGL ES 3.0 context on this machine: " << failure;
        }
    }

    static inline std::unique_ptr<engine::Window> window;
    static inline std::string failure;
};
