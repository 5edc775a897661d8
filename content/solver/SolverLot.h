#pragma once

#include "game/core/GameTypes.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct LevelData;

// A level's lot without frames, for the solver and the generator: the cells, the buses with their shapes,
// colours and locks, the tunnels, the crowds and the queues, and the rules of the game for one move (which
// buses may be picked up, where a dragged bus can slide, which cells it snaps to) and for the passengers
// who then walk (a crowd beside the dropped bus, the queue heads, their walk targets and paths). A state of
// the lot is a short string of bytes: where each bus stands, how many passengers each has been sent, how
// far each tunnel and queue has gone, how many of each crowd have left.
class SolverLot {
public:
    using State = std::vector<uint8_t>;
    static constexpr uint8_t kNotOnLot = 0xFF; // the anchor of a bus still waiting in its tunnel's line

    struct BusSpec {
        int cells = 1; // along its direction: 1 short, 2 long, 3 very long
        BusDirection direction = BusDirection::Horizontal;
        ColorsEnum color = ColorsEnum::None; // Grey for a static bus
        ColorsEnum upperColor =
            ColorsEnum::None; // a double-decker's upper deck, taken once the lower is full
        BusLockType lock = BusLockType::None;
        int capacity = 12;
        glm::ivec2 start{0}; // its anchor at the start (a tunnel bus: the tunnel's cell)
        int tunnel = -1;     // the tunnel that releases it, or -1
    };
    struct QueueSpec {
        glm::ivec2 head{0};
        QueueDirection side = QueueDirection::None;
        std::vector<ColorsEnum> passengers; // front first
        // the lot's cells ([y * width + x]) by straight-line distance from the head, the one scanned first
        // row by row first among equals: the order in which its head passengers look for a bus
        std::vector<int> nearestFirst;
    };
    // A people area: its cell stays blocked; its crowd boards a bus of its colour dropped beside it.
    struct AreaSpec {
        glm::ivec2 cell{0};
        ColorsEnum color = ColorsEnum::None;
        int passengers = 6;
    };
    struct TunnelSpec {
        glm::ivec2 cell{0};
        glm::ivec2 front{0};    // where a bus pressed and released inside it comes out
        std::vector<int> buses; // its buses in release order
    };
    // One drag: the bus, the anchors it slides through (its own first, the new one last).
    struct Move {
        int bus = 0;
        std::vector<glm::ivec2> route;
        glm::ivec2 from() const { return route.front(); }
        glm::ivec2 to() const { return route.back(); }
    };
    // A drag without its route: the bus and the cell its anchor ends on ([y * width + x]).
    struct Drop {
        uint8_t bus = 0;
        uint8_t cell = 0;
    };
    // The cells a bus covers, without the heap.
    struct Cells {
        std::array<glm::ivec2, 3> at{};
        int count = 0;
        const glm::ivec2* begin() const { return at.data(); }
        const glm::ivec2* end() const { return at.data() + count; }
    };
    // What the passengers did after a move: how many were sent and when the last of them sat down.
    struct Walks {
        int sent = 0;
        float seconds = 0.0f; // game time from the drop until the last passenger sent arrives
    };

    // The lot of a layout; empty, with the piece named in `error`, when it holds a piece the solver cannot
    // play (a static double-decker).
    static std::optional<SolverLot> FromLayout(const LevelData& layout, std::string& error);

    int width = 0;
    int height = 0;
    std::vector<bool> blocked; // obstacles, and tunnels that never release a bus; [y * width + x]
    std::vector<BusSpec> buses;
    std::vector<QueueSpec> queues;
    std::vector<TunnelSpec> tunnels;
    std::vector<AreaSpec> areas;
    float crowdWalkSeconds = 2.0f; // from the area to the bus's door, about
    float moveSpeed = 0.15f;       // seconds of walking per path cell
    float queueMoveSpeed = 0.12f;  // seconds between two dispatches of one queue
    float deckCallSeconds = 0.35f; // from a lower deck's last passenger sitting down to the bus's call
    float frameSeconds = 1.0f / 60.0f;
    glm::vec2 cellSpacing{5.5f, 6.0f};

    // The lot as the level starts: the buses in place, the first passengers sent.
    State Start() const;
    // Every drag a player can make on the lot: each bus that may be picked up, to each anchor it can slide
    // to; a tunnel's bus also by a press and release in place when the cell in front of the tunnel is free.
    std::vector<Move> Moves(const State& state) const;
    // The same drags without their routes, in the same order, into `drops`: what a search needs.
    void Drops(const State& state, std::vector<Drop>& drops) const;
    // The lot after the drag and the passengers it lets walk; `walks` tells what they did.
    State Apply(const State& state, const Move& move, Walks* walks = nullptr) const;
    // The same into `next`, whose storage is reused.
    void Apply(const State& state, Drop drop, State& next, Walks* walks = nullptr) const;
    // Every passenger, of the queues and the crowds, has been sent to a bus: the level is won once they
    // arrive.
    bool Won(const State& state) const;
    // Passengers not yet sent.
    int Waiting(const State& state) const;
    // The colour the bus takes now: a double-decker's upper colour once its lower deck is full.
    ColorsEnum ColorOf(const State& state, int bus) const;

    glm::ivec2 Anchor(const State& state, int bus) const;
    int Sent(const State& state, int bus) const { return state[buses.size() + bus]; }
    // The cells the bus covers with its anchor there.
    std::vector<glm::ivec2> CellsOf(int bus, glm::ivec2 anchor) const;
    Cells CoveredBy(int bus, glm::ivec2 anchor) const;

private:
    size_t TunnelOffset() const { return 2 * buses.size(); }
    size_t QueueOffset() const { return TunnelOffset() + tunnels.size(); }
    size_t AreaOffset() const { return QueueOffset() + 2 * queues.size(); }
    bool DoubleDecker(int bus) const { return buses[bus].upperColor != ColorsEnum::None; }
    // Seats the bus offers now: a double-decker's lower deck first, then both.
    int SeatsOpen(const State& state, int bus) const;
    int Index(glm::ivec2 cell) const { return cell.y * width + cell.x; }
    bool Inside(glm::ivec2 cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < width && cell.y < height;
    }
    int QueuePosition(const State& state, int queue) const;
    void SetQueuePosition(State& state, int queue, int position) const;
    // Who stands on each cell: a bus index, kEmpty or kBlocked.
    void Occupancy(const State& state, std::vector<int>& occupancy) const;
    // Each cell a bus that may be picked up can slide its anchor to, as reached(bus, cell, cameFrom), with
    // the cells it came through in cameFrom (the start's own index at the start).
    template <typename Reached> void ForEachDrag(const State& state, Reached reached) const;
    bool InsideTunnel(const State& state, int bus) const;
    bool MayPickUp(const State& state, int bus) const;
    bool Fits(const std::vector<int>& occupancy, int bus, glm::ivec2 anchor) const;
    // The passengers' dispatch after a move, until no queue can send its head; a double-decker whose lower
    // deck fills then takes its upper colour and calls as a drop of its own, and the stopped queues go on.
    Walks Dispatch(State& state) const;
    // A wait of the game: it lasts whole frames.
    float WholeFrames(float seconds) const;
    // A crowd beside the dropped bus, of its colour, boards it up to its open seats.
    Walks ReleaseCrowds(State& state, int bus) const;
    void SetAnchor(State& state, int bus, glm::ivec2 anchor) const;
};
