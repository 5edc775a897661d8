/*
 * Keeps a growing GL buffer filled from its start; the buffer must already be bound to the target,
 * and an empty upload changes nothing.
 */
#include "engine/render/gles/StreamBuffer.h"

#include <algorithm>

namespace engine {

void StreamBuffer::Upload(GLenum target, const void* data, size_t bytes) {
    if (bytes == 0) {
        return;
    }
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

} // namespace engine
