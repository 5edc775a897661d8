#include "content/UiSprites.h"

#include "engine/ui/SpriteAtlas.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

// A rounded box's coverage at p: 1 inside, 0 outside, smooth over the pixel on its edge.
float Box(glm::vec2 p, glm::vec2 lo, glm::vec2 hi, float radius) {
    const glm::vec2 q = glm::abs(p - (lo + hi) * 0.5f) - (hi - lo) * 0.5f + glm::vec2(radius);
    const float distance = glm::length(glm::max(q, glm::vec2(0.0f))) - radius;
    return glm::clamp(0.5f - distance, 0.0f, 1.0f);
}

// A bus from the side, `width` pixels long and 100 high: the body with a row of windows and the door cut
// in, two wheels under it.
engine::SpriteAtlas::Coverage BusFromTheSide(float width) {
    return [width](glm::vec2 p) {
        float body = Box(p, {4.0f, 22.0f}, {width - 4.0f, 92.0f}, 16.0f);
        for (float x = 20.0f; x + 32.0f < width - 50.0f; x += 42.0f) {
            body *= 1.0f - Box(p, {x, 56.0f}, {x + 32.0f, 82.0f}, 5.0f);
        }
        body *= 1.0f - Box(p, {width - 40.0f, 40.0f}, {width - 16.0f, 82.0f}, 5.0f);
        float wheels = 0.0f;
        for (float x : {48.0f, width - 48.0f}) {
            wheels = std::max(wheels, glm::clamp(19.0f - glm::length(p - glm::vec2(x, 20.0f)), 0.0f, 1.0f));
        }
        return std::max(body, wheels);
    };
}

engine::SpriteAtlas& Atlas() {
    static engine::SpriteAtlas atlas = [] {
        engine::SpriteAtlas pictures(1024);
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
        pictures.AddShape("bus", 200, 100, BusFromTheSide(200.0f));
        // feature icons: buses of their length, a queue of heads, a tunnel's mouth
        pictures.AddShape("icon_short_bus", 150, 100, BusFromTheSide(150.0f));
        pictures.AddShape("icon_long_bus", 200, 100, BusFromTheSide(200.0f));
        pictures.AddShape("icon_very_long_bus", 260, 100, BusFromTheSide(260.0f));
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
