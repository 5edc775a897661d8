#include "content/UiSprites.h"

#include "engine/ui/SpriteAtlas.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

engine::SpriteAtlas& Atlas() {
    static engine::SpriteAtlas atlas = [] {
        engine::SpriteAtlas pictures(512);
        pictures.AddCircle("circle", 96);
        pictures.AddRing("ring", 160, 14.0f);
        pictures.AddPolygon("star", 128, 128, engine::SpriteAtlas::StarPoints(5, 0.48f));
        // a coin: a disc with a thinner rim cut in, so the tint reads as a minted edge
        pictures.AddShape("coin", 96, 96, [](glm::vec2 p) {
            const float r = glm::length(p - glm::vec2(48.0f));
            const float disc = glm::clamp(47.0f - r, 0.0f, 1.0f);
            const float groove = glm::clamp(1.5f - std::abs(r - 36.0f), 0.0f, 1.0f);
            return disc * (1.0f - 0.55f * groove);
        });
        // the frames of a twinkling star, sharper tip by tip
        pictures.AddPolygon("twinkle_1", 96, 96, engine::SpriteAtlas::StarPoints(4, 0.5f));
        pictures.AddPolygon("twinkle_2", 96, 96, engine::SpriteAtlas::StarPoints(4, 0.36f));
        pictures.AddPolygon("twinkle_3", 96, 96, engine::SpriteAtlas::StarPoints(4, 0.24f));
        // feature icons: a bus seen from above at its length, a queue of heads, a tunnel's mouth
        pictures.AddRoundedRect("icon_short_bus", 120, 64, 18.0f);
        pictures.AddRoundedRect("icon_long_bus", 150, 54, 16.0f);
        pictures.AddRoundedRect("icon_very_long_bus", 170, 44, 14.0f);
        pictures.AddShape("icon_queue", 150, 60, [](glm::vec2 p) {
            float cover = 0.0f;
            for (float x : {25.0f, 75.0f, 125.0f}) {
                cover = std::max(cover, glm::clamp(22.0f - glm::length(p - glm::vec2(x, 30.0f)), 0.0f, 1.0f));
            }
            return cover;
        });
        pictures.AddShape("icon_tunnel", 128, 112, [](glm::vec2 p) {
            const float r = glm::length(p - glm::vec2(64.0f, 50.0f));
            if (p.y >= 50.0f) {
                return glm::clamp(62.0f - r, 0.0f, 1.0f) * glm::clamp(r - 36.0f, 0.0f, 1.0f);
            }
            const bool leg = (p.x > 2.0f && p.x < 28.0f) || (p.x > 100.0f && p.x < 126.0f);
            return leg && p.y > 2.0f ? 1.0f : 0.0f;
        });
        return pictures;
    }();
    return atlas;
}

} // namespace

engine::Sprite UiSprite(const std::string& name) {
    return Atlas().Get(name);
}
