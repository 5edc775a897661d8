#pragma once

#include "content/GameScene.h"
#include "content/PlaySession.h"
#include "engine/core/Runtime.h"
#include "game/flow/LevelData.h"
#include "tests/support/EventLog.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <string_view>

class Bus;
class GameUI;
class LevelManager;
class InputManager;
class Node;

namespace testing_support {

// The game running headless on its real scene, through the same play session as the run-script command
// and the bot. A test builds a layout, then drives the pointer frame by frame through scripted input; every
// call that takes frames runs them at once.
class HeadlessGame {
public:
    explicit HeadlessGame(uint32_t seed = 1);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::Runtime& runtime() { return session.runtime(); }
    PlaySession& play() { return session; }
    const GameScene& scene() const { return session.scene(); }
    LevelManager& levels() const { return *session.scene().levelManager; }
    InputManager& input() const { return *session.scene().inputManager; }
    GameUI& hud() const { return *session.scene().gameUI; }
    EventBus& eventBus() const;
    // Events fired since the game started: level loads and drags (watch more through it).
    EventLog& events() { return log; }

    // A layout in the file format; a malformed one fails the test. One that names no camera gets the
    // shipped levels' view of a lot of its size.
    static LevelData Layout(std::string_view json);
    // Loads the layout as a level load does: OnLevelEnded, the build, OnLevelLoaded(level, time, difficulty).
    void BuildLayout(const LevelData& layout, int level = 0, int time = 360, int difficulty = 0);
    // The same for a shipped layout by asset name ("Level1"); a missing one fails the test.
    void BuildLayout(const std::string& name, int level = 0, int time = 360, int difficulty = 0);

    // Pixel (origin bottom left) at which the main camera shows a world point, or cell (x, y)'s centre.
    glm::vec2 ScreenPoint(glm::vec3 world) const;
    glm::vec2 CellScreenPoint(int x, int y) const;
    // Pixel under a bus's position (its centre over the ground).
    glm::vec2 BusScreenPoint(const Bus& bus) const;

    // One frame each, with the pointer event in it.
    void Press(glm::vec2 pixel);
    void Move(glm::vec2 pixel);
    void Release(glm::vec2 pixel);
    // Press at `from`, move in even steps to `to` over moveFrames frames, hold there holdFrames frames (the
    // bus catches up with the finger), release.
    void Drag(glm::vec2 from, glm::vec2 to, int moveFrames = 12, int holdFrames = 12);
    // Drags the bus standing on cell `from` to the centre of cell `to`.
    void DragCell(glm::ivec2 from, glm::ivec2 to, int moveFrames = 12, int holdFrames = 12);
    // Frames without pointer events.
    void Frames(int count);

    // The bus covering the cell, or null.
    static Bus* BusAt(int x, int y);
    // The cells covered by the bus, in scan order (x, then y), as "x,y" strings joined by blanks.
    static std::string CellsOf(const Bus& bus);

    // The text of the HUD's feedback banner while it is on screen, else empty.
    std::string FeedbackShown() const;

private:
    PlaySession session;
    EventLog log;
};

} // namespace testing_support
