#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
} // namespace engine
class EventBus;
class FeatureIconDB;

// The completed screen's bar towards the next feature of the schedule (RemoteConfig::FeaturesData).
// Completing a feature's level fills it, reads "Unlocked!" and announces the feature (every feature of
// that level, in schedule order); past the last feature it reads "All Features Unlocked" and hides.
class FeatureProgressUI : public engine::Component {
public:
    static constexpr float FillAnimDuration = 2.0f; // seconds
    static constexpr float kFillDelay = 0.25f;
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseSeconds = 1.0f / 3.0f;

    // --- scene settings ---
    engine::Text* featureText = nullptr;
    engine::Text* progressText = nullptr;
    engine::Image* featureIcon = nullptr;
    engine::Transform* featureIconHolder = nullptr;
    engine::Image* fillArea = nullptr;
    const FeatureIconDB* featureIconDB = nullptr;
    engine::GameObject* busAnim = nullptr; // shown once every feature is unlocked

    bool IsAllFeaturesUnlocked = false;
    bool isNewFeatureUnlocked = false;

    // Shows the progress of the level just completed (the level sequence's current index + 1).
    void Show();
    // After an unlock, empties the bar for the next feature.
    void Clear();

protected:
    void Awake() override;

private:
    void AnimateFill(float fraction);

    EventBus* eventBus = nullptr;
    engine::TweenHandle pulse;
};
