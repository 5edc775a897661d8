/*
 * Follows one passenger from its seat in a people area, along waypoints, to the door of a bus. The
 * fixture builds the area, the passenger under it and a simple test bus, and the tests read
 * progress from the animator's state: "OldSit", "OldWalk", then "OldBusSit". Init comes first,
 * since it puts the passenger on its seat; MoveFromPath then counts it on the bus at once and
 * starts the walk after a random delay. Other tests check that Init and Destroy bring the
 * passenger home from wherever it was left.
 */
#include "game/passengers/PassengerOld.h"

#include "content/PassengerPrefab.h"
#include "engine/core/Runtime.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Prefab.h"
#include "game/buses/ColorManager.h"
#include "game/buses/ColorTable.h"
#include "game/passengers/WaypointNode.h"
#include "tests/support/StandingBus.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A people area with one seated passenger from the shipped template and a bus standing beside it.
class PassengerOld : public testing::Test {
protected:
    // The seed is a parameter so that the walk delay fixture below can repeat its test with
    // different random draws.
    explicit PassengerOld(uint32_t seed = 5) : runtime(seed) {}

    // Declared before the members that build objects in its scene; passenger likewise needs area,
    // its parent, to exist already.
    engine::Runtime runtime;
    ColorManager& colors = [this]() -> ColorManager& {
        auto& manager = runtime.scene().CreateObject("Colors").AddComponent<ColorManager>();
        manager.colors = ColorTable::CreateColorClasses();
        return manager;
    }();
    engine::GameObject& area = [this]() -> engine::GameObject& {
        engine::GameObject& made = runtime.scene().CreateObject("PeopleArea");
        made.transform().SetPosition({10.0f, 0.0f, 0.0f});
        return made;
    }();
    ::PassengerOld& passenger = [this]() -> ::PassengerOld& {
        engine::GameObject& made =
            runtime.scene().Instantiate(PassengerOldPrefab(), {10.5f, 0.0f, 0.3f},
                                        engine::Transform::EulerToQuat({0, 30, 0}), &area.transform());
        return *made.GetComponent<::PassengerOld>();
    }();
    testing_support::StandingBus& bus = [this]() -> testing_support::StandingBus& {
        engine::GameObject& made = runtime.scene().CreateObject("Bus");
        made.transform().SetPosition({16.0f, 0.0f, 0.0f});
        return made.AddComponent<testing_support::StandingBus>();
    }();

    // Makes the nodes children of the area but places them by world position, so routes can be
    // written in the same coordinates as the bus.
    std::vector<WaypointNode*> Waypoints(std::initializer_list<glm::vec3> positions) {
        std::vector<WaypointNode*> nodes;
        for (const glm::vec3& position : positions) {
            engine::GameObject& node = runtime.scene().CreateObject("Waypoint", &area.transform());
            node.transform().SetPosition(position);
            nodes.push_back(&node.AddComponent<WaypointNode>());
        }
        return nodes;
    }

    std::string_view State() const { return passenger.animator->currentStateName(); }

    // Game seconds from now until the walk starts, stepping in small frames; -1 when it does not.
    float SecondsUntilWalking(float frame = 0.002f) {
        // Small steps make the result precise: the start is noticed at most one step late. A
        // thousand steps of 0.002 s give up after two seconds.
        const float from = runtime.time().time();
        for (int i = 0; i < 1000; ++i) {
            runtime.Step(frame);
            if (State() == "OldWalk") {
                return runtime.time().time() - from;
            }
        }
        return -1.0f;
    }

    void StepUntilSeated() {
        // Gives up silently after 600 frames, ten seconds at 60 a second, so callers check the
        // state or the position afterwards.
        for (int i = 0; i < 600 && State() != "OldBusSit"; ++i) {
            runtime.Step();
        }
    }
};

TEST_F(PassengerOld, InitSitsAndRemembersWhereItSits) {
    passenger.Init();

    EXPECT_EQ(State(), "OldSit");
    EXPECT_FALSE(passenger.IsPassengerOnBus);
    EXPECT_EQ(passenger.transform().parent(), &area.transform());
}

TEST_F(PassengerOld, InitAfterAWalkPutsItBackInItsAreaVisibleAtScaleOneAndSitting) {
    passenger.Init();
    // Taken relative to the area and after Init, so it is the pose that the second Init has to
    // bring back.
    const glm::vec3 seat = passenger.transform().localPosition();
    const glm::quat facing = passenger.transform().localRotation();
    engine::GameObject& seatRow = runtime.scene().CreateObject("SeatRow", &bus.transform());
    // From here to the deactivation the test spoils what a ride on a bus would change: flag,
    // animation, parent, position, scale and visibility. The second Init must restore them all.
    passenger.IsPassengerOnBus = true;
    passenger.SitBus();
    passenger.transform().SetParent(&seatRow.transform(), false);
    passenger.transform().SetLocalPosition({0.0f, 1.0f, 2.0f});
    passenger.transform().SetLocalScale(glm::vec3(0.4f));
    passenger.gameObject().SetActive(false);

    passenger.Init();

    EXPECT_EQ(passenger.transform().parent(), &area.transform());
    EXPECT_EQ(passenger.transform().localPosition(), seat);
    EXPECT_EQ(passenger.transform().localRotation(), facing);
    EXPECT_EQ(passenger.transform().localScale(), glm::vec3(1.0f));
    EXPECT_TRUE(passenger.gameObject().activeSelf());
    EXPECT_FALSE(passenger.IsPassengerOnBus);
    EXPECT_EQ(State(), "OldSit");
}

TEST_F(PassengerOld, DestroyTakesItHomeHidden) {
    passenger.Init();
    const glm::vec3 seat = passenger.transform().localPosition();
    passenger.transform().SetParent(&bus.transform(), true);
    // Far from the seat, so a Destroy that only changed the parent would leave a different local
    // position.
    passenger.transform().SetPosition({20.0f, 1.0f, 3.0f});

    passenger.Destroy();

    EXPECT_EQ(passenger.transform().parent(), &area.transform());
    EXPECT_EQ(passenger.transform().localPosition(), seat);
    // Hidden but still alive: the object is not freed, and Init can show it again.
    EXPECT_FALSE(passenger.gameObject().activeSelf());
}

TEST_F(PassengerOld, SetColorTintsItsOwnMaterialCopyOnly) {
    passenger.SetColor(ColorsEnum::Green);

    EXPECT_EQ(passenger.currentColor, ColorsEnum::Green);
    EXPECT_EQ(passenger.bodyRenderer->BaseColor(),
              colors.GetMaterialFromColor(ColorsEnum::Green)->GetColor("_BaseColor"));
    // The shared material stays white, so other renderers that use it are not tinted.
    EXPECT_EQ(passenger.bodyRenderer->sharedMaterial()->GetColor("_BaseColor"), glm::vec4(1.0f));
}

TEST_F(PassengerOld, AWalkReservesItsSeatAtOnceOpensTheDoorsAndBoardsAtTheNearerDoor) {
    passenger.Init();
    const std::vector<WaypointNode*> route =
        Waypoints({{10.5f, 0, 0.3f}, {11.0f, 0, 0.0f}, {11.5f, 0, 0.0f}});

    passenger.MoveFromPath(route, bus);
    // Counted before a single frame has run, so the seat is already taken while the passenger
    // still sits in its area.
    EXPECT_EQ(bus.numberOfPassanger, 1);
    EXPECT_EQ(State(), "OldSit");
    runtime.StepSeconds(0.25f); // past the longest start delay of three waypoints, 0.2 s
    // With three waypoints the delay lies between 0.1 x 2 x 0.5 = 0.1 s and 0.2 x 2 x 0.5 = 0.2 s,
    // so at 0.25 s the walk has begun.
    EXPECT_EQ(State(), "OldWalk");
    // Beginning to walk does not open the doors; they are found open once the passenger has
    // boarded.
    EXPECT_FALSE(bus.isDoorOpen);
    StepUntilSeated();

    EXPECT_EQ(State(), "OldBusSit");
    EXPECT_TRUE(bus.isDoorOpen);
    // The nearer door is measured from the last waypoint, where the passenger leaves the route,
    // not from its seat.
    const glm::vec3 door = bus.GetClosestDoorToPoint(route.back()->Position());
    EXPECT_NEAR(glm::distance(passenger.transform().position(), door), 0.0f, 1e-3f);
}

TEST_F(PassengerOld, TheBusHeldForThePassengerIsLetGoWhenItArrives) {
    passenger.Init();
    bus.PassangerComing(passenger); // its area holds the bus for the farthest passenger

    passenger.MoveFromPath(Waypoints({{10.5f, 0, 0.3f}, {11.5f, 0, 0.0f}}), bus);
    runtime.StepSeconds(0.2f);
    // Still held although the walk has begun: the hold lasts until the passenger arrives, not
    // until it sets out.
    EXPECT_FALSE(bus.canMove);
    StepUntilSeated();

    EXPECT_TRUE(bus.canMove);
    // The one passenger announced has arrived, so the doors are closed again. In the test before,
    // nobody was announced and they stay open.
    EXPECT_FALSE(bus.isDoorOpen);
}

TEST_F(PassengerOld, WithNoRouteItWalksStraightToTheDoor) {
    passenger.Init();

    // An empty route has no last waypoint, so the walk must not depend on there being one.
    passenger.MoveFromPath({}, bus);
    StepUntilSeated();

    EXPECT_EQ(bus.numberOfPassanger, 1);
    EXPECT_EQ(State(), "OldBusSit");
    EXPECT_NEAR(glm::distance(passenger.transform().position(), bus.GetClosestDoorToPoint({})), 0.0f, 1e-3f);
}

TEST_F(PassengerOld, AnAreaClearedMidWalkStopsTheWalkWithoutBoarding) {
    passenger.Init();
    bus.PassangerComing(passenger);
    passenger.MoveFromPath(Waypoints({{10.5f, 0, 0.3f}, {11.5f, 0, 0.0f}}), bus);
    // Ten frames are about 0.17 s, past the longest delay of 0.1 s for two waypoints, so the
    // clearing below interrupts a walk and not the wait before it.
    runtime.StepFrames(10);
    ASSERT_EQ(State(), "OldWalk");

    // The passenger is a child of the area, so this deactivates it too in the middle of its walk.
    area.SetActive(false);
    runtime.StepSeconds(3.0f);
    area.SetActive(true);
    passenger.Init();
    // A second wait after Init, to show that the old walk does not resume once the area is active
    // again.
    runtime.StepSeconds(3.0f);

    EXPECT_EQ(State(), "OldSit");
    EXPECT_EQ(passenger.transform().parent(), &area.transform());
    EXPECT_FALSE(bus.canMove); // it never arrived
}

// The walk over two waypoints waits r x (2 - 1) x 0.5 seconds with r uniform in [0.1, 0.2].
class PassengerOldWalkDelay : public PassengerOld, public testing::WithParamInterface<uint32_t> {
protected:
    // Passes the seed to the base before its runtime is built; set any later, it could not affect
    // that runtime's random numbers.
    PassengerOldWalkDelay() : PassengerOld(GetParam()) {}
};

TEST_P(PassengerOldWalkDelay, OverTwoWaypointsStartsBetweenFiveAndTenHundredths) {
    passenger.Init();
    passenger.MoveFromPath(Waypoints({{10.5f, 0, 0.3f}, {11.5f, 0, 0.0f}}), bus);

    const float delay = SecondsUntilWalking();

    EXPECT_GE(delay, 0.05f);
    // The two late steps of 0.002 s make 0.004 s, which fits into the 0.005 s allowed.
    EXPECT_LE(delay, 0.1f + 0.005f); // the step it is noticed in, and the one a new tween waits
}

// Eight seeds give eight runs of the same test, named Seed1 to Seed8, so a failure names the draw
// that caused it.
INSTANTIATE_TEST_SUITE_P(Seeds, PassengerOldWalkDelay, testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             return "Seed" + std::to_string(info.param);
                         });

} // namespace
