#include "app/AppOptions.h"

#include <cstdlib>

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "curbside";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "curbside";
    }
    return std::filesystem::current_path() / "curbside-data";
}
