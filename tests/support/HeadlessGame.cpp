/*
 * Lets a test play the game by handing layouts and pointer input to a play session, then reading
 * the outcome from the grid, the HUD and the event log. Cells and world points are turned into
 * pixels, and whole drags are made of single presses, moves and releases. Grid lookups go through
 * static GridManager calls, so they are not bound to one instance.
 */
#include "tests/support/HeadlessGame.h"

#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/buses/Bus.h"
#include "game/buses/InputManager.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/LevelManager.h"
#include "game/grid/GridManager.h"
#include "game/ui/GameUI.h"
#include "tests/support/TestLayouts.h"

#include <gtest/gtest.h>

namespace testing_support {

// The session is declared before the log, so the log subscribes after the session is built and
// unsubscribes before it is destroyed.
HeadlessGame::HeadlessGame(uint32_t seed) : session(seed), log(eventBus()) {
    log.WatchLevelAndDragEvents();
    engine::Haptics::ResetCounts();
}

HeadlessGame::~HeadlessGame() = default;

std::string HeadlessGame::FeedbackShown() const {
    const GameUI& shown = hud();
    return shown.isNotificationFeedbackContinue ? shown.notificationFeedbackText->GetText() : "";
}

EventBus& HeadlessGame::eventBus() const {
    return ServiceLocator::Instance().Resolve<EventBus>();
}

LevelData HeadlessGame::Layout(std::string_view json) {
    return ParsedLayout(json);
}

void HeadlessGame::BuildLayout(const LevelData& layout, int level, int time, int difficulty) {
    session.Build(layout, level, time, difficulty);
}

void HeadlessGame::BuildLayout(const std::string& name, int level, int time, int difficulty) {
    EXPECT_TRUE(levels().LoadLevel(name, level, time, difficulty)) << "no shipped layout " << name;
}

glm::vec2 HeadlessGame::ScreenPoint(glm::vec3 world) const {
    return session.ScreenPoint(world);
}

glm::vec2 HeadlessGame::CellScreenPoint(int x, int y) const {
    return session.CellPixel(x, y);
}

glm::vec2 HeadlessGame::BusScreenPoint(const Bus& bus) const {
    glm::vec3 centre = bus.transform().position();
    // Measured at ground height, because under a tilted camera a raised point shows at a different
    // pixel.
    centre.y = 0.0f;
    return ScreenPoint(centre);
}

void HeadlessGame::Press(glm::vec2 pixel) {
    session.Press(pixel);
}

void HeadlessGame::Move(glm::vec2 pixel) {
    session.Hold(pixel);
}

void HeadlessGame::Release(glm::vec2 pixel) {
    session.ReleaseAt(pixel);
}

void HeadlessGame::Drag(glm::vec2 from, glm::vec2 to, int moveFrames, int holdFrames) {
    Press(from);
    for (int frame = 1; frame <= moveFrames; ++frame) {
        // Counts from 1 because Press already used `from`: with 12 frames, frame 3 is a quarter of
        // the way and frame 12 lands on `to`. Zero frames skip the loop, and with it the division.
        Move(from + (to - from) * (static_cast<float>(frame) / moveFrames));
    }
    for (int frame = 0; frame < holdFrames; ++frame) {
        Move(to);
    }
    Release(to);
}

void HeadlessGame::DragCell(glm::ivec2 from, glm::ivec2 to, int moveFrames, int holdFrames) {
    Bus* bus = BusAt(from.x, from.y);
    EXPECT_NE(bus, nullptr) << "no bus on cell " << from.x << ", " << from.y;
    // EXPECT_NE does not stop the test, so without a bus the drag still runs, from the cell's
    // centre.
    const glm::vec2 start = bus != nullptr ? BusScreenPoint(*bus) : CellScreenPoint(from.x, from.y);
    // the finger keeps its offset from the bus's centre, as a player's does
    const glm::vec2 offset = CellScreenPoint(from.x, from.y) - start;
    // With the bus's centre at 100, its cell at 80 and the target at 200, the offset is -20 and
    // the finger ends at 220, which brings the cell to 200.
    Drag(start, CellScreenPoint(to.x, to.y) - offset, moveFrames, holdFrames);
}

void HeadlessGame::Frames(int count) {
    session.Frames(count);
}

Bus* HeadlessGame::BusAt(int x, int y) {
    Node* node = GridManager::GetNode(x, y);
    // currentBus counts only while the tile type is Bus; on other tiles it is ignored.
    return node != nullptr && node->tileType == TileType::Bus ? node->currentBus : nullptr;
}

std::string HeadlessGame::CellsOf(const Bus& bus) {
    std::string cells;
    for (int x = 0; x < GridManager::gridWidth(); ++x) {
        for (int y = 0; y < GridManager::gridHeight(); ++y) {
            if (BusAt(x, y) == &bus) {
                cells += (cells.empty() ? "" : " ") + std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    return cells;
}

} // namespace testing_support
