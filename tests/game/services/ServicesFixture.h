#pragma once

// A frame loop, a data folder with its own bundled defaults, and a real HTTP server on loopback: what
// the remote configuration and analytics tests share.

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "game/services/ServicesSettings.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace testing_support {

class ServicesFixture : public ::testing::Test {
protected:
    ServicesFixture() {
        settings.dataDir = folder.Path() / "data";
        settings.assetsDir = folder.Path() / "assets";
        settings.timeoutSeconds = 0.5;
    }

    // Frames until the condition holds; a short sleep per frame gives the workers wall-clock time.
    bool StepUntil(const std::function<bool()>& condition, double wallSeconds = 10.0) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            runtime.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }

    void WriteBundledConfig(const std::string& text) {
        folder.Write("assets/remote/default_config.json", text);
    }
    void WriteBundledExperiment(const std::string& text) {
        folder.Write("assets/remote/default_experiment.json", text);
    }
    // An address on which nothing listens: a port the server had and gave back.
    static std::string DeadUrl() {
        std::string url;
        {
            LoopbackServer gone;
            url = gone.Url("/config");
        }
        return url;
    }

    engine::Runtime runtime;
    engine::LogCapture capture;
    TempFolder folder;
    LoopbackServer server;
    ServicesSettings settings;
};

} // namespace testing_support
