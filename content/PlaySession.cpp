/*
 * Turns pointer, focus and timing calls into frames of the engine's runtime, and reads the state
 * of the lot back as JSON or text. Input is queued first and then taken up by one Step, so an
 * action and its frame belong together. With a start-up present, Step goes on to AfterFrame, which
 * puts requested layouts in place and notices new level loads by the recorder's event count. The
 * bus numbers kept in the level report are shared by the recorder and the snapshots, so they are
 * reset for a new level and extended as buses appear.
 */
#include "content/PlaySession.h"

#include "content/LevelFraming.h"
#include "content/SceneLook.h"
#include "engine/render/Camera.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/Container.h"
#include "game/core/EventBus.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/LevelCatalogue.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelSequencer.h"
#include "game/grid/Node.h"
#include "game/passengers/QueueManager.h"
#include "game/passengers/Spline.h"
#include "game/services/RemoteConfig.h"
#include "game/services/RemoteConfigValues.h"
#include "game/services/RemoteDocumentLoader.h"
#include "game/services/ServicesSettings.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

namespace {

// Guarantees a renderer, since the constructor dereferences it while the members are still being
// initialised.
std::unique_ptr<engine::Renderer> OrNullRenderer(std::unique_ptr<engine::Renderer> renderer) {
    return renderer ? std::move(renderer) : std::make_unique<engine::NullRenderer>();
}

// The UI hands its quads to a renderer that draws them; where nothing draws, it only lays itself out.
engine::UiSystem::Submit UiQuadsTo(engine::Renderer& renderer) {
    if (dynamic_cast<engine::NullRenderer*>(&renderer) != nullptr) {
        return {};
    }
    // The renderer is captured by reference, so it has to outlive the UI; the session declares it
    // first and therefore destroys it last.
    return [&renderer](const engine::UiDrawList& list) { renderer.SubmitUi(list); };
}

// Can be called from an initialiser list, before any scene exists, which lets the recorder be in
// place when the constructor body builds the scene.
EventBus& GameEventBus() {
    Container::InitializeOnce(); // the first session of the process registers it
    return ServiceLocator::Instance().Resolve<EventBus>();
}

// Has static lifetime because scene() hands it out by reference.
const GameScene kNoScene{};

// Shipped layouts look down on the lot from this height and pitch.
constexpr float kFramedHeight = 60.0f;
constexpr float kFramedPitch = 55.0f; // degrees about x

// A layout without a camera (no camera fields, or a size of 0) would show an empty lot: it is given one
// that frames it, looking down as the shipped layouts do, and the file is named in a warning.
void FrameIfItHasNoCamera(LevelData& layout, const std::string& file) {
    if (layout.cameraSize > 0.0f) {
        return;
    }
    engine::Log::Warning(
        "{}: cameraSize: expected a positive orthographic size, got {}; a camera that frames "
        "the lot is used",
        file, layout.cameraSize);
    // Written as a negated range so that a NaN angle is replaced too. The ends are excluded: 0
    // looks level and 90 straight down. A pitch of 30 is kept along with its other two angles,
    // while a replaced one also clears those.
    if (!(layout.cameraAngle.x > 0.0f && layout.cameraAngle.x < 90.0f)) {
        layout.cameraAngle = glm::vec3(kFramedPitch, 0.0f, 0.0f);
    }
    if (!(layout.cameraPos.y > 0.0f)) {
        layout.cameraPos.y = kFramedHeight;
    }
    LevelFraming::Fit(layout);
}

} // namespace

PlaySession::PlaySession(uint32_t seed, ScreenSize screen, std::unique_ptr<engine::Renderer> renderer)
    : PlaySession(seed, screen, std::move(renderer), true) {}

// The delegated constructor has finished every member before this body runs, so the callback may
// use the renderer. It takes the place of any onGameScene the caller set, and must be stored
// before the options are moved into the start-up.
PlaySession::PlaySession(uint32_t seed, GameStartOptions options, ScreenSize screen,
                         std::unique_ptr<engine::Renderer> renderer)
    : PlaySession(seed, screen, std::move(renderer), false) {
    options.onGameScene = [this](const GameScene& scene) { ApplySceneLook(scene, *drawing); };
    start = GameStartup::WithLoadingScene(frameLoop, std::move(options));
}

// Members are initialised in the order the class declares them: the renderer before the UI that
// submits to it, and the report before the recorder whose callback asks it for bus numbers.
PlaySession::PlaySession(uint32_t seed, ScreenSize screen, std::unique_ptr<engine::Renderer> renderer,
                         bool buildScene)
    : drawing(OrNullRenderer(std::move(renderer))), frameLoop(seed), ui(UiQuadsTo(*drawing)),
      recorder(GameEventBus(), [this](const Bus* bus) { return lot.Number(bus); }) {
    // The screen size is settled before the scene is built.
    if (screen == ScreenSize::Headless) {
        GameScene::UseHeadlessScreen();
    }
    // the UI hands its quads over before the renderer draws them, in the same frame
    frameLoop.AddSystem(ui);
    frameLoop.AddSystem(*drawing);
    frameLoop.SetInputSource(&pointer);
    if (buildScene) {
        game = GameScene::Build(frameLoop.scene());
        ApplySceneLook(game, *drawing);
    }
}

// The runtime is declared before the UI and the pointer and so is destroyed after them. Both are
// detached here, or it would be left holding pointers to dead objects.
PlaySession::~PlaySession() {
    frameLoop.SetInputSource(nullptr);
    start.reset(); // before the scene it keeps its save for
    frameLoop.RemoveSystem(*drawing);
    frameLoop.RemoveSystem(ui);
}

// With a start-up the session's own scene member is never returned, not even while the game scene
// is still to come; callers get the empty scene and must check its fields for null.
const GameScene& PlaySession::scene() const {
    if (start) {
        return start->Game() != nullptr ? *start->Game() : kNoScene;
    }
    return game;
}

engine::KeyValueStore* PlaySession::save() const {
    return start ? &start->Save() : nullptr;
}

void PlaySession::TryLayout(LevelData layout) {
    tryLayout = std::move(layout);
}

void PlaySession::StartAtCatalogueLevel(std::string layoutName) {
    startLevelName = std::move(layoutName);
}

// "Level1" is a name; "Level1.json" and "lots/Level1" are paths. A dot inside a name counts as an
// extension, so "Lot.2" is read as a path.
bool PlaySession::IsLayoutName(const std::string& nameOrPath) {
    const std::filesystem::path path(nameOrPath);
    return !path.has_extension() && !path.has_parent_path();
}

std::optional<LevelData> PlaySession::FindLayout(const std::string& nameOrPath, std::string& error) {
    std::filesystem::path file = nameOrPath;
    if (IsLayoutName(nameOrPath)) {
        file = LevelLoader::DefaultFolder() / (nameOrPath + ".json");
        if (!std::filesystem::exists(file)) {
            error = nameOrPath + ": expected a layout name from " + LevelLoader::DefaultFolder().string() +
                    " or a layout file, found neither";
            return std::nullopt;
        }
    }
    std::optional<LevelData> layout = LevelLoader::LoadFile(file, &error);
    if (layout) {
        FrameIfItHasNoCamera(*layout, file.string());
    }
    return layout;
}

// Needs a scene with a level manager. Numbers of the previous lot are dropped before the load, and
// the new buses get theirs after it. Taking over the load count at the end keeps AfterFrame from
// treating this load as a new one and resetting the numbers again.
void PlaySession::Build(const LevelData& layout, int level, int time, int difficulty) {
    lot.Reset();
    scene().levelManager->LoadLevel(layout, level, time, difficulty);
    lot.NumberBuses();
    levelLoads = recorder.Count("OnLevelLoaded");
}

// The lookup goes by the name inside the layout, not by its file name. A catalogue difficulty
// outside 0 to 2 is clamped, so 5 plays as 2.
void PlaySession::BuildAsCatalogued(const LevelData& layout) {
    if (const std::optional<CataloguePlace> place = FindInCatalogue(layout.name)) {
        Build(layout, place->index, place->entry.time, std::clamp(place->entry.difficulty, 0, 2));
        return;
    }
    Build(layout);
}

// Reads and parses the bundled document on each call. A document that cannot be read or parsed
// gives the same empty result as a layout the pass does not play.
std::optional<PlaySession::CataloguePlace> PlaySession::FindInCatalogue(const std::string& layoutName) {
    const std::filesystem::path bundled = ServicesSettings().BundledRemoteConfig();
    const std::optional<std::string> text = RemoteDocumentLoader::ReadDocument(bundled, "Level catalogue");
    const std::optional<RemoteConfigValues> values =
        text ? RemoteConfigValues::Read(*text, bundled.string()) : std::nullopt;
    if (!values) {
        return std::nullopt;
    }
    const LevelCatalogue catalogue(values->LevelData);
    const auto isShipped = [](const std::string& name) {
        return std::filesystem::exists(LevelLoader::DefaultFolder() / (name + ".json"));
    };
    // Goes through one pass in order and stops at the first match: a layout played at indices 3
    // and 7 gives 3. The comparison uses the resolved entry, and an index that resolves to nothing
    // is skipped.
    for (int index = 0; index < static_cast<int>(catalogue.levelOrder.size()); ++index) {
        const std::optional<LevelDataJSON> entry = catalogue.Resolve(index, isShipped);
        if (entry && entry->level == layoutName) {
            return CataloguePlace{index, *entry};
        }
    }
    return std::nullopt;
}

// Drops the depth the camera returns; the game scene must be there, as its camera is used
// unchecked.
glm::vec2 PlaySession::ScreenPoint(glm::vec3 world) const {
    return glm::vec2(scene().camera->WorldToScreenPoint(world));
}

glm::vec2 PlaySession::CellPixel(int x, int y) const {
    return ScreenPoint(scene().levelManager->CellPosition(x, y));
}

// The pixel is remembered so that a later Release or MoveTo knows where the pointer is.
void PlaySession::Press(glm::vec2 pixel) {
    pointerAt = pixel;
    pointer.EnqueuePress(pixel);
    Step();
}

void PlaySession::Hold(glm::vec2 pixel) {
    pointerAt = pixel;
    pointer.EnqueueMove(pixel);
    Step();
}

void PlaySession::Release() {
    ReleaseAt(pointerAt);
}

void PlaySession::ReleaseAt(glm::vec2 pixel) {
    pointerAt = pixel;
    pointer.EnqueueRelease(pixel);
    Step();
    lot.NumberBuses(); // a tunnel may have let a new bus out
}

// The start is copied because each Hold overwrites the remembered position.
void PlaySession::MoveTo(glm::vec2 pixel) {
    const glm::vec2 from = pointerAt;
    const float step = kPointerSpeed * engine::Runtime::kHeadlessFrameTime;
    // The distance is divided by the pixels covered in one headless frame and rounded up. If that
    // frame were 1/60 s, a step would be 15 pixels and a move of 100 pixels would take 7 frames of
    // about 14.3 each. The minimum of 1 gives a move to the same spot a frame as well, and avoids
    // dividing by zero below.
    const int frames = std::max(1, static_cast<int>(std::ceil(glm::length(pixel - from) / step)));
    for (int frame = 1; frame <= frames; ++frame) {
        // Each point is computed from the start rather than from the previous point, so rounding
        // does not build up and the last frame lands on the target.
        Hold(from + (pixel - from) * (static_cast<float>(frame) / frames));
    }
}

void PlaySession::Step() {
    // Asks the time source once for each frame, so a source that hands out a sequence advances by
    // one value here.
    Step(frameTime ? frameTime() : engine::Runtime::kHeadlessFrameTime);
}

void PlaySession::Step(float seconds) {
    frameLoop.Step(seconds);
    if (start) {
        AfterFrame();
    }
}

void PlaySession::Advance(float seconds) {
    Step(seconds);
}

// Both requests are carried out once and then cleared; until the game is ready for them they stay
// pending from frame to frame.
void PlaySession::AfterFrame() {
    if (tryLayout && start->levels() != nullptr) {
        // before the first load, which comes a frame after the splash screen
        start->levels()->isTryLevel = true;
        scene().levelManager->CurrentLevel = std::move(*tryLayout);
        // A moved-from optional still holds a value, so without the reset this block would run
        // again on the next frame.
        tryLayout.reset();
    }
    if (!startLevelName.empty() && start->SplashFinished()) {
        const LevelCatalogue catalogue(RemoteConfig::LevelData);
        const auto isShipped = [this](const std::string& name) {
            return scene().levelManager->GetLevelDataByName(name) != nullptr;
        };
        const int firstPass = static_cast<int>(catalogue.levelOrder.size());
        // Serves as both the list for the error message and the sign of failure. With levels A, B,
        // C, a start at C collects A and B, saves index 2 and clears the list; a start at X leaves
        // all three names to be reported.
        std::vector<std::string> names;
        for (int index = 0; index < firstPass; ++index) {
            const std::optional<LevelDataJSON> entry = catalogue.Resolve(index, isShipped);
            if (entry && entry->level == startLevelName) {
                start->Save().SetInt("Level", index);
                names.clear();
                break;
            }
            names.push_back(entry ? entry->level : "?");
        }
        // A match at index 0 also leaves the list empty, which is why an empty catalogue needs its
        // own test to be reported as a problem.
        if (!names.empty() || firstPass == 0) {
            std::string list;
            for (const std::string& name : names) {
                list += (list.empty() ? "" : ", ") + name;
            }
            startProblem = startLevelName + ": expected a layout the level catalogue plays (" + list + ")";
        }
        startLevelName.clear();
    }
    // Compares the count of load events with the last one seen, so a reload of the same level is
    // noticed too. The reset comes before the numbering below, which then starts afresh.
    if (recorder.Count("OnLevelLoaded") != levelLoads) {
        levelLoads = recorder.Count("OnLevelLoaded");
        lot.Reset();
    }
    lot.NumberBuses();
}

void PlaySession::Frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        Step();
    }
}

void PlaySession::Focus(bool hasFocus) {
    pointer.EnqueueFocus(hasFocus);
    Step();
}

void PlaySession::Frame(float seconds, const PlayPointer& recorded, std::optional<bool> focus) {
    // Pointer and focus go into one queued entry so that both reach the same frame, the pointer
    // first. They are captured by value.
    pointer.Enqueue([recorded, focus](engine::Input& input) {
        ApplyPointer(recorded, input);
        if (focus) {
            input.SetFocus(*focus);
        }
    });
    // A frame without pointer activity carries no meaningful pixel, so the last position stands.
    if (recorded.state != PlayPointer::State::None) {
        pointerAt = recorded.pixel;
    }
    Step(seconds);
    using State = PlayPointer::State;
    // These are the three states that contain a release.
    if (recorded.state == State::Up || recorded.state == State::Tap || recorded.state == State::Again) {
        lot.NumberBuses(); // a tunnel may have let a new bus out
    }
}

// The deadline is in game time, and time spent standing still is added to the clock's side. For a
// wait of 2 seconds with a pause after 0.5, the remaining 1.5 are counted in real time. A frame in
// which game time moves at all counts by its game time only.
void PlaySession::Wait(float seconds) {
    const float until = Time() + seconds;
    float standingStill = 0.0f; // real seconds of frames in which game time did not move
    while (Time() + standingStill < until) {
        const float before = Time();
        Step();
        if (Time() == before) {
            standingStill += frameLoop.time().unscaledDeltaTime();
        }
    }
}

// Gives an empty array, not null, when there is no queue manager. A queue's index is its position
// in the manager's list, and its head is [x, y], or null without a first node.
nlohmann::json PlaySession::Queues() const {
    nlohmann::json queues = nlohmann::json::array();
    if (scene().queueManager == nullptr) {
        return queues;
    }
    int index = 0;
    for (const Spline* queue : scene().queueManager->splinesList) {
        const Node* head = queue->GetFirstNode();
        queues.push_back(
            {{"index", index++},
             {"head", head ? nlohmann::json{head->Position.x, head->Position.y} : nlohmann::json(nullptr)},
             {"shown", queue->passangerQueue.size()},
             {"waiting", queue->PassengerCount()}});
    }
    return queues;
}

nlohmann::json PlaySession::LogLines() const {
    nlohmann::json lines = nlohmann::json::array();
    for (const engine::LogLine& line : captured.Lines()) {
        lines.push_back({{"level", engine::ToString(line.level)}, {"text", line.text}});
    }
    return lines;
}

nlohmann::json PlaySession::Snapshot() const {
    return {{"grid", lot.Grid()},          {"buses", lot.Buses()}, {"log", LogLines()},
            {"events", recorder.Events()}, {"queues", Queues()},   {"features", lot.Features()}};
}

std::string PlaySession::SnapshotText() const {
    std::ostringstream out;
    out << lot.GridText() << lot.BusesText() << lot.FeaturesText();
    for (const nlohmann::json& queue : Queues()) {
        out << "queue " << queue["index"] << " at " << queue["head"].dump() << ": " << queue["shown"]
            << " shown, " << queue["waiting"] << " waiting\n";
    }
    out << EventsText(recorder.Events());
    for (const engine::LogLine& line : captured.Lines()) {
        // Info lines are left out of the text form; LogLines keeps them.
        if (line.level != engine::LogLevel::Info) {
            out << engine::ToString(line.level) << ": " << line.text << '\n';
        }
    }
    return out.str();
}

// Every event must have "t" and "name", which are read without a check. The other fields follow in
// the JSON object's key order, which is alphabetical: t 1.5, name OnLevelLoaded, level 3,
// difficulty 0 prints as "1.50 OnLevelLoaded difficulty=0 level=3". String values keep their
// quotes.
std::string PlaySession::EventsText(const nlohmann::json& events) {
    std::ostringstream out;
    for (const nlohmann::json& event : events) {
        std::ostringstream time;
        time.precision(2);
        time << std::fixed << event["t"].get<float>();
        out << time.str() << " " << event["name"].get<std::string>();
        for (const auto& [key, value] : event.items()) {
            if (key != "t" && key != "name") {
                out << " " << key << "=" << value.dump();
            }
        }
        out << '\n';
    }
    return out.str();
}
