#pragma once

#include <glm/vec2.hpp>

#include <optional>

namespace engine {

// Finds room for rectangles in a fixed-size image, row by row (shelves), keeping a gap around each
// so that filtering never bleeds one picture into the next.
class AtlasPacker {
public:
    AtlasPacker(int width, int height, int padding = 1);

    // Bottom-left pixel of a free width × height area, or nothing when the image is full.
    std::optional<glm::ivec2> Insert(int width, int height);
    // Forgets every placed rectangle.
    void Clear();

private:
    int areaWidth;
    int areaHeight;
    int gap;
    int shelfX;
    int shelfY;
    int shelfHeight = 0;
};

} // namespace engine
