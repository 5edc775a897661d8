#include "content/HudLayout.h"

#include "content/GameScene.h"
#include "content/PlaySession.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElement.h"
#include "game/ui/GameUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A rectangle on the screen, pixels from the bottom left.
struct Box {
    glm::vec2 low;
    glm::vec2 high;
    bool Overlaps(const Box& other) const {
        return low.x < other.high.x && other.low.x < high.x && low.y < other.high.y && other.low.y < high.y;
    }
};

std::ostream& operator<<(std::ostream& os, const Box& box) {
    return os << "(" << box.low.x << ", " << box.low.y << ")-(" << box.high.x << ", " << box.high.y << ")";
}

// Where the HUD's canvas laid each named element out this frame.
std::map<std::string, Box> HudBoxes() {
    std::map<std::string, Box> boxes;
    for (engine::Canvas* canvas : engine::Canvas::ActiveCanvases()) {
        if (canvas->gameObject().name != "GameUI") {
            continue;
        }
        for (const engine::UiElement& element : canvas->LayOut()) {
            const glm::vec2 a = element.ToScreen(element.rect.min);
            const glm::vec2 b = element.ToScreen(element.rect.max);
            boxes[element.object->name] = {glm::min(a, b), glm::max(a, b)};
        }
    }
    return boxes;
}

struct ScreenCase {
    const char* name;
    int width;
    int height;
};

void PrintTo(const ScreenCase& screen, std::ostream* os) {
    *os << screen.width << "x" << screen.height;
}

class HudLayoutOnScreen : public ::testing::TestWithParam<ScreenCase> {
protected:
    ~HudLayoutOnScreen() override { GameScene::UseHeadlessScreen(); }
};

// The badges and buttons along the top and the boosters along the bottom of a hard level each keep to their
// own place on every portrait screen the window allows, all of them on the screen.
TEST_P(HudLayoutOnScreen, NoTwoOfTheBarsElementsOverlapAndAllAreOnTheScreen) {
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    PlaySession session(1, PlaySession::ScreenSize::Current);
    std::string error;
    session.BuildAsCatalogued(*PlaySession::FindLayout("Level3", error)); // a hard level: its badge shows
    session.Frames(1);
    const std::map<std::string, Box> boxes = HudBoxes();
    const std::vector<std::string> names{"levelBadge",  "hardnessBadge",          "timeBadge",
                                         "coinBadge",   "retryButtonBadge",       "SettingsButton",
                                         "inlineBadge", "PassangerBoosterButton", "FreezeTimeBoosterButton"};
    const Box screen{{0.0f, 0.0f},
                     {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}};
    for (size_t i = 0; i < names.size(); ++i) {
        ASSERT_TRUE(boxes.count(names[i])) << names[i];
        const Box& box = boxes.at(names[i]);
        EXPECT_TRUE(box.low.x >= screen.low.x && box.low.y >= screen.low.y && box.high.x <= screen.high.x &&
                    box.high.y <= screen.high.y)
            << names[i] << " at " << box;
        for (size_t j = i + 1; j < names.size(); ++j) {
            if (names[i] == "levelBadge" && names[j] == "hardnessBadge") {
                continue; // the hardness badge hangs from the level badge by design
            }
            EXPECT_FALSE(box.Overlaps(boxes.at(names[j])))
                << names[i] << " at " << box << " and " << names[j] << " at " << boxes.at(names[j]);
        }
    }
}

// The longest notice the game shows in its feedback banner fits inside the banner's card, on one line.
TEST_P(HudLayoutOnScreen, TheLongestNoticeFitsTheFeedbackCard) {
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    PlaySession session(1, PlaySession::ScreenSize::Current);
    std::string error;
    session.Build(*PlaySession::FindLayout("Level2", error));
    GameUI& hud = *session.scene().gameUI;
    hud.ShowFeedback("Move the bus to let passenger pass.", "Bus Stop", 0.0f, true);
    session.Frames(2);
    const engine::Text& text = *hud.notificationFeedbackText;
    ASSERT_EQ(text.GetText(), "Move the bus to let passenger pass.");
    const engine::UiRect& rect = text.gameObject().GetComponent<engine::RectTransform>()->rect();
    text.Layout(rect);
    // a line's width grows with the size it is set at
    const float shownWidth = text.preferredWidth() * text.shownSize() / text.fontSize;
    EXPECT_LE(shownWidth, rect.width()) << "set at " << text.shownSize();
    EXPECT_GT(text.shownSize(), 0.0f);
}

// A feedback banner shown while the settings are open is drawn under their shade, and over the gear.
TEST(HudLayout, TheFeedbackBannerIsDrawnUnderTheOpenSettingsAndOverTheGear) {
    PlaySession session(1);
    std::string error;
    session.Build(*PlaySession::FindLayout("Level2", error));
    session.Frames(1);
    ASSERT_EQ(session.TapUi("SettingsButton"), "");
    GameUI& hud = *session.scene().gameUI;
    hud.ShowFeedback("Move the bus to let passenger pass.", "Bus Stop", 1.0f, true);
    session.Frames(2);
    std::vector<std::string> drawn; // back to front
    for (engine::Canvas* canvas : engine::Canvas::ActiveCanvases()) {
        if (canvas->gameObject().name == "GameUI") {
            for (const engine::UiElement& element : canvas->LayOut()) {
                drawn.push_back(element.object->name);
            }
        }
    }
    const auto at = [&](const std::string& name) {
        return std::find(drawn.begin(), drawn.end(), name) - drawn.begin();
    };
    const auto none = static_cast<std::ptrdiff_t>(drawn.size());
    ASSERT_NE(at("staticBusFeedbackObject"), none);
    ASSERT_NE(at("SettingsPanel"), none) << "the settings are open";
    EXPECT_LT(at("staticBusFeedbackObject"), at("SettingsPanel"));
    EXPECT_GT(at("staticBusFeedbackObject"), at("SettingsButton"));
}

INSTANTIATE_TEST_SUITE_P(Portrait, HudLayoutOnScreen,
                         ::testing::Values(ScreenCase{"NineBySixteen", 540, 960},
                                           ScreenCase{"Tall", 450, 975}, ScreenCase{"TallPhone", 1080, 2340},
                                           ScreenCase{"Tallest", 900, 2100}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
