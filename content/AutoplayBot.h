#pragma once

#include "game/core/GameTypes.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class Bus;
class PlaySession;

// A simple player for headless runs that drags buses through the real pointer input of a PlaySession.
// It reads the lot as the passengers see it (free cells, the buses with their colours, fullness and entry
// sides, the colour at the head of each queue) and, when a queue head has no bus of its colour in reach,
// drags the one bus that helps most: the move that lets the most queue heads reach a bus of their colour,
// then keeps the most buses in reach, leaves the most free cells reachable, and parks farthest from the
// queues, with the shortest drag. A full bus stays where it is, so where a bus is parked matters. Before
// any of that it asks the solver for a winning sequence of the level's moves and plays it while the lot
// follows it.
class AutoplayBot {
public:
    explicit AutoplayBot(PlaySession& session);

    struct LevelResult {
        bool won = false;
        int secondsLeft = 0; // on the clock when the level ended
        int moves = 0;
    };
    // Plays the level on the lot until it is won or lost (or, when the clock never starts, until its time
    // limit and a minute more have passed): whenever the lot has been calm for a moment and a queue is
    // stuck, the best move; when nothing helps or happens for a while, one nudge until the lot changes.
    LevelResult PlayLevel(int timeLimit);

    // Nothing is under way: no passenger walks to a bus, no queue waits between two dispatches.
    bool Settled() const;
    // Some queue has a passenger at its head and no bus of that colour in reach.
    bool SomeQueueIsStuck() const;
    // Drags the bus of the best move there and drops it; false when no bus can move anywhere.
    bool Move();
    // Picks up a movable bus and puts it down where it stands, so that the queues try again; false when
    // no bus can be picked up.
    bool Nudge();
    // Puts down again where it stands a bus that stands beside a waiting crowd of its colour, so that the
    // crowd comes out to it; false when no bus does.
    bool CallCrowd();

    int moves = 0; // drags made, nudges included

private:
    static constexpr size_t kPlanStates = 50'000; // bound of the solver's search for a level's plan
    static constexpr int kPlanTries = 5;          // drags of one planned move before the plan is dropped

    // The solver's moves for the level as it stands at its start, each a route of anchors; empty when the
    // solver has none (a piece it does not play, no solution within its bound).
    void PlanLevel();
    // Drags the next planned move, or the last one again when it did not take; false when its bus is not
    // where the plan has it.
    bool PlayPlanned();

    // The lot as the passengers see it, with the anchor of every bus on it.
    struct Cell {
        TileType type = TileType::Empty;
        Bus* bus = nullptr;
        bool inTunnel = false; // the bus waits inside its tunnel: no passenger boards it there
    };
    struct Lot {
        int width = 0;
        int height = 0;
        std::vector<Cell> cells;
        std::vector<std::pair<Bus*, glm::ivec2>> anchors;
        Cell& At(glm::ivec2 p) { return cells[p.y * width + p.x]; }
        const Cell& At(glm::ivec2 p) const { return cells[p.y * width + p.x]; }
        bool Inside(glm::ivec2 p) const { return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height; }
        // The lot with the bus moved to another anchor.
        Lot With(Bus& bus, glm::ivec2 from, glm::ivec2 to) const;
    };
    // A queue's head cell, its side and the colour of its head passenger; or a people area with
    // passengers still waiting, which a bus of its colour beside it serves.
    struct Head {
        glm::ivec2 cell{0};
        QueueDirection side = QueueDirection::None;
        ColorsEnum color = ColorsEnum::None;
        bool crowd = false;
    };
    struct Score {
        int served = 0;    // queue heads with a bus of their colour in reach
        int inReach = 0;   // buses that are not full with a cell a passenger could enter
        int region = 0;    // free cells reachable from the queue heads
        int parked = 0;    // distance of the new place from the nearest head cell
        int dragCells = 0; // length of the drag, in cells
        // What the passengers gain; a move is made only when it gains.
        auto Gain() const { return std::tuple(served, inReach, region); }
        auto Key() const { return std::tuple(served, inReach, region, parked, -dragCells); }
    };
    // One drag: the bus and the anchors it slides through, from its own to the new one.
    struct Plan {
        Bus* bus = nullptr;
        std::vector<glm::ivec2> route;
        Score score;
    };

    static Lot ReadLot();
    // Where every bus stands and how many passengers it has been sent, as text.
    static std::string LotState();
    std::vector<Head> ReadHeads() const;
    static std::vector<glm::ivec2> CellsOf(const Bus& bus, glm::ivec2 anchor);
    // The game lets the player drag it: not locked, nobody on the way to it, not held already.
    static bool Draggable(Bus& bus);
    // Draggable and not full: the bot's own moves leave a full bus where it stands.
    static bool Movable(Bus& bus);
    // A bus of the colour with room, that a passenger may board where the lot has it.
    static bool Suitable(const Cell& cell, ColorsEnum color);
    // Whether a passenger of the head's colour can walk from the head cell to a suitable bus (a crowd:
    // whether a suitable bus stands beside it, facing it with its long side).
    static bool Serves(const Lot& lot, const Head& head);
    // The suitable bus beside the crowd that it would come out to, or null.
    static Bus* BusBesideCrowd(const Lot& lot, const Head& crowd);
    // Free cells a passenger can stand on from the head cells (a head cell that is not free adds none).
    static std::vector<bool> Region(const Lot& lot, const std::vector<Head>& heads);
    static Score Evaluate(const Lot& lot, const std::vector<Head>& heads, glm::ivec2 place);
    // The anchors the bus can slide through to every place it fits, by breadth-first search.
    static std::vector<std::vector<glm::ivec2>> Routes(const Lot& lot, Bus& bus, glm::ivec2 anchor);
    // Every drag on the lot, scored.
    static std::vector<Plan> Drags(const Lot& lot, const std::vector<Head>& heads);
    // The drag that gains most at once; else the first of the two drags that gain most together.
    std::optional<Plan> BestPlan() const;
    // The pixel over the bus's centre when its anchor is at `anchor`.
    glm::vec2 CentrePixel(const Bus& bus, glm::ivec2 anchor) const;
    void Drag(Bus& bus, const std::vector<glm::ivec2>& route);

    PlaySession& session;
    std::vector<std::vector<glm::ivec2>> planned; // the plan's moves still to make, next first
    Bus* draggedBus = nullptr;                    // the bus of the planned move just dragged
    int planTries = 0;                            // drags of the next planned move so far
};
