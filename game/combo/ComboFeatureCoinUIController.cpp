/*
 * Launches the coins of an ended combo one after another and leaves each payment to the landing
 * callback.
 */
#include "game/combo/ComboFeatureCoinUIController.h"

#include "engine/tween/Tweens.h"
#include "game/combo/ComboCountController.h"
#include "game/ui/FlyingCoin.h"

#include <algorithm>

int ComboFeatureCoinUIController::PlayCoinAnimation(int coinAmount, ComboCountController& combo) {
    const int coins = std::clamp(coinAmount, 0, static_cast<int>(comboFeatureUICoins.size()));
    // The debt is booked before the loop because CreditComboCoin pays nothing while none is owed,
    // and without a target it is called right there.
    combo.AddLevelComboCoin(coins);
    for (int i = 0; i < coins; ++i) {
        if (target == nullptr) {
            combo.CreditComboCoin(); // nowhere to fly to: paid at once
            continue;
        }
        comboFeatureUICoins[i]->Fly(*target, kMoveDuration, kLaunchGap * static_cast<float>(i),
                                    [&combo] { combo.CreditComboCoin(); });
    }
    ComboCountController* sound = &combo;
    engine::Tweens::DelayedCall(
        kSoundDelay, [sound] { sound->PlayCoinAudio(); }, true);
    return coins;
}
