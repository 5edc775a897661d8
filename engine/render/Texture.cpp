/*
 * Puts off painting until the pixels are needed: Paint queues painters, the first pixels() call
 * runs them in order through Settle, and later painters run at once.
 */
#include "engine/render/Texture.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextId{1};
}

Texture::Texture(int width, int height) : w(width), h(height), uniqueId(nextId++) {}

std::vector<uint8_t>& Texture::pixels() {
    Settle();
    return data;
}

const std::vector<uint8_t>& Texture::pixels() const {
    Settle();
    return data;
}

void Texture::Paint(Painter painter) {
    if (settled) {
        painter(data, w);
        return;
    }
    queued.push_back(std::move(painter));
}

void Texture::PaintOver(Painter painter) {
    queued.clear();
    Paint(std::move(painter));
}

void Texture::Settle() const {
    if (settled) {
        return;
    }
    // Set before the painters run, so one that calls pixels() on this texture gets the buffer and
    // does not start Settle again.
    settled = true;
    data.assign(static_cast<size_t>(w) * h * 4, 0);
    for (Painter& painter : queued) {
        painter(data, w);
    }
    queued.clear();
    queued.shrink_to_fit();
}

} // namespace engine
