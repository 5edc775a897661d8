#include "engine/render/Texture.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextId{1};
}

Texture::Texture(int width, int height)
    : w(width), h(height), data(static_cast<size_t>(width) * height * 4, 0), uniqueId(nextId++) {}

} // namespace engine
