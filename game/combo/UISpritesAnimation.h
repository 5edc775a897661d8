#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

#include <vector>

namespace engine {
class Image;
}

// Plays sprites on the image of its object one after another, `duration` seconds for the whole round.
// Without sprites or with no duration it leaves the image as it is.
class UISpritesAnimation : public engine::Component {
public:
    float duration = 1.0f; // seconds for one pass over all sprites
    std::vector<engine::Sprite> sprites;

    int CurrentIndex() const { return index; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Image* image = nullptr;
    int index = 0;
    float timer = 0.0f;
};
