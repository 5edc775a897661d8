#include "content/solver/LevelSolver.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <unordered_map>

namespace {

// The lot's states, each `size` bytes, with the state each was reached from and the move that reached it
// (its index among the parent's moves, in the order SolverLot::Moves gives them). They stand in blocks of
// a fixed number of states, so that the pool neither holds twice the room it needs nor copies itself as
// it grows.
class StatePool {
public:
    explicit StatePool(size_t size) : size(size) {}

    const size_t size;
    const uint8_t* At(uint32_t index) const { return Block(index) + Offset(index); }
    size_t Count() const { return count; }
    SolverLot::State Get(uint32_t index) const { return {At(index), At(index) + size}; }
    uint32_t Parent(uint32_t index) const { return links[index / kBlockStates][index % kBlockStates].parent; }
    uint32_t MoveIndex(uint32_t index) const {
        return links[index / kBlockStates][index % kBlockStates].move;
    }
    // Writes the state in the place after the last, where Keep makes it the pool's next state; until then
    // the next candidate takes the place.
    void Offer(const SolverLot::State& state) {
        if (count == blocks.size() * kBlockStates) {
            blocks.push_back(std::make_unique<uint8_t[]>(kBlockStates * size));
            links.push_back(std::make_unique<Link[]>(kBlockStates));
        }
        std::memcpy(Block(static_cast<uint32_t>(count)) + Offset(static_cast<uint32_t>(count)), state.data(),
                    size);
    }
    void Keep(uint32_t parent, uint32_t move) {
        links[count / kBlockStates][count % kBlockStates] = {parent, move};
        ++count;
    }
    // The state kept at `index` was reached again, better, from `parent` by `move`.
    void Relink(uint32_t index, uint32_t parent, uint32_t move) {
        links[index / kBlockStates][index % kBlockStates] = {parent, move};
    }
    size_t Bytes() const { return blocks.size() * kBlockStates * (size + sizeof(Link)); }

private:
    static constexpr size_t kBlockStates = size_t{1} << 14;
    struct Link {
        uint32_t parent;
        uint32_t move;
    };
    uint8_t* Block(uint32_t index) const { return blocks[index / kBlockStates].get(); }
    size_t Offset(uint32_t index) const { return (index % kBlockStates) * size; }
    std::vector<std::unique_ptr<uint8_t[]>> blocks;
    std::vector<std::unique_ptr<Link[]>> links;
    size_t count = 0;
};

// FNV-1a over a state's bytes.
uint64_t HashOf(const uint8_t* data, size_t size) {
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i) {
        hash = (hash ^ data[i]) * 1099511628211ull;
    }
    return hash;
}

// The states met, as indices into the pool in an open-addressed table with their hashes beside them:
// no allocation per state, and a probe compares bytes only where the hashes agree.
class Seen {
public:
    explicit Seen(const StatePool& pool) : pool(&pool), slots(1024) {}

    // Adds the state the pool was offered unless an equal one is in; false when it was.
    bool InsertOffered() { return FindOrInsertOffered() == pool->Count(); }
    // The index of the kept state equal to the one the pool was offered; when there is none, the offered
    // state is added under the index it takes once kept, the pool's count.
    uint32_t FindOrInsertOffered() {
        const uint32_t index = static_cast<uint32_t>(pool->Count());
        const uint32_t hash = static_cast<uint32_t>(HashOf(pool->At(index), pool->size));
        for (size_t at = hash & (slots.size() - 1);; at = (at + 1) & (slots.size() - 1)) {
            Slot& slot = slots[at];
            if (slot.index == kFree) {
                slot = {index, hash};
                break;
            }
            if (slot.hash == hash && std::memcmp(pool->At(slot.index), pool->At(index), pool->size) == 0) {
                return slot.index;
            }
        }
        if (++count * 4 > slots.size() * 3) {
            Grow();
        }
        return index;
    }
    size_t Bytes() const { return slots.capacity() * sizeof(Slot); }

private:
    static constexpr uint32_t kFree = 0xFFFFFFFF;
    struct Slot {
        uint32_t index = kFree;
        uint32_t hash = 0;
    };
    void Grow() {
        std::vector<Slot> old(slots.size() * 2);
        old.swap(slots);
        for (const Slot& slot : old) {
            if (slot.index == kFree) {
                continue;
            }
            size_t at = slot.hash & (slots.size() - 1);
            while (slots[at].index != kFree) {
                at = (at + 1) & (slots.size() - 1);
            }
            slots[at] = slot;
        }
    }
    const StatePool* pool;
    std::vector<Slot> slots; // a power of two, at most three quarters full
    size_t count = 0;
};

size_t BytesUsed(const StatePool& pool, const Seen& seen) {
    return pool.Bytes() + seen.Bytes();
}

// The moves from `start` to the kept state `won`, read back through the parents, with the passengers' walks
// after each.
std::vector<LevelSolver::Step> StepsTo(const SolverLot& lot, const SolverLot::State& start,
                                       const StatePool& pool, uint32_t won) {
    std::vector<uint32_t> chain;
    for (uint32_t at = won; at != 0; at = pool.Parent(at)) {
        chain.push_back(at);
    }
    std::reverse(chain.begin(), chain.end());
    std::vector<LevelSolver::Step> steps;
    SolverLot::State state = start;
    for (uint32_t at : chain) {
        LevelSolver::Step step{lot.Moves(state)[pool.MoveIndex(at)], {}};
        state = lot.Apply(state, step.move, &step.walks);
        steps.push_back(std::move(step));
    }
    return steps;
}

// What every search reports at its end: the solution when it won, what it kept and its time.
void Conclude(LevelSolver::Result& result, const SolverLot& lot, const SolverLot::State& start,
              const StatePool& pool, std::optional<uint32_t> won, size_t bytesUsed,
              std::chrono::steady_clock::time_point began) {
    if (won) {
        result.outcome = LevelSolver::Outcome::Solved;
        result.solution = StepsTo(lot, start, pool, *won);
    }
    result.statesStored = pool.Count();
    result.bytesUsed = bytesUsed;
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

} // namespace

float LevelSolver::Result::GameSeconds() const {
    float seconds = 0.0f;
    for (const Step& step : solution) {
        seconds += step.walks.seconds;
    }
    return seconds;
}

const char* LevelSolver::OutcomeName(Outcome outcome) {
    switch (outcome) {
    case Outcome::Solved:
        return "solved";
    case Outcome::Unwinnable:
        return "unwinnable";
    case Outcome::TooSlow:
        return "too slow";
    case Outcome::BoundReached:
        return "bound reached";
    }
    return "?";
}

namespace {

// The search of Solve, ended by the first state met that `goal` accepts: a win, or a state from which one is
// known.
template <typename Goal>
LevelSolver::Result SolveUntil(const SolverLot& lot, const SolverLot::State& start,
                               const LevelSolver::Limits& limits, Goal goal) {
    using Outcome = LevelSolver::Outcome;
    using Result = LevelSolver::Result;
    const auto began = std::chrono::steady_clock::now();
    Result result;
    StatePool pool(start.size());
    Seen seen(pool);
    auto store = [&](const SolverLot::State& state, uint32_t parent, uint32_t moveIndex) {
        pool.Offer(state);
        if (!seen.InsertOffered()) {
            return false;
        }
        pool.Keep(parent, moveIndex);
        return true;
    };
    store(start, 0, 0);
    std::optional<uint32_t> won;
    if (goal(start)) {
        won = 0;
    }
    result.outcome = Outcome::Unwinnable;
    // Breadth first, the pool is in the order to expand: the states after the last one expanded. Fewest
    // waiting first, the open states wait in a heap by passengers waiting, the older first among equals.
    using Open = std::pair<int, uint32_t>;
    std::priority_queue<Open, std::vector<Open>, std::greater<Open>> open;
    const bool breadthFirst = limits.search == LevelSolver::Search::Shortest;
    uint32_t expanded = 0;
    auto take = [&](uint32_t& next) {
        if (breadthFirst) {
            next = expanded;
            return next < pool.Count();
        }
        for (; expanded < pool.Count(); ++expanded) {
            open.emplace(lot.Waiting(pool.Get(expanded)), expanded);
        }
        if (open.empty()) {
            return false;
        }
        next = open.top().second;
        open.pop();
        return true;
    };
    SolverLot::State state;
    SolverLot::State after;
    std::vector<SolverLot::Drop> drops;
    for (uint32_t next = 0; !won && take(next);) {
        if (breadthFirst) {
            ++expanded;
        }
        if (pool.Count() >= limits.maxStates || BytesUsed(pool, seen) >= limits.maxBytes) {
            result.outcome = Outcome::BoundReached;
            break;
        }
        state.assign(pool.At(next), pool.At(next) + pool.size);
        lot.Drops(state, drops);
        for (uint32_t m = 0; m < drops.size(); ++m) {
            lot.Apply(state, drops[m], after);
            if (store(after, next, m) && goal(after)) {
                won = static_cast<uint32_t>(pool.Count() - 1);
                break;
            }
        }
        ++result.statesExplored;
    }
    Conclude(result, lot, start, pool, won, BytesUsed(pool, seen), began);
    return result;
}

} // namespace

LevelSolver::Result LevelSolver::Solve(const SolverLot& lot, const SolverLot::State& start,
                                       const Limits& limits) {
    return SolveUntil(lot, start, limits, [&](const SolverLot::State& state) { return lot.Won(state); });
}

LevelSolver::Result LevelSolver::Fastest(const SolverLot& lot, const SolverLot::State& start, float within,
                                         const Limits& limits) {
    const auto began = std::chrono::steady_clock::now();
    Result result;
    StatePool pool(start.size());
    Seen seen(pool);
    std::vector<float> least; // the least walk seconds found so far to each kept state
    // The open states by the walk seconds they were reached in, the older first among equals; an entry
    // whose state was since reached in less is left in and passed over.
    using Open = std::pair<float, uint32_t>;
    std::priority_queue<Open, std::vector<Open>, std::greater<Open>> open;
    bool cut = false; // some state lies past `within`
    auto reach = [&](const SolverLot::State& state, uint32_t parent, uint32_t moveIndex, float seconds) {
        if (seconds > within) {
            cut = true;
            return;
        }
        pool.Offer(state);
        const uint32_t index = seen.FindOrInsertOffered();
        if (index == pool.Count()) {
            pool.Keep(parent, moveIndex);
            least.push_back(seconds);
        } else if (seconds < least[index]) {
            pool.Relink(index, parent, moveIndex);
            least[index] = seconds;
        } else {
            return;
        }
        open.emplace(seconds, index);
    };
    const auto bytesUsed = [&] { return BytesUsed(pool, seen) + least.capacity() * sizeof(float); };
    reach(start, 0, 0, 0.0f);
    result.outcome = Outcome::Unwinnable;
    std::optional<uint32_t> won;
    SolverLot::State state;
    SolverLot::State after;
    std::vector<SolverLot::Drop> drops;
    while (!open.empty()) {
        const auto [seconds, next] = open.top();
        open.pop();
        if (seconds > least[next]) {
            continue;
        }
        state.assign(pool.At(next), pool.At(next) + pool.size);
        if (lot.Won(state)) {
            won = next;
            break;
        }
        if (pool.Count() >= limits.maxStates || bytesUsed() >= limits.maxBytes) {
            result.outcome = Outcome::BoundReached;
            break;
        }
        lot.Drops(state, drops);
        for (uint32_t m = 0; m < drops.size(); ++m) {
            SolverLot::Walks walks;
            lot.Apply(state, drops[m], after, &walks);
            reach(after, next, m, seconds + walks.seconds);
        }
        ++result.statesExplored;
    }
    if (!won && result.outcome == Outcome::Unwinnable && cut) {
        result.outcome = Outcome::TooSlow;
    }
    Conclude(result, lot, start, pool, won, bytesUsed(), began);
    return result;
}

namespace {

// States from which a win is known, each with the least walk seconds to it found: the states along the
// winning sequences met so far. A move that leads into one needs no search of its own.
class KnownWins {
public:
    std::optional<float> SecondsFrom(const SolverLot::State& state) {
        key.assign(state.begin(), state.end());
        const auto found = least.find(key);
        return found == least.end() ? std::nullopt : std::optional<float>(found->second);
    }
    // The states along `steps` from `state`, when they end in a win or in a state known, with the walk
    // seconds left from each; the walk seconds from `state` to a win, or nothing.
    std::optional<float> Add(const SolverLot& lot, SolverLot::State state,
                             const std::vector<LevelSolver::Step>& steps) {
        std::vector<SolverLot::State> along;
        for (const LevelSolver::Step& step : steps) {
            along.push_back(state);
            state = lot.Apply(state, step.move);
        }
        std::optional<float> end = lot.Won(state) ? std::optional<float>(0.0f) : SecondsFrom(state);
        if (!end) {
            return std::nullopt;
        }
        Keep(state, *end);
        float left = *end;
        for (size_t i = steps.size(); i-- > 0;) {
            left += steps[i].walks.seconds;
            Keep(along[i], left);
        }
        return left;
    }

private:
    static std::string Key(const SolverLot::State& state) { return {state.begin(), state.end()}; }
    void Keep(const SolverLot::State& state, float seconds) {
        const auto [at, added] = least.emplace(Key(state), seconds);
        if (!added) {
            at->second = std::min(at->second, seconds);
        }
    }
    std::unordered_map<std::string, float> least;
    std::string key; // of the last state looked up, its storage reused
};

LevelSolver::Outcome JudgeKnowing(const SolverLot& lot, const SolverLot::State& state, float clockLeft,
                                  LevelSolver::Limits limits, KnownWins& known) {
    using Outcome = LevelSolver::Outcome;
    if (const std::optional<float> seconds = known.SecondsFrom(state); seconds && *seconds <= clockLeft) {
        return Outcome::Solved;
    }
    // a search fewest waiting first that stops at a state known to be won from, which settles most
    // moves beside a winning sequence in a few states
    limits.search = LevelSolver::Search::FewestWaitingFirst;
    const LevelSolver::Result some = SolveUntil(lot, state, limits, [&](const SolverLot::State& at) {
        return lot.Won(at) || known.SecondsFrom(at).has_value();
    });
    if (some.outcome != Outcome::Solved) {
        return some.outcome;
    }
    if (const std::optional<float> seconds = known.Add(lot, state, some.solution);
        seconds && *seconds <= clockLeft) {
        return Outcome::Solved;
    }
    const LevelSolver::Result fastest = LevelSolver::Fastest(lot, state, clockLeft, limits);
    if (fastest.outcome == Outcome::Solved) {
        known.Add(lot, state, fastest.solution);
    }
    return fastest.outcome;
}

} // namespace

LevelSolver::Outcome LevelSolver::Judge(const SolverLot& lot, const SolverLot::State& state, float clockLeft,
                                        Limits limits) {
    KnownWins known;
    return JudgeKnowing(lot, state, clockLeft, limits, known);
}

namespace {

// Walks the states along a winning sequence, the start first and the last before the win, and hands each
// move from there, with how it leaves the level on a clock of `clock` seconds (less the passengers' walks
// of the path's moves made), to `judged`, until that returns false. The wins found on the way settle the
// moves that lead into their states.
template <typename Judged>
void JudgeMovesAlong(const SolverLot& lot, const std::vector<LevelSolver::Step>& path, size_t states,
                     const LevelSolver::Limits& limits, float clock, Judged judged) {
    KnownWins known;
    known.Add(lot, lot.Start(), path);
    SolverLot::State state = lot.Start();
    float spent = 0.0f;
    for (size_t after = 0; after < states; ++after) {
        for (const SolverLot::Move& move : lot.Moves(state)) {
            SolverLot::Walks walks;
            const SolverLot::State next = lot.Apply(state, move, &walks);
            if (!judged(after, move, JudgeKnowing(lot, next, clock - spent - walks.seconds, limits, known))) {
                return;
            }
        }
        if (after < path.size()) {
            SolverLot::Walks walks;
            state = lot.Apply(state, path[after].move, &walks);
            spent += walks.seconds;
        }
    }
}

bool Loses(LevelSolver::Outcome outcome) {
    return outcome == LevelSolver::Outcome::Unwinnable || outcome == LevelSolver::Outcome::TooSlow;
}

void Count(LevelSolver::FirstMoves& count, LevelSolver::Outcome outcome) {
    ++count.moves;
    count.losing += Loses(outcome) ? 1 : 0;
    count.tooSlow += outcome == LevelSolver::Outcome::TooSlow ? 1 : 0;
    count.undecided += outcome == LevelSolver::Outcome::BoundReached ? 1 : 0;
}

} // namespace

LevelSolver::FirstMoves LevelSolver::LosingFirstMoves(const SolverLot& lot, const Limits& limits,
                                                      float clock) {
    FirstMoves count;
    JudgeMovesAlong(lot, {}, 1, limits, clock, [&](size_t, const SolverLot::Move&, Outcome outcome) {
        Count(count, outcome);
        return true;
    });
    return count;
}

LevelSolver::FirstMoves LevelSolver::LosingMovesAlong(const SolverLot& lot, const std::vector<Step>& path,
                                                      const Limits& limits, float clock) {
    FirstMoves count;
    JudgeMovesAlong(lot, path, path.size(), limits, clock,
                    [&](size_t, const SolverLot::Move&, Outcome outcome) {
                        Count(count, outcome);
                        return true;
                    });
    return count;
}

std::optional<LevelSolver::LosingMove> LevelSolver::FindLosingMove(const SolverLot& lot,
                                                                   const std::vector<Step>& path,
                                                                   const Limits& limits, float clock) {
    std::optional<LosingMove> found;
    JudgeMovesAlong(lot, path, std::max<size_t>(path.size(), 1), limits, clock,
                    [&](size_t after, const SolverLot::Move& move, Outcome outcome) {
                        if (Loses(outcome)) {
                            found = LosingMove{after, move, outcome};
                        }
                        return !found;
                    });
    return found;
}
