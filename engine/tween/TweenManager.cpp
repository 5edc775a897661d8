/*
 * Owns the pools of tween and sequence records and plays them. Starting one takes a free slot and
 * lists it as active; Animate then advances the active ones each frame, and a sequence plays its
 * nested tweens itself. User callbacks can run in the middle of this and may kill, complete or
 * start tweens. So ended records are only marked dead and released, and are cleared for reuse when
 * the outermost Operation closes. Code that has run a callback therefore checks that its record is
 * still alive before going on.
 */
#include "engine/tween/TweenManager.h"

#include "engine/platform/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

TweenManager* liveManager = nullptr;
// Incremented before use, so the first manager gets 1 and 0 stays free for handles that refer to
// nothing.
uint32_t lastManagerId = 0;
constexpr double kTolerance = TweenTiming::kTolerance;

} // namespace

// Marks a stretch in which records must stay readable even after they end. Operations nest when a
// callback calls back into the manager; only the outermost one hands released slots back, so no
// slot is reused beneath a caller still working on it.
class TweenManager::Operation {
public:
    explicit Operation(TweenManager& manager) : manager(manager) { ++manager.depth; }
    ~Operation() {
        if (--manager.depth == 0) {
            manager.ReuseReleased();
        }
    }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

private:
    TweenManager& manager;
};

// Each manager takes a new id, so handles from an earlier manager do not resolve in a later one.
TweenManager::TweenManager(const Time& time) : clock(time), id(++lastManagerId) {
    assert(!liveManager && "one tween manager at a time");
    liveManager = this;
    SetCapacity(kDefaultTweenCapacity, kDefaultSequenceCapacity);
}

TweenManager::~TweenManager() {
    if (liveManager == this) {
        liveManager = nullptr;
    }
}

// An id of 0 never matches.
TweenManager* TweenManager::WithId(uint32_t wanted) {
    return liveManager && wanted != 0 && liveManager->id == wanted ? liveManager : nullptr;
}

// Only grows the pools: asking for less than the present capacity changes nothing.
void TweenManager::SetCapacity(int tweenCount, int sequenceCount) {
    if (tweenCount > TweenCapacity()) {
        GrowTweens(static_cast<size_t>(tweenCount - TweenCapacity()));
    }
    if (sequenceCount > SequenceCapacity()) {
        GrowSequences(static_cast<size_t>(sequenceCount - SequenceCapacity()));
    }
}

// Grows a pool and lists the new slots as free. The bookkeeping lists are reserved to match here,
// which keeps later allocations out of play. Growing from 4 slots to 7 pushes 6, 5, 4, and slot 4
// is taken next.
template <typename Pool>
void TweenManager::AddSlots(Pool& pool, std::vector<uint32_t>& freeSlots, size_t count) {
    const size_t first = pool.size();
    pool.resize(first + count);
    freeSlots.reserve(pool.size());
    // Pushed from the top so that the lowest slots are handed out first.
    for (size_t i = pool.size(); i-- > first;) {
        pool[i].playback.index = static_cast<uint32_t>(i);
        freeSlots.push_back(static_cast<uint32_t>(i));
    }
    active.reserve(tweens.size() + sequences.size());
    released.reserve(tweens.size() + sequences.size());
    sparePaths.reserve(tweens.size());
}

void TweenManager::GrowTweens(size_t count) {
    AddSlots(tweens, freeTweens, count);
}

void TweenManager::GrowSequences(size_t count) {
    AddSlots(sequences, freeSequences, count);
}

// Hands out a free slot, growing the pool by half, or by minGrowth if that is more: 20 tweens grow
// by 16, 200 by 100.
template <typename Pool>
uint32_t TweenManager::TakeSlot(Pool& pool, std::vector<uint32_t>& freeSlots, size_t minGrowth,
                                const char* what, int& live) {
    if (freeSlots.empty()) {
        const size_t more = std::max<size_t>(pool.size() / 2, minGrowth);
        Log::Warning("Tweens: more than {} {} at once; capacity raised to {}", pool.size(), what,
                     pool.size() + more);
        AddSlots(pool, freeSlots, more);
    }
    const uint32_t index = freeSlots.back();
    freeSlots.pop_back();
    TweenPlayback& playback = pool[index].playback;
    // Makes handles to the slot's previous user stale; Clear must keep the generation for this to
    // work.
    ++playback.generation;
    playback.alive = true;
    // Lets Animate give the record no time in the frame it was made.
    playback.createdFrame = clock.frameCount();
    ++live;
    return index;
}

uint32_t TweenManager::AllocateTween() {
    return TakeSlot(tweens, freeTweens, 16, "tweens", liveTweens);
}

uint32_t TweenManager::AllocateSequence() {
    return TakeSlot(sequences, freeSequences, 8, "sequences", liveSequences);
}

// Only records the tween: nothing is shown and no callback runs until Animate reaches it. A
// negative duration counts as 0.
TweenHandle TweenManager::StartTween(TweenTarget target, const glm::vec4& end, float duration) {
    const uint32_t index = AllocateTween();
    TweenRecord& tween = tweens[index];
    tween.target = std::move(target);
    tween.requested = end;
    // Read from the record, because the parameter has just been moved from.
    tween.playback.target = tween.target.identity();
    tween.playback.timing.duration = std::max(duration, 0.0f);
    const Slot slot{index, tween.playback.generation, false};
    active.push_back(slot);
    return HandleOf(slot);
}

SequenceHandle TweenManager::StartSequence() {
    const uint32_t index = AllocateSequence();
    const Slot slot{index, sequences[index].playback.generation, true};
    active.push_back(slot);
    return SequenceHandle(HandleOf(slot));
}

// A slot resolves only if it lies in its pool, is alive and still has the generation it was given
// out with. The last check catches a slot that has since been reused.
TweenPlayback* TweenManager::Find(const Slot& slot) {
    TweenPlayback* playback = nullptr;
    if (slot.sequence && slot.index < sequences.size()) {
        playback = &sequences[slot.index].playback;
    } else if (!slot.sequence && slot.index < tweens.size()) {
        playback = &tweens[slot.index].playback;
    }
    return playback && playback->alive && playback->generation == slot.generation ? playback : nullptr;
}

TweenPlayback* TweenManager::Find(const TweenHandle& handle) {
    return handle.managerId == id ? Find(Slot{handle.index, handle.generation, handle.sequence}) : nullptr;
}

TweenRecord* TweenManager::FindTween(const TweenHandle& handle) {
    return !handle.sequence && Find(handle) ? &tweens[handle.index] : nullptr;
}

SequenceRecord* TweenManager::FindSequence(const TweenHandle& handle) {
    return handle.sequence && Find(handle) ? &sequences[handle.index] : nullptr;
}

// Advances each active tween and sequence that is neither paused nor nested by this frame's time,
// then tidies the list. Entries are not removed during the pass, so the index stays right whatever
// callbacks do.
void TweenManager::Animate(const Time& time) {
    Operation operation(*this);
    const int64_t frame = time.frameCount();
    // By index: callbacks may start tweens, which join the end of the list and start in this pass.
    for (size_t i = 0; i < active.size(); ++i) {
        // Copied, since a callback that starts a tween may move the list's storage.
        const Slot slot = active[i];
        const TweenPlayback* playback = Find(slot);
        if (!playback || playback->nested || playback->paused) {
            continue;
        }
        double delta = 0.0;
        // A tween made this frame gets no time yet: it shows its start value now and moves from
        // the next frame on.
        if (playback->createdFrame != frame) {
            delta = playback->ignoreTimeScale ? time.unscaledDeltaTime() : time.deltaTime();
        }
        // While game time stands still, started tweens are left alone and do not call OnUpdate.
        // One that has not started passes, so it can begin in the frame it was made.
        if (delta <= 0.0 && playback->started) {
            continue;
        }
        if (slot.sequence) {
            AdvanceSequence(slot.index, delta);
        } else {
            AdvanceTween(slot.index, delta);
        }
    }
    // Nested tweens leave the list too, as their sequence plays them. Paused ones stay.
    std::erase_if(active, [this](const Slot& slot) {
        const TweenPlayback* playback = Find(slot);
        return !playback || playback->nested;
    });
}

void TweenManager::AdvanceTween(uint32_t index, double delta) {
    TweenRecord& tween = tweens[index];
    TweenPlayback& playback = tween.playback;
    // While busy is set, a Complete from one of the tween's own callbacks only leaves a request,
    // which is served below once PlayTween has returned.
    playback.busy = true;
    const bool finished = PlayTween(tween, playback.elapsed + delta, Pass::Forward);
    playback.busy = false;
    // A callback may have killed the tween; the Operation in Animate keeps its record readable for
    // this check.
    if (!playback.alive) {
        return;
    }
    if (playback.completeRequested) {
        CompleteTween(tween);
    } else if (finished) {
        EndTween(tween, false);
    }
}

// Runs the callback, if there is one, and tells whether the record survived it. On false the
// caller must stop.
bool TweenManager::Call(const TweenCallback& callback, const TweenPlayback& playback) {
    if (callback) {
        callback();
    }
    return playback.alive;
}

// Puts a tween at an absolute time, delay included, and runs the callbacks that fall due. Forward
// passes start it and report loops and completion; Backward calls only OnUpdate, and Rewind calls
// nothing. Returns true only when a forward pass stands at the end; ending the tween is left to
// the caller.
bool TweenManager::PlayTween(TweenRecord& tween, double elapsed, Pass pass) {
    TweenPlayback& playback = tween.playback;
    const TweenTiming& timing = playback.timing;
    playback.elapsed = elapsed;
    if (pass != Pass::Forward) {
        const TweenTiming::Point now = timing.At(elapsed);
        // The counters go back with the time, so a later forward pass reports the loop ends and
        // the completion again.
        playback.loopsDone = now.completedLoops;
        playback.endReached = now.finished;
        if (playback.started) {
            if (!tween.target.IsAlive()) {
                EndTween(tween, true);
                return false;
            }
            // At or before its slot the tween shows its start value, even one without duration.
            tween.Show(elapsed <= 0.0 ? 0.0f : now.progress);
            if (pass == Pass::Backward && !Call(playback.onUpdate, playback)) {
                return false;
            }
        }
        if (elapsed <= 0.0) {
            // Marked as not reached, so the next forward pass plays the tween again even if it has
            // no duration.
            playback.elapsed = TweenPlayback::kNotReached;
            playback.loopsDone = 0;
            playback.endReached = false;
        }
        return false;
    }
    const TweenTiming::Point now = timing.At(elapsed);
    if (!now.started) {
        return false;
    }
    // Kept from before this step: the difference decides which loop ends and whether the
    // completion are still to be reported.
    const int loopsBefore = playback.loopsDone;
    const bool endBefore = playback.endReached;
    playback.loopsDone = now.completedLoops;
    playback.endReached = now.finished;
    // With its target gone the tween ends quietly, without OnKill.
    if (!tween.target.IsAlive()) {
        EndTween(tween, true);
        return false;
    }
    if (!playback.started) {
        playback.started = true;
        tween.Begin();
        if (!Call(playback.onStart, playback)) {
            return false;
        }
    }
    tween.Show(now.progress);
    ShowWaypoints(tween, now.progress);
    if (!playback.alive || !Call(playback.onUpdate, playback)) {
        return false;
    }
    // One long frame can pass several loops: with 0.1 s loops, a first step of 0.25 s calls this
    // twice.
    for (int i = loopsBefore; i < now.completedLoops; ++i) {
        if (!Call(playback.onStepComplete, playback)) {
            return false;
        }
    }
    if (now.finished && !endBefore) {
        Call(playback.onComplete, playback);
    }
    return now.finished;
}

// Calls back each waypoint passed since the last step, even when one frame skips several: going
// from 1 to 4 reports 2, 3 and 4. The count is raised before the call, so it is already up to date
// inside the callback.
void TweenManager::ShowWaypoints(TweenRecord& tween, float progress) {
    if (tween.motion != TweenRecord::Motion::Path || !tween.onWaypoint) {
        return;
    }
    const int reached = tween.WaypointAt(progress);
    while (tween.reachedWaypoint < reached) {
        ++tween.reachedWaypoint;
        tween.onWaypoint(tween.reachedWaypoint);
        if (!tween.playback.alive) {
            return;
        }
    }
    tween.reachedWaypoint = reached; // a restarted loop passes them again
}

// Works as AdvanceTween does, except that the end is read from the elapsed time, since
// PlaySequence returns nothing.
void TweenManager::AdvanceSequence(uint32_t index, double delta) {
    SequenceRecord& sequence = sequences[index];
    TweenPlayback& playback = sequence.playback;
    playback.busy = true;
    PlaySequence(sequence, playback.elapsed + delta);
    playback.busy = false;
    if (!playback.alive) {
        return;
    }
    if (playback.completeRequested) {
        CompleteSequence(sequence);
    } else if (playback.timing.IsFinished(playback.elapsed)) {
        EndSequence(sequence, false);
    }
}

// Moves the sequence to an absolute time by cutting the way there into one span per loop. With a
// length of 2, going from 1.5 to 4.5 plays 1.5 to 2, then 0 to 2, then 0 to 0.5; in a yoyo the
// middle span runs from 2 back to 0. OnUpdate follows once, after the spans, then the loop ends
// and the completion.
void TweenManager::PlaySequence(SequenceRecord& sequence, double elapsed) {
    TweenPlayback& playback = sequence.playback;
    const TweenTiming& timing = playback.timing;
    const double before = playback.started ? playback.elapsed : TweenPlayback::kNotReached;
    playback.elapsed = elapsed;
    if (!timing.HasStarted(elapsed)) {
        return;
    }
    double from = 0.0;
    if (playback.started) {
        from = before - timing.delay;
    } else {
        // Set before the first callback, so from here on the timeline takes no more entries and
        // the loops over it see a fixed list.
        playback.started = true;
        if (!Call(playback.onStart, playback)) {
            return;
        }
        // Ordinary forward spans leave out their starting point, so entries at time 0 need this
        // inclusive one.
        PlaySpan(sequence, 0.0, 0.0, Pass::Forward, true);
        if (!playback.alive) {
            return;
        }
    }
    const double to = elapsed - timing.delay;
    const double length = sequence.length;
    // An empty length would divide by zero below; entries at time 0 have already been played at
    // the start.
    if (length > 0.0) {
        // The tolerance puts a time just short of a loop's end into the next loop, so rounding
        // does not play that end twice. The limit below keeps the very end in the last loop.
        int loop = static_cast<int>(std::floor((from + kTolerance) / length));
        if (!timing.IsEndless()) {
            loop = std::min(loop, timing.loops - 1);
        }
        double local = std::clamp(from - loop * length, 0.0, length);
        while (true) {
            const double loopEnd = (loop + 1) * length;
            const bool endsLoop = to + kTolerance >= loopEnd;
            const double until = endsLoop ? length : std::clamp(to - loop * length, 0.0, length);
            if (timing.loopType == LoopType::Yoyo && loop % 2 == 1) {
                PlaySpan(sequence, length - local, length - until, Pass::Backward, false);
            } else {
                PlaySpan(sequence, local, until, Pass::Forward, false);
            }
            if (!playback.alive) {
                return;
            }
            // Leaves before the rewind, so the last loop rests at its end.
            const bool lastLoop = !timing.IsEndless() && loop + 1 >= timing.loops;
            if (!endsLoop || lastLoop) {
                break;
            }
            ++loop;
            local = 0.0;
            // Rewinding puts the nested tweens back to their start without callbacks; the
            // inclusive span then plays time 0 again. A yoyo needs neither, as it carries on from
            // where it turned.
            if (timing.loopType == LoopType::Restart) {
                PlaySpan(sequence, length, 0.0, Pass::Rewind, false);
                PlaySpan(sequence, 0.0, 0.0, Pass::Forward, true);
                if (!playback.alive) {
                    return;
                }
            }
            if (to < loopEnd + kTolerance) {
                break; // stopped right at the end of the loop
            }
        }
    }
    if (!Call(playback.onUpdate, playback)) {
        return;
    }
    const TweenTiming::Point now = timing.At(elapsed);
    const TweenTiming::Point then = timing.At(before);
    for (int i = then.completedLoops; i < now.completedLoops; ++i) {
        if (!Call(playback.onStepComplete, playback)) {
            return;
        }
    }
    if (now.finished && !then.finished) {
        Call(playback.onComplete, playback);
    }
}

// Forward spans cover (from, to], or [from, to] when inclusive, and play the entries in timeline order;
// backward spans cover [to, from) in reverse order, so that the earliest tween has the last word.
void TweenManager::PlaySpan(SequenceRecord& sequence, double from, double to, Pass pass, bool inclusive) {
    const TweenPlayback& playback = sequence.playback;
    const std::vector<SequenceEntry>& entries = sequence.entries;
    if (pass == Pass::Forward) {
        for (const SequenceEntry& entry : entries) {
            if (entry.callback) {
                // The tolerance is added at both ends, so neighbouring spans share no callback and
                // miss none: one at 1.0 belongs to the span from 0.5 to 1.0, not to the next from
                // 1.0 to 1.5.
                const bool afterFrom =
                    inclusive ? entry.at + kTolerance >= from : entry.at > from + kTolerance;
                if (afterFrom && entry.at <= to + kTolerance && !Call(entry.callback, playback)) {
                    return;
                }
            } else if (to + kTolerance >= entry.at) {
                PlayNested(entry, to, pass);
                if (!playback.alive) {
                    return;
                }
            }
        }
        return;
    }
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (entry->callback) {
            // Leaves out the starting point, so a callback right at a yoyo's turn is called once.
            // A rewind calls none.
            const bool inSpan = entry->at >= to - kTolerance && entry->at < from - kTolerance;
            if (pass == Pass::Backward && inSpan && !Call(entry->callback, playback)) {
                return;
            }
        } else {
            PlayNested(*entry, to, pass);
            if (!playback.alive) {
                return;
            }
        }
    }
}

// Turns sequence time into the tween's own time and plays it if that changes anything. A tween at
// 2 s with a length of 1 s is at 0.4 for time 2.4 and stays at 1 from time 3 on.
void TweenManager::PlayNested(const SequenceEntry& entry, double to, Pass pass) {
    TweenRecord& tween = tweens[entry.tween];
    TweenPlayback& playback = tween.playback;
    // The tween may have been killed on its own, and its slot may now belong to another.
    if (!playback.alive || playback.generation != entry.generation) {
        return;
    }
    const double local = std::clamp(to - entry.at, 0.0, playback.timing.Length());
    const bool reached = playback.elapsed != TweenPlayback::kNotReached;
    // Forward, a tween resting at its end is not played again. Backward, one whose start has been
    // reached or passed is still played, so that it returns to not reached even without a
    // duration.
    const bool moves = pass == Pass::Forward ? !reached || local > playback.elapsed
                                             : reached && (local < playback.elapsed || to <= entry.at);
    if (!moves) {
        return;
    }
    playback.busy = true;
    // The result is ignored on purpose: a finished nested tween stays alive, so later loops can
    // play it again, and ends with its sequence.
    PlayTween(tween, local, pass);
    playback.busy = false;
    if (playback.alive && playback.completeRequested) {
        CompleteNested(tween);
    }
}

void TweenManager::CompleteTween(TweenRecord& tween) {
    TweenPlayback& playback = tween.playback;
    if (!playback.alive) {
        return;
    }
    // an endless tween of its own completes the loop under way; a tween in a sequence keeps its timeline
    if (!playback.nested && !playback.busy && playback.timing.IsEndless()) {
        // In its third loop two are complete, so the count becomes 3 and the tween gets a definite
        // end to jump to.
        playback.timing.loops = playback.timing.CompletedLoops(playback.elapsed) + 1;
    }
    CompleteNested(tween);
}

// Plays the tween to its full length in one forward step, which runs the callbacks still due, and
// then ends it. If the tween is already being played, this leaves a request for the code playing
// it.
void TweenManager::CompleteNested(TweenRecord& tween) {
    TweenPlayback& playback = tween.playback;
    if (playback.busy) {
        playback.completeRequested = true;
        return;
    }
    playback.busy = true;
    PlayTween(tween, playback.timing.Length(), Pass::Forward);
    playback.busy = false;
    EndTween(tween, false);
}

// An endless sequence is first cut to the loop under way, as for a single tween. Ending the
// sequence ends its nested tweens too.
void TweenManager::CompleteSequence(SequenceRecord& sequence) {
    TweenPlayback& playback = sequence.playback;
    if (!playback.alive) {
        return;
    }
    if (playback.busy) {
        playback.completeRequested = true;
        return;
    }
    if (playback.timing.IsEndless()) {
        playback.timing.loops = playback.timing.CompletedLoops(playback.elapsed) + 1;
    }
    playback.busy = true;
    PlaySequence(sequence, playback.timing.Length());
    playback.busy = false;
    EndSequence(sequence, false);
}

// Marks the tween dead before OnKill runs, so a Kill from inside that callback finds nothing and
// OnKill runs once. Quiet ending skips the callback.
void TweenManager::EndTween(TweenRecord& tween, bool quietly) {
    TweenPlayback& playback = tween.playback;
    if (!playback.alive) {
        return;
    }
    playback.alive = false;
    --liveTweens;
    Release(Slot{playback.index, playback.generation, false});
    if (!quietly && playback.onKill) {
        playback.onKill();
    }
}

// The nested tweens end first, so their OnKill runs before the sequence's own.
void TweenManager::EndSequence(SequenceRecord& sequence, bool quietly) {
    TweenPlayback& playback = sequence.playback;
    if (!playback.alive) {
        return;
    }
    playback.alive = false;
    --liveSequences;
    Release(Slot{playback.index, playback.generation, true});
    for (const SequenceEntry& entry : sequence.entries) {
        TweenRecord& tween = tweens[entry.tween];
        // A callback entry leaves its tween index at 0, which is also a real slot, so it must be
        // told apart here.
        if (!entry.callback && tween.playback.alive && tween.playback.generation == entry.generation) {
            EndTween(tween, quietly);
        }
    }
    if (!quietly && playback.onKill) {
        playback.onKill();
    }
}

void TweenManager::ReuseReleased() {
    ++depth; // clearing a slot destroys callbacks, whose captures may call back in here
    // By index, with the size read anew: slots released by callbacks destroyed here are cleared in
    // the same run.
    for (size_t i = 0; i < released.size(); ++i) {
        const Slot slot = released[i];
        if (slot.sequence) {
            sequences[slot.index].Clear();
            freeSequences.push_back(slot.index);
        } else {
            TweenRecord& tween = tweens[slot.index];
            // Path buffers are set aside before Clear, so PreparePath can pass them to a later
            // tween.
            if (tween.HasPathBuffers()) {
                sparePaths.push_back(tween.TakePathBuffers());
            }
            tween.Clear();
            freeTweens.push_back(slot.index);
        }
    }
    released.clear();
    --depth;
}

void TweenManager::PreparePath(TweenRecord& tween) {
    if (!tween.HasPathBuffers() && !sparePaths.empty()) {
        tween.GivePathBuffers(std::move(sparePaths.back()));
        sparePaths.pop_back();
    }
}

// Does nothing for a stale handle. A nested tween can be ended alone; its sequence keeps its
// length and skips the entry from then on.
void TweenManager::Kill(const TweenHandle& handle, bool complete) {
    Operation operation(*this);
    if (SequenceRecord* sequence = FindSequence(handle)) {
        complete ? CompleteSequence(*sequence) : EndSequence(*sequence, false);
    } else if (TweenRecord* tween = FindTween(handle)) {
        complete ? CompleteTween(*tween) : EndTween(*tween, false);
    }
}

void TweenManager::Complete(const TweenHandle& handle) {
    Kill(handle, true);
}

// Ends what has this target and returns how many were ended or asked to complete. A matching
// sequence counts as one and takes its nested tweens along; in other sequences only the matching
// nested tweens end. A null target finds nothing.
int TweenManager::Kill(const void* target, bool complete) {
    if (!target) {
        return 0;
    }
    Operation operation(*this);
    int killed = 0;
    for (size_t i = 0; i < active.size(); ++i) {
        const Slot slot = active[i];
        const TweenPlayback* playback = Find(slot);
        if (!playback || playback->nested) {
            continue;
        }
        const TweenHandle handle = HandleOf(slot);
        if (playback->target == target) {
            Kill(handle, complete);
            ++killed;
            continue;
        }
        if (!slot.sequence) {
            continue;
        }
        // By index: completing a nested tween runs callbacks, which may build other sequences.
        const std::vector<SequenceEntry>& entries = sequences[slot.index].entries;
        for (size_t e = 0; e < entries.size(); ++e) {
            const SequenceEntry& entry = entries[e];
            TweenRecord& tween = tweens[entry.tween];
            if (entry.callback || !tween.playback.alive || tween.playback.generation != entry.generation ||
                tween.playback.target != target) {
                continue;
            }
            complete ? CompleteNested(tween) : EndTween(tween, false);
            ++killed;
        }
    }
    return killed;
}

void TweenManager::KillAll(bool complete) {
    Operation operation(*this);
    for (size_t i = 0; i < active.size(); ++i) {
        const Slot slot = active[i];
        const TweenPlayback* playback = Find(slot);
        if (playback && !playback->nested) {
            Kill(HandleOf(slot), complete);
        }
    }
}

// Searches the pools rather than the active list, so nested, paused and delayed tweens count as
// well.
bool TweenManager::IsTweening(const void* target) const {
    if (!target) {
        return false;
    }
    auto matches = [&](const TweenPlayback& playback) { return playback.alive && playback.target == target; };
    return std::any_of(tweens.begin(), tweens.end(),
                       [&](const TweenRecord& t) { return matches(t.playback); }) ||
           std::any_of(sequences.begin(), sequences.end(),
                       [&](const SequenceRecord& s) { return matches(s.playback); });
}

// Hands a tween over to a sequence, which plays it from then on. A sequence passed as the tween is
// not found and is ignored, so sequences do not nest.
void TweenManager::InsertTween(const TweenHandle& sequenceHandle, Spot spot, double at,
                               const TweenHandle& tweenHandle) {
    Operation operation(*this);
    SequenceRecord* sequence = FindSequence(sequenceHandle);
    TweenRecord* tween = FindTween(tweenHandle);
    if (!sequence || !tween) {
        return;
    }
    TweenPlayback& playback = tween->playback;
    if (sequence->playback.started) {
        Log::Error("Tweens: a sequence takes no more tweens once it has started");
        return;
    }
    // The elapsed time also catches a tween that is part-way through its delay and so has not
    // started yet.
    if (playback.nested || playback.started || playback.elapsed > 0.0) {
        Log::Error("Tweens: a tween that is in a sequence or has started cannot join a sequence");
        return;
    }
    // The timeline needs a finite length for each entry.
    if (playback.timing.IsEndless()) {
        Log::Warning("Tweens: an endless tween in a sequence plays one loop");
        playback.timing.loops = 1;
    }
    playback.nested = true;
    playback.elapsed = TweenPlayback::kNotReached;
    const double when = SpotTime(*sequence, spot, at);
    AddEntry(*sequence, SequenceEntry{when, tweenHandle.index, tweenHandle.generation, {}},
             playback.timing.Length());
}

void TweenManager::InsertCallback(const TweenHandle& sequenceHandle, Spot spot, double at,
                                  TweenCallback callback) {
    Operation operation(*this);
    SequenceRecord* sequence = FindSequence(sequenceHandle);
    // An empty callback must not get in: an entry without one is taken for a nested tween.
    if (!sequence || !callback) {
        return;
    }
    if (sequence->playback.started) {
        Log::Error("Tweens: a sequence takes no more callbacks once it has started");
        return;
    }
    AddEntry(*sequence, SequenceEntry{SpotTime(*sequence, spot, at), 0, 0, std::move(callback)}, 0.0);
}

// Must be asked before AddEntry, which moves both the end and the last start. Negative times
// become 0.
double TweenManager::SpotTime(const SequenceRecord& sequence, Spot spot, double at) {
    switch (spot) {
    case Spot::End:
        return sequence.length;
    case Spot::LastStart:
        return sequence.lastStart;
    case Spot::At:
        break;
    }
    return std::max(at, 0.0);
}

// Keeps the entries sorted by start time: with entries at 0, 1 and 2, a new one at 1 goes just
// before 2. The length grows only if the entry reaches past the end, while the last start follows
// the entry added last, even if it lies earlier on the timeline.
void TweenManager::AddEntry(SequenceRecord& sequence, SequenceEntry entry, double length) {
    // After any entry at the same time, so that entries at one time play in the order they were added.
    const auto place =
        std::upper_bound(sequence.entries.begin(), sequence.entries.end(), entry.at,
                         [](double time, const SequenceEntry& other) { return time < other.at; });
    sequence.lastStart = entry.at;
    sequence.length = std::max(sequence.length, entry.at + length);
    sequence.playback.timing.duration = static_cast<float>(sequence.length);
    sequence.entries.insert(place, std::move(entry));
}

// Adds no entry and leaves the last start alone: after a 1 s tween and a 0.5 s interval, Append
// goes to 1.5 while Join still goes to 0. Negative seconds add nothing.
void TweenManager::AppendInterval(const TweenHandle& sequenceHandle, double seconds) {
    SequenceRecord* sequence = FindSequence(sequenceHandle);
    if (!sequence || sequence->playback.started) {
        return;
    }
    sequence->length += std::max(seconds, 0.0);
    sequence->playback.timing.duration = static_cast<float>(sequence->length);
}

} // namespace engine
