/*
 * Lays out the active canvas named FeatureUnlockedPopup in a play session, then puts the
 * description of each of five features into the popup's text and asks the text layout whether it
 * fits the rectangle.
 */
#include "content/FeatureIcons.h"
#include "content/PlaySession.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/FeatureIconDB.h"
#include "game/ui/FeatureUnlockedUI.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every feature's description fits the unlocked feature popup's card, on as many lines as it needs.
TEST(FeaturePopup, EveryFeatureDescriptionFitsTheCard) {
    PlaySession session;
    for (engine::Canvas* canvas : engine::Canvas::ActiveCanvases()) {
        if (canvas->gameObject().name == "FeatureUnlockedPopup") {
            canvas->LayOut();
        }
    }
    engine::Text& text = *session.scene().featurePopup->featureDescription;
    const engine::UiRect& rect = text.gameObject().GetComponent<engine::RectTransform>()->rect();
    // A fit measured against a rectangle without width would say nothing about the card, so the
    // test stops here.
    ASSERT_GT(rect.width(), 0.0f);
    for (const char* feature : {"StaticBus", "LongBus", "AdditionalQueue", "TunnelSpawner", "VeryLongBus"}) {
        SCOPED_TRACE(feature);
        const std::string description = GameFeatureIcons().GetDescription(feature);
        // An empty description would pass the fit check without showing anything, so it has to
        // fail first.
        ASSERT_FALSE(description.empty());
        text.SetText(description);
        const engine::TextLayout& layout = text.Layout(rect);
        EXPECT_TRUE(layout.fits()) << layout.size().x << " x " << layout.size().y << " in " << rect.width()
                                   << " x " << rect.height();
    }
}

} // namespace
