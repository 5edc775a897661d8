#pragma once

#include "engine/render/Animator.h"

#include <memory>

class AnimationBakedDataSO;

// Frame counts and rates of the baked passenger clips.
struct PassengerClipSpec {
    const char* name;
    int frames;
    int fps;
};
inline constexpr PassengerClipSpec kPassengerIdleClip{"Idle", 10, 12}; // breathing bob
inline constexpr PassengerClipSpec kPassengerRunClip{"Run", 12, 24};   // legs and arms swinging
inline constexpr PassengerClipSpec kPassengerSitClip{"Sit", 4, 6};     // seated, knees bent, gentle bob

// The clips "Idle", "Run" and "Sit" baked once from the procedural figure and shared by every
// queue passenger.
std::shared_ptr<const AnimationBakedDataSO> PassengerClips();

// The people-area passenger's animator states "OldIdle", "OldWalk", "OldSit" and "OldBusSit", made
// from the same frames and shared by every such passenger.
std::shared_ptr<const engine::Animator::StateSet> PassengerOldStates();
