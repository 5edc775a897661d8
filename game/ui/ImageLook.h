#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

#include <glm/vec4.hpp>

// What the HUD calls a sprite: our pictures are white and take their colour from the image that shows
// them, so a look is the picture with its tint. No picture: the image keeps its own shape (a rounded
// panel) in the tint.
struct ImageLook {
    engine::Sprite sprite;
    glm::vec4 color{1.0f};

    void ApplyTo(engine::Image& image) const {
        image.sprite = sprite;
        image.SetColor(color);
    }
};
