#pragma once

#include "engine/async/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"
#include "game/services/FeatureData.h"

#include <deque>

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace engine
class EventBus;
class InputManager;
namespace GameEvents {
struct OnFeatureUnlocked;
struct OnLevelLoaded;
} // namespace GameEvents

// The popup that presents a newly unlocked feature once the next level has loaded: its icon, name and
// description over the lot, bus input blocked until it is closed. Features unlocked together are
// presented one after another; one without an icon opens nothing.
class FeatureUnlockedUI : public engine::Component {
public:
    static constexpr float kShowDelay = 0.1f; // seconds after the level load
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kPulseScale = 1.05f;

    // --- scene settings ---
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Image* featureIcon = nullptr;
    engine::Text* featureName = nullptr;
    engine::Text* featureDescription = nullptr;
    engine::Button* closeButton = nullptr;
    InputManager* inputManager = nullptr;

    // Closes the popup, gives input back as it was found and presents the next feature, if any.
    void Close();
    bool IsOpen() const { return open; }
    // Features still to present.
    size_t Pending() const { return pending.size(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnFeatureUnlocked(const GameEvents::OnFeatureUnlocked& unlocked);
    void OnLevelLoaded(const GameEvents::OnLevelLoaded&);
    engine::Routine Show();
    void Present(const FeatureData& feature);
    void SetVisible(bool visible);

    EventBus* eventBus = nullptr;
    std::deque<FeatureData> pending;
    bool waitingForLoad = false; // features were unlocked since the last level load
    bool open = false;
    bool inputBefore = true; // the input's canClick when the popup opened
    engine::TweenHandle pulse;
};
