/*
 * Drives the completed screen's feature bar and the popup that follows an unlock, inside a play
 * session without the rest of the level flow. A test sets the level on a LevelSequencer, calls
 * Show and Clear on the bar, and reads the result from its widgets and from the session's event
 * log. An announced unlock stays pending in the popup until a level load is published, so the
 * popup tests complete a level first and load one after it. The schedule lives in the static
 * RemoteConfig::FeaturesData, which the fixture fills before a test and clears after it. The
 * fixture has the name of the class it tests, so the leading :: is what selects the real one.
 */
#include "game/ui/FeatureProgressUI.h"

#include "content/PlaySession.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/buses/InputManager.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/LevelSequencer.h"
#include "game/services/FeatureData.h"
#include "game/services/RemoteConfig.h"
#include "game/ui/FeatureUnlockedUI.h"
#include "game/ui/LevelCompletedUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::json;

// The completed screen's feature bar over the shipped icons, with the schedule the remote document
// ships: "StaticBus" 2, "LongBus" 5, "AdditionalQueue" 9, "TunnelSpawner" 14, "VeryLongBus" 20.
class FeatureProgressUI : public ::testing::Test {
protected:
    // The schedule has to be in place before a Show call, which reads it. A test that needs
    // another schedule overwrites this one before its first Completing.
    FeatureProgressUI() {
        RemoteConfig::FeaturesData = *FeatureJSON::FromJson(R"({"Features": [
            {"FeatureName": "StaticBus", "Unlocklevel": 2}, {"FeatureName": "LongBus", "Unlocklevel": 5},
            {"FeatureName": "AdditionalQueue", "Unlocklevel": 9},
            {"FeatureName": "TunnelSpawner", "Unlocklevel": 14},
            {"FeatureName": "VeryLongBus", "Unlocklevel": 20}]})");
        // The component belongs to the session's scene and the fixture keeps only a plain pointer,
        // valid as long as the session.
        sequencer = &session.runtime().scene().CreateObject("LevelSequencer").AddComponent<LevelSequencer>();
        session.scene().levelCompleted->screen->SetActive(true); // the bar shows on the open screen
    }
    // RemoteConfig is static and outlives the fixture, so without this a schedule would leak into
    // the next test of the same process.
    ~FeatureProgressUI() override { RemoteConfig::Clear(); }

    ::FeatureProgressUI& Bar() const { return *session.scene().levelCompleted->feature; }
    // The bar as it reads after completing that level (1-based), then after the continue button.
    std::string Completing(int levelNumber) {
        // The sequencer counts levels from 0 while the schedule counts from 1: completing level 5
        // means index 4.
        sequencer->level = levelNumber - 1;
        Bar().Show();
        // Read before the wait, so this is the text Show sets at once, not one left after the fill
        // or after Clear.
        const std::string shown = Bar().progressText->GetText();
        // Long enough for the quarter-second delay and the two-second fill, 2.25 s together, so
        // the bar has come to rest before Clear.
        session.Wait(2.5f);
        Bar().Clear();
        return shown;
    }
    // Collects the names from the whole session in the order they were fired. The list is never
    // reset, so a later check sees earlier unlocks too.
    std::vector<std::string> Unlocked() const {
        std::vector<std::string> names;
        for (const json& event : session.events().Events()) {
            if (event["name"] == "OnFeatureUnlocked") {
                names.push_back(event["Feature"]);
            }
        }
        return names;
    }

    PlaySession session;
    LevelSequencer* sequencer = nullptr;
};

TEST_F(FeatureProgressUI, ShowsTheWayToTheNextFeatureAndUnlocksItOnItsLevel) {
    // Nothing precedes the first feature, so the way is counted from 0: level 1 of 2 is 50
    // percent.
    EXPECT_EQ(Completing(1), "%50");
    EXPECT_FLOAT_EQ(Bar().fillArea->fillAmount(), 0.5f) << "filled in 2 s after a quarter second";
    EXPECT_EQ(Completing(2), "Unlocked!");
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{"StaticBus"}));
    EXPECT_FLOAT_EQ(Bar().fillArea->fillAmount(), 0.0f) << "emptied by the continue button";
    // The way restarts at the last unlocked feature: from 2 to 5 are three levels, level 3 is one
    // of them, and 1/3 reads 33. Level 4 gives 2/3, cut down to 66 and not rounded to 67.
    EXPECT_EQ(Completing(3), "%33");
    EXPECT_EQ(Bar().featureText->GetText(), "New Feature");
    EXPECT_EQ(Completing(4), "%66");
    // Still the one unlock of level 2, so levels 3 and 4 announced nothing.
    EXPECT_EQ(Unlocked().size(), 1u);
}

TEST_F(FeatureProgressUI, PastTheLastFeatureEveryFeatureIsUnlocked) {
    // Jumping straight to level 20 announces only the feature of that exact level; the four before
    // it are not caught up on.
    EXPECT_EQ(Completing(20), "Unlocked!");
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{"VeryLongBus"}));
    // The flag turns only on a level past the last feature, not on the one that unlocks it.
    EXPECT_FALSE(Bar().IsAllFeaturesUnlocked);
    EXPECT_EQ(Completing(21), "All Features Unlocked");
    EXPECT_TRUE(Bar().IsAllFeaturesUnlocked);
    EXPECT_FLOAT_EQ(Bar().fillArea->fillAmount(), 1.0f);
    EXPECT_FALSE(Bar().gameObject().activeSelf());
    EXPECT_TRUE(Bar().busAnim->activeSelf());
}

TEST_F(FeatureProgressUI, FeaturesOfOneLevelAreAllAnnouncedWhateverTheScheduleOrder) {
    // The later feature is listed first on purpose: an unsorted reading would measure level 1
    // against 5 and show 20 percent instead of 50.
    RemoteConfig::FeaturesData = *FeatureJSON::FromJson(R"({"Features": [
        {"FeatureName": "LongBus", "Unlocklevel": 5}, {"FeatureName": "StaticBus", "Unlocklevel": 2},
        {"FeatureName": "TunnelSpawner", "Unlocklevel": 2}]})");
    EXPECT_EQ(Completing(1), "%50") << "sorted by level: StaticBus at 2 comes first";
    EXPECT_EQ(Completing(2), "Unlocked!");
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{"StaticBus", "TunnelSpawner"}));
    // Two features share level 2, yet the next way still starts there: (3 - 2) / (5 - 2) is 33
    // percent.
    EXPECT_EQ(Completing(3), "%33");
}

TEST_F(FeatureProgressUI, AFeatureMissingFromTheIconsIsNamedAndShowsNoIcon) {
    // Has to exist before Show runs, since the error is logged while the bar looks for the icon.
    engine::LogCapture log;
    RemoteConfig::FeaturesData =
        *FeatureJSON::FromJson(R"({"Features": [{"FeatureName": "Mystery", "Unlocklevel": 2}]})");
    EXPECT_EQ(Completing(1), "%50");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Feature not found for Mystery!"));
    EXPECT_FALSE(Bar().featureIcon->enabled());
    EXPECT_EQ(Completing(2), "Unlocked!");
    EXPECT_EQ(Unlocked(), std::vector<std::string>{""}) << "announced as the icons have it: empty";
    EXPECT_EQ(session.scene().featurePopup->Pending(), 0u) << "no empty popup to come";
}

// The popup on the level after an unlock: input held while it is open, given back as it was found.
class FeatureUnlockedPopup : public FeatureProgressUI {
protected:
    ::FeatureUnlockedUI& Popup() const { return *session.scene().featurePopup; }
    InputManager& Input() const { return *session.scene().inputManager; }
    // Publishes only the load event and builds no layout, which is enough to start the popup's
    // countdown.
    void LoadLevel() {
        EventBus& bus = ServiceLocator::Instance().Resolve<EventBus>();
        bus.Fire(GameEvents::OnLevelLoaded(2, 60, 0));
    }
};

TEST_F(FeatureUnlockedPopup, ComesAfterTheNextLevelLoadsHoldsInputAndPresentsFeaturesInTurn) {
    RemoteConfig::FeaturesData = *FeatureJSON::FromJson(R"({"Features": [
        {"FeatureName": "StaticBus", "Unlocklevel": 2}, {"FeatureName": "LongBus", "Unlocklevel": 2}]})");
    Completing(2);
    session.Wait(1.0f);
    EXPECT_FALSE(Popup().IsOpen()) << "not before the next level";
    // Gives the input a known state to return to, so the final check can tell restored from merely
    // left alone.
    Input().canClick = true;
    LoadLevel();
    // The popup opens after a short delay: still closed 0.05 s after the load, open at 0.15 s.
    session.Wait(0.05f);
    EXPECT_FALSE(Popup().IsOpen());
    session.Wait(0.1f);
    ASSERT_TRUE(Popup().IsOpen());
    EXPECT_FALSE(Input().canClick);
    EXPECT_EQ(Popup().featureName->GetText(), "STATICBUS");
    EXPECT_FALSE(Popup().featureDescription->GetText().empty());
    session.Wait(0.6f);
    // TapUi returns the reason a tap did not land, so an empty result means the button was
    // reached.
    EXPECT_EQ(session.TapUi("Got it!"), "");
    EXPECT_TRUE(Popup().IsOpen()) << "the second feature of the level follows";
    EXPECT_EQ(Popup().featureName->GetText(), "LONGBUS");
    EXPECT_FALSE(Input().canClick);
    // No feature is left behind this one, so closing it ends the sequence and releases the input.
    // The tap before it only moved on to the second feature and kept the hold.
    Popup().Close();
    EXPECT_FALSE(Popup().IsOpen());
    EXPECT_TRUE(Input().canClick);

    LoadLevel();
    session.Wait(0.5f);
    EXPECT_FALSE(Popup().IsOpen()) << "no subscription is left to open it again";
}

TEST_F(FeatureUnlockedPopup, GivesBackTheInputStateItFound) {
    Completing(2);
    LoadLevel();
    session.Wait(0.05f);
    // Changed after the load event but before the popup opens. The popup therefore has to note the
    // state when it opens; a state noted at the load would be given back as true.
    Input().canClick = false; // the new level holds its input for something else
    session.Wait(0.1f);
    ASSERT_TRUE(Popup().IsOpen());
    Popup().Close();
    EXPECT_FALSE(Input().canClick);
}

TEST_F(FeatureUnlockedPopup, AFeatureWithoutAnIconOpensNothing) {
    // The event carries this object's address, so it has to live past the waits below; as a local
    // of the test body it does.
    const FeatureData bare{"Mystery", "", {}};
    ServiceLocator::Instance().Resolve<EventBus>().Fire(GameEvents::OnFeatureUnlocked(&bare));
    LoadLevel();
    session.Wait(0.5f);
    EXPECT_FALSE(Popup().IsOpen());
    EXPECT_EQ(Popup().Pending(), 0u);
}

TEST_F(FeatureUnlockedPopup, WaitingForTheNextLevelTakesNoOtherHandlersTurnOfItsLoad) {
    std::string error;
    const std::optional<LevelData> tunnelLevel = PlaySession::FindLayout("Level6", error);
    ASSERT_TRUE(tunnelLevel.has_value()) << error;
    // Leaves a popup waiting for the next load, so its handler is registered when the tunnel level
    // is built.
    Completing(2);
    session.Build(*tunnelLevel);
    // Fatal, because the next check indexes the first tunnel.
    ASSERT_EQ(session.report().Features()["tunnels"].size(), 1u);
    EXPECT_FALSE(session.report().Features()["tunnels"][0]["bus"].is_null())
        << "the tunnel brought its first bus out on the same load";
}

} // namespace
