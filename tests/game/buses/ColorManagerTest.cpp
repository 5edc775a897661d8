/*
 * Checks how a colour is looked up in the manager's list of materials, and that one manager at a
 * time serves as the shared instance. Managers are added to a scene by hand, and their list is set
 * afterwards. Destroying an object takes effect in two steps, so the instance is checked around
 * FlushDestroyed.
 */
#include "game/buses/ColorManager.h"

#include "engine/core/Runtime.h"
#include "game/buses/ColorTable.h"

#include <gtest/gtest.h>

namespace {

class ColorManager : public testing::Test {
protected:
    engine::Runtime runtime;
    // Two separate materials for one colour, told apart by address in the lookup.
    std::shared_ptr<engine::Material> first = std::make_shared<engine::Material>("first red");
    std::shared_ptr<engine::Material> second = std::make_shared<engine::Material>("second red");
};

TEST_F(ColorManager, FirstEntryOfAColourWins) {
    ::ColorManager& manager = runtime.scene().CreateObject("Colors").AddComponent<::ColorManager>();
    manager.colors = {{ColorsEnum::Red, first}, {ColorsEnum::Red, second}};
    EXPECT_EQ(manager.GetMaterialFromColor(ColorsEnum::Red), first.get());
    // A colour without an entry gives null, not a default material.
    EXPECT_EQ(manager.GetMaterialFromColor(ColorsEnum::Blue), nullptr);
}

TEST_F(ColorManager, TableFillsEveryColourTheGameShows) {
    ::ColorManager& manager = runtime.scene().CreateObject("Colors").AddComponent<::ColorManager>();
    manager.colors = ColorTable::CreateColorClasses();
    for (ColorsEnum color : {ColorsEnum::Blue, ColorsEnum::Turquoise, ColorsEnum::Grey, ColorsEnum::Muddy}) {
        ASSERT_NE(manager.GetMaterialFromColor(color), nullptr) << EnumName(color);
    }
    EXPECT_EQ(manager.GetMaterialFromColor(ColorsEnum::None), nullptr);
}

TEST_F(ColorManager, SecondManagerRemovesItselfAndTheFirstStays) {
    ::ColorManager& manager = runtime.scene().CreateObject("Colors").AddComponent<::ColorManager>();
    engine::GameObject& other = runtime.scene().CreateObject("More colors");
    other.AddComponent<::ColorManager>();
    EXPECT_EQ(::ColorManager::Instance(), &manager);
    // The duplicate is marked at once but removed only by the flush, and its removal must not
    // clear the first manager's registration.
    EXPECT_TRUE(other.IsDestroyed());
    runtime.scene().FlushDestroyed();
    EXPECT_EQ(::ColorManager::Instance(), &manager);
}

TEST_F(ColorManager, InstanceGoesWithItsObject) {
    engine::GameObject& object = runtime.scene().CreateObject("Colors");
    object.AddComponent<::ColorManager>();
    runtime.scene().Destroy(object);
    runtime.scene().FlushDestroyed();
    EXPECT_EQ(::ColorManager::Instance(), nullptr);
}

} // namespace
