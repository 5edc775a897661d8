#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    // Writes a file (creating its folders) and returns its path.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view text) const;

private:
    std::filesystem::path path;
};

} // namespace testing_support
