#include "content/GameScene.h"
#include "content/PlaySession.h"

#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiElement.h"
#include "game/combo/ComboFeatureUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

// The rectangle in screen pixels of the laid-out element named so, scaled as drawn.
std::optional<engine::UiRect> OnScreen(const std::string& name) {
    for (engine::Canvas* canvas : engine::Canvas::ActiveCanvases()) {
        for (const engine::UiElement& element : canvas->LayOut()) {
            if (element.object->name == name) {
                const glm::vec2 a = element.ToScreen(element.rect.min);
                const glm::vec2 b = element.ToScreen(element.rect.max);
                return engine::UiRect{glm::min(a, b), glm::max(a, b)};
            }
        }
    }
    return std::nullopt;
}

// The combo bar, shown at its full size over a level, stays clear of the HUD's "in Line" badge and its
// clock on the screens the game is made for.
TEST(ComboBar, ShownItLeavesTheHudsInLineBadgeAndClockInSight) {
    struct Shape {
        int width;
        int height;
    };
    for (const Shape shape : {Shape{540, 960}, Shape{540, 1170}, Shape{1080, 2340}}) {
        engine::Screen::SetSize(shape.width, shape.height);
        PlaySession session(1, PlaySession::ScreenSize::Current);
        session.Frames(1);
        engine::GameObject* bar = session.runtime().scene().Find("ComboBarObject");
        ASSERT_NE(bar, nullptr);
        bar->SetActive(true);
        bar->transform().SetLocalScale(glm::vec3(ComboFeatureUI::kShownScale));
        const std::optional<engine::UiRect> shown = OnScreen("ComboBarObject");
        ASSERT_TRUE(shown.has_value());
        for (const char* hud : {"inlineBadge", "timeBadge"}) {
            const std::optional<engine::UiRect> badge = OnScreen(hud);
            ASSERT_TRUE(badge.has_value()) << hud;
            EXPECT_LT(shown->max.y, badge->min.y)
                << hud << " on " << shape.width << "x" << shape.height << ": the bar's top at "
                << shown->max.y << " px, the badge's bottom at " << badge->min.y << " px";
        }
    }
    engine::Screen::SetSize(540, 960);
}

} // namespace
