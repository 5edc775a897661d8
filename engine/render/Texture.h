#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// An RGBA8 image made by our own code (font atlas, sprite atlas). The GL backend uploads it on first
// use and again whenever its version changes; the null backend ignores it.
class Texture {
public:
    Texture(int width, int height);

    // Paints into the pixels (rows from the bottom, 4 bytes per pixel, `width` pixels a row).
    using Painter = std::function<void(std::vector<uint8_t>& pixels, int width)>;

    int width() const { return w; }
    int height() const { return h; }
    // Rows from the bottom, 4 bytes per pixel, transparent black until painted. Made, and the painters
    // queued so far run, on the first call.
    std::vector<uint8_t>& pixels();
    const std::vector<uint8_t>& pixels() const;
    // Runs the painter when the pixels are first asked for, after those queued before it, or now when
    // they already were: a picture nobody draws (headless runs, the null backend) is never painted.
    void Paint(Painter painter);
    // The same for a painter that sets every pixel: the painters queued before it are dropped unrun.
    void PaintOver(Painter painter);
    // Call after changing pixels so the backend uploads them again.
    void MarkChanged() { ++changes; }
    uint64_t version() const { return changes; }
    // Process-unique id, for the backend's cache.
    uint64_t id() const { return uniqueId; }

private:
    // Makes the pixels and runs the queued painters, once.
    void Settle() const;

    int w;
    int h;
    mutable std::vector<uint8_t> data;
    mutable std::vector<Painter> queued;
    mutable bool settled = false;
    uint64_t changes = 1;
    uint64_t uniqueId;
};

} // namespace engine
