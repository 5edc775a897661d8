/*
 * Starts the whole game on a temporary data folder and checks how its screens hand over to one
 * another: splash, main menu, HUD, store and back. A test calls Start, which waits until the menu
 * is up, and mostly Play to reach the HUD; after that it taps, swipes or calls the screen manager
 * directly. The common thread is who holds the clock and the input: a screen on top takes them,
 * and closing it must give back just what it took.
 */
#include "game/ui/UIManager.h"

#include "content/PlaySession.h"
#include "engine/input/QueuedInput.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/PageSlider.h"
#include "engine/ui/Text.h"
#include "game/buses/InputManager.h"
#include "game/flow/GameManager.h"
#include "game/services/RemoteConfig.h"
#include "game/ui/BottomBarButton.h"
#include "game/ui/GameUI.h"
#include "game/ui/MainMenuUI.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace {

// The whole game as a player starts it, on a fresh data folder whose save may hold a level to go on from.
class UIManager : public ::testing::Test {
protected:
    ~UIManager() override {
        // The session ends first, so the static configuration isn't cleared under a running game.
        game.reset();
        RemoteConfig::Clear();
    }
    // A negative level leaves the save without one. A given level is written right after the
    // session is built and before the wait, so it is in place when the menu comes up.
    void Start(int savedLevel = -1) {
        RemoteConfig::Clear();
        GameStartOptions options;
        options.dataDir = folder.Path();
        game = std::make_unique<PlaySession>(1, options);
        if (savedLevel >= 0) {
            game->save()->SetInt("Level", savedLevel);
        }
        // Three seconds take the start past the splash screen; the tests rely on the menu being
        // open afterwards.
        game->Wait(3);
    }
    ::UIManager& screens() const { return *game->scene().screens; }
    GameUI& hud() const { return *game->scene().gameUI; }
    MainMenuUI& menu() const { return *game->scene().mainMenu; }
    bool InputOn() const { return game->scene().inputManager->enabled(); }
    bool Shown(const std::string& screen) const {
        for (const nlohmann::json& name : game->Screens()) {
            if (name == screen) {
                return true;
            }
        }
        return false;
    }
    void Play() {
        // A failed assertion leaves only this helper; the calling test is marked as failed but
        // goes on.
        ASSERT_EQ(game->TapUi("playButton"), "");
        game->Wait(1);
    }

    testing_support::TempFolder folder;
    std::unique_ptr<PlaySession> game;
};

TEST_F(UIManager, InitializesTheScreensInTheirOrderOnceTheSplashScreenHasFinished) {
    Start();
    // Comparing the whole list checks the order and also that no screen was initialized twice.
    EXPECT_EQ(screens().InitializedScreens(), (std::vector<std::string>{"GameUI", "Store", "Tutorial"}));
}

TEST_F(UIManager, TheGameStartsInTheMainMenuAndItsPlayButtonShowsTheHudAndBuildsTheLevelAgain) {
    Start();
    EXPECT_TRUE(Shown("MainMenuUI"));
    EXPECT_FALSE(Shown("GameUI"));
    // The level has already been built under the menu, so Play must add exactly one load to this
    // count.
    const int loads = game->events().Count("OnLevelLoaded");
    Play();
    EXPECT_FALSE(Shown("MainMenuUI"));
    EXPECT_TRUE(Shown("GameUI"));
    EXPECT_EQ(game->events().Count("OnLevelLoaded"), loads + 1);
    EXPECT_TRUE(InputOn());
}

// The first level is built once under the menu and again by Play: the hand's notice asked for under the
// hidden HUD must not keep the banner as taken.
TEST_F(UIManager, TheFirstLevelsNoticeShowsOnceItsPlayIsTappedAndNothingWarns) {
    Start();
    Play();
    bool shown = false;
    // Looks through the texts of all elements, so the check doesn't depend on where the banner
    // sits; if it is missing, the failure prints the whole list.
    for (const nlohmann::json& element : game->UiElements()) {
        shown = shown || element["text"] == "Move the bus to let passenger pass.";
    }
    EXPECT_TRUE(shown) << game->UiElements().dump(1);
    for (const nlohmann::json& line : game->LogLines()) {
        EXPECT_NE(line["text"], "Routine couldn't be started because 'GameUI' is inactive");
    }
}

TEST_F(UIManager, TheMenuShowsTheSavedLevelPlusOneOnItsHomeTab) {
    // Saved levels count from 0, so index 4 is shown as Level 5.
    Start(4);
    EXPECT_EQ(menu().levelText->GetText(), "Level 5");
    EXPECT_EQ(menu().pageSlider->currentPage(), MainMenuUI::kHomePage);
    // Tab 1 belongs to the home page and tab 0 to the shop.
    EXPECT_TRUE(menu().bottomBarButtons[1]->isSelected);
    EXPECT_FALSE(menu().bottomBarButtons[0]->isSelected);
}

TEST_F(UIManager, ATabSlidesToItsPageAndIsSelectedOnceTheSlideEnds) {
    Start();
    // The height at rest, taken before the tab is selected, is the base for the check of the raise
    // below.
    const float raised = menu().bottomBarButtons[0]->detailParent->localPosition().y;
    ASSERT_EQ(game->TapUi("ShopTab"), "");
    game->Wait(0.5f);
    EXPECT_EQ(menu().pageSlider->currentPage(), 0);
    EXPECT_TRUE(menu().bottomBarButtons[0]->isSelected);
    EXPECT_FALSE(menu().bottomBarButtons[1]->isSelected);
    // The tab is already selected by the slide. Raising it a second time would put it at twice
    // kRaise above its rest height.
    menu().SelectButton(0);
    EXPECT_FLOAT_EQ(menu().bottomBarButtons[0]->detailParent->localPosition().y,
                    raised + BottomBarButton::kRaise)
        << "selecting the selected tab again raises nothing more";
    EXPECT_FLOAT_EQ(menu().bottomBarButtons[0]->detailParent->localScale().x, BottomBarButton::kRaisedScale);
}

TEST_F(UIManager, ASwipeAcrossTheMenuSlidesToTheNextPageAndAShortOneSnapsBack) {
    Start();
    const float width = static_cast<float>(engine::Screen::width());
    const glm::vec2 from(width * 0.8f,
                         static_cast<float>(engine::Screen::height()) * 0.85f); // above the title
    struct Case {
        float swipe; // share of the screen's width, to the left
        int page;
    };
    // The swipes build on one another from the home page 1: 5% of the width is too short and
    // stays, 40% goes to 2, another 40% stays at 2 as the last page, and two swipes back lead to 1
    // and then 0.
    for (const Case& c : {Case{0.05f, 1}, Case{0.4f, 2}, Case{0.4f, 2}, Case{-0.4f, 1}, Case{-0.4f, 0}}) {
        game->Press(from);
        // A positive share moves the finger left, which brings in the page with the next higher
        // number.
        game->MoveTo(from - glm::vec2(width * c.swipe, 0.0f));
        EXPECT_TRUE(menu().pageSlider->IsSwiping());
        game->Release();
        game->Wait(0.5f);
        EXPECT_EQ(menu().pageSlider->currentPage(), c.page) << c.swipe;
        EXPECT_TRUE(menu().bottomBarButtons[static_cast<size_t>(c.page)]->isSelected);
    }
}

TEST_F(UIManager, APageSlidOutOfViewCannotBeTapped) {
    Start();
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the message and leaves the rest of its wording open.
    EXPECT_EQ(game->TapUi("MenuStoreButton").rfind("tap \"MenuStoreButton\" is hidden", 0), 0u)
        << "the shop page is off the screen";
    ASSERT_EQ(game->TapUi("ShopTab"), "");
    game->Wait(0.5f);
    EXPECT_EQ(game->TapUi("MenuStoreButton"), "");
    EXPECT_TRUE(screens().IsStoreOpen());
}

// What closing the store gives back depends on what opening it took: the clock only when the store
// stopped it (opened from the HUD while it ran), the input only when it was on.
TEST_F(UIManager, ClosingTheStoreGivesBackOnlyWhatOpeningItTook) {
    struct Case {
        const char* name;
        bool fromHud;
        bool clockRunning;
        bool levelEnded;
        bool runningAfter;
        bool inputAfter;
    };
    Start();
    Play();
    // The values after the name follow the struct: opened from the HUD, clock running, level
    // ended, then the clock and the input expected after closing. In the fourth case the clock
    // runs on under the store, so there is nothing to give back and it must simply still be
    // running.
    for (const Case& c : {Case{"from the HUD with the clock running", true, true, false, true, true},
                          Case{"from the failed screen", false, false, true, false, false},
                          Case{"from the HUD before the first press", true, false, false, false, true},
                          Case{"from a screen while the clock runs", false, true, false, true, true},
                          Case{"after a win", true, false, true, false, false}}) {
        SCOPED_TRACE(c.name);
        // The cases share one game, so flag, clock and input are first set to a known state,
        // whatever the case before left behind.
        hud().isLevelCompleted = false;
        hud().StopTimer();
        game->startup()->gameManager()->SetInputManager(!c.levelEnded);
        if (c.clockRunning) {
            hud().StartTimer();
        }
        hud().isLevelCompleted = c.levelEnded;
        screens().OpenStore(c.fromHud);
        EXPECT_TRUE(screens().IsStoreOpen());
        EXPECT_FALSE(InputOn());
        // Of the two cases with a running clock, only the one opened from a screen still has it
        // running here.
        EXPECT_EQ(hud().IsTimerRunning(), c.clockRunning && !c.fromHud)
            << "only the HUD's store stops the clock";
        screens().CloseStore();
        EXPECT_FALSE(screens().IsStoreOpen());
        EXPECT_EQ(hud().IsTimerRunning(), c.runningAfter);
        EXPECT_EQ(InputOn(), c.inputAfter);
    }
}

TEST_F(UIManager, TheMainMenuOpenedMidLevelStopsTheClockAndTheInput) {
    Start();
    Play();
    // Started by hand, because otherwise the clock would wait for the first press on the level.
    hud().StartTimer();
    screens().MainMenuOpened();
    EXPECT_TRUE(Shown("MainMenuUI"));
    EXPECT_FALSE(hud().IsTimerRunning());
    EXPECT_FALSE(InputOn());
    const int left = hud().time;
    game->Wait(3);
    EXPECT_EQ(hud().time, left);
}

TEST_F(UIManager, TheBackKeyClosesTheStoreElseGoesFromTheHudToTheMainMenu) {
    Start();
    Play();
    hud().StartTimer();
    // The cast to a reference throws if the session uses another kind of input, so the test can't
    // go on without its queue.
    auto& keys = dynamic_cast<engine::QueuedInput&>(game->input());
    // Press and release are queued as separate steps, and two frames are run so that both are
    // taken before the next check.
    const auto back = [this, &keys] {
        keys.Enqueue([](engine::Input& input) { input.PressKey(engine::Key::Escape); });
        keys.Enqueue([](engine::Input& input) { input.ReleaseKey(engine::Key::Escape); });
        game->Frames(2);
    };
    screens().OpenStore(true);
    back();
    EXPECT_FALSE(screens().IsStoreOpen());
    EXPECT_TRUE(hud().IsTimerRunning()) << "the clock the store stopped goes on";
    // With the store gone, the same key now leaves the HUD for the menu, and the third press finds
    // nothing further to close.
    back();
    EXPECT_TRUE(Shown("MainMenuUI"));
    EXPECT_FALSE(hud().IsTimerRunning());
    back();
    EXPECT_TRUE(Shown("MainMenuUI")) << "the menu stays";
}

TEST_F(UIManager, EveryCoinCounterFollowsTheBalance) {
    Start();
    // The save is fresh and starts without coins, so the gain of 75 is also the whole balance.
    game->startup()->gameManager()->OnCoinGained(75);
    for (const engine::Text* counter : screens().coinTextList) {
        EXPECT_EQ(counter->GetText(), "75") << counter->gameObject().name;
    }
    // The loop above would pass on an empty list, so the number of counters is checked as well.
    EXPECT_EQ(screens().coinTextList.size(), 3u) << "the HUD's, the store's and the menu's";
}

} // namespace
