/*
 * Checks that a canvas group starts fully opaque and keeps its alpha within 0 and 1: 1.5 becomes 1
 * and -2 becomes 0.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(CanvasGroup, AlphaStaysBetweenZeroAndOne) {
    Runtime runtime;
    CanvasGroup& group = runtime.scene().CreateObject("popup").AddComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    group.SetAlpha(1.5f);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    group.SetAlpha(-2.0f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
}

} // namespace
