#pragma once

#include "engine/scene/Component.h"

#include <glm/vec4.hpp>

namespace engine {
class Animator;
class Image;
class Transform;
} // namespace engine

// A tab of the main menu's bottom bar: selected, it takes its selected look and raises its icon group.
class BottomBarButton : public engine::Component {
public:
    static constexpr float kRaisedScale = 1.25f;
    static constexpr float kRaise = 40.0f; // canvas units

    // --- scene settings ---
    glm::vec4 selectedButtonSprite{1.0f};   // the tab's colour when selected
    glm::vec4 unselectedButtonSprite{1.0f}; // and when not
    engine::Image* buttonImage = nullptr;
    engine::Transform* detailParent = nullptr; // the icon group raised when selected
    engine::Animator* animator = nullptr;      // plays "Anim" on selection; unset: none

    bool isSelected = false;

    // Nothing when already selected (the raise is never applied twice).
    void Selected();
    // Nothing when not selected.
    void UnSelected();
};
