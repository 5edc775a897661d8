/*
 * Plays a clip like a flipbook. Play looks the clip up, keeps its meshes and rate, and starts a
 * coroutine that compares the game clock with the next due time every frame and swaps the
 * renderer's mesh when it is reached.
 */
#include "game/passengers/AnimatedMeshController.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/passengers/AnimationBakedDataSO.h"

void AnimatedMeshController::Play(const std::string& AnimationName, bool isRandom) {
    if (AnimationName == currentAnimationName) {
        return;
    }
    // Stored before the lookup, so a missing clip is logged once and not on every repeated
    // request.
    currentAnimationName = AnimationName;
    const AnimationBakedDataSO::Animation* clip = AnimationSO ? AnimationSO->Find(AnimationName) : nullptr;
    if (clip == nullptr || clip->Meshes.empty() || clip->FPS <= 0) {
        StopCoroutine();
        engine::Log::Error("baked animasyon yok! ({}: {})", gameObject().name, AnimationName);
        return;
    }
    playingSet = AnimationSO;
    animationMeshes = &clip->Meshes;
    currentFPS = clip->FPS;
    // Zero makes the first mesh due at the loop's first check.
    nextTickTime = 0.0;
    const int frames = static_cast<int>(animationMeshes->size());
    currentAnimationIndex = isRandom ? engine::Random::Global().Range(0, frames) : 0;
    StopCoroutine();
    if (!gameObject().activeInHierarchy()) {
        engine::Log::Error("passenger aktif değil!! ({})", gameObject().name);
        return;
    }
    playback = StartRoutine(FrameLoop());
}

void AnimatedMeshController::StopCoroutine() {
    StopRoutine(playback);
    playback = {};
}

engine::Routine AnimatedMeshController::FrameLoop() {
    while (true) {
        const double now = engine::Runtime::Current().time().timeAsDouble();
        if (now >= nextTickTime) {
            ShowNextFrame(now);
        }
        co_await engine::NextFrame();
    }
}

void AnimatedMeshController::ShowNextFrame(double now) {
    if (meshRenderer != nullptr) {
        meshRenderer->mesh = (*animationMeshes)[currentAnimationIndex];
    }
    currentAnimationIndex = (currentAnimationIndex + 1) % static_cast<int>(animationMeshes->size());
    // Counted from now, not from the time that was due: a late frame is not caught up. At 24 FPS
    // the next mesh is due about 0.042 seconds later.
    nextTickTime = now + 1.0 / currentFPS;
}
