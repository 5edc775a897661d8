/*
 * Scans the clips in order for an exact name; the result points into the list.
 */
#include "game/passengers/AnimationBakedDataSO.h"

const AnimationBakedDataSO::Animation* AnimationBakedDataSO::Find(std::string_view name) const {
    for (const Animation& animation : Animations) {
        if (animation.Name == name) {
            return &animation;
        }
    }
    return nullptr;
}
