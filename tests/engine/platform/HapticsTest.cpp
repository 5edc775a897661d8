/*
 * Checks that the haptics switch mutes every preset tried here, that plays are counted per preset,
 * and that playing without a device writes no warning or error. The counts and the switch are
 * static state shared by the whole process, so the fixture clears the counts before each test and
 * afterwards puts the switch back on.
 */
#include "engine/platform/Haptics.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The fixture has the same name as the class under test, so the tests must write engine::Haptics
// in full.
class Haptics : public ::testing::Test {
protected:
    void SetUp() override { engine::Haptics::ResetCounts(); }
    void TearDown() override {
        engine::Haptics::SetEnabled(true);
        engine::Haptics::ResetCounts();
    }
};

TEST_F(Haptics, TheSwitchMutesEveryPreset) {
    engine::Haptics::Play(HapticPreset::MediumImpact);
    engine::Haptics::Play(HapticPreset::LightImpact);
    engine::Haptics::Play(HapticPreset::LightImpact);
    EXPECT_EQ(engine::Haptics::PlayedCount(HapticPreset::LightImpact), 2);
    EXPECT_EQ(engine::Haptics::PlayedCount(HapticPreset::MediumImpact), 1);

    engine::Haptics::SetEnabled(false);
    engine::Haptics::Play(HapticPreset::LightImpact);
    engine::Haptics::Play(HapticPreset::MediumImpact);
    EXPECT_EQ(engine::Haptics::PlayedCount(HapticPreset::LightImpact), 2);
    EXPECT_EQ(engine::Haptics::PlayedCount(HapticPreset::MediumImpact), 1);

    engine::Haptics::SetEnabled(true);
    engine::Haptics::Play(HapticPreset::MediumImpact);
    EXPECT_EQ(engine::Haptics::PlayedCount(HapticPreset::MediumImpact), 2);
}

TEST_F(Haptics, WithoutADeviceNothingIsLogged) {
    LogCapture capture;
    const bool found = engine::Haptics::OpenDevice(); // this machine has no vibrator or controller
    // Plays count whether or not a device was found: 50 calls give a count of 50.
    for (int i = 0; i < 50; ++i) {
        engine::Haptics::Play(HapticPreset::LightImpact);
    }
    engine::Haptics::CloseDevice();
    EXPECT_EQ(engine::Haptics::PlayedCount(HapticPreset::LightImpact), 50);
    EXPECT_EQ(capture.Count(LogLevel::Warning) + capture.Count(LogLevel::Error), 0u);
    // A device that was found accounts for one Info line; without one the log stays empty.
    EXPECT_EQ(capture.Count(LogLevel::Info), found ? 1u : 0u);
    EXPECT_FALSE(engine::Haptics::hasDevice());
}

} // namespace
