#include "engine/platform/Haptics.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override { Haptics::ResetCounts(); }
    void TearDown() override {
        Haptics::SetEnabled(true);
        Haptics::ResetCounts();
    }
};

TEST_F(HapticsTest, TheSwitchMutesEveryPreset) {
    Haptics::Play(HapticPreset::MediumImpact);
    Haptics::Play(HapticPreset::LightImpact);
    Haptics::Play(HapticPreset::LightImpact);
    EXPECT_EQ(Haptics::PlayedCount(HapticPreset::LightImpact), 2);
    EXPECT_EQ(Haptics::PlayedCount(HapticPreset::MediumImpact), 1);

    Haptics::SetEnabled(false);
    Haptics::Play(HapticPreset::LightImpact);
    Haptics::Play(HapticPreset::MediumImpact);
    EXPECT_EQ(Haptics::PlayedCount(HapticPreset::LightImpact), 2);
    EXPECT_EQ(Haptics::PlayedCount(HapticPreset::MediumImpact), 1);

    Haptics::SetEnabled(true);
    Haptics::Play(HapticPreset::MediumImpact);
    EXPECT_EQ(Haptics::PlayedCount(HapticPreset::MediumImpact), 2);
}

TEST_F(HapticsTest, WithoutADeviceNothingIsLogged) {
    LogCapture capture;
    const bool found = Haptics::OpenDevice(); // this machine has no vibrator or controller
    for (int i = 0; i < 50; ++i) {
        Haptics::Play(HapticPreset::LightImpact);
    }
    Haptics::CloseDevice();
    EXPECT_EQ(Haptics::PlayedCount(HapticPreset::LightImpact), 50);
    EXPECT_EQ(capture.Count(LogLevel::Warning) + capture.Count(LogLevel::Error), 0u);
    EXPECT_EQ(capture.Count(LogLevel::Info), found ? 1u : 0u);
    EXPECT_FALSE(Haptics::hasDevice());
}

} // namespace
