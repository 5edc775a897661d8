/*
 * Checks a component base that makes one manager reachable through a static Instance for as long
 * as its object and scene exist. A manager registers itself in Awake, which runs while
 * AddComponent is still working, so it can be found right after that call. A second manager is
 * refused, switched off and removed with its object. Instance gives null when there is no runtime
 * or no registered manager.
 */
#include "game/core/SceneSingleton.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A manager the way the game's are written: it registers first thing when it wakes.
class Manager : public SceneSingleton<Manager> {
public:
    bool initialized = false;
    int updates = 0;

protected:
    void Awake() override {
        // False means that another manager already holds the place, so the rest of the setup must
        // not run for this one.
        if (!RegisterInScene()) {
            return;
        }
        initialized = true;
    }
    void Update() override { ++updates; }
};

TEST(SceneSingleton, IsFoundThroughTheRunningSceneFromTheMomentItWakes) {
    EXPECT_EQ(Manager::Instance(), nullptr) << "no runtime, no manager";
    engine::Runtime runtime;
    EXPECT_EQ(Manager::Instance(), nullptr);

    Manager& manager = runtime.scene().CreateObject("Manager").AddComponent<Manager>();

    EXPECT_EQ(Manager::Instance(), &manager);
}

TEST(SceneSingleton, ASecondOneIsAnErrorRemovesItsOwnObjectAndTheFirstStays) {
    engine::Runtime runtime;
    Manager& first = runtime.scene().CreateObject("Manager").AddComponent<Manager>();
    engine::LogCapture log;

    engine::GameObject& other = runtime.scene().CreateObject("Another manager");
    // The refusal happens inside this call. The object is only marked as destroyed, so the
    // reference can still be read below.
    Manager& second = other.AddComponent<Manager>();

    EXPECT_FALSE(second.initialized) << "its Awake went no further";
    EXPECT_FALSE(second.enabled());
    EXPECT_TRUE(other.IsDestroyed());
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Error,
        "A second Manager in the scene: \"Another manager\" is removed and the first one stays"));
    // Runs just the update pass instead of a whole step, so the refused manager is still there to
    // be checked for a missing update.
    runtime.scene().RunUpdate();
    EXPECT_EQ(first.updates, 1);
    EXPECT_EQ(second.updates, 0) << "not updated in the frame before it goes";
    runtime.Step();
    EXPECT_EQ(Manager::Instance(), &first);
}

TEST(SceneSingleton, GoesWithItsObjectAndWithItsScene) {
    std::optional<engine::Runtime> runtime(std::in_place);
    engine::GameObject& object = runtime->scene().CreateObject("Manager");
    object.AddComponent<Manager>();
    runtime->scene().Destroy(object);
    // The step lets the pending destruction finish before the lookup.
    runtime->Step();
    EXPECT_EQ(Manager::Instance(), nullptr);

    runtime->scene().CreateObject("Manager").AddComponent<Manager>();
    // Here the manager is never destroyed by itself but goes with its runtime, and the next
    // runtime must not find it.
    runtime.reset();
    engine::Runtime next;
    EXPECT_EQ(Manager::Instance(), nullptr) << "a new scene starts without the last one's manager";
}

} // namespace
