/*
 * Checks which colour or float a renderer ends up with and when it is listed for drawing. A value
 * is looked up in the property block first, then in the material, then falls back to a default.
 * Asking for the renderer's own material separates it from others that share the same one.
 * Membership of the static active list follows the component's enabled flag, the active state of
 * its parents and destruction.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

bool IsActive(const MeshRenderer& renderer) {
    // Compares addresses, so it finds this very renderer and not one with equal settings.
    const auto& active = MeshRenderer::Active();
    return std::find(active.begin(), active.end(), &renderer) != active.end();
}

TEST(MeshRenderer, BlockOverridesTheMaterialPropertyByProperty) {
    Runtime runtime;
    Material red("red");
    red.SetColor("_BaseColor", {1, 0, 0, 1});
    red.SetFloat("_dissolvestrenght", 0.25f);
    auto& renderer =
        runtime.scene().CreateObject("bus").AddComponent<MeshRenderer>(std::make_shared<Mesh>(), &red);
    EXPECT_EQ(renderer.BaseColor(), glm::vec4(1, 0, 0, 1));

    MaterialPropertyBlock block;
    block.SetColor(Shader::PropertyToID("_BaseColor"), {0, 0, 1, 0.3f});
    renderer.SetPropertyBlock(block);
    EXPECT_EQ(renderer.BaseColor(), glm::vec4(0, 0, 1, 0.3f));
    // The block holds only a colour, so the float still comes from the material; setting a block
    // does not hide the properties it lacks.
    EXPECT_EQ(renderer.GetFloat("_dissolvestrenght"), 0.25f); // not in the block: the material's
    EXPECT_EQ(red.GetColor("_BaseColor"), glm::vec4(1, 0, 0, 1));

    // An empty block takes the overrides away, and since the material was never written to, its
    // red shows again.
    renderer.SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_EQ(renderer.BaseColor(), glm::vec4(1, 0, 0, 1));
}

TEST(MeshRenderer, OwnMaterialIsACopyThatLeavesTheSharedOneAlone) {
    Runtime runtime;
    Material shared("passenger");
    shared.SetColor("_BaseColor", {1, 1, 1, 1});
    auto& first = runtime.scene().CreateObject("a").AddComponent<MeshRenderer>(nullptr, &shared);
    auto& second = runtime.scene().CreateObject("b").AddComponent<MeshRenderer>(nullptr, &shared);

    // Writing through material() must not reach the shared material, or the second renderer would
    // turn green as well.
    first.material().SetColor("_BaseColor", {0, 1, 0, 1});
    EXPECT_EQ(first.BaseColor(), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(second.BaseColor(), glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(shared.GetColor("_BaseColor"), glm::vec4(1, 1, 1, 1));

    // Assigning the shared material again replaces the renderer's own copy, so the green is gone.
    first.SetSharedMaterial(&shared);
    EXPECT_EQ(first.BaseColor(), glm::vec4(1, 1, 1, 1));
}

TEST(MeshRenderer, WithoutMaterialOrColourDrawsWhite) {
    Runtime runtime;
    auto& renderer = runtime.scene().CreateObject("plain").AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer.BaseColor(), glm::vec4(1.0f));
    EXPECT_EQ(renderer.GetFloat("_dissolvestrenght"), 0.0f);
}

TEST(MeshRenderer, IsDrawnOnlyWhileEnabledOnAnActiveObject) {
    Runtime runtime;
    GameObject& parent = runtime.scene().CreateObject("bus");
    GameObject& body = runtime.scene().CreateObject("body", &parent.transform());
    auto& renderer = body.AddComponent<MeshRenderer>();
    EXPECT_TRUE(IsActive(renderer));

    renderer.SetEnabled(false);
    EXPECT_FALSE(IsActive(renderer));
    renderer.SetEnabled(true);
    // Only the parent is switched off; the renderer is still enabled but leaves the list because
    // its object is inactive through the hierarchy.
    parent.SetActive(false);
    EXPECT_FALSE(IsActive(renderer));
    parent.SetActive(true);
    EXPECT_TRUE(IsActive(renderer));

    runtime.scene().Destroy(parent);
    runtime.scene().FlushDestroyed();
    // Destroying the parent takes the child's renderer along. The list is static, so a renderer
    // left over from elsewhere would also fail this.
    EXPECT_TRUE(MeshRenderer::Active().empty());
}

} // namespace
