/*
 * Steps a small runtime frame by frame and watches when the splash screen event is fired. The
 * loading manager has to see the game scene loaded and both remote flags set before it lets its
 * bar run to the end, and the event follows from the full bar. The fallback manager fires the same
 * event by itself where there is no loading screen, and has to withdraw where there is one. The
 * flags are set through static calls, and time moves only when a test steps the runtime.
 */
#include "game/flow/LoadingManager.h"

#include "content/LoadingScreen.h"
#include "engine/core/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/FakeLoadingManager.h"
#include "tests/support/EventLog.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testing_support::EventLog;

// The loading scene in a runtime of its own, watching for the end of the splash screen.
class LoadingManager : public ::testing::Test {
protected:
    LoadingManager() : loading(LoadingScreen::Build(runtime.scene())), log(Bus()) {
        log.Watch<GameEvents::OnSplashScreenFinished>();
        // Replaces the real scene load with a note of the frame it was asked for.
        loading.LoadGameScene = [this] { sceneBuiltInFrame = runtime.time().frameCount(); };
    }
    static EventBus& Bus() { return ServiceLocator::Instance().Resolve<EventBus>(); }
    // One event type is watched, so the number of entries is the number of splash endings.
    int Splashes() const { return static_cast<int>(log.Entries().size()); }
    bool ScreenShown() const { return loading.loadingScreen->activeSelf(); }
    std::string Label() const { return loading.loadingBarText->GetText(); }
    // Frames until the splash screen has finished; the game seconds it took.
    float SecondsToSplash() {
        const float start = runtime.time().time();
        // The limit of 600 frames ends the wait if the event never comes; the caller's check on
        // the time then fails instead of the test hanging.
        for (int frame = 0; frame < 600 && Splashes() == 0; ++frame) {
            runtime.Step();
        }
        return runtime.time().time() - start;
    }

    // Must stay ahead of the loading reference, which is initialised from this runtime's scene.
    engine::Runtime runtime;
    ::LoadingManager& loading;
    EventLog log;
    // -1 means that no load has been asked for yet.
    int64_t sceneBuiltInFrame = -1;
};

TEST_F(LoadingManager, TheBarStopsAt42UntilTheSceneAndBothRemoteSourcesAreIn) {
    runtime.Step();
    EXPECT_TRUE(ScreenShown());
    EXPECT_EQ(Label(), "%0");
    runtime.Step();
    EXPECT_EQ(sceneBuiltInFrame, 2) << "the game scene is loaded in the second frame";
    EXPECT_TRUE(loading.isSceneLoaded);
    runtime.StepSeconds(1.1f);
    EXPECT_TRUE(loading.loadingBarReady);
    EXPECT_EQ(Label(), "%42");
    EXPECT_FLOAT_EQ(loading.loadingBar->fillAmount(), 0.42f);
    runtime.StepSeconds(5.0f);
    EXPECT_EQ(Splashes(), 0) << "the remote sources are not in yet";

    LoadingFlags::SetRemoteLoaded();
    runtime.StepSeconds(1.0f);
    EXPECT_EQ(Splashes(), 0) << "nor the experiment";
    LoadingFlags::SetNimbusLoaded();
    float seconds = SecondsToSplash();
    // Accepts about 0.51 to 0.56 seconds, since the event can only fall on a frame boundary.
    EXPECT_NEAR(seconds, 0.5f + 2.0f / 60.0f, 1.5f / 60.0f) << "one frame, then half a second of filling";
    EXPECT_EQ(Label(), "%100");
    EXPECT_FLOAT_EQ(loading.loadingBar->fillAmount(), 1.0f);
    EXPECT_TRUE(ScreenShown()) << "the first level is built under the loading screen";
    // The screen goes about half a second after the event: still there at 0.45 seconds, gone at
    // 0.55.
    runtime.StepSeconds(0.45f);
    EXPECT_TRUE(ScreenShown());
    runtime.StepSeconds(0.1f);
    EXPECT_FALSE(ScreenShown());
    runtime.StepSeconds(3.0f);
    EXPECT_EQ(Splashes(), 1) << "once per start";
}

TEST_F(LoadingManager, RemoteValuesThatComeEarlyStillWaitForTheFirstPartOfTheBar) {
    LoadingFlags::SetRemoteLoaded();
    LoadingFlags::SetNimbusLoaded();
    // Even with both flags set before the first frame, the first part of the bar takes its full
    // second and the rest another half.
    EXPECT_GE(SecondsToSplash(), 1.5f);
}

TEST_F(LoadingManager, TheLabelShowsTheTruncatedPercentOnTheWayUp) {
    LoadingFlags::SetRemoteLoaded();
    LoadingFlags::SetNimbusLoaded();
    std::vector<int> shown;
    for (int frame = 0; frame < 200 && Splashes() == 0; ++frame) {
        runtime.Step();
        const std::string label = Label();
        ASSERT_EQ(label[0], '%');
        // The percent sign stands in front of the number, so it is cut off before parsing.
        const int percent = std::stoi(label.substr(1));
        EXPECT_EQ(percent, static_cast<int>(loading.loadingBarCount));
        shown.push_back(percent);
    }
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // 42 must appear even when nothing holds the bar there.
    EXPECT_NE(std::find(shown.begin(), shown.end(), 42), shown.end());
    EXPECT_EQ(shown.back(), 100);
}

TEST(FakeLoadingManager, StartsTheGameSceneOnItsOwnOneSecondAfterBothRemoteSources) {
    engine::Runtime runtime;
    auto& fallback = runtime.scene().CreateObject("FakeLoadingManager").AddComponent<FakeLoadingManager>();
    EXPECT_EQ(FakeLoadingManager::Instance(), &fallback);
    EventLog log(ServiceLocator::Instance().Resolve<EventBus>());
    log.Watch<GameEvents::OnSplashScreenFinished>();
    runtime.StepSeconds(2.0f);
    EXPECT_TRUE(log.Entries().empty());
    LoadingFlags::SetRemoteLoaded();
    LoadingFlags::SetNimbusLoaded();
    // This step and the next end at 0.95 and 1.05 seconds, one on each side of the one-second
    // delay.
    runtime.StepSeconds(0.95f);
    EXPECT_TRUE(log.Entries().empty());
    runtime.StepSeconds(0.1f);
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST(FakeLoadingManager, RemovesItselfWhereTheLoadingSceneRuns) {
    engine::Runtime runtime;
    // The loading screen is built first, so the fallback finds it in its first frame.
    LoadingScreen::Build(runtime.scene());
    runtime.scene().CreateObject("FakeLoadingManager").AddComponent<FakeLoadingManager>();
    EventLog log(ServiceLocator::Instance().Resolve<EventBus>());
    log.Watch<GameEvents::OnSplashScreenFinished>();
    runtime.Step();
    EXPECT_EQ(runtime.scene().FindObjectOfType<FakeLoadingManager>(true), nullptr);
    EXPECT_EQ(FakeLoadingManager::Instance(), nullptr);
    LoadingFlags::SetRemoteLoaded();
    LoadingFlags::SetNimbusLoaded();
    runtime.StepSeconds(3.0f);
    // Three seconds are well past the fallback's own delay, so a surviving one would have added a
    // second event.
    EXPECT_EQ(log.Entries().size(), 1u) << "only the loading manager finishes the splash screen";
}

} // namespace
