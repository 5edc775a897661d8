/*
 * Drives the tutorial hints from level events. Initialize subscribes, and each level load then
 * decides on the hand or a notice and restarts the queue reminder. Two routines carry the timed
 * parts: one loops the hand's drag, the other counts time without a move. Moves reset the count,
 * while the end, failure or retry of a level stops it. Notices made by Notify go to showNotice
 * when it is set, otherwise to the HUD.
 */
#include "game/tutorial/Tutorial.h"

#include "engine/async/Wait.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/LevelManager.h"
#include "game/ui/GameUI.h"

void Tutorial::Initialize() {
    // A set bus means the subscriptions exist; subscribing again would run each handler twice per
    // event.
    if (_eventBus != nullptr) {
        return;
    }
    _eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
    _eventBus->Subscribe<GameEvents::OnLevelLoaded>(this, &Tutorial::LevelLoaded);
    _eventBus->Subscribe<GameEvents::OnBusNodeChange>(this, &Tutorial::BusReleased);
    _eventBus->Subscribe<GameEvents::OnItemUnclicked>(this, &Tutorial::MoveMade);
    _eventBus->Subscribe<GameEvents::OnLevelCompleted>(this, &Tutorial::StopReminder);
    _eventBus->Subscribe<GameEvents::OnLevelEnded>(this, &Tutorial::StopReminder);
    _eventBus->Subscribe<GameEvents::OnLevelFailed>(this, &Tutorial::StopReminder);
    _eventBus->Subscribe<GameEvents::OnLevelRetryClicked>(this, &Tutorial::StopReminder);
    if (handImage != nullptr) {
        handImage->gameObject().SetActive(false);
    }
}

void Tutorial::OnDestroy() {
    // Without Initialize there is nothing to unsubscribe.
    if (_eventBus == nullptr) {
        return;
    }
    _eventBus->Unsubscribe<GameEvents::OnLevelLoaded>(this, &Tutorial::LevelLoaded);
    _eventBus->Unsubscribe<GameEvents::OnBusNodeChange>(this, &Tutorial::BusReleased);
    _eventBus->Unsubscribe<GameEvents::OnItemUnclicked>(this, &Tutorial::MoveMade);
    _eventBus->Unsubscribe<GameEvents::OnLevelCompleted>(this, &Tutorial::StopReminder);
    _eventBus->Unsubscribe<GameEvents::OnLevelEnded>(this, &Tutorial::StopReminder);
    _eventBus->Unsubscribe<GameEvents::OnLevelFailed>(this, &Tutorial::StopReminder);
    _eventBus->Unsubscribe<GameEvents::OnLevelRetryClicked>(this, &Tutorial::StopReminder);
    if (handImage != nullptr) {
        engine::Tweens::Kill(&handImage->transform());
    }
}

void Tutorial::LevelLoaded(const GameEvents::OnLevelLoaded& loaded) {
    // A release left unannounced in the previous level must not count as the first one here.
    releaseUnderWay = false;
    if (loaded.level == kHandLevel) {
        ShowHandIcon();
    } else {
        HideHandIcon(); // a hand left from a first level that was skipped or retried past
        if (loaded.level == kGreenLevel) {
            Notify({"Green passengers are first.", "New Color Alert!", 0.0f, true});
        }
    }
    // Runs on every load, since the previous level's end has stopped the reminder and the new
    // level may have queues or not.
    AdditionalQueueWatcher();
}

// Every move restarts the reminder; only the release of a dragged bus (back on its own cell too) hides the
// hand: a tunnel's push, a double-decker's new colour and the passenger booster announce moves as well.
void Tutorial::MoveMade(const GameEvents::OnItemUnclicked& made) {
    AdditionalQueueWatcher();
    // BusReleased sets the flag on OnBusNodeChange, and the OnItemUnclicked that follows is taken
    // as that release. A move announced without the flag, or without a bus, leaves the hand on
    // screen.
    if (releaseUnderWay && made.Bus != nullptr && isHandAnimRunning) {
        HideHandIcon();
    }
    // Cleared by any announced move, so one release accounts for one announcement at most.
    releaseUnderWay = false;
}

void Tutorial::ShowHandIcon() {
    if (handImage == nullptr) {
        return;
    }
    handImage->gameObject().SetActive(true);
    // Must be set before the routine starts, because the loop's condition reads it.
    isHandAnimRunning = true;
    if (!handLoop.IsRunning()) { // a loop still under way on a hidden hand goes on; a second would race it
        handLoop = StartRoutine(HandAnimCoroutine());
    }
    Notify({"Move the bus to let passenger pass.", "Bus Stop", 0.0f, true});
}

void Tutorial::HideHandIcon() {
    // The loop reads this only at the start of a pass, so a pass under way may outlast the hiding.
    // If ShowHandIcon sets the flag again before then, the same loop simply carries on.
    isHandAnimRunning = false;
    if (handImage != nullptr) {
        engine::Tweens::Kill(&handImage->transform());
        handImage->gameObject().SetActive(false);
    }
}

// One pass lasts about 2.6 s: the hand rests, shrinks to 0.7 as if pressing, moves along the two
// legs, grows back and rests again. It uses handImage unchecked, since ShowHandIcon starts it only
// with an image set.
engine::Routine Tutorial::HandAnimCoroutine() {
    engine::Transform& hand = handImage->transform();
    auto* rect = handImage->gameObject().GetComponent<engine::RectTransform>();
    while (isHandAnimRunning) {
        // the lot may have been built since the last pass: the cells are found again each time
        const glm::vec2 p0 = CellOnCanvas(0, 1);
        const glm::vec2 p1 = CellOnCanvas(1, 1);
        const glm::vec2 p2 = CellOnCanvas(1, 0);
        // Position and scale are reset on each pass, as the previous one ended on the last cell
        // and a killed tween may have left the scale in between.
        rect->SetAnchoredPosition(p0);
        hand.SetLocalScale(glm::vec3(1.0f));
        co_await engine::WaitForSeconds(0.5f);
        co_await engine::Tweens::Scale(hand, 0.7f, 0.1f).WaitForCompletion();
        co_await engine::WaitForSeconds(0.25f);
        co_await engine::Tweens::AnchorMove(*rect, p1, 0.25f).WaitForCompletion();
        co_await engine::WaitForSeconds(0.25f);
        co_await engine::Tweens::AnchorMove(*rect, p2, 0.4f).WaitForCompletion();
        co_await engine::WaitForSeconds(0.25f);
        co_await engine::Tweens::Scale(hand, 1.0f, 0.1f).WaitForCompletion();
        co_await engine::WaitForSeconds(0.5f);
    }
    engine::Tweens::Kill(&hand);
    handImage->gameObject().SetActive(false);
}

// Projects the cell's world position to screen pixels, then divides by the canvas scale to get
// canvas units: pixel (540, 960) at scale 2 becomes (270, 480). Without a camera or level manager
// it gives the origin.
glm::vec2 Tutorial::CellOnCanvas(int x, int y) const {
    const engine::Camera* camera = engine::Camera::main();
    const LevelManager* levels = LevelManager::Instance();
    if (camera == nullptr || levels == nullptr) {
        return glm::vec2(0.0f);
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(levels->CellPosition(x, y));
    const engine::Canvas* canvas = handImage->gameObject().GetComponentInParent<engine::Canvas>();
    // A missing canvas or a scale of zero counts as 1, which avoids dividing by zero.
    const float scale = canvas != nullptr && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    return glm::vec2(screen) / scale;
}

void Tutorial::AdditionalQueueWatcher() {
    // The count starts from zero and the old routine is stopped before a new one begins; two
    // routines would both add to the same timer and make the reminder come early.
    inputWatchTimer = 0.0f;
    StopRoutine(inputWatchCoroutine);
    const LevelManager* levels = LevelManager::Instance();
    // A level without additional queues gets no routine, so no reminder can appear there.
    if (levels != nullptr && !levels->CurrentLevel.queues.empty()) {
        inputWatchCoroutine = StartRoutine(WatchQueues());
    }
}

void Tutorial::StopReminder() {
    StopRoutine(inputWatchCoroutine);
}

// Routines stand still while the game is paused, so a paused game counts no time towards a reminder.
engine::Routine Tutorial::WatchQueues() {
    while (true) {
        // The timer climbs from 0 past 10 for the first reminder, then restarts at -30 and needs
        // 40 s to pass 10 again.
        if (inputWatchTimer > kReminderAfter) {
            inputWatchTimer = kReminderAgain;
            ShowPayAtentionToOtherQueues();
        } else {
            // Adds one frame's time per pass, so the wait does not depend on the frame rate.
            inputWatchTimer += engine::Runtime::Current().time().deltaTime();
        }
        co_await engine::NextFrame();
    }
}

void Tutorial::ShowPayAtentionToOtherQueues() {
    Notify({"Pay attention to the other queues!", "Bus Stop", 2.0f, false});
}

void Tutorial::ShowTutorialIcon() {
    if (tutorialPanel != nullptr) {
        tutorialPanel->SetActive(true);
    }
}

void Tutorial::ShowStaticBusPanel() {
    if (staticBusPanel != nullptr) {
        staticBusPanel->SetActive(true);
    }
}

void Tutorial::ShowVeryLongBusPanel() {
    // Goes straight to the HUD's popup, so showNotice does not receive this text; the same holds
    // for ShowMultipleQueuePanel.
    if (GameUI* hud = GameUI::Instance()) {
        hud->ShowNotification("Here is the very long bus!", false);
    }
}

void Tutorial::ShowMultipleQueuePanel() {
    if (GameUI* hud = GameUI::Instance()) {
        hud->ShowNotification("Passengers are waiting in the additional queue...", false);
    }
}

void Tutorial::TutorialClosed() {
    // Initialize must have run first, as it provides the bus.
    _eventBus->Fire(GameEvents::OnTutorialClosed{});
}

void Tutorial::Notify(const TutorialNotice& notice) {
    // The callback replaces the banner entirely; a notice is never delivered to both.
    if (showNotice) {
        showNotice(notice);
        return;
    }
    if (GameUI* hud = GameUI::Instance()) {
        hud->ShowFeedback(notice.text, notice.title, notice.showDuration, notice.waitForInput);
    }
}
