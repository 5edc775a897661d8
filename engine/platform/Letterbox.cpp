/*
 * Shrinks one side of the drawable until its shape is within the limits, then centres the result.
 */
#include "engine/platform/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Viewport Letterbox(int drawableWidth, int drawableHeight, float tallest, float widest) {
    // Keeps the division below from a zero height; negative sizes become 0.
    if (drawableWidth <= 0 || drawableHeight <= 0) {
        return {0, 0, std::max(drawableWidth, 0), std::max(drawableHeight, 0)};
    }
    const float aspect = static_cast<float>(drawableWidth) / static_cast<float>(drawableHeight);
    int width = drawableWidth;
    int height = drawableHeight;
    if (aspect > widest) {
        // A drawable of 1000 x 500 with a widest of 0.75 gets width 375 and x 312.
        width = std::max(1, static_cast<int>(std::lround(drawableHeight * widest)));
    } else if (aspect < tallest) {
        height = std::max(1, static_cast<int>(std::lround(drawableWidth / tallest)));
    }
    return {(drawableWidth - width) / 2, (drawableHeight - height) / 2, width, height};
}

} // namespace engine
