/*
 * Steps a mesh renderer through the frames of a looping state. Play picks the state by name hash
 * and shows its first frame; Update then derives the frame from the total time played and calls
 * Show only when it changes.
 */
#include "engine/render/Animator.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <cstdint>

namespace engine {

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and builds, unlike std::hash
    uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the hash.
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::Play(int stateNameHash) {
    const State* state = Find(stateNameHash);
    if (state == nullptr) {
        Log::Warning("Animator on {}: no state with hash {}", gameObject().name, stateNameHash);
        return;
    }
    // Compared by address, so a state of the same name in a replaced set starts afresh.
    if (state == current) {
        return;
    }
    playingSet = states;
    current = state;
    currentHash = stateNameHash;
    frame = 0;
    elapsed = 0.0;
    Show();
}

bool Animator::HasState(int stateNameHash) const {
    return Find(stateNameHash) != nullptr;
}

std::string_view Animator::currentStateName() const {
    return current ? std::string_view(current->name) : std::string_view();
}

void Animator::Update() {
    if (current == nullptr || current->frames.empty()) {
        return;
    }
    elapsed += Runtime::Current().time().deltaTime();
    const auto count = static_cast<int64_t>(current->frames.size());
    // At 12 frames per second with 5 frames, 0.5 seconds gives 6, and 6 % 5 shows frame 1.
    const int next =
        static_cast<int>(static_cast<int64_t>(std::floor(elapsed * current->framesPerSecond)) % count);
    if (next != frame) {
        frame = next;
        Show();
    }
}

const Animator::State* Animator::Find(int stateNameHash) const {
    if (!states) {
        return nullptr;
    }
    for (const State& state : *states) {
        if (StringToHash(state.name) == stateNameHash) {
            return &state;
        }
    }
    return nullptr;
}

void Animator::Show() {
    if (target != nullptr && !current->frames.empty()) {
        target->mesh = current->frames[frame];
    }
}

} // namespace engine
