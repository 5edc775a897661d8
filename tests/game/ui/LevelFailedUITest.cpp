/*
 * Lets the first level fail and checks the offer of extra time and the three ways on from it:
 * buying, being sent to the store, and giving up. The fixture feeds the screen the offers of the
 * bundled configuration and replaces its store opener with a recorder. The sequencer's failCount
 * joins the parts: giving up raises it, the screen picks its offer by it, and loading the level
 * after a win sets it back to zero.
 */
#include "game/ui/LevelFailedUI.h"

#include "content/PlaySession.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/buses/InputManager.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelSequencer.h"
#include "game/services/RemoteConfig.h"
#include "game/services/ServicesSettings.h"
#include "game/ui/GameUI.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using nlohmann::json;

// The offers of the remote document shipped with the game.
LevelFailedValues BundledOffers() {
    // A file that can't be read ends in a parse exception here, so the fixture fails loudly and no
    // test runs on missing offers.
    std::ifstream file(ServicesSettings{}.BundledRemoteConfig());
    const json document = json::parse(file);
    // FromJson takes text, so the one section is written back to a string before it is handed
    // over.
    std::optional<LevelFailedValues> values =
        LevelFailedValues::FromJson(document["level_failed_values"].dump());
    EXPECT_TRUE(values.has_value());
    // The expectation above doesn't stop the function; value_or then avoids reading an empty
    // optional and leaves an empty list of offers.
    return values.value_or(LevelFailedValues{});
}

// The game scene with its level sequence and the game manager; the clock has run out on the first level.
class LevelFailedUI : public ::testing::Test {
protected:
    LevelFailedUI() {
        // Static configuration, filled before the sequencer's Initialize and cleared again by the
        // destructor.
        RemoteConfig::LevelData.levelDatas = {{1, "Level1", 60, 0}, {2, "Level2", 90, 0}};
        RemoteConfig::LevelData.LevelOrder = "1,2";
        RemoteConfig::LevelData.LoopLevelOrder = "2";
        engine::Scene& scene = session.runtime().scene();
        sequencer = &scene.CreateObject("LevelSequencer").AddComponent<LevelSequencer>();
        sequencer->levelManager = session.scene().levelManager;
        sequencer->store = &store;
        sequencer->Initialize();
        game = &scene.CreateObject("GameManager").AddComponent<GameManager>();
        game->store = &store;
        // Lets SetInputManager reach the scene's real input, which the purchase test switches off
        // and expects back on.
        game->inputManager = session.scene().inputManager;
        sequencer->LoadNextLevel();
        session.Frames(2);
        // Done after the level is loaded, so the tests work with the bundled offers as the last
        // ones set.
        Screen().Initialize(BundledOffers());
        // Keeps the argument of each call in order; an empty list therefore proves that the store
        // was not asked for.
        Screen().OpenStore = [this](bool isGame) { storeOpened.push_back(isGame); };
    }
    ~LevelFailedUI() override { RemoteConfig::Clear(); }

    ::LevelFailedUI& Screen() const { return *session.scene().levelFailed; }
    static EventBus& Bus() { return ServiceLocator::Instance().Resolve<EventBus>(); }
    void Fail() { Bus().Fire(GameEvents::OnLevelFailed{}); }

    PlaySession session;
    engine::KeyValueStore store;
    LevelSequencer* sequencer = nullptr;
    ::GameManager* game = nullptr;
    std::vector<bool> storeOpened;
};

TEST_F(LevelFailedUI, TheOfferIsTheLastWhoseCountIsReachedByTheGiveUps) {
    // The counts in between show the rule: 1 still gets the offer of 0, because the next one
    // starts at 2, and 7 keeps the offer that 4 gets, because nothing higher follows.
    const struct {
        int failCount;
        int price;
        int seconds;
    } cases[] = {{0, 100, 15}, {1, 100, 15}, {2, 80, 20}, {4, 60, 30}, {7, 60, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failCount);
        sequencer->failCount = c.failCount;
        // The screen is still open from the case before, so failing again must also refresh the
        // texts of an open screen.
        Fail();
        EXPECT_EQ(Screen().moneyText->GetText(), std::to_string(c.price));
        EXPECT_EQ(Screen().infoText->GetText(), "Get +" + std::to_string(c.seconds) + " Seconds");
    }
}

TEST_F(LevelFailedUI, UnusableOffersAreRefusedWithAWarningAndTheBuiltInValuesStandIn) {
    // Has to exist before the Initialize calls whose warnings it collects.
    engine::LogCapture log;
    const LevelFailedOptions builtIn = ::LevelFailedUI::kBuiltInOffer;
    Screen().Initialize(LevelFailedValues{});
    EXPECT_EQ(Screen().GetOption().amountValue, builtIn.amountValue) << "an empty list offers the built-in";
    EXPECT_EQ(Screen().GetOption().addTimeValue, builtIn.addTimeValue);

    // The values are the give-up count, the price and the seconds. The first offer has a bad price
    // and the second a bad time, and only the bad value is replaced: count 0 gives the built-in
    // price with 20 seconds, count 2 gives 30 coins with the built-in time. Two warnings in all
    // also means that the empty list before gave none.
    Screen().Initialize(LevelFailedValues{{{0, -5, 20}, {2, 30, 0}}});
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "failValues[0].amountValue"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "failValues[1].addTimeValue"));
    EXPECT_EQ(Screen().GetOption().amountValue, builtIn.amountValue);
    EXPECT_EQ(Screen().GetOption().addTimeValue, 20);
    sequencer->failCount = 2;
    EXPECT_EQ(Screen().GetOption().amountValue, 30);
    EXPECT_EQ(Screen().GetOption().addTimeValue, builtIn.addTimeValue);
}

TEST_F(LevelFailedUI, ExtraTimeIsBoughtWithExactlyThePriceAndPlayGoesOn) {
    // Exactly the price of the offer for no give-ups, so the purchase must leave 0 coins.
    game->OnCoinGained(100);
    // Switched off first, so the later check shows that the purchase turned the input on again.
    game->SetInputManager(false);
    Fail();
    EXPECT_EQ(session.TapUi("100"), "") << "the price on the button";
    EXPECT_EQ(game->coin, 0);
    EXPECT_EQ(session.scene().gameUI->time, 15) << "the clock is set to the bought seconds";
    EXPECT_EQ(session.events().Count("OnExtraTimeBougth"), 1);
    EXPECT_FALSE(Screen().IsShown());
    EXPECT_TRUE(session.scene().inputManager->enabled());
    EXPECT_EQ(sequencer->failCount, 0) << "continuing is no give-up";
    EXPECT_TRUE(storeOpened.empty());
}

TEST_F(LevelFailedUI, WithoutTheCoinsTheStoreOpensAndTheOfferStays) {
    // One coin less than the price of 100, the nearest balance that must be refused.
    game->OnCoinGained(99);
    Fail();
    const int clock = session.scene().gameUI->time;
    Screen().ContinueButtonPressed();
    EXPECT_EQ(storeOpened, (std::vector<bool>{false})) << "opened not from the HUD";
    EXPECT_EQ(game->coin, 99);
    EXPECT_EQ(session.scene().gameUI->time, clock) << "no time given";
    EXPECT_TRUE(Screen().IsShown());
}

TEST_F(LevelFailedUI, GivingUpReplaysTheLevelAndCountsUntilAWin) {
    // The fixture has already loaded a level, so the replay is measured against this count.
    const int loads = session.events().Count("OnLevelLoaded");
    Fail();
    EXPECT_EQ(session.TapUi("No Thanks"), "");
    EXPECT_EQ(sequencer->failCount, 1) << "counted where the level events take their attempt";
    EXPECT_EQ(session.events().Count("OnLevelLoaded"), loads + 1);
    EXPECT_EQ(sequencer->level, 0) << "the same level again";
    EXPECT_FALSE(Screen().IsShown());
    // Keeps just the three events whose order matters, so others fired between them don't disturb
    // the comparison.
    std::vector<std::string> order;
    for (const json& event : session.events().Events()) {
        const std::string name = event["name"];
        if (name == "OnLevelRetryClicked" || name == "OnLevelLoaded" || name == "OnLevelGiveUp") {
            order.push_back(name);
        }
    }
    // Only the last three are compared, because the fixture's own load stands earlier in the list.
    EXPECT_EQ(std::vector<std::string>(order.end() - 3, order.end()),
              (std::vector<std::string>{"OnLevelRetryClicked", "OnLevelLoaded", "OnLevelGiveUp"}));
    Fail();
    Screen().RetryButtonPressed();
    EXPECT_EQ(sequencer->failCount, 2);
    // The win itself leaves the count at 2, so whoever handles the event can still read it; only
    // the load that follows clears it.
    Bus().Fire(GameEvents::OnLevelCompleted{});
    EXPECT_EQ(sequencer->failCount, 2) << "the won level is reported with its give-ups";
    sequencer->LoadNextLevel();
    EXPECT_EQ(sequencer->failCount, 0) << "the next level starts the count again";
}

} // namespace
