#pragma once

#include <epoxy/gl.h>

#include <cstddef>

namespace engine {

// The storage of a GL buffer that takes new data every frame: allocated once at the largest size seen
// (doubling as it grows) and then only written into, so that a frame allocates nothing and touches no
// fresh pages on the way to the driver.
class StreamBuffer {
public:
    // Writes `bytes` from `data` to the start of the buffer bound to `target`; grows its storage first
    // when the data does not fit.
    void Upload(GLenum target, const void* data, size_t bytes);
    // Forgets the storage, for a buffer name deleted or made again.
    void Reset() { capacity = 0; }

private:
    size_t capacity = 0; // bytes
};

} // namespace engine
