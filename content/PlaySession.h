#pragma once

#include "content/EventRecorder.h"
#include "content/GameScene.h"
#include "content/LevelReport.h"
#include "content/PlayScript.h"
#include "engine/core/Runtime.h"
#include "engine/input/QueuedInput.h"
#include "engine/platform/Log.h"
#include "game/flow/LevelData.h"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The game played headless on its real scene, driven through the real pointer input one frame at a
// time: the harness of the run-script command, the bot and the tests. It records every game event and
// every log line from its start, and reports the lot and the queues as JSON.
class PlaySession {
public:
    static constexpr float kPointerSpeed = 900.0f; // pixels per second of a scripted pointer move
    static constexpr int kDefaultTime = 360;       // seconds on the clock of a level run on its own

    // Headless runs take the headless screen size; a run drawn into a window keeps the window's.
    enum class ScreenSize { Headless, Current };
    explicit PlaySession(uint32_t seed = 1, ScreenSize screen = ScreenSize::Headless);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    engine::Runtime& runtime() { return frameLoop; }
    // The scripted input the session feeds (a recorder reads through it).
    engine::InputSource& input() { return pointer; }
    const GameScene& scene() const { return game; }

    // A layout by asset name ("Level1") among the shipped ones, or a layout file's path; empty with the
    // reason in `error` when neither gives one.
    static std::optional<LevelData> FindLayout(const std::string& nameOrPath, std::string& error);
    // Loads the layout as a level load does and numbers its buses.
    void Build(const LevelData& layout, int level = 0, int time = kDefaultTime, int difficulty = 0);

    // Pixel (origin bottom left) at which the main camera shows a world point, or cell (x, y)'s centre.
    glm::vec2 ScreenPoint(glm::vec3 world) const;
    glm::vec2 CellPixel(int x, int y) const;
    // One frame each, with the pointer event in it.
    void Press(glm::vec2 pixel);
    void Hold(glm::vec2 pixel); // the held pointer is at the pixel
    void Release();             // where the pointer last was
    void ReleaseAt(glm::vec2 pixel);
    // The held pointer moves in a straight line to the pixel at kPointerSpeed, one step a frame.
    void MoveTo(glm::vec2 pixel);
    void Frames(int count);
    // One frame of `seconds` of real time with the pointer as a recording gives it.
    void Frame(float seconds, const PlayPointer& pointer);
    // Where the time of each frame comes from (empty: the headless frame time).
    void SetFrameTimes(std::function<float()> source) { frameTime = std::move(source); }
    // Frames until `seconds` more of game time have passed.
    void Wait(float seconds);

    // Game time since the start, seconds.
    float Time() { return frameLoop.time().time(); }
    const EventRecorder& events() const { return recorder; }
    LevelReport& report() { return lot; }

    // {"grid", "buses", "log", "events", "queues"}, as the level stands now.
    nlohmann::json Snapshot() const;
    // The same for people: the grid, the buses, the queues, then the events and warnings.
    std::string SnapshotText() const;
    nlohmann::json Queues() const;
    // Events as recorded, one line each: the time, the name, then the fields.
    static std::string EventsText(const nlohmann::json& events);
    nlohmann::json LogLines() const;

private:
    engine::Runtime frameLoop;
    engine::LogCapture captured;
    engine::QueuedInput pointer;
    GameScene game;
    LevelReport lot;
    EventRecorder recorder;
    glm::vec2 pointerAt{0.0f};
    std::function<float()> frameTime;

    void Step();
};
