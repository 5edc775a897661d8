/*
 * Checks that a routine started through the static Run resumes on the next step and that its host
 * is the only object in the scene, even after InitializeType ran twice.
 */
#include "game/core/PersistentRoutineHost.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

TEST(PersistentRoutineHost, RunStartsTheRoutineOnOneHostObject) {
    engine::Runtime runtime;
    PersistentRoutineHost::InitializeType();
    PersistentRoutineHost::InitializeType();
    bool resumed = false;
    // The lambda must outlive the routine, which reads its captures through the lambda object.
    auto routine = [&]() -> engine::Routine {
        co_await engine::NextFrame();
        resumed = true;
    };

    engine::RoutineHandle handle = PersistentRoutineHost::Run(routine());
    EXPECT_TRUE(handle.IsRunning());
    runtime.Step();

    EXPECT_TRUE(resumed);
    EXPECT_FALSE(handle.IsRunning());
    ASSERT_NE(runtime.scene().Find("PersistentRoutineHost"), nullptr);
    EXPECT_EQ(runtime.scene().ObjectCount(), 1u);
}
