// Test entry point: the engine log stays off the console so that test output shows only the tests;
// tests read log lines through engine::LogCapture.
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::SetConsole(false);
    return RUN_ALL_TESTS();
}
