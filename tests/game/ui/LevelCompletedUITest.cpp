/*
 * Plays a win through a whole session and checks when the completed screen opens, what it pays and
 * when the next level loads. The fixture gives the level sequencer and the game manager one common
 * store; a test fires the win on the event bus, lets session time pass, then compares coins, load
 * events and the open screens. Continue and the static reward hook are two ways into the same
 * payout, so several tests use them in turn. Time matters throughout, because the coins land one
 * after another and the next level waits for them.
 */
#include "game/ui/LevelCompletedUI.h"

#include "content/PlaySession.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelSequencer.h"
#include "game/services/RemoteConfig.h"
#include "game/ui/CoinSpawnerUI.h"
#include "game/ui/IRewardedSource.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using nlohmann::json;

// The game scene with its level sequence over three shipped layouts and the game manager: a win, then
// the completed screen three seconds later.
class LevelCompletedUI : public ::testing::Test {
protected:
    LevelCompletedUI() {
        // The level configuration is static and is filled before Initialize, so the sequence is
        // set up from these three levels; the destructor clears it for the next test.
        RemoteConfig::LevelData.levelDatas = {
            {1, "Level1", 60, 0}, {2, "Level2", 90, 0}, {3, "Level3", 120, 1}};
        RemoteConfig::LevelData.LevelOrder = "1,2,3";
        RemoteConfig::LevelData.LoopLevelOrder = "3";
        engine::Scene& scene = session.runtime().scene();
        sequencer = &scene.CreateObject("LevelSequencer").AddComponent<LevelSequencer>();
        sequencer->levelManager = session.scene().levelManager;
        // The same store goes to the game manager below, so the tests can read the saved balance
        // from one place.
        sequencer->store = &store;
        sequencer->Initialize();
        game = &scene.CreateObject("GameManager").AddComponent<GameManager>();
        game->store = &store;
        // The first load makes level index 0 current, which is why the next load in a test is
        // expected to give index 1.
        sequencer->LoadNextLevel();
        session.Frames(2);
    }
    ~LevelCompletedUI() override { RemoteConfig::Clear(); }

    ::LevelCompletedUI& Screen() const { return *session.scene().levelCompleted; }
    static EventBus& Bus() { return ServiceLocator::Instance().Resolve<EventBus>(); }
    // Leaves the screen open with Continue revealed; the extra 0.1 seconds keeps the check clear
    // of the exact end of the reveal.
    void Win() {
        Bus().Fire(GameEvents::OnLevelCompleted{});
        session.Wait(::LevelCompletedUI::kShowDelay + ::LevelCompletedUI::kContinueReveal + 0.1f);
    }
    // Counts from the start of the session, the fixture's own load included, so tests compare it
    // with an earlier reading.
    int Loads() const { return session.events().Count("OnLevelLoaded"); }
    bool ScreenOpen() const {
        const json screens = session.Screens();
        return std::find(screens.begin(), screens.end(), "LevelCompletedScreen") != screens.end();
    }
    int CoinNews() const { return session.events().Count("OnCoinChanged"); }

    PlaySession session;
    engine::KeyValueStore store;
    LevelSequencer* sequencer = nullptr;
    GameManager* game = nullptr;
};

TEST_F(LevelCompletedUI, OpensThreeSecondsAfterTheWinAndContinuePaysFiveCoinsOneByOneThenTheNextLevel) {
    Bus().Fire(GameEvents::OnLevelCompleted{});
    // Stops 0.1 seconds short of the delay; the next wait ends 0.1 seconds past it, so the opening
    // is pinned between the two.
    session.Wait(::LevelCompletedUI::kShowDelay - 0.1f);
    EXPECT_FALSE(ScreenOpen());
    session.Wait(0.2f);
    ASSERT_TRUE(ScreenOpen());
    EXPECT_EQ(Screen().rwButton->gameObject().activeSelf(), false) << "no rewarded source: no button";
    session.Wait(::LevelCompletedUI::kContinueReveal);
    for (engine::RectTransform* star : Screen().starz) {
        // The components run red, green, blue, alpha: w is the opacity, and a low z means little
        // blue, which tells gold from white.
        const glm::vec4 color = star->gameObject().GetComponent<engine::Image>()->color();
        EXPECT_EQ(color.w, 1.0f) << "landed, opaque";
        EXPECT_LT(color.z, 0.5f) << "in its own gold, not white";
    }

    const int loads = Loads();
    const int news = CoinNews();
    EXPECT_EQ(session.TapUi("Continue"), "");
    EXPECT_EQ(session.TapUi("Continue"), "") << "a second press is taken by the screen and ignored";
    EXPECT_EQ(store.GetInt("Coin", 0), 5) << "saved at the press, before any coin lands";
    EXPECT_EQ(game->ShownCoin(), 0) << "the counter still waits for the coins";
    EXPECT_EQ(CoinNews(), news);
    // After one second the five coins are down but the load is still to come; the 0.3 seconds
    // further on bracket the moment the next level loads.
    session.Wait(1.0f);
    EXPECT_EQ(game->coin, 5) << "every coin has landed before the next level";
    EXPECT_EQ(game->ShownCoin(), 5);
    EXPECT_EQ(CoinNews() - news, 5) << "one coin at a time";
    EXPECT_EQ(store.GetInt("Coin", 0), 5) << "the landings credit nothing more";
    EXPECT_EQ(Loads(), loads);
    session.Wait(0.3f);
    EXPECT_EQ(Loads(), loads + 1);
    EXPECT_EQ(sequencer->level, 1);
    EXPECT_FALSE(ScreenOpen());
    EXPECT_EQ(game->coin, 5);
}

TEST_F(LevelCompletedUI, ContinueAndTheRewardedHookShareOneClaim) {
    Win();
    const int loads = Loads();
    // A multiplier of 3 is set before Continue, so a hook that still paid would show as more than
    // the plain 5 coins.
    Screen().IndicatorChanged(3);
    Screen().ContinueButtonPressed();
    ::LevelCompletedUI::RwButtonPressedEvent.Raise();
    session.Wait(2.0f);
    EXPECT_EQ(game->coin, 5);
    EXPECT_EQ(Loads(), loads + 1);

    // The new win must open a new claim. Now the hook comes first and pays 3 x 5 = 15, while
    // Continue and the second raise find the claim taken: 5 + 15 = 20 coins and one more load.
    Win();
    Screen().IndicatorChanged(3);
    ::LevelCompletedUI::RwButtonPressedEvent.Raise();
    Screen().ContinueButtonPressed();
    ::LevelCompletedUI::RwButtonPressedEvent.Raise();
    session.Wait(2.0f);
    EXPECT_EQ(game->coin, 5 + 15) << "multiplier 3 pays 15, once";
    EXPECT_EQ(Loads(), loads + 2);
}

TEST_F(LevelCompletedUI, TheHookPaysNothingUntilTheNeedleHasSetAMultiplier) {
    Win();
    ::LevelCompletedUI::RwButtonPressedEvent.Raise();
    EXPECT_EQ(game->coin, 0);
    EXPECT_TRUE(ScreenOpen());
    // Setting the multiplier updates both texts at once: the factor as 2x and the payout as 2 x 5
    // = 10.
    Screen().IndicatorChanged(2);
    EXPECT_EQ(Screen().multiplierResultCurrentMultpText->GetText(), "2x");
    EXPECT_EQ(Screen().rwButtonText->GetText(), "10");
    // Without a rewarded source the press has nothing to show, and the coins come only with the
    // hook raised after it.
    Screen().RwButtonPressed();
    EXPECT_EQ(game->coin, 0) << "the button alone grants nothing";
    ::LevelCompletedUI::RwButtonPressedEvent.Raise();
    EXPECT_EQ(game->coin, 10);
}

TEST_F(LevelCompletedUI, ALevelLoadDuringTheWaitKeepsTheScreenShut) {
    Bus().Fire(GameEvents::OnLevelCompleted{});
    session.Wait(1.0f);
    sequencer->LoadNextLevel();
    // One second had passed before the load, so this ends four seconds after the win, well beyond
    // the delay at which the screen would have opened.
    session.Wait(3.0f);
    EXPECT_FALSE(ScreenOpen());
}

TEST_F(LevelCompletedUI, CoinsCutShortByALevelLoadAreEachCreditedOnce) {
    Win();
    Screen().ContinueButtonPressed();
    session.Wait(0.65f); // the first coin has landed, four are in the air
    EXPECT_EQ(Screen().coinSpawner->Flying(), 4);
    // The load settles the coins in the air at once: 1 landed + 4 flying = 5, checked without any
    // wait in between.
    sequencer->LoadNextLevel();
    EXPECT_EQ(game->coin, 5);
    session.Wait(2.0f);
    EXPECT_EQ(game->coin, 5) << "nothing more when the old continue would have gone on";
}

TEST_F(LevelCompletedUI, ACoinLaunchedAgainMidFlightIsShownOnce) {
    Win();
    // Raises the balance but holds the amount back from the shown counter until the coins land.
    game->OnCoinGainedUnshown(5);
    Screen().coinSpawner->Play(*Screen().coinCounter, 5);
    session.Wait(0.3f);
    game->OnCoinGainedUnshown(5);
    // Launches the same coins while the first five are still on their way. Balance and shown
    // counter must both end at 10, so the restart may neither lose the first five nor show them
    // twice.
    Screen().coinSpawner->Play(*Screen().coinCounter, 5);
    session.Wait(2.0f);
    EXPECT_EQ(game->coin, 10);
    EXPECT_EQ(game->ShownCoin(), 10);
}

TEST_F(LevelCompletedUI, HoldsOneHookSubscriptionForAsLongAsItLives) {
    // The event is static and outlives any one screen, so a subscription left behind would still
    // be there after its screen is gone.
    EXPECT_EQ(::LevelCompletedUI::RwButtonPressedEvent.Count(), 1u);
    Win();
    Screen().ContinueButtonPressed();
    session.Wait(2.0f);
    EXPECT_EQ(::LevelCompletedUI::RwButtonPressedEvent.Count(), 1u) << "showing again adds none";
    session.runtime().scene().Destroy(Screen().gameObject());
    // The count is read one frame after Destroy, when the screen has been removed.
    session.Frames(1);
    EXPECT_EQ(::LevelCompletedUI::RwButtonPressedEvent.Count(), 0u);
}

// Stands in for what earns a reward; it earns at once.
class InstantReward : public IRewardedSource {
public:
    // The hook is raised inside the call, so the payout is done before the button press returns.
    void ShowRewarded() override { ::LevelCompletedUI::RwButtonPressedEvent.Raise(); }
};

TEST_F(LevelCompletedUI, WithARewardedSourceTheButtonWaitsForTheNeedleAndPaysItsZone) {
    InstantReward source;
    // Set before the win, because the screen needs the source when it opens to offer the button.
    Screen().rewardedSource = &source;
    Bus().Fire(GameEvents::OnLevelCompleted{});
    session.Wait(::LevelCompletedUI::kShowDelay - 0.1f);
    // Steps frame by frame to stop at the first one with the screen shown; a longer wait would
    // pass over the short time in which the button is still disabled.
    while (!Screen().IsShown()) {
        session.Frames(1);
    }
    engine::Button& button = *Screen().rwButton;
    ASSERT_TRUE(button.gameObject().activeInHierarchy());
    EXPECT_FALSE(button.IsInteractable()) << "disabled until the needle is in a zone";
    EXPECT_EQ(Screen().rwButtonText->GetText(), "0");
    session.Frames(1);
    ASSERT_GT(Screen().multiplier, 0) << "the needle starts inside the end zone";
    EXPECT_TRUE(button.IsInteractable());
    // Copied before the press, so the payout is compared with the zone the button text was
    // showing.
    const int multiplier = Screen().multiplier;
    EXPECT_EQ(Screen().rwButtonText->GetText(), std::to_string(multiplier * 5));
    const int loads = Loads();
    Screen().RwButtonPressed();
    // No wait is needed here: the credit and the next load both happen within the press.
    EXPECT_EQ(game->coin, multiplier * 5);
    EXPECT_EQ(Loads(), loads + 1);
}

} // namespace
