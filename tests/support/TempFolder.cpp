/*
 * Gives each test a folder of its own that goes away with the object, whatever was written into
 * it.
 */
#include "tests/support/TempFolder.h"

#include <atomic>
#include <fstream>
#include <random>

#include <unistd.h>

namespace testing_support {

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    std::random_device seed;
    // The process id separates test processes running at once, the counter separates folders
    // within one process.
    path =
        std::filesystem::temp_directory_path() / ("curbside-test-" + std::to_string(getpid()) + "-" +
                                                  std::to_string(counter++) + "-" + std::to_string(seed()));
    std::filesystem::create_directories(path);
}

TempFolder::~TempFolder() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::filesystem::path TempFolder::Write(const std::filesystem::path& relative, std::string_view text) const {
    std::filesystem::path file = path / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

} // namespace testing_support
