/*
 * Keeps a text equal to the coin balance, read from the game manager on enabling and from the
 * event bus after that.
 */
#include "game/ui/CoinCounterUI.h"

#include "engine/ui/Text.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/GameManager.h"

#include <string>

void CoinCounterUI::Awake() {
    eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
    eventBus->Subscribe<GameEvents::OnCoinChanged>(this, &CoinCounterUI::OnCoinChanged);
}

void CoinCounterUI::OnDestroy() {
    eventBus->Unsubscribe<GameEvents::OnCoinChanged>(this, &CoinCounterUI::OnCoinChanged);
}

void CoinCounterUI::OnEnable() {
    const GameManager* game = GameManager::Instance();
    // Asked for here because the event only tells of later changes; with no game manager the
    // counter reads 0.
    Show(game != nullptr ? game->ShownCoin() : 0);
}

void CoinCounterUI::OnCoinChanged(const GameEvents::OnCoinChanged& news) {
    Show(news.coin);
}

void CoinCounterUI::Show(int coin) {
    if (coinText != nullptr) {
        coinText->SetText(std::to_string(coin));
    }
}
