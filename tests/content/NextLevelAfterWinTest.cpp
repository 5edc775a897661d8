/*
 * Plays the start of the game headlessly and checks what follows a win: the next level loads after
 * a pause, unless another load happens during it. The fixture starts the game and adds the
 * component under test, the tests fire the completion event, and the session's event log tells how
 * many levels were loaded.
 */
#include "content/NextLevelAfterWin.h"

#include "content/GameStartup.h"
#include "content/PlaySession.h"
#include "engine/scene/GameObject.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelSequencer.h"
#include "game/services/RemoteConfig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// The game started on a headless session, with the save in memory, at its first level.
class NextLevelAfterWin : public ::testing::Test {
protected:
    NextLevelAfterWin() {
        RemoteConfig::Clear();
        startup = GameStartup::InGameScene(session.runtime(), session.scene(), GameStartOptions{});
        // The leading colons pick the component, as the fixture has the same name.
        session.runtime().scene().CreateObject("NextLevelAfterWin").AddComponent<::NextLevelAfterWin>();
        // The deadline is in real time because the worker does not follow the session's frames; if
        // no level loads, the loop ends and each test's first assertion fails.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Loads() < 1 && std::chrono::steady_clock::now() < deadline) {
            session.Frames(1);
            std::this_thread::sleep_for(
                std::chrono::microseconds(100)); // the bundled documents load on a worker
        }
    }
    ~NextLevelAfterWin() override {
        startup.reset();
        RemoteConfig::Clear();
    }

    int Loads() const { return session.events().Count("OnLevelLoaded"); }
    std::string Playing() const { return session.scene().levelManager->CurrentLevel.name; }
    static void Win() { ServiceLocator::Instance().Resolve<EventBus>().Fire(GameEvents::OnLevelCompleted{}); }

    // Declared before startup, which is built from its runtime and scene, so it is also destroyed
    // after it.
    PlaySession session;
    std::unique_ptr<GameStartup> startup;
};

TEST_F(NextLevelAfterWin, TheNextLevelFollowsAWinOnceTheBusesHaveDrivenOff) {
    ASSERT_EQ(Loads(), 1);
    ASSERT_EQ(Playing(), "Level1");
    Win();
    session.Wait(::NextLevelAfterWin::kPauseSeconds - 0.5f);
    EXPECT_EQ(Loads(), 1) << "not while the buses drive off";
    // Ends half a second past the pause: -0.5 + 1.0.
    session.Wait(1.0f);
    EXPECT_EQ(Loads(), 2);
    EXPECT_EQ(Playing(), "Level2");
}

TEST_F(NextLevelAfterWin, ALevelLoadedDuringThePauseCancelsIt) {
    ASSERT_EQ(Loads(), 1);
    Win();
    session.Wait(1.0f);
    startup->levels()->LoadNextLevel(); // a debug key, say
    ASSERT_EQ(Loads(), 2);
    session.Wait(::NextLevelAfterWin::kPauseSeconds);
    EXPECT_EQ(Loads(), 2) << "no second load for the same win";
}

} // namespace
