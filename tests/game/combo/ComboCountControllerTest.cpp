/*
 * Fires fills, moves and level events at the combo counter on the game scene, then checks the
 * steps it announced, the coins they paid and the sound it chose. Fills without a move between
 * them raise the count; from the minimum on, a fill announces a step, and about a second without
 * another ends the combo. The combo bar then flies its coins to the game manager, which holds them
 * as provisional until the level is won and takes them back on a retry.
 */
#include "game/combo/ComboCountController.h"

#include "game/combo/ComboFeatureUI.h"

#include "content/ComboBar.h"
#include "content/PlaySession.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/GameManager.h"
#include "game/services/RemoteConfigValues.h"
#include "game/services/RemoteManager.h"
#include "tests/support/TestLayouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::json;
using testing_support::BusItem;
using testing_support::PeopleEntry;

// The game scene with a game manager, the remote values as given (the remote source itself stays off)
// and the combo counter started as the splash screen starts it.
class ComboCountControllerTest : public ::testing::Test {
protected:
    // The order matters: the remote values are applied and the game manager has its store before
    // the splash event starts the counter, so the first fill already meets the wanted minimum and
    // a place to credit coins.
    void Start(bool active, int minimum = 2) {
        engine::Scene& scene = session.runtime().scene();
        RemoteManager& remote = scene.CreateObject("RemoteManager").AddComponent<RemoteManager>();
        remote.SetEnabled(false);
        RemoteConfigValues values;
        values.IsComboFeatureActive = active;
        values.MinComboCount = minimum;
        remote.ApplyRemoteConfig(values);
        game = &scene.CreateObject("GameManager").AddComponent<GameManager>();
        game->store = &store;
        combo = session.scene().comboCounter;
        Bus().Fire(GameEvents::OnSplashScreenFinished{});
    }

    static EventBus& Bus() { return ServiceLocator::Instance().Resolve<EventBus>(); }
    static void Fill() { Bus().Fire(GameEvents::OnBusFilled{}); }
    static void Move() { Bus().Fire(GameEvents::OnBusNodeChange{}); }

    // The combo steps announced so far, then -1 for each end, in order.
    std::vector<int> ComboNews() const {
        // An end carries no count, so it is written as -1, which no step can be. Three fills and a
        // pause give 2, 3, -1 with a minimum of 2.
        std::vector<int> news;
        for (const json& event : session.events().Events()) {
            if (event["name"] == "OnComboCompleted") {
                news.push_back(event["comboCount"]);
            } else if (event["name"] == "OnComboEnded") {
                news.push_back(-1);
            }
        }
        return news;
    }
    // Gives the time of the first event of that name, or -1 if there is none. A missing end then
    // comes out earlier than the last fill and fails the comparison.
    float TimeOf(const std::string& name) const {
        for (const json& event : session.events().Events()) {
            if (event["name"] == name) {
                return event["t"];
            }
        }
        return -1.0f;
    }
    // Frames until the coins the combo bar flew have landed.
    void Land() { session.Wait(1.0f); }
    const ComboFeatureUI& Bar() const { return *session.scene().comboBar; }

    engine::KeyValueStore store; // outlives the game, whose coins still in flight land as it goes
    // Declared after the store because members are destroyed in reverse order.
    PlaySession session;
    GameManager* game = nullptr;
    ComboCountController* combo = nullptr;
};

// The drag is the only move and comes before the three fills, so nothing resets the count between
// them: the second fill announces 2 and the third 3. The bar pays its 3x as three coins.
TEST_F(ComboCountControllerTest, OneMoveFillingThreeBusesMakesAComboOfTwoThenThreeThatEndsASecondLater) {
    Start(true);
    // the red bus on the head cell keeps the blues out until it is moved
    session.Build(testing_support::TestLayout(
        3, 4, {BusItem(2, 3, "Red"), BusItem(0, 0, "Blue"), BusItem(1, 0, "Blue"), BusItem(2, 0, "Blue")},
        {PeopleEntry("Blue", 36)}));
    session.Wait(1.0f);
    session.Press(session.CellPixel(2, 3));
    session.MoveTo(session.CellPixel(0, 2));
    session.Frames(20);
    session.Release();
    session.Wait(12.0f);

    EXPECT_EQ(session.events().Count("OnBusFilled"), 3);
    EXPECT_EQ(ComboNews(), (std::vector<int>{2, 3, -1}));
    float lastFill = 0.0f;
    for (const json& event : session.events().Events()) {
        if (event["name"] == "OnBusFilled") {
            lastFill = event["t"];
        }
    }
    const float end = TimeOf("OnComboEnded");
    EXPECT_GT(end - lastFill, combo->timeToCloseBar);
    EXPECT_LT(end - lastFill, combo->timeToCloseBar + 0.1f) << "no passenger walks after the last fill";
    EXPECT_EQ(Bar()._comboCountText->GetText(), "3x");
    EXPECT_EQ(game->coin, 3) << "the bar's 3x, one coin each";
    EXPECT_EQ(game->comboCoin, 0) << "the move won the level: its combo coins are kept";
}

// The move resets the count without cutting the running combo. The third fill makes the count 1,
// below the minimum of 2, so no step is announced, and the combo ends by time, which sets the
// count to 0.
TEST_F(ComboCountControllerTest, AMoveBetweenFillsStartsTheCountAgainButTheComboOnStillEndsByTime) {
    Start(true);
    Fill();
    Fill();
    Move();
    Fill();
    EXPECT_EQ(ComboNews(), (std::vector<int>{2}));
    EXPECT_TRUE(combo->IsOnCombo());
    session.Wait(1.1f);
    EXPECT_EQ(ComboNews(), (std::vector<int>{2, -1}));
    EXPECT_EQ(combo->ComboCount(), 0);
}

TEST_F(ComboCountControllerTest, WithTheFeatureOffFillsMakeNoCombo) {
    Start(false);
    for (int i = 0; i < 4; ++i) {
        Fill();
    }
    session.Wait(2.0f);
    EXPECT_TRUE(ComboNews().empty());
    EXPECT_EQ(combo->ComboCount(), 0);
}

// Each value gets its own session, so the one event counted belongs to that minimum alone. With
// the minimum raised to 1, a single fill is enough for a step.
TEST(ComboCountControllerMinimum, ZeroOrLessFromTheRemoteDocumentCountsAsOne) {
    for (int minimum : {0, -3}) {
        SCOPED_TRACE(minimum);
        PlaySession session;
        engine::Scene& scene = session.runtime().scene();
        RemoteManager& remote = scene.CreateObject("RemoteManager").AddComponent<RemoteManager>();
        remote.SetEnabled(false);
        RemoteConfigValues values;
        values.IsComboFeatureActive = true;
        values.MinComboCount = minimum;
        remote.ApplyRemoteConfig(values);
        ComboCountController& counter = *session.scene().comboCounter;
        EventBus& bus = ServiceLocator::Instance().Resolve<EventBus>();
        bus.Fire(GameEvents::OnSplashScreenFinished{});
        EXPECT_EQ(counter.MinComboCount(), 1);
        bus.Fire(GameEvents::OnBusFilled{});
        EXPECT_EQ(session.events().Count("OnComboCompleted"), 1) << "the first fill is a combo step";
    }
}

// The retry takes back what the bar credited, never the count and never more than the balance.
TEST_F(ComboCountControllerTest, ARetryTakesBackTheCreditedCoinsAndNoMoreThanTheBalance) {
    struct Case {
        const char* name;
        bool landed; // the bar's coins have landed before the retry
        int spent;   // coins spent after the combo
        int after;   // balance after the retry
    };
    // A combo of 9 credits 6 coins, one for each coin of the bar, so the balance goes from 10 to
    // 16. The retry takes the 6 back and leaves 10. With 13 spent the balance is 3, and taking
    // back 6 stops at 0. In the last case the 6 have not landed, so the 10 stay as they are.
    const Case cases[] = {
        {"all back", true, 0, 10},
        {"balance below the ledger", true, 13, 0},
        {"retried with the coins in the air", false, 0, 10},
    };
    Start(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->coin = 0;
        game->OnCoinGained(10);
        Move();
        for (int i = 0; i < 9; ++i) {
            Fill(); // a combo of 9, on a bar of 6 coins
        }
        // The combo ends after about a second, which leaves 0.1 s of this wait for the flight.
        // That is shorter than the 0.4 s a coin flies, so without Land the retry finds the coins
        // in the air.
        session.Wait(1.1f);
        ASSERT_EQ(ComboNews().back(), -1);
        if (c.landed) {
            Land();
            EXPECT_EQ(game->comboCoin, ComboBar::kCoinWidgets);
        }
        game->OnCoinSpent(c.spent);
        Bus().Fire(GameEvents::OnLevelRetryClicked{});
        EXPECT_EQ(game->coin, c.after);
        EXPECT_EQ(game->comboCoin, 0);
        EXPECT_EQ(store.GetInt("ComboCoin"), 0);
        Land();
        EXPECT_EQ(game->coin, c.after) << "coins landing after the retry pay nothing";
    }
}

TEST_F(ComboCountControllerTest, AComboOnAtALevelLoadIsPaidInThatLevelAndNeverInTheNext) {
    Start(true);
    game->OnCoinGained(5);
    Fill();
    Fill();
    Fill();
    // Ending the level closes the combo without waiting out its second and credits the coins at
    // once: 5 + 3 = 8, with their flight still to come. The later landings must not pay again.
    Bus().Fire(GameEvents::OnLevelEnded{});
    EXPECT_EQ(ComboNews(), (std::vector<int>{2, 3, -1}));
    EXPECT_EQ(game->coin, 8) << "the bar's three coins, settled before the next level is built";
    EXPECT_EQ(combo->OwedCoins(), 0);
    Bus().Fire(GameEvents::OnLevelLoaded(1, 60, 0));
    Land(); // the coins still in the air land in the next level
    EXPECT_EQ(game->coin, 8);
    EXPECT_EQ(game->comboCoin, 0) << "nothing provisional in the next level";
    EXPECT_EQ(ComboNews(), (std::vector<int>{2, 3, -1})) << "ended once";
}

// The first level pays 2 coins and the win makes them final. The combo after the win pays 2 more
// without entering them in comboCoin. The next level adds 2, giving 6, and its retry takes back
// just those, which leaves 4.
TEST_F(ComboCountControllerTest, AWonLevelKeepsItsComboCoinsAndARetryOfTheNextTakesOnlyItsOwn) {
    Start(true);
    Fill();
    Fill();
    session.Wait(1.1f);
    Land();
    Bus().Fire(GameEvents::OnLevelCompleted{});
    Move();
    Fill();
    Fill();
    session.Wait(1.1f);
    Land(); // a combo of the last fills, ending after the win
    EXPECT_EQ(game->comboCoin, 0);
    Bus().Fire(GameEvents::OnLevelLoaded(1, 60, 0));
    Move();
    Fill();
    Fill();
    session.Wait(1.1f);
    Land();
    Bus().Fire(GameEvents::OnLevelRetryClicked{});
    EXPECT_EQ(game->coin, 4);
}

TEST_F(ComboCountControllerTest, TheComboSoundRisesWithTheStepUpToTheLastAndStopsTheOneBelow) {
    // The null backend records what is played, so clip names and stops can be read back.
    engine::NullAudioBackend& device = engine::AudioSystem::UseNullBackend();
    Start(true);
    engine::Scene& scene = session.runtime().scene();
    combo->comboSounds.clear();
    for (int step = 1; step <= 4; ++step) {
        auto& sound = scene.CreateObject("combo sound").AddComponent<engine::AudioSource>();
        sound.SetClip(engine::SoundBank::RisingStep(step));
        combo->comboSounds.push_back(&sound);
    }
    // The sound follows how far the count is past the minimum of 2: 2 fills give the first sound,
    // 3 the second. 8 fills would ask for the seventh of four, so the last is used.
    const struct {
        int fills;
        std::string played;
    } cases[] = {{2, "rising_step_1"}, {3, "rising_step_2"}, {8, "rising_step_4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fills);
        // No time passes between the cases, so a move has to reset the count; without it the
        // second case would reach 5 fills, not 3.
        Move();
        for (int i = 0; i < c.fills; ++i) {
            Fill();
        }
        combo->PlayComboAudio();
        ASSERT_FALSE(device.played().empty());
        EXPECT_EQ(device.played().back().clip, c.played);
    }
    EXPECT_TRUE(device.played()[0].stopped) << "the second step stops the first";
}

} // namespace
