#pragma once

// A headless runtime with one canvas on a screen of a chosen size, scripted pointer input, and
// helpers to place UI rectangles; shared by the UI tests.
#include "engine/core/Runtime.h"
#include "engine/input/QueuedInput.h"
#include "engine/platform/Screen.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace ui_test {

struct Placement {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f}; // anchored position
    glm::vec2 size{100.0f, 100.0f};
};

class UiTestScene : public ::testing::Test {
protected:
    UiTestScene() {
        engine::Screen::SetSize(1080, 1920); // the reference resolution: one canvas unit is one pixel
        runtime.SetInputSource(&input);
    }
    ~UiTestScene() override { engine::Screen::SetSize(540, 960); }

    // An object with a rect transform under the parent (the canvas when null).
    engine::GameObject& Element(const std::string& name, const Placement& placement,
                                engine::GameObject* parent = nullptr) {
        engine::GameObject& object =
            runtime.scene().CreateObject(name, &(parent ? *parent : canvasObject).transform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.anchorMin = placement.anchorMin;
        rect.anchorMax = placement.anchorMax;
        rect.pivot = placement.pivot;
        rect.sizeDelta = placement.size;
        rect.SetAnchoredPosition(placement.position);
        return object;
    }
    // An element with an image, hit by ray casts.
    engine::Image& Picture(const std::string& name, const Placement& placement,
                           engine::GameObject* parent = nullptr) {
        return Element(name, placement, parent).AddComponent<engine::Image>();
    }

    // Runs one frame in which the pointer goes down (or up) at the point.
    void PressAt(glm::vec2 point) {
        input.EnqueuePress(point);
        runtime.Step();
    }
    void ReleaseAt(glm::vec2 point) {
        input.EnqueueRelease(point);
        runtime.Step();
    }
    engine::UiDrawList Draw() {
        engine::UiDrawList list;
        engine::Canvas::BuildDrawList(list);
        return list;
    }

    engine::Runtime runtime;
    engine::QueuedInput input;
    engine::GameObject& canvasObject = runtime.scene().CreateObject("Canvas");
    engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
    engine::EventSystem& events =
        runtime.scene().CreateObject("EventSystem").AddComponent<engine::EventSystem>();
};

} // namespace ui_test
