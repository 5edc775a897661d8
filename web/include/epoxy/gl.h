#pragma once

// The web build's stand-in for the GL loader's header: the browser's WebGL 2 is OpenGL ES 3.0, its
// functions linked directly, so there is nothing to load and nothing else to ask.
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() {
    return false;
}

inline int epoxy_gl_version() {
    return 30;
}
