/*
 * Checks how a play session taps and lists UI elements by object name or by the text they show.
 * The fixture builds two canvases in the session's scene and runs one frame before a test body
 * starts, so the tests share one layout and differ only in what they ask of the session. TapUi
 * answers with an empty string when the tap went through and with a message when it was refused,
 * while a click counter on the retry button tells whether a press really arrived there.
 */
#include "content/PlaySession.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/GameUI.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

// A HUD of four buttons over the lot, the way a player meets them: one to tap, one hidden, one disabled
// and one under a popup's shade. The game's own HUD is put away, so that only these are on screen.
class PlaySessionUi : public ::testing::Test {
protected:
    PlaySessionUi() {
        session.scene().gameUI->gameObject().SetActive(false);
        engine::GameObject& hud = Canvas("Hud", 10);
        retry = &ButtonOn(hud, "RetryButton", {0.2f, 0.9f}, "Retry");
        ButtonOn(hud, "SettingsButton", {0.8f, 0.9f}, "").gameObject().SetActive(false);
        // Disabled but still active, so unlike SettingsButton it stays in the lists of what is on
        // screen.
        ButtonOn(hud, "BuyButton", {0.2f, 0.1f}, "Buy").interactable = false;
        ButtonOn(hud, "ShopButton", {0.8f, 0.1f}, "");
        // Popup's order of 20 puts it above Hud's 10, and Shade has ShopButton's anchor at 400 by
        // 400 against the button's 200 by 120, so it covers the whole button.
        engine::GameObject& popup = Canvas("Popup", 20);
        Place(scene().CreateObject("Shade", &popup.transform()), {0.8f, 0.1f}, {400.0f, 400.0f})
            .AddComponent<engine::Image>();
        retry->onClick.AddListener([this] { ++clicks; });
        session.Frames(1);
    }

    engine::Scene& scene() { return session.runtime().scene(); }

    engine::GameObject& Canvas(const char* name, int order) {
        engine::GameObject& root = scene().CreateObject(name);
        root.AddComponent<engine::Canvas>().sortingOrder = order;
        return root;
    }

    // Gives the object its rect and hands it back for chaining. Both anchors are the same point,
    // so the size does not follow the parent's.
    static engine::GameObject& Place(engine::GameObject& object, glm::vec2 anchor, glm::vec2 size) {
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors(anchor, anchor);
        rect.sizeDelta = size;
        return object;
    }

    engine::Button& ButtonOn(engine::GameObject& canvas, const char* name, glm::vec2 anchor,
                             const char* label) {
        engine::GameObject& object =
            Place(scene().CreateObject(name, &canvas.transform()), anchor, {200.0f, 120.0f});
        object.AddComponent<engine::Image>();
        // An empty label makes no text child, which is why ShopButton has no label entry in the
        // expected lists.
        if (*label != '\0') {
            engine::GameObject& text =
                Place(scene().CreateObject(std::string(name) + "Label", &object.transform()), {0.5f, 0.5f},
                      {180.0f, 100.0f});
            auto& shown = text.AddComponent<engine::Text>();
            shown.SetText(label);
            // The label lies over the middle of its button, so it must let the tap through to the
            // button beneath.
            shown.raycastTarget = false;
        }
        return object.AddComponent<engine::Button>();
    }

    PlaySession session;
    engine::Button* retry = nullptr;
    int clicks = 0;
};

TEST_F(PlaySessionUi, ATapByNameOrByShownTextPressesAndReleasesTheButtonAsAFingerDoes) {
    for (const char* tapped : {"RetryButton", "Retry"}) {
        // Reset for each round, so that the second way of naming the button has to earn its own
        // click.
        clicks = 0;
        EXPECT_EQ(session.TapUi(tapped), "");
        EXPECT_EQ(clicks, 1) << tapped;
    }
}

struct RefusedTap {
    const char* tapped;
    // The part of the message between the quoted name and the list of elements.
    const char* why;
};

void PrintTo(const RefusedTap& tap, std::ostream* out) {
    *out << tap.tapped;
}

// TestWithParam would bring in a second ::testing::Test base beside the fixture's, so only the
// parameter interface is added.
class PlaySessionUiRefusal : public PlaySessionUi, public ::testing::WithParamInterface<RefusedTap> {};

TEST_P(PlaySessionUiRefusal, NamesTheElementAndListsWhatIsOnScreen) {
    const std::string problem = session.TapUi(GetParam().tapped);
    EXPECT_EQ(problem, std::string("tap \"") + GetParam().tapped + "\" " + GetParam().why +
                           "; on screen: RetryButton, RetryButtonLabel \"Retry\", BuyButton, BuyButtonLabel "
                           "\"Buy\", ShopButton, Shade");
    EXPECT_EQ(clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Taps, PlaySessionUiRefusal,
                         ::testing::Values(RefusedTap{"SettingsButton", "is hidden"},
                                           RefusedTap{"Buy", "is disabled"},
                                           RefusedTap{"ShopButton", "is covered by Shade"},
                                           RefusedTap{"Honk", "is not a UI element of the game"}));

TEST_F(PlaySessionUi, TheReportListsTheElementsOnScreenAndTheOpenScreensBottomToTop) {
    const nlohmann::json elements = session.UiElements();
    // Stops the test here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(elements.size(), 6u) << elements.dump(1);
    // The button's own text is null although it shows "Retry": the words belong to its label
    // child, the next element.
    EXPECT_EQ(elements[0], (nlohmann::json{{"name", "RetryButton"}, {"text", nullptr}, {"enabled", true}}));
    EXPECT_EQ(elements[1],
              (nlohmann::json{{"name", "RetryButtonLabel"}, {"text", "Retry"}, {"enabled", true}}));
    EXPECT_EQ(elements[2]["enabled"], false) << "BuyButton";
    EXPECT_EQ(session.Screens(), (nlohmann::json{"Hud", "Popup"}));
}

} // namespace
