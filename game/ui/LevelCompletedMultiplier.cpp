/*
 * Resizes the first child of a dial zone, enlarged while highlighted and at normal scale
 * otherwise; without children, nothing happens.
 */
#include "game/ui/LevelCompletedMultiplier.h"

#include "engine/scene/GameObject.h"

namespace {

constexpr float kHighlightScale = 1.25f;

} // namespace

void LevelCompletedMultiplier::SetHighlighted(bool highlighted) {
    engine::Transform& self = transform();
    if (self.childCount() == 0) {
        return;
    }
    self.GetChild(0)->SetLocalScale(glm::vec3(highlighted ? kHighlightScale : 1.0f));
}
