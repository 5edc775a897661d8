#pragma once

#include "engine/async/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Sprite.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine
class EventBus;
namespace GameEvents {
struct OnLevelLoaded;
} // namespace GameEvents

// The lock of one booster button: locked, showing the level that unlocks it, until a level of that number
// or later is loaded; then unlocked for as long as the game runs. On the very level that unlocks it the
// button pulses and the HUD shows a notification until the player's next tap, wherever it lands.
class BoosterButtonUI : public engine::Component {
public:
    static constexpr int kDefaultTriggerLevel = 5;
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseSeconds = 0.5f; // each way

    // --- scene settings ---
    int triggerLevel = kDefaultTriggerLevel; // 1-based level number that unlocks the booster
    std::string unlockNotification;          // the HUD's notification on that level
    engine::Image* buttonBg = nullptr;
    engine::Sprite lockedSprite;
    engine::Sprite buttonSprite;
    std::vector<engine::GameObject*> lockedObjects;   // shown only while locked
    std::vector<engine::GameObject*> unlockedObjects; // shown only once unlocked
    engine::Text* unlockLevelText = nullptr;          // "Level {0}" while locked
    engine::RectTransform* rectTransform = nullptr; // scaled by the unlock pulse (its own object when unset)

    bool IsUnlocked() const { return unlocked; }
    // The unlock pulse is on.
    bool IsPulsing() const { return _scaleTween.IsActive(); }
    // The first tap after the unlock: the notification goes, the pulse ends.
    void BoosterButtonClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLevelLoaded(const GameEvents::OnLevelLoaded& loaded);
    void Unlock();
    void Lock();
    void ScaleAnimation();
    engine::Routine WatchForTap();
    engine::Transform& Pulsed();

    EventBus* _eventBus = nullptr;
    bool unlocked = false;
    bool subscribed = false;
    engine::TweenHandle _scaleTween;
    engine::RoutineHandle watcher;
};
