#pragma once

#include "engine/scene/Component.h"

#include <vector>

class EmojiUIObject;
class EventBus;

// The emoji reactions of a combo, in order: step n shows reaction n, steps past the last repeat the last.
// A new reaction sends the one before it out first; the combo's end sends the last one out.
class EmojiUIController : public engine::Component {
public:
    std::vector<EmojiUIObject*> emojiUIObjects;

    // Shows the reaction of that step; nothing when there are none.
    void PlayEmojiAnim(int emojiIndex);
    void CloseActiveEmoji();
    // Every reaction off at once, without animation.
    void CloseAll();
    int ActiveEmojiIndex() const { return _activeEmojiIndex; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    EventBus* eventBus = nullptr;
    int _activeEmojiIndex = -1;
};
