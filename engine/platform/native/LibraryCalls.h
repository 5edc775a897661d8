#pragma once

#include <dlfcn.h>

#include <string>

namespace engine {

// Opens the shared library `file` with dlopen's `flags`, or says in `error` why it could not.
inline void* OpenLibrary(const char* file, int flags, std::string& error) {
    void* library = dlopen(file, flags);
    if (library == nullptr) {
        const char* reason = dlerror();
        error = reason != nullptr ? reason : std::string("cannot load ") + file;
    }
    return library;
}

// Sets `call` to the function `name` of `library` (opened from `file`), or says in `error` that it has none.
template <typename Call>
bool FindCall(void* library, const char* file, const char* name, Call& call, std::string& error) {
    call = reinterpret_cast<Call>(dlsym(library, name));
    if (call == nullptr) {
        error = std::string(file) + " has no " + name;
    }
    return call != nullptr;
}

} // namespace engine
