/*
 * Maps texture ids to GL textures, sending pixels to GL only when a texture's version differs from
 * the one its entry records. Get stamps the entry with the frame, and Evict frees by that stamp.
 * The white fallback sits outside the table, so it lasts until the destructor.
 */
#include "engine/render/gles/GpuTextureCache.h"

#include "engine/render/Texture.h"

namespace engine {

GpuTextureCache::~GpuTextureCache() {
    for (auto& [id, entry] : textures) {
        glDeleteTextures(1, &entry.name);
    }
    if (white) {
        glDeleteTextures(1, &white);
    }
}

GLuint GpuTextureCache::Get(const Texture* texture, int64_t frame) {
    // Four bytes a pixel: 2 by 3 needs 24. The cast makes the product size_t, so large sizes do
    // not overflow int.
    const bool usable =
        texture && texture->width() > 0 && texture->height() > 0 &&
        texture->pixels().size() >= static_cast<size_t>(texture->width()) * texture->height() * 4;
    if (!usable) {
        if (!white) {
            const uint8_t pixel[4] = {255, 255, 255, 255};
            glGenTextures(1, &white);
            Upload(white, 1, 1, pixel);
        }
        return white;
    }
    Entry& entry = textures[texture->id()];
    entry.lastUsedFrame = frame;
    if (!entry.name) {
        glGenTextures(1, &entry.name);
    }
    if (entry.version != texture->version()) {
        entry.version = texture->version();
        Upload(entry.name, texture->width(), texture->height(), texture->pixels().data());
    }
    return entry.name;
}

void GpuTextureCache::Evict(int64_t frame, int64_t frames) {
    for (auto it = textures.begin(); it != textures.end();) {
        // With frames at 60, an entry last used in frame 100 survives frame 160 and goes in 161.
        if (frame - it->second.lastUsedFrame > frames) {
            glDeleteTextures(1, &it->second.name);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuTextureCache::Upload(GLuint name, int width, int height, const uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // rows are stored from the bottom, which is where GL puts v = 0
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // GL's default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace engine
