/*
 * Runs the remote configuration manager in a scene and checks the values it applies from a fresh
 * answer, the cache or the bundled file. Run() sets the URL, adds the component and steps frames
 * until it reports that it is done; the results are then split between the component's own fields
 * and the static RemoteConfig. Because those statics outlive a test, the fixture clears them
 * before and after each one. The last test stands apart and checks the identifiers of the
 * environments without a scene.
 */
#include "game/services/RemoteManager.h"

#include "engine/net/AtomicFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/services/LoadingFlags.h"
#include "game/services/RemoteConfig.h"
#include "tests/game/services/ServicesFixture.h"

#include <cctype>
#include <set>

namespace {

using engine::LogLevel;

// Holds a combo count of 3, which kFresh leaves out, and other prices and levels than kFresh, so a
// test can tell whose value was applied.
const char* const kBundled = R"({
    "passanger_booster_price": 20, "combo_bus_count": 3,
    "level_data": {"levelDatas": [{"id": 1, "level": "Level1", "time": 60, "difficulty": 0}],
                   "LevelOrder": "1", "LoopLevelOrder": "1"}})";

const char* const kFresh = R"({
    "passanger_booster_price": 35, "freeze_time_booster_value": 9, "combo_active": true,
    "shop_data": {"coinAmounts": [500, 1200]},
    "level_failed_values": {"failValues": [{"failCount": 0, "amountValue": 90, "addTimeValue": 15}]},
    "privacy_policy_button_link": "https://curbside.example/privacy",
    "level_data": {"levelDatas": [{"id": 7, "level": "Level2", "time": 90, "difficulty": 1}],
                   "LevelOrder": "7", "LoopLevelOrder": "7"},
    "features_unlock": {"Features": [{"FeatureName": "StaticBus", "Unlocklevel": 2}]},
    "time_booster_seconds": 10})";

// Stands in for a loading manager: what the remote configuration sets when it is done.
struct Flags : engine::Component, LoadingFlags {};

class RemoteManager : public testing_support::ServicesFixture {
protected:
    RemoteManager() {
        // RemoteConfig is static and shared by all tests in the process, so values of an earlier
        // test could make this one pass.
        RemoteConfig::Clear();
        WriteBundledConfig(kBundled);
    }
    ~RemoteManager() override { RemoteConfig::Clear(); }

    // A remote configuration in the scene, run until it has applied its values.
    ::RemoteManager& Run(const std::string& url) {
        // As the component is built from the settings, the URL has to be in place first.
        settings.remoteConfigUrl = url;
        auto& remote = runtime.scene().CreateObject("RemoteManager").AddComponent<::RemoteManager>(settings);
        // EXPECT and not ASSERT, since the function returns a reference; a run that never finishes
        // fails here and the test goes on.
        EXPECT_TRUE(StepUntil([&] { return remote.IsApplied(); })) << "the values were never applied";
        return remote;
    }

    // Created with the fixture, so the flags are in the scene before the manager applies anything.
    Flags& flags = runtime.scene().CreateObject("Flags").AddComponent<Flags>();
};

TEST_F(RemoteManager, FreshValuesAreAppliedCachedAndFlagged) {
    server.Answer("GET", "/config", {200, kFresh});
    ::RemoteManager& remote = Run(server.Url("/config"));
    EXPECT_EQ(::RemoteManager::Instance(), &remote);
    EXPECT_EQ(remote.AppliedOrigin(), RemoteOrigin::Remote);
    EXPECT_EQ(remote.PassangerBoosterPrice, 35);
    EXPECT_EQ(remote.FreezeTimeBoosterValue, 9);
    EXPECT_TRUE(remote.IsComboFeatureActive);
    EXPECT_EQ(remote.MinComboCount, 2) << "an absent key gives its absent value, not the bundled one";
    // Also absent from kFresh; for this key the absent value is 0.
    EXPECT_EQ(remote.interCooldown, 0);
    EXPECT_EQ(remote.shopData.coinAmounts, (std::vector<int>{500, 1200}));
    ASSERT_EQ(remote.levelFailedData.failValues.size(), 1u);
    EXPECT_EQ(remote.levelFailedData.failValues[0].amountValue, 90);
    // The link, levels, features and time booster are read from the static RemoteConfig, while
    // prices, combo, shop and fail values are on the component.
    EXPECT_EQ(RemoteConfig::PrivacyPolicyURL, "https://curbside.example/privacy");
    ASSERT_EQ(RemoteConfig::LevelData.levelDatas.size(), 1u);
    EXPECT_EQ(RemoteConfig::LevelData.levelDatas[0].level, "Level2");
    ASSERT_EQ(RemoteConfig::FeaturesData.Features.size(), 1u);
    EXPECT_EQ(RemoteConfig::TimeBoosterSeconds, 10);
    EXPECT_TRUE(flags.isRemoteLoaded);
    EXPECT_FALSE(flags.isNimbusLoaded);
    // The cache holds the answer character for character, not a document written anew from the
    // parsed values.
    EXPECT_EQ(engine::AtomicFile::Read(settings.RemoteConfigCache()), std::string(kFresh));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "applying the fresh values from " + server.Url("/config")));
}

TEST_F(RemoteManager, WaitsTwoFramesBeforeItAsks) {
    server.Answer("GET", "/config", {200, kFresh});
    settings.remoteConfigUrl = server.Url("/config");
    // Run() can't be used here, because it would step on until the values are applied and the
    // early frames could not be observed.
    runtime.scene().CreateObject("RemoteManager").AddComponent<::RemoteManager>(settings);
    runtime.StepFrames(2);
    // Two frames have passed without a request; the wait below then shows that one does follow.
    EXPECT_EQ(server.RequestCount("/config"), 0);
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount("/config") == 1; }));
}

TEST_F(RemoteManager, TheNextStartWithoutNetworkAppliesTheCachedValues) {
    server.Answer("GET", "/config", {200, kFresh});
    // The first manager has to leave the scene before the second is made, so the offline run
    // stands alone with the cache file.
    runtime.scene().Destroy(Run(server.Url("/config")).gameObject()); // that run of the game is over
    // With the statics emptied, "Level2" below can only have come from the cache.
    RemoteConfig::Clear();
    capture.Clear();

    ::RemoteManager& offline = Run(DeadUrl());
    // The address is dead, so the fetch fails and the cached 35 is applied, not the bundled 20.
    EXPECT_EQ(offline.AppliedOrigin(), RemoteOrigin::Cached);
    EXPECT_EQ(offline.PassangerBoosterPrice, 35);
    EXPECT_EQ(RemoteConfig::LevelData.levelDatas.at(0).level, "Level2");
    EXPECT_TRUE(capture.Contains(
        LogLevel::Error, "No settings loaded this session; using cached values from a previous session."));
    EXPECT_TRUE(capture.Contains(LogLevel::Info,
                                 "applying the cached values of " + settings.RemoteConfigCache().string()));
    EXPECT_TRUE(flags.isRemoteLoaded);
}

TEST_F(RemoteManager, AFirstStartWithoutAUrlAppliesTheBundledDefaults) {
    ::RemoteManager& remote = Run("");
    EXPECT_EQ(remote.AppliedOrigin(), RemoteOrigin::Default);
    EXPECT_EQ(remote.PassangerBoosterPrice, 20);
    // The bundled document names this key, so its 3 is applied and not the absent value of 2.
    EXPECT_EQ(remote.MinComboCount, 3);
    EXPECT_EQ(RemoteConfig::LevelData.levelDatas.at(0).level, "Level1");
    EXPECT_TRUE(capture.Contains(
        LogLevel::Warning,
        "No settings loaded this session and no local cache file exists; using default values."));
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << "no URL is how the game starts offline, not a fault";
    EXPECT_TRUE(flags.isRemoteLoaded);
    EXPECT_FALSE(std::filesystem::exists(settings.RemoteConfigCache())) << "only fresh answers are cached";
}

TEST_F(RemoteManager, AMalformedKeyIsNamedAndFallsBackToItsAbsentValue) {
    server.Answer("GET", "/config",
                  {200, R"({"combo_bus_count": "three", "passanger_booster_price": 7, "shop_data": [1],
                            "level_data": {"levelDatas": [{"id": 1, "level": "Level1", "time": 60}],
                                           "LevelOrder": "1"}})"});
    ::RemoteManager& remote = Run(server.Url("/config"));
    // The malformed key falls to the absent value of 2, not to the 3 in the bundled file.
    EXPECT_EQ(remote.MinComboCount, 2);
    EXPECT_EQ(remote.PassangerBoosterPrice, 7) << "the other keys still count";
    EXPECT_TRUE(remote.shopData.coinAmounts.empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "key \"combo_bus_count\""));
    // The list [1] is valid JSON but not the object this key needs, so it is logged apart from the
    // combo key, and the shop stays empty.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "key \"shop_data\""));
    EXPECT_TRUE(flags.isRemoteLoaded);
}

TEST_F(RemoteManager, AnAnswerWithoutLevelsKeepsTheBundledCatalogue) {
    server.Answer("GET", "/config",
                  {200, R"({"passanger_booster_price": 7, "level_data": {"LevelOrder": ""}})"});
    ::RemoteManager& remote = Run(server.Url("/config"));
    // The rest of the answer counts even though its catalogue is turned down.
    EXPECT_EQ(remote.PassangerBoosterPrice, 7);
    // Levels are the exception to the rule that absent keys don't take bundled values: an answer
    // with no level and an empty order leaves nothing to play, so the bundled "Level1" stays.
    ASSERT_EQ(RemoteConfig::LevelData.levelDatas.size(), 1u);
    EXPECT_EQ(RemoteConfig::LevelData.levelDatas[0].level, "Level1");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "\"level_data\" has no level to play"));
}

// Accepts the form 8-4-4-4-12 in lower-case hex: 32 digits and 4 hyphens make 36 characters.
// Capital letters are refused.
bool IsGuid(const std::string& text) {
    if (text.size() != 36) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        char c = text[i];
        // The cast matters because isdigit is undefined for a negative char other than EOF.
        if (hyphen ? c != '-' : !(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

TEST(RemoteManagerEnvironment, EachEnvironmentHasItsOwnIdentifierAndAnUnknownOneIsProduction) {
    std::set<std::string> seen;
    // The values 0 to 4 are cast to the enum one by one; the set drops duplicates, so a size of 5
    // means no two share an identifier.
    for (int value = 0; value <= 4; ++value) {
        std::string id = ::RemoteManager::EnvironmentId(static_cast<RemoteConfigEnvironment>(value));
        EXPECT_TRUE(IsGuid(id)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 5u);
    // 42 lies outside the five values above and must fall back to Production.
    EXPECT_EQ(::RemoteManager::EnvironmentId(static_cast<RemoteConfigEnvironment>(42)),
              ::RemoteManager::EnvironmentId(RemoteConfigEnvironment::Production));
    // Test gets a direct comparison too, so its identifier can't turn out to be the Production
    // fallback.
    EXPECT_NE(::RemoteManager::EnvironmentId(RemoteConfigEnvironment::Test),
              ::RemoteManager::EnvironmentId(RemoteConfigEnvironment::Production));
}

} // namespace
