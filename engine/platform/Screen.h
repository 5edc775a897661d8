#pragma once

namespace engine {

// Size of the drawing surface in pixels. The window sets it on start and on every resize; headless
// runs set it from a setting so that cameras and the UI lay out exactly as in the window.
class Screen {
public:
    static int width() { return screenWidth; }
    static int height() { return screenHeight; }
    // Pixels per point (2 on a high-DPI display).
    static float dpiScale() { return pixelsPerPoint; }
    // Where the drawing surface starts in the window's drawable, in pixels from its bottom-left corner:
    // not 0 when the window letter-boxes the game.
    static int originX() { return drawnFromX; }
    static int originY() { return drawnFromY; }
    // Sets the size and puts the surface at the drawable's corner.
    static void SetSize(int width, int height, float dpiScale = 1.0f);
    static void SetOrigin(int x, int y);

private:
    static inline int screenWidth = 540;
    static inline int screenHeight = 960;
    static inline float pixelsPerPoint = 1.0f;
    static inline int drawnFromX = 0;
    static inline int drawnFromY = 0;
};

} // namespace engine
