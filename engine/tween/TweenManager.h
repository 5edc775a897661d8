#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/SequenceRecord.h"
#include "engine/tween/TweenCallback.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenRecord.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace engine {

class Time;

// Owns every tween and sequence in fixed pools and advances them once per frame, after routines.
// It only moves elapsed times forward and runs callbacks; each value is a function of its elapsed time.
// A tween's clock starts when it is made: one of d seconds made at game time t ends in the first frame
// whose game time reaches t + d (made during a frame, it shows its start value in that frame's step).
// Game code reaches the one manager of the running runtime through Tweens.
class TweenManager : public FrameSystem {
public:
    static constexpr int kDefaultTweenCapacity = 200;
    static constexpr int kDefaultSequenceCapacity = 50;

    explicit TweenManager(const Time& time);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Animate(const Time& time) override;

    // Room for this many tweens and sequences at once without allocating; more than that still works,
    // growing the pools with a warning. Never shrinks.
    void SetCapacity(int tweens, int sequences);
    int TweenCapacity() const { return static_cast<int>(tweens.size()); }
    int SequenceCapacity() const { return static_cast<int>(sequences.size()); }
    // Tweens (nested ones included) and sequences that are active now.
    int ActiveTweenCount() const { return liveTweens; }
    int ActiveSequenceCount() const { return liveSequences; }

    // A tween of the target to the end value over seconds; Begin resolves its start when the delay is over.
    TweenHandle StartTween(TweenTarget target, const glm::vec4& end, float duration);
    SequenceHandle StartSequence();

    // Kills (or completes) every tween and sequence whose target is this, also tweens inside sequences,
    // which leave their sequence playing the rest. Returns how many went.
    int Kill(const void* target, bool complete = false);
    void KillAll(bool complete = false);
    // True while an active tween or sequence has this target.
    bool IsTweening(const void* target) const;

    // Used by the handles.
    enum class Spot { End, LastStart, At };
    TweenPlayback* Find(const TweenHandle& handle);
    TweenRecord* FindTween(const TweenHandle& handle);
    void Kill(const TweenHandle& handle, bool complete);
    void Complete(const TweenHandle& handle);
    void InsertTween(const TweenHandle& sequence, Spot spot, double at, const TweenHandle& tween);
    void InsertCallback(const TweenHandle& sequence, Spot spot, double at, TweenCallback callback);
    void AppendInterval(const TweenHandle& sequence, double seconds);
    // Gives a new path tween the buffers of one that ended, when it has none of its own.
    void PreparePath(TweenRecord& tween);
    // The manager that made handles with this id, while it lives; otherwise null.
    static TweenManager* WithId(uint32_t id);

private:
    struct Slot {
        uint32_t index;
        uint32_t generation;
        bool sequence;
    };
    enum class Pass { Forward, Backward, Rewind };
    // Counts nested manager calls; killed slots are reused only when the outermost one ends.
    class Operation;

    uint32_t AllocateTween();
    uint32_t AllocateSequence();
    void GrowTweens(size_t count);
    void GrowSequences(size_t count);
    // Adds free slots to a pool of tween or sequence records (a deque: records never move).
    template <typename Pool> void AddSlots(Pool& pool, std::vector<uint32_t>& freeSlots, size_t count);
    // Takes the lowest free slot of a pool (growing a full one by half, with a warning) and starts a new
    // generation of its playback.
    template <typename Pool>
    uint32_t TakeSlot(Pool& pool, std::vector<uint32_t>& freeSlots, size_t minGrowth, const char* what,
                      int& live);
    TweenPlayback* Find(const Slot& slot);
    SequenceRecord* FindSequence(const TweenHandle& handle);
    TweenHandle HandleOf(const Slot& slot) const { return {id, slot.index, slot.generation, slot.sequence}; }

    void AdvanceTween(uint32_t index, double delta);
    void AdvanceSequence(uint32_t index, double delta);
    // Moves a tween to an elapsed time, writing its value and running the callbacks a forward pass
    // crosses; true when a forward pass has reached the tween's end.
    bool PlayTween(TweenRecord& tween, double elapsed, Pass pass);
    void PlaySequence(SequenceRecord& sequence, double elapsed);
    // Moves a sequence's playhead within one loop, from one point of its timeline to another.
    void PlaySpan(SequenceRecord& sequence, double from, double to, Pass pass, bool inclusive);
    void PlayNested(const SequenceEntry& entry, double to, Pass pass);
    static double SpotTime(const SequenceRecord& sequence, Spot spot, double at);
    // Adds an entry lasting `length` seconds to a sequence that has not started.
    static void AddEntry(SequenceRecord& sequence, SequenceEntry entry, double length);
    void ShowWaypoints(TweenRecord& tween, float progress);
    void CompleteTween(TweenRecord& tween);
    void CompleteSequence(SequenceRecord& sequence);
    void CompleteNested(TweenRecord& tween);
    void EndTween(TweenRecord& tween, bool quietly);
    void EndSequence(SequenceRecord& sequence, bool quietly);
    void Release(const Slot& slot) { released.push_back(slot); }
    void ReuseReleased();
    static bool Call(const TweenCallback& callback, const TweenPlayback& playback);

    const Time& clock;
    uint32_t id;
    std::deque<TweenRecord> tweens; // a deque keeps records in place while it grows
    std::deque<SequenceRecord> sequences;
    std::vector<uint32_t> freeTweens;
    std::vector<uint32_t> freeSequences;
    std::vector<Slot> active;   // tweens and sequences the manager advances, in the order they were made
    std::vector<Slot> released; // ended, reused once no manager call is running
    std::vector<PathBuffers> sparePaths; // of ended path tweens, for the next ones
    int depth = 0;
    int liveTweens = 0;
    int liveSequences = 0;
};

} // namespace engine
