/*
 * Follows the combo bar from the counter's steps to the coins paid. A step shows the bar and fills
 * its gauge for half a second, after which the multiplier, the reaction and the combo sound move
 * on. When the combo ends, the bar launches its coins, which add to the balance as they land, and
 * it hides a second later. The tests fire fills through the event bus and let time pass in
 * between, with waits chosen to fall just before or after these moments.
 */
#include "game/combo/ComboFeatureUI.h"

#include "content/ComboBar.h"
#include "content/PlaySession.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combo/ComboCountController.h"
#include "game/combo/ComboFeatureCoinUIController.h"
#include "game/combo/EmojiUIController.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/GameManager.h"
#include "game/services/RemoteConfigValues.h"
#include "game/services/RemoteManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using nlohmann::json;

// The HUD's combo bar on the game scene, the combo counter on with a minimum of 2, the game manager
// crediting the coins; combo steps are fired as the counter fires them on each fill.
class ComboFeatureUITest : public ::testing::Test {
protected:
    ComboFeatureUITest() : device(engine::AudioSystem::UseNullBackend()) {
        engine::Scene& scene = session.runtime().scene();
        RemoteManager& remote = scene.CreateObject("RemoteManager").AddComponent<RemoteManager>();
        remote.SetEnabled(false);
        RemoteConfigValues values;
        values.IsComboFeatureActive = true;
        values.MinComboCount = 2;
        remote.ApplyRemoteConfig(values);
        game = &scene.CreateObject("GameManager").AddComponent<GameManager>();
        game->store = &store;
        Bus().Fire(GameEvents::OnSplashScreenFinished{});
        session.Frames(1);
    }

    static EventBus& Bus() { return ServiceLocator::Instance().Resolve<EventBus>(); }
    static void Fill() { Bus().Fire(GameEvents::OnBusFilled{}); }
    ComboFeatureUI& Bar() const { return *session.scene().comboBar; }
    std::string CountText() const { return Bar()._comboCountText->GetText(); }
    float Gauge() const { return Bar()._fillImage->fillAmount(); }
    bool BarShown() const { return Bar()._comboBarObject->activeInHierarchy(); }
    int ActiveEmoji() const { return Bar().emojiUIController->ActiveEmojiIndex(); }
    // Game times at which the balance rose.
    std::vector<float> CoinTimes() const {
        // Here balance is the highest value seen, so a repeated or lower one adds no time. Coins
        // landing one by one give an entry each: a balance of 1, then 2, gives two times.
        std::vector<float> times;
        int balance = 0;
        for (const json& event : session.events().Events()) {
            if (event["name"] == "OnCoinChanged" && event["coin"] > balance) {
                balance = event["coin"];
                times.push_back(event["t"]);
            }
        }
        return times;
    }

    engine::KeyValueStore store; // outlives the game
    PlaySession session;
    engine::NullAudioBackend& device;
    GameManager* game = nullptr;
};

TEST_F(ComboFeatureUITest, AComboOfTwoCountsUpAfterTheGaugeFillsAndPaysTwoCoinsOneAfterTheOther) {
    Fill();
    EXPECT_FALSE(BarShown()) << "one fill is no combo yet";
    Fill();
    ASSERT_TRUE(BarShown());
    EXPECT_EQ(CountText(), "1x");
    EXPECT_EQ(ActiveEmoji(), -1);
    // The gauge takes half a second: at 0.45 s it is still filling and the text shows the count
    // before the step, and 0.1 s later both have moved on.
    session.Wait(0.45f);
    EXPECT_LT(Gauge(), 1.0f);
    EXPECT_EQ(CountText(), "1x");
    session.Wait(0.1f);
    EXPECT_EQ(Gauge(), 1.0f);
    EXPECT_EQ(CountText(), "2x");
    EXPECT_EQ(Bar()._coinCountText->GetText(), "2");
    EXPECT_EQ(ActiveEmoji(), 0) << "the first reaction";
    EXPECT_GE(device.PlayCount(engine::SoundBank::RisingStep(1)->name()), 1) << "the first combo sound";

    // 0.55 s have gone by since the second fill, so the end is about half a second away. The
    // tolerance of the flight check takes up the 0.05 s left over.
    const float ended = session.Time() + 0.5f; // a second after the last step
    session.Wait(2.0f);
    ASSERT_EQ(session.events().Count("OnComboEnded"), 1);
    const std::vector<float> coins = CoinTimes();
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_EQ(game->coin, 2);
    EXPECT_NEAR(coins[1] - coins[0], 0.05f, 0.02f) << "launched 0.05 s apart";
    EXPECT_NEAR(coins[0] - ended, 0.4f, 0.05f) << "a flight of 0.4 s";
}

TEST_F(ComboFeatureUITest, AStepWhileTheGaugeFillsCompletesTheStepBeforeAtOnce) {
    Fill();
    Fill();
    session.Wait(0.2f);
    // Arrives 0.2 s into a fill of 0.5 s. The bar has to finish the step of 2, text and reaction
    // included, before the gauge starts from 0 for 3; otherwise 2x would be skipped.
    Fill();
    EXPECT_EQ(CountText(), "2x") << "the step of 2 completed at once";
    EXPECT_EQ(ActiveEmoji(), 0);
    EXPECT_EQ(Gauge(), 0.0f) << "refilling for the step of 3";
    session.Wait(0.55f);
    EXPECT_EQ(CountText(), "3x");
    EXPECT_EQ(ActiveEmoji(), 1);
}

TEST_F(ComboFeatureUITest, ANewComboKeepsTheBarThatTheLastOneWasAboutToHide) {
    Fill();
    Fill();
    session.Wait(1.6f); // ended, its bar hides a second later
    ASSERT_EQ(session.events().Count("OnComboEnded"), 1);
    Bus().Fire(GameEvents::OnBusNodeChange{});
    Fill();
    Fill();
    // The hiding was due about 2 s after the first combo's last fill. This wait ends at 2.15 s,
    // past that moment, so a hide left running would show in the bar's state or its scale.
    session.Wait(0.55f);
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(CountText(), "2x");
    EXPECT_FLOAT_EQ(Bar()._comboBarObject->transform().localScale().x, ComboFeatureUI::kShownScale);
}

TEST_F(ComboFeatureUITest, TheCoinSoundFollowsTheEndByAQuarterSecond) {
    Fill();
    Fill();
    // Steps single frames so that the waits below start in the frame of the end. The sound is due
    // 0.25 s later: none at 0.2 s, one at 0.3 s.
    while (session.events().Count("OnComboEnded") == 0) {
        session.Frames(1);
    }
    const size_t before = device.played().size();
    session.Wait(0.2f);
    EXPECT_EQ(device.PlayCount(engine::SoundBank::Coin()->name()), 0);
    session.Wait(0.1f);
    EXPECT_EQ(device.PlayCount(engine::SoundBank::Coin()->name()), 1);
    EXPECT_GT(device.played().size(), before);
}

TEST_F(ComboFeatureUITest, WithoutACounterToFlyToTheCoinsArePaidAtTheEnd) {
    // With no target there is no flight to wait for. The loop stops in the first frame that shows
    // the end, so the three coins must be in the balance by then.
    Bar().comboFeatureCoinUIController->target = nullptr;
    Fill();
    Fill();
    Fill();
    while (session.events().Count("OnComboEnded") == 0) {
        session.Frames(1);
    }
    EXPECT_EQ(game->coin, 3);
}

} // namespace
