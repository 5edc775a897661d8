#pragma once

#include "content/EventRecorder.h"
#include "content/GameScene.h"
#include "content/GameStartup.h"
#include "content/LevelReport.h"
#include "content/PlayScript.h"
#include "engine/core/Runtime.h"
#include "engine/input/QueuedInput.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/LevelData.h"
#include "game/flow/LevelJSON.h"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class KeyValueStore;
} // namespace engine

// The game on its real scene, driven one frame at a time: the one harness under the window, headless
// runs, run-script, play, the bot, screenshots and the tests. Either a level on its own (the game scene
// built at once; Build plays a layout) or the whole game as a player starts it (the loading scene, the
// remote configuration, the save, the level sequence). Input comes from its scripted pointer unless the
// caller sets another source (the window's events). It draws through the renderer it is given (none:
// the null renderer), with the UI laid out every frame, records every game event and every log line
// from its start, and reports the game as JSON.
class PlaySession {
public:
    static constexpr float kPointerSpeed = 900.0f; // pixels per second of a scripted pointer move
    static constexpr int kDefaultTime = 360;       // seconds on the clock of a level run on its own

    // Headless runs take the headless screen size; a run drawn into a window keeps the window's.
    enum class ScreenSize { Headless, Current };
    // A level on its own: the game scene at once, no start-up, no save.
    explicit PlaySession(uint32_t seed = 1, ScreenSize screen = ScreenSize::Headless,
                         std::unique_ptr<engine::Renderer> renderer = nullptr);
    // The whole game, started as a player starts it over the frames that follow.
    PlaySession(uint32_t seed, GameStartOptions options, ScreenSize screen = ScreenSize::Headless,
                std::unique_ptr<engine::Renderer> renderer = nullptr);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    engine::Runtime& runtime() { return frameLoop; }
    engine::Renderer& renderer() { return *drawing; }
    // The scripted input the session feeds (a recorder reads through it).
    engine::InputSource& input() { return pointer; }
    // The game scene; every field null while the whole game has not built it yet.
    const GameScene& scene() const;
    // The whole game's start-up (null for a level on its own).
    GameStartup* startup() const { return start.get(); }
    // The whole game's save (null for a level on its own).
    engine::KeyValueStore* save() const;

    // A layout by asset name ("Level1") among the shipped ones, or a layout file's path; empty with the
    // reason in `error` when neither gives one. A layout without a camera gets one that frames its lot
    // (with a warning naming the file).
    static std::optional<LevelData> FindLayout(const std::string& nameOrPath, std::string& error);
    // Whether FindLayout reads the text as a shipped layout's name rather than as a file's path.
    static bool IsLayoutName(const std::string& nameOrPath);
    // Loads the layout as a level load does and numbers its buses.
    void Build(const LevelData& layout, int level = 0, int time = kDefaultTime, int difficulty = 0);
    // Builds a shipped layout as the bundled level catalogue's ordered pass plays it: with that level's
    // number, time and difficulty. A layout the pass does not play gets Build's defaults.
    void BuildAsCatalogued(const LevelData& layout);
    // Where the bundled catalogue's ordered pass first plays the shipped layout named so: the level's index
    // and its entry (its time and difficulty); empty when the pass does not play it.
    struct CataloguePlace {
        int index = 0;
        LevelDataJSON entry;
    };
    static std::optional<CataloguePlace> FindInCatalogue(const std::string& layoutName);
    // The whole game: every load plays this layout in the try-level mode (its time, difficulty 0), the
    // rest of the game as it is. Call before the first frame.
    void TryLayout(LevelData layout);
    // The whole game: the first level is the catalogue's level of that layout name, as if the save stood
    // there (the saved index is set once the catalogue is known). Call before the first frame.
    void StartAtCatalogueLevel(std::string layoutName);
    // Why the start asked for cannot be made (a layout name the catalogue does not play); empty when none.
    const std::string& StartProblem() const { return startProblem; }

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
    void Frame(float seconds, const PlayPointer& pointer, std::optional<bool> focus = std::nullopt);
    // One frame in which the window loses the focus (the game pauses) or gets it back.
    void Focus(bool hasFocus);
    // One frame of `seconds` of real time with whatever the input source gives (the window's loop).
    void Advance(float seconds);
    // Where the time of each frame comes from (empty: the headless frame time).
    void SetFrameTimes(std::function<float()> source) { frameTime = std::move(source); }
    // Frames until `seconds` more of game time have passed; frames in which game time stands still (a
    // paused game) count their real time, so that a wait always ends.
    void Wait(float seconds);

    // Presses and releases, one frame each, the UI element on screen whose object is named `nameOrText`
    // or whose text reads it, at its centre, as a finger would. Empty when tapped; else why not (hidden,
    // covered, disabled or unknown) with the elements on screen.
    std::string TapUi(const std::string& nameOrText);
    // Where TapUi would tap that element (its centre, in pixels from the bottom left): empty when it can
    // be tapped, else why not.
    std::string TapPoint(const std::string& nameOrText, glm::vec2& at) const {
        return TapProblem(nameOrText, at);
    }
    // TapUi would tap that element now; without saying why not, so cheap enough to ask every frame.
    bool CanTap(const std::string& nameOrText) const;
    // The whole game: frames through the loading screen until the main menu's Play can be tapped, taps it
    // as a player does, and frames until the level it builds is there; within kStartWallSeconds of wall
    // time, for the remote sources to come in. Empty when the level is there, else why not.
    std::string PlayFromMenu();
    static constexpr const char* kPlayButton = "playButton"; // the main menu's Play
    static constexpr double kStartWallSeconds = 30.0;        // for the remote sources to come in

    // Answers the sandbox store's test purchase that waits for the player ("complete", "fail", "cancel"), a
    // frame after; "redeliver" delivers the last completed one again. Empty when done, else why not (no
    // sandbox store, no purchase waiting, none completed).
    std::string AnswerStore(const std::string& answer);
    // {"open", "waiting", "pending", "message"}: the store panel, the test purchase waiting for its answer,
    // the purchases kept pending, the message shown; null without a store.
    nlohmann::json StoreReport() const;
    // [{"name", "text", "enabled"}]: every UI element on screen (an active canvas's, not faded out), back
    // to front; "text" is null for an element without one.
    nlohmann::json UiElements() const;
    // The open screens, bottom to top: the root objects of the active canvases that show something.
    nlohmann::json Screens() const;

    // Game time since the start, seconds.
    float Time() { return frameLoop.time().time(); }
    const EventRecorder& events() const { return recorder; }
    LevelReport& report() { return lot; }

    // {"grid", "buses", "log", "events", "queues", "features"}, as the level stands now.
    nlohmann::json Snapshot() const;
    // The snapshot and the game around the level: {"level", "clock", "coins", "boosters", "offer" (the
    // failed screen's offer now: price, seconds, fail_count, shown), "screens", "ui", "save", "opened_urls"};
    // a part the game does not have (no level yet, a level on its own without a save) is null.
    nlohmann::json GameReport() const;
    // The same for people: the grid, the buses, the queues, then the events and warnings.
    std::string SnapshotText() const;
    nlohmann::json Queues() const;
    // Events as recorded, one line each: the time, the name, then the fields.
    static std::string EventsText(const nlohmann::json& events);
    nlohmann::json LogLines() const;

private:
    PlaySession(uint32_t seed, ScreenSize screen, std::unique_ptr<engine::Renderer> renderer,
                bool buildScene);
    void Step();
    void Step(float seconds);
    // The whole game between two frames: the try-level layout and the starting level put in place as
    // soon as the game can take them, the buses of a new level numbered afresh.
    void AfterFrame();
    std::string TapProblem(const std::string& nameOrText, glm::vec2& at) const;
    std::string OnScreenList() const;

    std::unique_ptr<engine::Renderer> drawing; // first: it outlives the scene the runtime clears
    engine::Runtime frameLoop;
    engine::UiSystem ui;
    engine::LogCapture captured;
    engine::QueuedInput pointer;
    GameScene game; // a level on its own; the whole game's is its start-up's
    std::unique_ptr<GameStartup> start;
    LevelReport lot;
    EventRecorder recorder;
    glm::vec2 pointerAt{0.0f};
    std::function<float()> frameTime;
    std::optional<LevelData> tryLayout;
    std::string startLevelName;
    std::string startProblem;
    int levelLoads = 0;
};
