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
    static void SetSize(int width, int height, float dpiScale = 1.0f);

private:
    static inline int screenWidth = 540;
    static inline int screenHeight = 960;
    static inline float pixelsPerPoint = 1.0f;
};

} // namespace engine
