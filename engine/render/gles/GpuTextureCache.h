#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

namespace engine {

class Texture;

// Uploads textures on first use and again when their version changes; frees those not drawn for a
// while. A null texture (or one without its pixels) is a white pixel.
class GpuTextureCache {
public:
    GpuTextureCache() = default;
    ~GpuTextureCache();
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    GLuint Get(const Texture* texture, int64_t frame);
    // The white pixel's texture, once Get has handed it out (0 before): a quad of it needs no texture read.
    GLuint White() const { return white; }
    // Frees the textures not drawn in the last `frames` frames (their Texture may be gone).
    void Evict(int64_t frame, int64_t frames);

private:
    struct Entry {
        GLuint name = 0;
        uint64_t version = 0;
        int64_t lastUsedFrame = 0;
    };
    static void Upload(GLuint name, int width, int height, const uint8_t* pixels);

    std::unordered_map<uint64_t, Entry> textures;
    GLuint white = 0;
};

} // namespace engine
