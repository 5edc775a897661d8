#pragma once

// What every harness shares: the input as text, and a quiet log (the loaders log each fault they meet,
// which at thousands of inputs a second would drown the fuzzer's own report).

#include "engine/platform/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline void QuietLog() {
    engine::Log::SetConsole(false);
}

// A property of the loader that must hold for every input; a broken one is a finding like a crash.
inline void Expect(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

} // namespace fuzz
