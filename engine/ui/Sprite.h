#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Texture;

// A picture in an atlas texture: which texture, where in it, and its size in pixels.
struct Sprite {
    const Texture* texture = nullptr;     // null: no picture (an image then draws its colour alone)
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f}; // u0, v0, u1, v1
    glm::vec2 size{0.0f};                 // pixels in the atlas

    bool valid() const { return texture != nullptr; }
    bool operator==(const Sprite&) const = default;
};

} // namespace engine
