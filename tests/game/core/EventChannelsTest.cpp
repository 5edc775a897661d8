/*
 * Checks the event channels, objects with one replaceable OnEventRaised callback that RaiseEvent
 * calls with its arguments. Raising without a callback is allowed, and the bool state channel also
 * remembers the last value.
 */
#include "game/core/EventChannels.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

TEST(EventChannels, RaiseEventCallsTheListenerWithTheValues) {
    V3V3EventChannelSO channel;
    std::optional<std::pair<glm::vec3, glm::vec3>> received;
    channel.OnEventRaised = [&](glm::vec3 from, glm::vec3 to) { received.emplace(from, to); };

    channel.RaiseEvent({1, 2, 3}, {4, 5, 6});

    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(received->first, glm::vec3(1, 2, 3));
    EXPECT_EQ(received->second, glm::vec3(4, 5, 6));
}

TEST(EventChannels, RaiseEventWithoutAListenerDoesNothing) {
    AddUnitEventChannelSO channel;
    EXPECT_NO_THROW(channel.RaiseEvent("unit-7"));
}

TEST(EventChannels, BoolStateChannelStoresTheValueBeforeTheListenerRuns) {
    BoolStateEventChannelSO state;
    BoolEventChannelSO& channel = state; // raised through its base, as a scene binding would
    std::optional<bool> seenByListener;
    // Ignores its argument and reads the stored value, so it sees true only if storing comes
    // before the call.
    state.OnEventRaised = [&](bool) { seenByListener = state.CurrentValue; };

    channel.RaiseEvent(true);
    EXPECT_EQ(seenByListener, true);
    state.OnEventRaised = nullptr;
    // The value must be stored even when no listener is set.
    channel.RaiseEvent(false);
    EXPECT_FALSE(state.CurrentValue);
}
