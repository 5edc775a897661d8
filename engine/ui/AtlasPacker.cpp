/*
 * Fills the area with shelves from left to right, opening the next one above the tallest rectangle
 * of the last; a shelf left behind is not revisited.
 */
#include "engine/ui/AtlasPacker.h"

#include <algorithm>

namespace engine {

AtlasPacker::AtlasPacker(int width, int height, int padding)
    : areaWidth(width), areaHeight(height), gap(padding), shelfX(padding), shelfY(padding) {}

std::optional<glm::ivec2> AtlasPacker::Insert(int width, int height) {
    if (width <= 0 || height <= 0 || width + 2 * gap > areaWidth) {
        return std::nullopt;
    }
    // Area 64, gap 1, width 30: corners at x 1 and 32, then 63 + 30 + 1 = 94 opens a new shelf.
    if (shelfX + width + gap > areaWidth) {
        shelfY += shelfHeight + gap;
        shelfX = gap;
        shelfHeight = 0;
    }
    if (shelfY + height + gap > areaHeight) {
        return std::nullopt;
    }
    const glm::ivec2 corner{shelfX, shelfY};
    shelfX += width + gap;
    shelfHeight = std::max(shelfHeight, height);
    return corner;
}

void AtlasPacker::Clear() {
    shelfX = gap;
    shelfY = gap;
    shelfHeight = 0;
}

} // namespace engine
