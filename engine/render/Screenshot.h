#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class Renderer;

// Writes frames to PNG files.
class Screenshot {
public:
    // Writes the frame the renderer drew last; false with the reason when it draws no pixels or the
    // file cannot be written.
    static bool Save(Renderer& renderer, const std::filesystem::path& path, std::string& error);
    // Writes RGBA pixels, rows from the bottom, as an opaque RGB PNG; creates the folder.
    static bool WritePng(const std::filesystem::path& path, int width, int height,
                         const std::vector<uint8_t>& rgba, std::string& error);
};

} // namespace engine
