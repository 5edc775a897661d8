/*
 * Assembles the loading overlay from plain UI objects and returns the manager that drives it.
 * Element makes each rectangle under its parent, images and labels dress them, and Build ends by
 * giving the manager pointers to the parts it works on: the screen, the bar, the percentage and
 * the title.
 */
#include "content/LoadingScreen.h"

#include "content/UiParts.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/LoadingManager.h"

#include <glm/vec4.hpp>

namespace {

using ui_parts::Label;

constexpr glm::vec4 kBackdrop{0.16f, 0.55f, 0.74f, 1.0f}; // sky over the lot
constexpr glm::vec4 kTitle{1.0f, 0.84f, 0.22f, 1.0f};     // school-bus yellow
constexpr glm::vec4 kBarBack{0.07f, 0.22f, 0.33f, 1.0f};
constexpr glm::vec4 kBarFill{1.0f, 0.84f, 0.22f, 1.0f};
constexpr glm::vec4 kLabel{1.0f, 1.0f, 1.0f, 1.0f};

// The anchors are fractions of the parent and the size is added to the span between them. Equal
// anchors therefore give a fixed size, while anchors from 0 to 1 give the parent's size plus this
// one.
engine::GameObject& Element(engine::Scene& scene, const char* name, engine::GameObject& parent,
                            glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size) {
    engine::GameObject& object = scene.CreateObject(name, &parent.transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.sizeDelta = size;
    return object;
}

} // namespace

LoadingManager& LoadingScreen::Build(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("LoadingScene");
    root.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;

    // covers the whole screen, so that the level built under it stays hidden until it is done
    engine::GameObject& screen =
        Element(scene, "LoadingScreen", root, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f});
    screen.AddComponent<engine::Image>().SetColor(kBackdrop);

    engine::GameObject& header =
        Element(scene, "Header", screen, {0.5f, 0.62f}, {0.5f, 0.62f}, {900.0f, 220.0f});
    Label(header, "Curbside", 170.0f, kTitle);

    engine::GameObject& back =
        Element(scene, "LoadingBarBack", screen, {0.5f, 0.3f}, {0.5f, 0.3f}, {760.0f, 64.0f});
    auto& backImage = back.AddComponent<engine::Image>();
    backImage.SetColor(kBarBack);
    backImage.cornerRadius = 32.0f;
    // Stretched over the back and 16 units smaller each way, so 760 x 64 becomes 744 x 48. The
    // radius of 24 is half that height, which keeps the ends round like those of the back.
    engine::GameObject& fill =
        Element(scene, "LoadingBar", back, {0.0f, 0.0f}, {1.0f, 1.0f}, {-16.0f, -16.0f});
    auto& bar = fill.AddComponent<engine::Image>();
    bar.SetColor(kBarFill);
    bar.cornerRadius = 24.0f;
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.SetFillAmount(0.0f);
    engine::GameObject& percent =
        Element(scene, "LoadingBarText", screen, {0.5f, 0.25f}, {0.5f, 0.25f}, {400.0f, 90.0f});
    engine::Text& label = Label(percent, "%0", 56.0f, kLabel);
    // Only this child is switched off. The manager goes on the root, which stays active.
    screen.SetActive(false);

    LoadingManager& manager = root.AddComponent<LoadingManager>();
    manager.loadingScreen = &screen;
    manager.loadingBar = &bar;
    manager.loadingBarText = &label;
    manager.headerText = &header.transform();
    return manager;
}
