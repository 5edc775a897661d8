/*
 * Animates one emoji reaction in and out. PlayAnim and Deactivate both stop the running tweens
 * first, and both rely on Close as the common reset: object inactive, caption opaque at its rest
 * position, icon and caption at scale 0.
 */
#include "game/combo/EmojiUIObject.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

const glm::vec2 kTextRest{278.0f, -10.0f}; // where the caption waits, out of sight

} // namespace

// The caption takes two kills: its scale tween belongs to the transform, while its move and fade
// are bound to the text through SetTarget.
void EmojiUIObject::KillTweens() {
    if (emojiIcon != nullptr) {
        engine::Tweens::Kill(emojiIcon);
    }
    if (emojiText != nullptr) {
        engine::Tweens::Kill(&emojiText->transform());
        engine::Tweens::Kill(emojiText);
    }
}

// A repeat of the reaction on its way out is reset first, so its out-tween cannot close the new one.
void EmojiUIObject::PlayAnim() {
    KillTweens();
    // Close deactivates the object, so it has to come before SetActive(true).
    Close();
    gameObject().SetActive(true);
    if (emojiIcon != nullptr) {
        engine::Tweens::Scale(*emojiIcon, kIconScale, _animDuration);
    }
    if (emojiText != nullptr) {
        engine::Tweens::Scale(emojiText->transform(), kTextScale, _animDuration);
    }
}

void EmojiUIObject::Deactivate() {
    KillTweens();
    if (emojiText != nullptr) {
        engine::Text* text = emojiText;
        if (auto* rect = text->gameObject().GetComponent<engine::RectTransform>()) {
            engine::Tweens::AnchorMoveAxis(*rect, engine::Axis::Y, kOutY, _animDuration).SetTarget(text);
        }
        engine::Tweens::Scale(text->transform(), 1.0f, _animDuration);
        engine::Tweens::ToAlpha([text] { return text->color(); },
                                [text](const glm::vec4& color) { text->SetColor(color); }, 0.0f,
                                _animDuration)
            .SetTarget(text);
    }
    if (emojiIcon != nullptr) {
        // The icon shrinks for the same _animDuration as the caption's tweens, so its completion
        // can close the whole reaction.
        engine::Tweens::Scale(*emojiIcon, 0.0f, _animDuration).OnComplete([this] { Close(); });
    } else {
        Close();
    }
}

void EmojiUIObject::Close() {
    gameObject().SetActive(false);
    if (emojiText != nullptr) {
        glm::vec4 color = emojiText->color();
        // Undoes the fade of Deactivate; otherwise the caption would scale in invisible.
        color.w = 1.0f;
        emojiText->SetColor(color);
        if (auto* rect = emojiText->gameObject().GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition(kTextRest);
        }
        emojiText->transform().SetLocalScale(glm::vec3(0.0f));
    }
    if (emojiIcon != nullptr) {
        emojiIcon->SetLocalScale(glm::vec3(0.0f));
    }
}
