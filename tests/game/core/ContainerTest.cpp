/*
 * Checks that both ways of setting up the container leave a single EventBus in the process-wide
 * ServiceLocator. They differ on a repeat call: Initialize logs an error, InitializeOnce stays
 * silent.
 */
#include "game/core/Container.h"

#include "engine/platform/Log.h"
#include "game/core/EventBus.h"
#include "game/core/ServiceLocator.h"

#include <gtest/gtest.h>

// The process-wide locator is never cleared, so this holds whether or not another test ran first.
TEST(Container, InitializeRegistersOneBusAndCallingItAgainKeepsThatBus) {
    Container::Initialize();
    EventBus& bus = ServiceLocator::Instance().Resolve<EventBus>();
    // Capture starts after the first call, which may itself log the duplicate error when an
    // earlier test already registered the bus.
    engine::LogCapture log;

    Container::Initialize();

    EXPECT_EQ(&ServiceLocator::Instance().Resolve<EventBus>(), &bus);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Service EventBus is already registered."));
}

TEST(Container, InitializeOnceKeepsTheBusOfTheProcessWithoutAnError) {
    Container::InitializeOnce();
    EventBus& bus = ServiceLocator::Instance().Resolve<EventBus>();
    engine::LogCapture log;

    Container::InitializeOnce();

    EXPECT_EQ(&ServiceLocator::Instance().Resolve<EventBus>(), &bus);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}
