/*
 * Launches a reward's coins as staggered flights over a small set of widgets; each landing runs
 * ShowOneCoin(), which counts one coin and gives a light haptic tap.
 */
#include "game/ui/CoinSpawnerUI.h"

#include "engine/platform/Haptics.h"
#include "game/combo/ComboCountController.h"
#include "game/core/BetterWaitForSeconds.h"
#include "game/flow/GameManager.h"
#include "game/ui/FlyingCoin.h"

namespace {

void ShowOneCoin() {
    if (GameManager* game = GameManager::Instance()) {
        game->ShowLandedCoin();
    }
    engine::Haptics::Play(engine::HapticPreset::LightImpact);
}

} // namespace

void CoinSpawnerUI::Play(engine::Transform& target, int count) {
    for (int i = 0; i < count; ++i) {
        if (coins.empty()) {
            ShowOneCoin(); // nothing to fly: shown at once
            continue;
        }
        // With 3 widgets, coin 3 takes widget 0 again; Fly() first lands the flight that widget
        // still has, so coin 0 is shown at once and not lost.
        FlyingCoin& coin = *coins[static_cast<size_t>(i) % coins.size()];
        coin.Fly(target, kFlightSeconds, delay * static_cast<float>(i), &ShowOneCoin);
    }
    StartRoutine(CoinSound());
}

engine::Routine CoinSpawnerUI::CoinSound() {
    co_await BetterWaitForSeconds::Wait(kSoundDelay);
    if (ComboCountController* combo = ComboCountController::Instance()) {
        combo->PlayCoinAudio();
    }
}

void CoinSpawnerUI::LandAll() {
    for (FlyingCoin* coin : coins) {
        // Land() does nothing on a widget that is not flying, so no check is needed.
        coin->Land();
    }
}

int CoinSpawnerUI::Flying() const {
    int flying = 0;
    for (const FlyingCoin* coin : coins) {
        flying += coin->InFlight() ? 1 : 0;
    }
    return flying;
}
