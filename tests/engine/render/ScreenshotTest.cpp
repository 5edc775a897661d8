/*
 * Saves rendered frames as PNG files and reads them back with stb_image, to check size,
 * orientation and the refusal when there are no pixels. The drawing test needs the suite's
 * offscreen context and is skipped without one; the other runs anywhere.
 */
#include "engine/render/Screenshot.h"

#include "OffscreenWindow.h"
#include "engine/render/gles/GlesRenderer.h"
#include "engine/render/null/NullRenderer.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <filesystem>

namespace {

class Screenshot : public OffscreenWindowTest {
protected:
    // The seed and test name keep the folders of different tests apart.
    std::filesystem::path Folder() {
        return std::filesystem::temp_directory_path() /
               ("curbside-shot-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
};

TEST_F(Screenshot, WritesTheLastFrameAsAPngTheRightWayUp) {
    std::string error;
    auto renderer = engine::GlesRenderer::Create(error);
    ASSERT_TRUE(renderer) << error;
    renderer->SetClearColor({0, 0, 0, 1});
    engine::UiDrawList ui;
    ui.quads.push_back({.min = {0, 0}, .max = {50, 20}, .color = {1, 0, 0, 1}}); // bottom left of the screen
    renderer->SubmitUi(ui);
    renderer->Render();

    const std::filesystem::path path = Folder() / "frame.png";
    ASSERT_TRUE(engine::Screenshot::Save(*renderer, path, error)) << error;
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 3 channels makes the loaded rows tightly packed RGB whatever the file holds,
    // which the pixel lookup below relies on.
    unsigned char* image = stbi_load(path.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
    const auto pixel = [&](int x, int rowFromTop) {
        // Rows run from the top: at width 540, x 10 in row 5 starts at byte (5 * 540 + 10) * 3 =
        // 8130.
        return &image[(static_cast<size_t>(rowFromTop) * width + x) * 3];
    };
    EXPECT_EQ(pixel(10, height - 5)[0], 255); // last rows of the file are the bottom of the screen
    // An image saved upside down would have the red quad here.
    EXPECT_EQ(pixel(10, 5)[0], 0);
    stbi_image_free(image);
    std::filesystem::remove_all(Folder());
}

TEST(ScreenshotWithoutPixels, NullRendererHasNothingToSave) {
    engine::NullRenderer renderer;
    std::string error;
    EXPECT_FALSE(
        engine::Screenshot::Save(renderer, std::filesystem::temp_directory_path() / "never.png", error));
    EXPECT_NE(error.find("draws no pixels"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::temp_directory_path() / "never.png"));
}

} // namespace
