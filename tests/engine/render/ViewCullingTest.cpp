#include "engine/render/ViewCulling.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cctype>
#include <ostream>
#include <string>

using namespace engine;

namespace {

Bounds Box(glm::vec3 min, glm::vec3 max) {
    Bounds bounds;
    bounds.Encapsulate(min);
    bounds.Encapsulate(max);
    return bounds;
}

struct CullCase {
    const char* name;
    glm::vec3 centre; // of a unit box, in world units
    bool outside;
};

void PrintTo(const CullCase& c, std::ostream* os) {
    *os << c.name;
}

class ViewCulling : public ::testing::TestWithParam<CullCase> {};

// A camera at the origin looking down -z through a perspective of 90 degrees, seeing from 1 to 100 ahead.
TEST_P(ViewCulling, KeepsWhatTheCameraCanSee) {
    const glm::mat4 toClip = glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f);
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), GetParam().centre);
    EXPECT_EQ(IsOutsideView(Box(glm::vec3(-0.5f), glm::vec3(0.5f)), toClip * model), GetParam().outside);
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewCulling,
                         ::testing::Values(CullCase{"ahead", {0, 0, -10}, false},
                                           CullCase{"behind", {0, 0, 10}, true},
                                           CullCase{"across the near plane", {0, 0, -1}, false},
                                           CullCase{"beyond the far plane", {0, 0, -101}, true},
                                           CullCase{"far to the right", {30, 0, -10}, true},
                                           CullCase{"across the left edge", {-10.4f, 0, -10}, false},
                                           CullCase{"just past the left edge", {-11.2f, 0, -10}, true},
                                           CullCase{"far above", {0, 30, -10}, true}),
                         [](const ::testing::TestParamInfo<CullCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

// A box past one side at some corners and past another at the rest shows in the middle of the view: only a
// side that all corners lie beyond culls.
TEST(ViewCullingSpan, KeepsABoxThatSpansTheView) {
    const glm::mat4 toClip = glm::ortho(-1.0f, 1.0f, -1.0f, 1.0f, -1.0f, 1.0f);
    EXPECT_FALSE(IsOutsideView(Box({-5, -0.1f, -0.1f}, {5, 0.1f, 0.1f}), toClip));
    EXPECT_TRUE(IsOutsideView(Bounds{}, toClip));
}

} // namespace
