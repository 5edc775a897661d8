#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// An RGBA8 image made by our own code (font atlas, sprite atlas). The GL backend uploads it on first
// use and again whenever its version changes; the null backend ignores it.
class Texture {
public:
    Texture(int width, int height);

    int width() const { return w; }
    int height() const { return h; }
    // Rows from the bottom, 4 bytes per pixel.
    std::vector<uint8_t>& pixels() { return data; }
    const std::vector<uint8_t>& pixels() const { return data; }
    // Call after changing pixels so the backend uploads them again.
    void MarkChanged() { ++changes; }
    uint64_t version() const { return changes; }
    // Process-unique id, for the backend's cache.
    uint64_t id() const { return uniqueId; }

private:
    int w;
    int h;
    std::vector<uint8_t> data;
    uint64_t changes = 1;
    uint64_t uniqueId;
};

} // namespace engine
