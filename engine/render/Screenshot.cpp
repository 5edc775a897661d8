/*
 * Turns the renderer's last frame into a PNG file: Save fetches the pixels through ReadPixels and
 * hands them to WritePng, which flips the rows, drops alpha and encodes. Both return false with
 * the reason in error, and leave error untouched on success.
 */
#include "engine/render/Screenshot.h"

#include "engine/render/Renderer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

bool Screenshot::Save(Renderer& renderer, const std::filesystem::path& path, std::string& error) {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    if (!renderer.ReadPixels(rgba, width, height)) {
        error = "this renderer draws no pixels (a screenshot needs the window or offscreen renderer)";
        return false;
    }
    return WritePng(path, width, height, rgba, error);
}

bool Screenshot::WritePng(const std::filesystem::path& path, int width, int height,
                          const std::vector<uint8_t>& rgba, std::string& error) {
    // The cast comes first so that the product is computed in size_t, not int. A longer buffer is
    // accepted and its tail ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        error = "no pixels to write";
        return false;
    }
    // A folder that cannot be made is not reported here; the write below then fails and gives the
    // error.
    std::error_code ignored;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ignored);
    }
    // PNG rows go from the top; the screen is opaque, so alpha is dropped
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        // With a height of 4, row 0 of the PNG reads row 3 of the buffer.
        const uint8_t* from = &rgba[static_cast<size_t>(height - 1 - y) * width * 4];
        uint8_t* to = &rgb[static_cast<size_t>(y) * width * 3];
        for (int x = 0; x < width; ++x) {
            to[x * 3 + 0] = from[x * 4 + 0];
            to[x * 3 + 1] = from[x * 4 + 1];
            to[x * 3 + 2] = from[x * 4 + 2];
        }
    }
    if (!stbi_write_png(path.string().c_str(), width, height, 3, rgb.data(), width * 3)) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

} // namespace engine
