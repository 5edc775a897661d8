#include "content/HudLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonAnim.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/GameUI.h"

#include <glm/vec4.hpp>

namespace {

constexpr glm::vec4 kBadge{0.20f, 0.24f, 0.45f, 0.92f}; // the badges along the top
constexpr glm::vec4 kBadgeEdge{0.10f, 0.12f, 0.26f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kBarBack{0.08f, 0.10f, 0.22f, 1.0f};
constexpr glm::vec4 kBarFill{0.36f, 0.85f, 0.98f, 1.0f};
constexpr glm::vec4 kRoundButton{1.0f, 0.68f, 0.16f, 1.0f};
constexpr glm::vec4 kPassengerBooster{0.98f, 0.52f, 0.18f, 1.0f};
constexpr glm::vec4 kFreezeBooster{0.22f, 0.66f, 0.98f, 1.0f};
constexpr glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 0.28f};
constexpr glm::vec4 kLine{0.12f, 0.14f, 0.30f, 0.80f};

struct Place {
    glm::vec2 anchor; // the same point of the parent for both anchors
    glm::vec2 position;
    glm::vec2 size;
};

engine::GameObject& Element(engine::Scene& scene, const char* name, engine::GameObject& parent,
                            const Place& place) {
    engine::GameObject& object = scene.CreateObject(name, &parent.transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(place.anchor, place.anchor);
    rect.sizeDelta = place.size;
    rect.SetAnchoredPosition(place.position);
    return object;
}

// Fills its parent, less the margin on each side.
engine::GameObject& Inset(engine::Scene& scene, const char* name, engine::GameObject& parent, float margin) {
    engine::GameObject& object = scene.CreateObject(name, &parent.transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.sizeDelta = {-2.0f * margin, -2.0f * margin};
    return object;
}

engine::Image& Panel(engine::GameObject& object, glm::vec4 color, float radius, bool takesPresses = true) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    image.cornerRadius = radius;
    image.raycastTarget = takesPresses;
    return image;
}

engine::Text& Label(engine::GameObject& object, const std::string& text, float size, glm::vec4 color) {
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.fontSize = size;
    label.fontStyle = engine::FontStyle::Bold;
    label.SetColor(color);
    label.raycastTarget = false;
    label.wrap = false;
    return label;
}

// A pressable rounded face with a drop shadow under it and the press effect.
engine::Button& RoundButton(engine::Scene& scene, const char* name, engine::GameObject& parent,
                            const Place& place, glm::vec4 color, float radius) {
    engine::GameObject& shadow = Element(
        scene, "Shadow", parent, {place.anchor, place.position + glm::vec2(0.0f, -10.0f), place.size});
    Panel(shadow, kShadow, radius, false);
    engine::GameObject& object = Element(scene, name, parent, place);
    Panel(object, color, radius);
    object.AddComponent<engine::ButtonAnim>();
    return object.AddComponent<engine::Button>();
}

void BuildTopBar(engine::Scene& scene, engine::GameObject& root, GameUI& hud) {
    engine::GameObject& levelBadge =
        Element(scene, "levelBadge", root, {{0.0f, 1.0f}, {200.0f, -95.0f}, {330.0f, 110.0f}});
    Panel(levelBadge, kBadge, 55.0f);
    hud.levelText = &Label(Inset(scene, "levelText", levelBadge, 8.0f), "Level 1", 54.0f, kWhite);

    engine::GameObject& coinBadge =
        Element(scene, "coinBadge", root, {{1.0f, 1.0f}, {-200.0f, -95.0f}, {330.0f, 110.0f}});
    Panel(coinBadge, kBadge, 55.0f);
    engine::GameObject& coin =
        Element(scene, "coinIcon", coinBadge, {{0.0f, 0.5f}, {55.0f, 0.0f}, {84.0f, 84.0f}});
    Panel(coin, {1.0f, 0.80f, 0.18f, 1.0f}, 42.0f, false);
    Label(Inset(scene, "coinMark", coin, 0.0f), "$", 52.0f, {0.72f, 0.45f, 0.05f, 1.0f});
    engine::GameObject& coinText =
        Element(scene, "coinText", coinBadge, {{0.5f, 0.5f}, {40.0f, 0.0f}, {220.0f, 100.0f}});
    Label(coinText, "0", 56.0f, kWhite);

    engine::GameObject& timeBadge =
        Element(scene, "timeBadge", root, {{0.5f, 1.0f}, {0.0f, -120.0f}, {300.0f, 180.0f}});
    Panel(timeBadge, kBadgeEdge, 40.0f);
    hud.timeBadge = timeBadge.GetComponent<engine::RectTransform>();
    engine::GameObject& face = Inset(scene, "timeBadgeFace", timeBadge, 8.0f);
    Panel(face, kBadge, 34.0f, false);
    engine::GameObject& time =
        Element(scene, "timeText", timeBadge, {{0.5f, 0.5f}, {0.0f, 20.0f}, {280.0f, 120.0f}});
    hud.timeText = &Label(time, GameUI::TimeText(0), GameUI::kSmallFontSize, kWhite);
    engine::GameObject& bar =
        Element(scene, "timerBar", timeBadge, {{0.5f, 0.0f}, {0.0f, 36.0f}, {240.0f, 26.0f}});
    Panel(bar, kBarBack, 13.0f, false);
    engine::GameObject& fill = Inset(scene, "timerFillImage", bar, 4.0f);
    engine::Image& fillImage = Panel(fill, kBarFill, 9.0f, false);
    fillImage.fillMethod = engine::FillMethod::Horizontal;
    hud.timerFillImage = &fillImage;

    engine::GameObject& inLine =
        Element(scene, "inlineBadge", root, {{0.5f, 1.0f}, {0.0f, -258.0f}, {260.0f, 64.0f}});
    Panel(inLine, kLine, 32.0f, false);
    hud.inlineText = &Label(Inset(scene, "inlineText", inLine, 4.0f), "0 in Line", 38.0f, kWhite);

    engine::Button& retry =
        RoundButton(scene, "retryButtonBadge", root, {{0.0f, 1.0f}, {100.0f, -245.0f}, {120.0f, 120.0f}},
                    kRoundButton, 60.0f);
    Label(Inset(scene, "retryIcon", retry.gameObject(), 0.0f), "\u21BB", 76.0f, kWhite);
    hud.retryButton = &retry;
}

engine::Button& BoosterButton(engine::Scene& scene, engine::GameObject& root, const char* name, float x,
                              glm::vec4 color, const char* icon) {
    engine::Button& button =
        RoundButton(scene, name, root, {{x, 0.0f}, {0.0f, 190.0f}, {220.0f, 220.0f}}, color, 60.0f);
    Label(Inset(scene, "icon", button.gameObject(), 20.0f), icon, 120.0f, kWhite);
    return button;
}

} // namespace

GameUI& HudLayout::Build(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("GameUI");
    root.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
    root.SetActive(false); // the game UI wakes once its widgets are in place
    GameUI& hud = root.AddComponent<GameUI>();
    BuildTopBar(scene, root, hud);
    hud.PassangerBoosterButton =
        &BoosterButton(scene, root, "PassangerBoosterButton", 0.33f, kPassengerBooster, "\u26A1");
    hud.FreezeTimeBoosterButton =
        &BoosterButton(scene, root, "FreezeTimeBoosterButton", 0.67f, kFreezeBooster, "\u2744");
    root.SetActive(true);
    return hud;
}
