#pragma once

#include "game/core/BaseSO.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Mesh;
}

// A set of baked clips: each clip is a list of finished meshes, one per frame. One asset is shared by
// every passenger that plays the same clips.
class AnimationBakedDataSO : public BaseSO {
public:
    // One looping clip.
    struct Animation {
        std::string Name;                                  // "Idle", "Run", "Sit"
        int FPS = 24;                                      // frames per second of playback
        std::vector<std::shared_ptr<engine::Mesh>> Meshes; // the frames, in order
    };

    int AnimationFPS = 24;             // frame rate the clips were baked at (playback uses each clip's FPS)
    std::vector<Animation> Animations; // the clips

    // The first clip with the name, or null.
    const Animation* Find(std::string_view name) const;
};
