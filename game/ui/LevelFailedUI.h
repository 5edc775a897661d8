#pragma once

#include "engine/scene/Component.h"
#include "game/services/LevelFailedValues.h"

#include <functional>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine
class EventBus;
class EventDataManager;
class InputManager;

// The level-failed screen: extra time for coins, or give up and play the level again. The offer is the
// last of the remote offers whose failCount is at most the give-ups since the last won level; giving up
// counts one more, a win starts the count again once the won level has been reported with its count.
class LevelFailedUI : public engine::Component {
public:
    // The offer when the remote document has none.
    static constexpr LevelFailedOptions kBuiltInOffer{0, 100, 15};

    // --- scene settings ---
    engine::GameObject* screen = nullptr; // shown and hidden as a whole
    EventDataManager* events = nullptr;   // where the taps are reported; unset: nowhere
    engine::Button* notThanksButton = nullptr;
    engine::Button* continueButton = nullptr;
    engine::Text* moneyText = nullptr;
    engine::Text* infoText = nullptr;
    InputManager* inputManager = nullptr;
    // Opens the store when the player cannot pay (empty: nothing opens).
    std::function<void(bool isGame)> OpenStore;

    // Give-ups since the last won level, not saved: counted on the level sequence, which reports them as
    // the attempt of the level events (here when there is none).
    int FailCount() const;

    // Takes the offers (usable entries only, each refusal logged) and starts listening. Run when the
    // splash screen has finished; before that the built-in offer stands.
    void Initialize(const LevelFailedValues& values);
    // The offer for the current failCount.
    LevelFailedOptions GetOption() const;
    const LevelFailedValues& Offers() const { return levelFailedValues; }
    void ContinueButtonPressed();
    void RetryButtonPressed();
    bool IsShown() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnSplashScreenFinished();
    void OnLevelFailed();
    void OnLevelCompleted();
    void OnLevelEnded();
    void Hide();
    void SetFailCount(int count);

    EventBus* eventBus = nullptr;
    LevelFailedValues levelFailedValues;
    int ownFailCount = 0; // without a level sequence
    bool won = false;     // the level was won: the count starts again with the next load
};
