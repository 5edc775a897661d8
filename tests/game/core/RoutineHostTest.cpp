/*
 * Checks how RoutineHost::Instance finds its host: it reuses a live one, adopts one already placed
 * in the scene, and otherwise creates an object for it. A host that was destroyed, or whose
 * runtime has ended, must not be handed out again.
 */
#include "game/core/RoutineHost.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <optional>

TEST(RoutineHost, FirstUseCreatesAnObjectNamedAfterTheTypeAndLaterUsesGetTheSameHost) {
    engine::Runtime runtime;
    const size_t objectsBefore = runtime.scene().ObjectCount();

    RoutineHost& host = RoutineHost::Instance();

    EXPECT_EQ(host.gameObject().name, "RoutineHost");
    EXPECT_EQ(runtime.scene().ObjectCount(), objectsBefore + 1);
    EXPECT_EQ(&RoutineHost::Instance(), &host);
    EXPECT_EQ(host.ScheduledOnGUIItems(), 0u);
}

TEST(RoutineHost, FirstUseAdoptsAHostAlreadyInTheScene) {
    engine::Runtime runtime;
    RoutineHost& placed = runtime.scene().CreateObject("placed host").AddComponent<RoutineHost>();

    EXPECT_EQ(&RoutineHost::Instance(), &placed);
}

TEST(RoutineHost, HostOfAFinishedRuntimeIsReplacedByOneInTheNextRuntime) {
    std::optional<engine::Runtime> first(std::in_place);
    RoutineHost::Instance();
    // The first runtime ends before the second starts, so a remembered host would now point into a
    // scene that is gone.
    first.reset();

    engine::Runtime second;
    RoutineHost& host = RoutineHost::Instance();

    EXPECT_EQ(&host.scene(), &second.scene());
}

TEST(RoutineHost, DestroyedHostIsReplacedOnNextUse) {
    engine::Runtime runtime;
    RoutineHost& old = RoutineHost::Instance();
    runtime.scene().Destroy(old.gameObject());

    // No step runs after Destroy, so the replacement has to be made at once and not at the end of
    // a frame.
    RoutineHost& host = RoutineHost::Instance();

    EXPECT_NE(&host, &old);
    EXPECT_TRUE(host.isActiveAndEnabled());
}
