#pragma once

#include "engine/async/Routine.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Mesh;
class MeshRenderer;
} // namespace engine
class AnimationBakedDataSO;

// Plays a baked clip by swapping the mesh of a renderer at the clip's frame rate; every clip loops.
// Lives on the passenger's visual. Disabling the object stops the frame loop.
class AnimatedMeshController : public engine::Component {
public:
    std::shared_ptr<const AnimationBakedDataSO> AnimationSO; // the clip set, shared between passengers
    engine::MeshRenderer* meshRenderer = nullptr;            // where frames are shown

    // Switches to the named clip and starts its frame loop, from a random frame when isRandom (else the
    // first). Asking for the clip last asked for does nothing, even when its loop was stopped since.
    // A missing clip logs "baked animasyon yok!" and stops the loop; an inactive object logs
    // "passenger aktif değil!!" and starts nothing.
    void Play(const std::string& AnimationName, bool isRandom);
    // Stops the frame loop if one runs; the clip name is kept, so playing it again does nothing.
    void StopCoroutine();
    // The frame loop is running.
    bool IsPlaying() const { return playback.IsRunning(); }

    const std::string& CurrentAnimationName() const { return currentAnimationName; }
    // Index of the next frame to show.
    int CurrentAnimationIndex() const { return currentAnimationIndex; }
    int CurrentFPS() const { return currentFPS; }

private:
    engine::Routine FrameLoop();
    void ShowNextFrame(double now);

    int currentAnimationIndex = 0;
    std::string currentAnimationName;
    // The clip playing and the set it belongs to, kept alive while it plays.
    std::shared_ptr<const AnimationBakedDataSO> playingSet;
    const std::vector<std::shared_ptr<engine::Mesh>>* animationMeshes = nullptr;
    double nextTickTime = 0.0; // seconds of game time when the next frame is due
    engine::RoutineHandle playback;
    int currentFPS = 0;
};
