#pragma once

#include "engine/render/UiDrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A UI picture over its object's rectangle: a sprite from an atlas, or the tint alone (with rounded
// corners when asked), shown in full or in part by its fill method and amount.
class Image : public Graphic {
public:
    Sprite sprite;             // invalid: draws the tint alone
    float cornerRadius = 0.0f; // canvas units; rounds a sprite-less image
    FillMethod fillMethod = FillMethod::None;
    bool fillClockwise = true; // radial fills

    // Share of the picture shown, 0..1 (1 shows all of it); values outside are clamped.
    float fillAmount() const { return fill; }
    void SetFillAmount(float value);

    void AppendQuads(const UiElement& element, const glm::vec4& factor, UiDrawList& list) const override;

private:
    float fill = 1.0f;
};

} // namespace engine
