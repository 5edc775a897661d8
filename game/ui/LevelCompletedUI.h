#pragma once

#include "engine/async/Routine.h"
#include "engine/scene/Component.h"
#include "game/ui/RewardedHook.h"

#include <glm/vec4.hpp>

#include <vector>

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
} // namespace engine
class CoinSpawnerUI;
class FeatureProgressUI;
class IRewardedSource;
class EventBus;
class EventDataManager;

// The level-completed screen. Three seconds after a win it opens, its stars pop in and, a moment later,
// continue is offered: five coins are saved and fly into the coin counter, each counted as it lands, and the
// next level is built. The needle's zone sets the multiplier of the rewarded button, worth multiplier × 5
// coins, paid only through RwButtonPressedEvent. Continue and the hook share one claim: one reward, one next
// level.
class LevelCompletedUI : public engine::Component {
public:
    static constexpr float kShowDelay = 3.0f;     // seconds of game time from the win to the screen
    static constexpr float kContinueDelay = 1.2f; // from continue to the next level
    static constexpr float kStarSeconds = 0.2f;   // each star's landing
    static constexpr float kStarStartScale = 10.0f;
    static constexpr float kContinueReveal = 1.0f; // continue waits while the feature bar fills
    static constexpr int kLevelReward = 5;         // coins paid by continue, and the multiplier's base

    // Raised when the rewarded step has been earned; runs GiveReward of every open screen.
    static inline RewardedHook RwButtonPressedEvent;

    // --- scene settings ---
    engine::GameObject* screen = nullptr; // shown and hidden as a whole
    EventDataManager* events = nullptr;   // where the taps are reported; unset: nowhere
    engine::Button* continueButton = nullptr;
    engine::Button* rwButton = nullptr;
    engine::GameObject* multiplierDial = nullptr; // the needle and its zones, shown with the rewarded button
    engine::Text* rwButtonText = nullptr;
    engine::Text* multiplierResultCurrentMultpText = nullptr;
    engine::Transform* coinCounter = nullptr; // where the coins fly to
    CoinSpawnerUI* coinSpawner = nullptr;
    std::vector<engine::RectTransform*> starz;
    FeatureProgressUI* feature = nullptr;      // the bar towards the next feature
    IRewardedSource* rewardedSource = nullptr; // what earns the multiplied reward; unset: no rewarded button

    int multiplier = 0; // of the zone under the needle; 0 until the needle has entered one

    // The needle entered a zone of this multiplier.
    void IndicatorChanged(int i);
    void SetRwButtonText();
    // The multiplied reward and the next level, once per screen; nothing before the needle set a multiplier.
    void GiveReward();
    void ContinueButtonPressed();
    void RwButtonPressed();

    bool IsShown() const;
    // Continue or the reward has been taken on this showing.
    bool IsClaimed() const { return claimed; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnLevelCompleted();
    void OnLevelEnded();
    engine::Routine ShowAfterWin();
    engine::Routine Continue();
    void Show();
    void Hide();
    void PopStars();
    void LoadNextLevel();

    EventBus* eventBus = nullptr;
    engine::RoutineHandle opening;     // the wait before the screen
    engine::RoutineHandle continuing;  // the coins' flight before the next level
    std::vector<glm::vec4> starColors; // each star's own colour, as laid out
    bool loading = false;              // this screen is loading the next level
    bool claimed = false;
    int hookId = 0;
};
