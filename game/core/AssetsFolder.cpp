/*
 * Picks the data folder on the first call and keeps it for the whole process, preferring an
 * installed folder that contains "levels".
 */
#include "game/core/AssetsFolder.h"

#include <system_error>

namespace {

// The installed place, found from the running executable; empty when it is not there.
std::filesystem::path InstalledFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    // The first parent_path drops the file name, the second the bin folder: /usr/bin/curbside
    // leads to /usr/share/curbside/assets.
    const std::filesystem::path folder =
        executable.parent_path().parent_path() / "share" / "curbside" / "assets";
    return std::filesystem::is_directory(folder / "levels", error) ? folder : std::filesystem::path{};
}

} // namespace

std::filesystem::path AssetsFolder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path installed = InstalledFolder();
        return installed.empty() ? std::filesystem::path(CURBSIDE_ASSETS_DIR) : installed;
    }();
    return folder;
}
