/*
 * Loads small JSON settings files from a temporary folder into a ServicesSettings and checks what
 * the object holds afterwards. Loading is an overlay: a good value replaces the one held, while an
 * absent file or a refused value leaves the earlier one standing. The captured log tells the two
 * apart, since an absent file is silent and a bad one gives a single error.
 */
#include "game/services/ServicesSettings.h"

#include "engine/platform/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using engine::LogLevel;

TEST(ServicesSettings, ASettingsFileSetsTheAddressesAndTheTimeout) {
    testing_support::TempFolder folder;
    ServicesSettings settings;
    settings.LoadFile(folder.Write("settings.json", R"({
        "remote-config-url": "https://config.example/curbside", "experiment-url": "http://127.0.0.1:9/x",
        "analytics-url": "https://events.example/batch", "timeout-seconds": 2.5})"));
    EXPECT_EQ(settings.remoteConfigUrl, "https://config.example/curbside");
    EXPECT_EQ(settings.experimentUrl, "http://127.0.0.1:9/x");
    EXPECT_EQ(settings.analyticsUrl, "https://events.example/batch");
    EXPECT_DOUBLE_EQ(settings.timeoutSeconds, 2.5);
}

TEST(ServicesSettings, AMissingFileChangesNothingAndSaysNothing) {
    engine::LogCapture capture;
    ServicesSettings settings;
    settings.remoteConfigUrl = "https://config.example/curbside";
    settings.LoadFile("/nonexistent/settings.json");
    EXPECT_EQ(settings.remoteConfigUrl, "https://config.example/curbside");
    EXPECT_TRUE(capture.Lines().empty());
}

struct BadSettings {
    const char* name;
    const char* text;
    const char* logged; // in the one error line
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadSettings; a failing case is then printed by name.
void PrintTo(const BadSettings& c, std::ostream* os) {
    *os << c.name;
}

class ServicesSettingsBadFile : public ::testing::TestWithParam<BadSettings> {};

TEST_P(ServicesSettingsBadFile, IsNamedInOneErrorAndKeepsTheValuesItHad) {
    testing_support::TempFolder folder;
    engine::LogCapture capture;
    ServicesSettings settings;
    settings.remoteConfigUrl = "https://config.example/curbside";
    std::filesystem::path file = folder.Write("settings.json", GetParam().text);
    settings.LoadFile(file);
    EXPECT_EQ(settings.remoteConfigUrl, "https://config.example/curbside");
    // No case sets the timeout beforehand, so 3.0 is the value a new ServicesSettings starts with;
    // 600 and "soon" must both leave it alone.
    EXPECT_DOUBLE_EQ(settings.timeoutSeconds, 3.0);
    // Has to stop the test on a mismatch, because the message two lines down reads the first
    // captured line.
    ASSERT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, file.string()));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, GetParam().logged)) << capture.Lines().at(0).text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServicesSettingsBadFile,
    ::testing::Values(BadSettings{"NotJson", "remote-config-url = x", "the settings file is ignored"},
                      BadSettings{"NotAUrl", R"({"remote-config-url": "ftp://config.example"})",
                                  "remote-config-url"},
                      BadSettings{"UrlOfTheWrongKind", R"({"remote-config-url": 42})", "remote-config-url"},
                      BadSettings{"TimeoutTooLong", R"({"timeout-seconds": 600})", "timeout-seconds"},
                      BadSettings{"TimeoutNotANumber", R"({"timeout-seconds": "soon"})", "timeout-seconds"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
