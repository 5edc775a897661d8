/*
 * Keeps track of the current emoji reaction and hands over from one to the next. PlayEmojiAnim
 * sends the previous one out before starting another, and OnComboEnded closes the last through the
 * same CloseActiveEmoji.
 */
#include "game/combo/EmojiUIController.h"

#include "engine/scene/GameObject.h"
#include "game/combo/EmojiUIObject.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"

#include <algorithm>

void EmojiUIController::Awake() {
    eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
}

void EmojiUIController::OnEnable() {
    eventBus->Subscribe<GameEvents::OnComboEnded>(this, &EmojiUIController::CloseActiveEmoji);
}

void EmojiUIController::OnDisable() {
    eventBus->Unsubscribe<GameEvents::OnComboEnded>(this, &EmojiUIController::CloseActiveEmoji);
}

void EmojiUIController::PlayEmojiAnim(int emojiIndex) {
    if (emojiUIObjects.empty()) {
        return;
    }
    // With five reactions, step index 7 gives entry 4, and so does 8, which then counts as a
    // repeat.
    const int index = std::clamp(emojiIndex, 0, static_cast<int>(emojiUIObjects.size()) - 1);
    if (index != _activeEmojiIndex) {
        CloseActiveEmoji(); // a repeat is reset by PlayAnim instead of being sent out
    }
    _activeEmojiIndex = index;
    emojiUIObjects[index]->PlayAnim();
}

void EmojiUIController::CloseActiveEmoji() {
    // The lower bound covers the initial -1, when no reaction has been played yet.
    if (_activeEmojiIndex >= 0 && _activeEmojiIndex < static_cast<int>(emojiUIObjects.size())) {
        emojiUIObjects[_activeEmojiIndex]->Deactivate();
    }
}

void EmojiUIController::CloseAll() {
    for (EmojiUIObject* emoji : emojiUIObjects) {
        emoji->gameObject().SetActive(false);
    }
}
