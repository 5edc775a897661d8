/*
 * Stores the surface's size and origin; SetSize zeroes the origin, so SetOrigin has to come after
 * it.
 */
#include "engine/platform/Screen.h"

namespace engine {

void Screen::SetSize(int width, int height, float dpiScale) {
    screenWidth = width > 0 ? width : 1;
    screenHeight = height > 0 ? height : 1;
    pixelsPerPoint = dpiScale > 0.0f ? dpiScale : 1.0f;
    drawnFromX = 0;
    drawnFromY = 0;
}

void Screen::SetOrigin(int x, int y) {
    drawnFromX = x;
    drawnFromY = y;
}

} // namespace engine
