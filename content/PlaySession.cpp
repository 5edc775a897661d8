#include "content/PlaySession.h"

#include "engine/render/Camera.h"
#include "game/core/EventBus.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/LevelManager.h"
#include "game/grid/Node.h"
#include "game/passengers/QueueManager.h"
#include "game/passengers/Spline.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

namespace {

GameScene BuildScene(engine::Runtime& runtime, PlaySession::ScreenSize screen) {
    if (screen == PlaySession::ScreenSize::Headless) {
        GameScene::UseHeadlessScreen();
    }
    return GameScene::Build(runtime.scene());
}

} // namespace

PlaySession::PlaySession(uint32_t seed, ScreenSize screen)
    : frameLoop(seed), game(BuildScene(frameLoop, screen)),
      recorder(ServiceLocator::Instance().Resolve<EventBus>(),
               [this](const Bus* bus) { return lot.Number(bus); }) {
    frameLoop.SetInputSource(&pointer);
}

PlaySession::~PlaySession() {
    frameLoop.SetInputSource(nullptr);
}

std::optional<LevelData> PlaySession::FindLayout(const std::string& nameOrPath, std::string& error) {
    const std::filesystem::path path(nameOrPath);
    if (path.has_extension() || path.has_parent_path()) {
        return LevelLoader::LoadFile(path, &error);
    }
    const std::filesystem::path shipped = LevelLoader::DefaultFolder() / (nameOrPath + ".json");
    if (!std::filesystem::exists(shipped)) {
        error = nameOrPath + ": expected a layout name from " + LevelLoader::DefaultFolder().string() +
                " or a layout file, found neither";
        return std::nullopt;
    }
    return LevelLoader::LoadFile(shipped, &error);
}

void PlaySession::Build(const LevelData& layout, int level, int time, int difficulty) {
    lot.Reset();
    game.levelManager->LoadLevel(layout, level, time, difficulty);
    lot.NumberBuses();
}

glm::vec2 PlaySession::ScreenPoint(glm::vec3 world) const {
    return glm::vec2(game.camera->WorldToScreenPoint(world));
}

glm::vec2 PlaySession::CellPixel(int x, int y) const {
    return ScreenPoint(game.levelManager->CellPosition(x, y));
}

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

void PlaySession::MoveTo(glm::vec2 pixel) {
    const glm::vec2 from = pointerAt;
    const float step = kPointerSpeed * engine::Runtime::kHeadlessFrameTime;
    const int frames = std::max(1, static_cast<int>(std::ceil(glm::length(pixel - from) / step)));
    for (int frame = 1; frame <= frames; ++frame) {
        Hold(from + (pixel - from) * (static_cast<float>(frame) / frames));
    }
}

void PlaySession::Step() {
    frameLoop.Step(frameTime ? frameTime() : engine::Runtime::kHeadlessFrameTime);
}

void PlaySession::Frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        Step();
    }
}

void PlaySession::Frame(float seconds, const PlayPointer& recorded) {
    pointer.Enqueue([recorded](engine::Input& input) { ApplyPointer(recorded, input); });
    if (recorded.state != PlayPointer::State::None) {
        pointerAt = recorded.pixel;
    }
    frameLoop.Step(seconds);
    using State = PlayPointer::State;
    if (recorded.state == State::Up || recorded.state == State::Tap || recorded.state == State::Again) {
        lot.NumberBuses(); // a tunnel may have let a new bus out
    }
}

void PlaySession::Wait(float seconds) {
    const float until = Time() + seconds;
    while (Time() < until) {
        Step();
    }
}

nlohmann::json PlaySession::Queues() const {
    nlohmann::json queues = nlohmann::json::array();
    if (game.queueManager == nullptr) {
        return queues;
    }
    int index = 0;
    for (const Spline* queue : game.queueManager->splinesList) {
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
        if (line.level != engine::LogLevel::Info) {
            out << engine::ToString(line.level) << ": " << line.text << '\n';
        }
    }
    return out.str();
}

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
