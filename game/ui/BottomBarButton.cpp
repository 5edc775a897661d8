/*
 * Switches a tab between its selected and plain look, in colour and in the height and size of its
 * icon group. The isSelected checks make the two changes alternate, and the raise depends on that.
 */
#include "game/ui/BottomBarButton.h"

#include "engine/render/Animator.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

namespace {

void Raise(engine::Transform* group, float scale, float dy) {
    if (group == nullptr) {
        return;
    }
    // The scale is set outright, but the height is shifted from where the group stands: from y =
    // 10 it goes to 50 and later back to 10.
    group->SetLocalScale(glm::vec3(scale));
    glm::vec3 position = group->localPosition();
    position.y += dy;
    group->SetLocalPosition(position);
}

} // namespace

void BottomBarButton::Selected() {
    if (isSelected) {
        return;
    }
    isSelected = true;
    if (animator != nullptr && animator->HasState(engine::Animator::StringToHash("Anim"))) {
        animator->Play("Anim");
    }
    if (buttonImage != nullptr) {
        buttonImage->SetColor(selectedButtonSprite);
    }
    Raise(detailParent, kRaisedScale, kRaise);
}

void BottomBarButton::UnSelected() {
    if (!isSelected) {
        return;
    }
    isSelected = false;
    if (buttonImage != nullptr) {
        buttonImage->SetColor(unselectedButtonSprite);
    }
    Raise(detailParent, 1.0f, -kRaise);
}
