/*
 * Checks that a material stores colours and floats under names in separate sets, and that a second
 * write replaces the first.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

namespace {

TEST(Material, KeepsNamedColoursAndFloats) {
    engine::Material material("Blue");
    EXPECT_EQ(material.Name(), "Blue");
    EXPECT_FALSE(material.HasColor("_BaseColor"));
    // A missing name reads as zero, so only HasColor tells an unset colour from a stored zero one.
    EXPECT_EQ(material.GetColor("_BaseColor"), glm::vec4(0.0f));
    EXPECT_EQ(material.GetFloat("_dissolvestrenght"), 0.0f);

    material.SetColor("_BaseColor", {0.1f, 0.2f, 0.3f, 1.0f});
    material.SetColor("_BaseColor", {0.4f, 0.5f, 0.6f, 1.0f});
    material.SetFloat("_dissolvestrenght", 0.75f);

    EXPECT_TRUE(material.HasColor("_BaseColor"));
    EXPECT_EQ(material.GetColor("_BaseColor"), glm::vec4(0.4f, 0.5f, 0.6f, 1.0f));
    EXPECT_TRUE(material.HasFloat("_dissolvestrenght"));
    EXPECT_FALSE(material.HasColor("_dissolvestrenght")) << "colours and floats are kept apart";
    EXPECT_EQ(material.GetFloat("_dissolvestrenght"), 0.75f);
}

} // namespace
