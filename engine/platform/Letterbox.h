#pragma once

namespace engine {

// A rectangle of the drawable in pixels, from its bottom-left corner as GL counts.
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The largest rectangle centred in a drawable of the given pixels whose width over height lies between
// `tallest` and `widest` (both width / height): a window too wide gets bars left and right, one too
// tall bars above and below, so the game keeps its portrait layout in any window.
Viewport Letterbox(int drawableWidth, int drawableHeight, float tallest, float widest);

} // namespace engine
