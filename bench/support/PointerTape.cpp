/*
 * Samples the pointer at each Render while attached to a runtime, and hands the samples back in
 * order, one per Poll, doing nothing once they run out.
 */
#include "bench/support/PointerTape.h"

#include "engine/core/Runtime.h"

namespace bench {

void PointerTape::Record(engine::Runtime& runtime) {
    recording = &runtime;
    runtime.AddSystem(*this);
}

void PointerTape::Stop() {
    if (recording) {
        recording->RemoveSystem(*this);
        recording = nullptr;
    }
}

void PointerTape::Render() {
    const engine::Input& input = recording->input();
    frames.push_back({input.PointerDown(), input.PointerHeld(), input.PointerUp(), input.PointerPosition()});
}

void PointerTapePlayer::Poll(engine::Input& input) {
    if (Done()) {
        return;
    }
    const PointerTape::Frame& frame = tape[next++];
    // Press comes before release, so a frame with both replays as a complete tap.
    input.MovePointer(frame.position);
    if (frame.down) {
        input.PressPointer(frame.position);
    }
    if (frame.up) {
        input.ReleasePointer(frame.position);
    }
}

} // namespace bench
