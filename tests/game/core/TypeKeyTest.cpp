/*
 * Checks type names and type keys. The names are computed at compile time, so a wrong one stops
 * the build instead of failing a test.
 */
#include "game/core/TypeKey.h"

#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"

#include <gtest/gtest.h>

static_assert(TypeName<GameEvents::OnLevelLoaded>() == "GameEvents::OnLevelLoaded");
static_assert(TypeName<EventBus>() == "EventBus");
// The short form drops the enclosing scope, and a name without a scope stays as it is.
static_assert(ShortTypeName<GameEvents::OnLevelLoaded>() == "OnLevelLoaded");
static_assert(ShortTypeName<EventBus>() == "EventBus");

TEST(TypeKey, EachTypeHasItsOwnKey) {
    EXPECT_EQ(KeyOf<GameEvents::OnLevelLoaded>(), KeyOf<GameEvents::OnLevelLoaded>());
    EXPECT_NE(KeyOf<GameEvents::OnLevelLoaded>(), KeyOf<GameEvents::OnLevelEnded>());
    EXPECT_NE(KeyOf<GameEvents::OnComboEnded>(), KeyOf<GameEvents::OnBusFilled>());
}
