#include "game/combo/UISpritesAnimation.h"

#include "engine/core/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

void UISpritesAnimation::Start() {
    image = gameObject().GetComponent<engine::Image>();
}

void UISpritesAnimation::Update() {
    if (image == nullptr || sprites.empty() || duration <= 0.0f) {
        return;
    }
    timer += engine::Runtime::Current().time().deltaTime();
    // the timer restarts at each change, so a frame longer than a sprite's share shows it late, not skipped
    if (timer >= duration / static_cast<float>(sprites.size())) {
        timer = 0.0f;
        image->sprite = sprites[static_cast<size_t>(index)];
        index = (index + 1) % static_cast<int>(sprites.size());
    }
}
