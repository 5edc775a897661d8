/*
 * Fires events at a bus of its own and checks what a recorder listening there reports: JSON
 * entries in firing order, a count per event name, and how many old entries were let go. Coin
 * values and level numbers come from the loop index, so an entry tells when it was fired.
 */
#include "content/EventRecorder.h"

#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"

#include <gtest/gtest.h>

namespace {

TEST(EventRecorder, AFewEventsAreAllKeptInOrder) {
    EventBus bus;
    EventRecorder recorder(bus, [](const Bus*) { return 0; });
    bus.Fire(GameEvents::OnCoinChanged(3));
    bus.Fire(GameEvents::OnLevelFailed{});
    bus.Fire(GameEvents::OnCoinChanged(5));
    ASSERT_EQ(recorder.Events().size(), 3u);
    EXPECT_EQ(recorder.Events()[2]["coin"], 5);
    EXPECT_EQ(recorder.Count("OnCoinChanged"), 2);
    EXPECT_EQ(recorder.Count("OnLevelFailed"), 1);
    EXPECT_EQ(recorder.Dropped(), 0u);
}

TEST(EventRecorder, ALongRunKeepsABoundedWindowOfTheLatestEventsAndCountsThemAll) {
    EventBus bus;
    EventRecorder recorder(bus, [](const Bus*) { return 0; });
    const int fired = 3 * static_cast<int>(EventRecorder::kWindow) + 7;
    size_t most = 0;
    for (int i = 0; i < fired; ++i) {
        bus.Fire(GameEvents::OnCoinChanged(i));
        // Measured after every event, because the size can rise and fall between drops and a look
        // at the end alone would miss the peak.
        most = std::max(most, recorder.Events().size());
    }
    EXPECT_EQ(recorder.Count("OnCoinChanged"), fired);
    EXPECT_LT(most, EventRecorder::kWindow + EventRecorder::kWindow / 8) << "memory stays bounded";
    EXPECT_GE(recorder.Events().size(), EventRecorder::kWindow);
    EXPECT_EQ(recorder.Dropped() + recorder.Events().size(), static_cast<size_t>(fired));
    EXPECT_EQ(recorder.Events().back()["coin"], fired - 1) << "the newest is kept";
    // Coins count up from 0, so after ten dropped entries the oldest one left must carry coin 10.
    EXPECT_EQ(recorder.Events().front()["coin"], static_cast<int>(recorder.Dropped())) << "in order";
}

TEST(EventRecorder, TheEventsReadTheSameHoweverOftenTheyAreAskedFor) {
    // One recorder is asked after every event, one now and then across the window's drops, one only at
    // the end; a bus without a number is null, another gets the caller's number.
    EventBus bus;
    EventRecorder every(bus, [](const Bus*) { return 4; });
    EventRecorder sometimes(bus, [](const Bus*) { return 4; });
    EventRecorder once(bus, [](const Bus*) { return 4; });
    const int fired = 2 * static_cast<int>(EventRecorder::kWindow) + 3;
    for (int i = 0; i < fired; ++i) {
        if (i % 3 == 0) {
            bus.Fire(GameEvents::OnLevelLoaded(i, 60, 2));
        } else {
            // The numbering lambda ignores its argument, so all that matters here is whether the
            // pointer is null.
            bus.Fire(GameEvents::OnItemUnclicked(i % 3 == 1 ? nullptr : reinterpret_cast<Bus*>(&bus)));
        }
        every.Events();
        if (i % 1000 == 999) {
            sometimes.Events();
        }
    }
    EXPECT_EQ(sometimes.Events(), every.Events());
    EXPECT_EQ(once.Events(), every.Events());
    const nlohmann::json& newest = once.Events().back();
    // The last index is 2 * kWindow + 2, which holds an unclick unless kWindow leaves remainder 2
    // when divided by 3.
    EXPECT_EQ(newest["name"], "OnItemUnclicked");
    EXPECT_EQ(newest["bus"], (fired - 1) % 3 == 1 ? nlohmann::json(nullptr) : nlohmann::json(4));
    // Integer division finds the last multiple of 3. With a window of 100, fired is 203, the last
    // index 202, lastLoad 201 and back 2: the second entry from the end.
    const int lastLoad = (fired - 1) / 3 * 3;
    const size_t back = static_cast<size_t>(fired - lastLoad);
    const nlohmann::json& loaded = once.Events()[once.Events().size() - back];
    EXPECT_EQ(
        loaded,
        (nlohmann::json{
            {"t", 0.0f}, {"name", "OnLevelLoaded"}, {"level", lastLoad}, {"time", 60}, {"difficulty", 2}}));
}

} // namespace
