#pragma once

#include "engine/async/Routine.h"
#include "game/core/SceneSingleton.h"

#include <glm/vec2.hpp>

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Image;
class RectTransform;
} // namespace engine
class EventBus;
namespace GameEvents {
struct OnItemUnclicked;
struct OnLevelLoaded;
} // namespace GameEvents

// A notice the tutorial asks the HUD to show.
struct TutorialNotice {
    std::string text;
    std::string title;
    float showDuration = 0.0f; // seconds on screen; 0 with waitForInput: until the player taps
    bool waitForInput = false;
};

// The hints over the HUD that change no rule of the game: on the first level a hand that drags from
// cell (0, 1) over (1, 1) to (1, 0) until the first release of a bus; on the sixth the notice that green
// passengers come first; on a level with additional queues a reminder to watch them after 10 s of game
// time without a move, then every 40 s, restarted by every move and counting no time while the game is
// paused; and the panels and popups for new bus kinds that the UI may open.
class Tutorial : public SceneSingleton<Tutorial> {
public:
    static constexpr float kReminderAfter = 10.0f;  // seconds without a move before the first reminder
    static constexpr float kReminderAgain = -30.0f; // the watch restarts here: the next one 40 s later
    static constexpr int kHandLevel = 0;            // level index of the hand
    static constexpr int kGreenLevel = 5;           // level index of the green passengers' notice

    // --- scene settings ---
    engine::Image* handImage = nullptr; // on a canvas over the HUD, anchored at its bottom left
    engine::GameObject* staticBusPanel = nullptr;
    engine::GameObject* tutorialPanel = nullptr;
    // Takes each notice asked for in place of the HUD's feedback banner; unset: the banner, which drops a
    // notice while another is on screen and takes one that waits for input down at the player's press.
    std::function<void(const TutorialNotice&)> showNotice;

    float inputWatchTimer = 0.0f;
    bool isHandAnimRunning = false;

    // Subscribes to the level's events; run once by the screen manager after the splash screen.
    void Initialize();
    void ShowHandIcon();
    void HideHandIcon();
    void ShowPayAtentionToOtherQueues();
    void ShowTutorialIcon();
    void ShowStaticBusPanel();
    void ShowVeryLongBusPanel();
    void ShowMultipleQueuePanel();
    void TutorialClosed();
    // The reminder's routine runs.
    bool IsWatchingQueues() const { return inputWatchCoroutine.IsRunning(); }
    // The hand's loop runs (there is never more than one).
    bool IsHandLoopRunning() const { return handLoop.IsRunning(); }

protected:
    void OnDestroy() override;

private:
    void LevelLoaded(const GameEvents::OnLevelLoaded& loaded);
    void MoveMade(const GameEvents::OnItemUnclicked& made);
    void BusReleased() { releaseUnderWay = true; }
    void AdditionalQueueWatcher();
    void StopReminder();
    engine::Routine WatchQueues();
    engine::Routine HandAnimCoroutine();
    // The canvas position of the screen point of cell (x, y)'s centre.
    glm::vec2 CellOnCanvas(int x, int y) const;
    void Notify(const TutorialNotice& notice);

    EventBus* _eventBus = nullptr;
    engine::RoutineHandle inputWatchCoroutine;
    engine::RoutineHandle handLoop;
    bool releaseUnderWay = false; // a dragged bus was released and its move is still to be announced
};
