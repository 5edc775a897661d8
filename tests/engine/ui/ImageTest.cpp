/*
 * Checks that an Image starts with a fill amount of 1 and that SetFillAmount clamps what it is
 * given.
 */
#include "engine/ui/Image.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(Image, FillAmountStaysBetweenZeroAndOne) {
    Runtime runtime;
    Image& image = runtime.scene().CreateObject("bar").AddComponent<Image>();
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
    image.SetFillAmount(1.2f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
    // From 1, a result of 0 shows clamping; a rejected call would leave 1.
    image.SetFillAmount(-0.1f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f);
}

} // namespace
