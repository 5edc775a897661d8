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
        most = std::max(most, recorder.Events().size());
    }
    EXPECT_EQ(recorder.Count("OnCoinChanged"), fired);
    EXPECT_LT(most, EventRecorder::kWindow + EventRecorder::kWindow / 8) << "memory stays bounded";
    EXPECT_GE(recorder.Events().size(), EventRecorder::kWindow);
    EXPECT_EQ(recorder.Dropped() + recorder.Events().size(), static_cast<size_t>(fired));
    EXPECT_EQ(recorder.Events().back()["coin"], fired - 1) << "the newest is kept";
    EXPECT_EQ(recorder.Events().front()["coin"], static_cast<int>(recorder.Dropped())) << "in order";
}

} // namespace
