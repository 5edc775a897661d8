/*
 * Checks the locator that owns services and hands them out by type. Register takes over a service,
 * initialises it and stores it under its type, and Resolve then gives back that same object. A
 * duplicate is logged as an error and leaves the first service in place, while resolving an
 * unknown type throws. Apart from the last test, each uses a locator of its own, so nothing
 * carries over to the process-wide one.
 */
#include "game/core/ServiceLocator.h"

#include "engine/platform/Log.h"
#include "game/core/EventBus.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Counts through a pointer to a variable of the test, so the count can be read even for a service
// that the locator did not keep.
struct CountingService : IGameService {
    explicit CountingService(int* initializations) : initializations(initializations) {}
    void Initialize() override { ++*initializations; }
    int* initializations;
};

} // namespace

TEST(ServiceLocator, RegisterInitializesTheServiceOnceAndResolveHandsItOut) {
    ServiceLocator locator;
    int initializations = 0;
    auto service = std::make_unique<CountingService>(&initializations);
    // The address is taken before the move, which leaves the unique_ptr empty.
    CountingService* registered = service.get();

    locator.Register(std::move(service));

    EXPECT_EQ(initializations, 1);
    EXPECT_EQ(&locator.Resolve<CountingService>(), registered);
    EXPECT_EQ(&locator.Resolve<CountingService>(), registered);
}

TEST(ServiceLocator, HasAnswersForTheRegisteredTypeOnly) {
    ServiceLocator locator;
    int initializations = 0;
    EXPECT_FALSE(locator.Has<CountingService>());

    locator.Register(std::make_unique<CountingService>(&initializations));

    EXPECT_TRUE(locator.Has<CountingService>());
    // The locator is not empty here, so this answer depends on the type asked for.
    EXPECT_FALSE(locator.Has<EventBus>());
}

TEST(ServiceLocator, SecondRegistrationOfATypeIsAnErrorAndTheFirstServiceStays) {
    ServiceLocator locator;
    int firstInitializations = 0;
    int secondInitializations = 0;
    auto first = std::make_unique<CountingService>(&firstInitializations);
    CountingService* kept = first.get();
    locator.Register(std::move(first));
    // Started after the first registration, so the single error counted below belongs to the
    // second.
    engine::LogCapture log;

    locator.Register(std::make_unique<CountingService>(&secondInitializations));

    EXPECT_EQ(&locator.Resolve<CountingService>(), kept);
    EXPECT_EQ(firstInitializations, 1);
    // Zero shows that a duplicate is turned away before its Initialize is called.
    EXPECT_EQ(secondInitializations, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST(ServiceLocator, DuplicateRegistrationMessageNamesTheType) {
    ServiceLocator locator;
    locator.Register(std::make_unique<EventBus>());
    engine::LogCapture log;

    locator.Register(std::make_unique<EventBus>());

    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "Service EventBus is already registered.");
}

TEST(ServiceLocator, ResolvingAnUnregisteredTypeThrowsItsNameDirectlyFollowedByNotRegistered) {
    ServiceLocator locator;
    int initializations = 0;
    // Another type is present, so the exception comes from the missing EventBus and not from an
    // empty locator.
    locator.Register(std::make_unique<CountingService>(&initializations));

    try {
        locator.Resolve<EventBus>();
        // Reached only if nothing was thrown; without it the test would pass silently in that
        // case.
        FAIL() << "Resolve did not throw";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "EventBusnot registered");
    }
}

TEST(ServiceLocator, InstanceIsOneLocatorForTheProcess) {
    EXPECT_EQ(&ServiceLocator::Instance(), &ServiceLocator::Instance());
}
