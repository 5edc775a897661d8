/*
 * Builds the tutorial's canvas and wires its parts to the Tutorial component that it returns.
 * Build makes the root and the component first, since the panels' close buttons need the
 * component, then adds the hand and the two panels and stores them in its fields. Both panels come
 * from InfoPanel and differ in their texts and in whether closing them is reported to the
 * component.
 */
#include "content/TutorialLayout.h"

#include "content/UiParts.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/tutorial/Tutorial.h"

namespace {

using namespace ui_parts;

constexpr glm::vec4 kShade{0.02f, 0.03f, 0.08f, 0.62f};
constexpr glm::vec4 kCard{0.95f, 0.96f, 1.0f, 1.0f};
constexpr glm::vec4 kCardTitle{0.20f, 0.24f, 0.45f, 1.0f};
constexpr glm::vec4 kOk{0.30f, 0.78f, 0.30f, 1.0f};
constexpr glm::vec4 kHandShadow{0.0f, 0.0f, 0.0f, 0.35f};

// The hand, its fingertip on the point it stands at; it takes no presses, so the bus under it can be
// dragged.
engine::Image& Hand(engine::Scene& scene, engine::GameObject& root) {
    engine::GameObject& hand = scene.CreateObject("handImage", &root.transform());
    auto& rect = hand.AddComponent<engine::RectTransform>();
    // Both anchors sit on the canvas's lower left corner, so an anchored position is an offset
    // from that corner. The pivot in the middle of the top edge puts the raised finger, not the
    // palm, on that position.
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = {170.0f, 200.0f};
    // A fully clear image: it is the handle the component keeps, while the two labels below it
    // draw the shadow and the hand.
    engine::Image& image = Panel(hand, glm::vec4(0.0f), 0.0f, false);
    hand.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    Label(Element(scene, "handShadow", hand, {{0.5f, 0.5f}, {8.0f, -8.0f}, {170.0f, 200.0f}}), "\u261D",
          170.0f, kHandShadow);
    Label(Inset(scene, "handGlyph", hand, 0.0f), "\u261D", 170.0f, kWhite);
    return image;
}

// A card over a shade with a title, a text and a button that closes it.
engine::GameObject& InfoPanel(engine::Scene& scene, engine::GameObject& root, const char* name,
                              const char* title, const char* text, const char* buttonName, Tutorial& tutorial,
                              bool closesTutorial) {
    engine::GameObject& panel = Inset(scene, name, root, 0.0f);
    // The shade fills the canvas and keeps Panel's default of taking presses, so an open panel
    // stops them from reaching what lies under it.
    Panel(panel, kShade, 0.0f);
    engine::GameObject& card = Element(scene, "card", panel, {{0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 700.0f}});
    Panel(card, kCard, 50.0f);
    Label(Element(scene, "title", card, {{0.5f, 1.0f}, {0.0f, -90.0f}, {760.0f, 100.0f}}), title, 70.0f,
          kCardTitle);
    engine::Text& body = Label(Element(scene, "text", card, {{0.5f, 0.5f}, {0.0f, 20.0f}, {740.0f, 300.0f}}),
                               text, 48.0f, kCardTitle);
    // Label keeps to one line by default; at size 48 these texts are wider than the 740 units they
    // have.
    body.wrap = true;
    engine::Button& close =
        RoundButton(scene, buttonName, card, {{0.5f, 0.0f}, {0.0f, 110.0f}, {420.0f, 120.0f}}, kOk, 60.0f);
    Label(Inset(scene, "text", close.gameObject(), 0.0f), "Got it", 56.0f, kWhite);
    // The captured references name objects held by the scene, not locals of this function, so they
    // stay good after it returns; the flag is copied. The panel is hidden before the component
    // hears of it.
    close.onClick.AddListener([&panel, &tutorial, closesTutorial] {
        panel.SetActive(false);
        if (closesTutorial) {
            tutorial.TutorialClosed();
        }
    });
    panel.SetActive(false);
    return panel;
}

} // namespace

Tutorial& TutorialLayout::Build(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("TutorialUI");
    root.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
    // The root stays off until the hand and both panels are stored, so the component is not active
    // while those fields are still unset. Switching it on must remain the last step.
    root.SetActive(false);
    Tutorial& tutorial = root.AddComponent<Tutorial>();
    tutorial.handImage = &Hand(scene, root);
    tutorial.handImage->gameObject().SetActive(false);
    tutorial.tutorialPanel =
        &InfoPanel(scene, root, "tutorialPanel", "How to play",
                   "Drag a bus onto free cells. Passengers board the buses of their colour "
                   "that they can reach.",
                   "tutorialCloseButton", tutorial, true);
    tutorial.staticBusPanel = &InfoPanel(scene, root, "staticBusPanel", "Static bus",
                                         "Grey buses cannot be moved. Grey passengers board them.",
                                         "staticBusCloseButton", tutorial, false);
    root.SetActive(true);
    return tutorial;
}
