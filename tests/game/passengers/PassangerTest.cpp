/*
 * Runs queue passengers from the shipped prefab along a straight path and checks where they stand,
 * which clip they play and what is left of them in the pool. Spawn does the set-up in the order a
 * queue uses, and after it the tests start advances with SubstractDistance and step the runtime.
 * An advance moves the distance down towards the head at 0, plays "Run" meanwhile and goes back to
 * "Idle" a little after arriving. Later tests cut that sequence short, slow the game, or return
 * the passenger to the pool in the middle of it.
 */
#include "game/passengers/Passanger.h"

#include "content/PassengerPrefab.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/SplinePath.h"
#include "engine/tween/Tweens.h"
#include "game/buses/ColorManager.h"
#include "game/buses/ColorTable.h"
#include "game/flow/LevelPool.h"
#include "game/passengers/AnimatedMeshController.h"

#include <gtest/gtest.h>

namespace {

constexpr float kSpacing = 1.75f;
constexpr float kAdvanceTime = 0.12f;

// A queue passenger from the shipped prefab, taken from the level pool and standing on a straight
// path along +z the way a queue sets it up: SetPassanger, SetColor, bound, SetDistance.
class Passanger : public testing::Test {
protected:
    engine::Runtime runtime{3};
    // Must stay below runtime: members are initialised in order of declaration, and this one
    // creates an object in the runtime's scene.
    ColorManager& colors = [this]() -> ColorManager& {
        auto& manager = runtime.scene().CreateObject("Colors").AddComponent<ColorManager>();
        manager.colors = ColorTable::CreateColorClasses();
        return manager;
    }();
    engine::SplinePath& path = [this]() -> engine::SplinePath& {
        auto& made = runtime.scene().CreateObject("Queue").AddComponent<engine::SplinePath>();
        // A straight line along z from the origin, so a passenger's distance can be read directly
        // as its z position.
        made.SetPoints({{0, 0, 0}, {0, 0, 30}, {0, 0, 60}});
        return made;
    }();

    ::Passanger& Spawn(float distance) {
        // Spawned far off the path, so a z that matches the distance can only come from the path
        // and not from the spawn point.
        engine::GameObject& object =
            LevelPool::Spawn(PassengerPrefab(), glm::vec3(1000.0f), glm::quat(1, 0, 0, 0));
        auto& passenger = *object.GetComponent<::Passanger>();
        passenger.SetPassanger();
        passenger.SetColor(ColorsEnum::Red);
        passenger.splinePositioner->Bind(&path);
        passenger.SetDistance(distance);
        return passenger;
    }

    static const std::string& Clip(const ::Passanger& passenger) {
        return passenger.animator->CurrentAnimationName();
    }
    static engine::Transform& Visual(const ::Passanger& passenger) {
        return *passenger.transform().GetChild(0);
    }
};

TEST_F(Passanger, StandsOnItsPathAtItsDistanceFacingTheHeadEnd) {
    ::Passanger& passenger = Spawn(3.5f);

    EXPECT_NEAR(passenger.transform().position().z, 3.5f, 1e-4f);
    // The path runs towards +z, so facing -z means looking towards distance 0, the head of the
    // queue.
    EXPECT_NEAR(passenger.transform().forward().z, -1.0f, 1e-4f);
    EXPECT_EQ(Clip(passenger), "Idle");
    EXPECT_TRUE(passenger.animator->IsPlaying());
}

// Spawn tints each passenger red first; retinting one must leave the other red.
TEST_F(Passanger, SetColorTintsOnlyThatPassengersBodyKeepingTheRestOfItsMaterial) {
    ::Passanger& blue = Spawn(0.0f);
    ::Passanger& red = Spawn(1.0f);
    const auto colourOf = [this](ColorsEnum colour) {
        return colors.GetMaterialFromColor(colour)->GetColor("_BaseColor");
    };

    blue.SetColor(ColorsEnum::Blue);
    blue.SetColor(ColorsEnum::Red);
    blue.SetColor(ColorsEnum::Blue); // as a passenger taken from the pool again takes another colour

    EXPECT_EQ(blue.color, ColorsEnum::Blue);
    EXPECT_EQ(blue.bodyRenderer->BaseColor(), colourOf(ColorsEnum::Blue));
    EXPECT_EQ(red.bodyRenderer->BaseColor(), colourOf(ColorsEnum::Red));
    // The drawn material keeps the body's name; what it takes from the colour manager's material
    // is _BaseColor.
    EXPECT_EQ(blue.bodyRenderer->drawnMaterial()->Name(), "Passenger");
}

TEST_F(Passanger, PassengersOfOneColourShareOneTintedMaterial) {
    ::Passanger& first = Spawn(0.0f);
    ::Passanger& second = Spawn(1.0f);

    first.SetColor(ColorsEnum::Green);
    second.SetColor(ColorsEnum::Green);

    // Compares pointers: equal colours must lead to the same material object, not to two equal
    // copies.
    EXPECT_EQ(first.bodyRenderer->drawnMaterial(), second.bodyRenderer->drawnMaterial());
}

TEST_F(Passanger, AnAdvanceRunsToItsEndThenIdlesATenthOfASecondLater) {
    ::Passanger& passenger = Spawn(3.5f);

    passenger.SubstractDistance(kSpacing, kAdvanceTime);
    runtime.Step();
    EXPECT_EQ(Clip(passenger), "Run");
    // The limit of 60 frames ends the loop if the advance never arrives; the checks below then
    // fail instead of the test hanging.
    for (int frame = 0; frame < 60 && passenger.distance > 1.75f; ++frame) {
        runtime.Step();
    }

    // 0.12 s is 7.2 frames at 60 a second, so the arrival is seen up to one frame late. The
    // tolerance is that frame plus a little rounding.
    EXPECT_NEAR(runtime.time().time(), kAdvanceTime, 1.0f / 60.0f + 1e-4f);
    EXPECT_FLOAT_EQ(passenger.distance, 1.75f);
    EXPECT_NEAR(passenger.transform().position().z, 1.75f, 1e-4f);
    // The switch comes 0.1 s after arrival: 0.08 s is still short of it, and the further 0.04 s
    // makes 0.12 s and passes it.
    runtime.StepSeconds(0.08f);
    EXPECT_EQ(Clip(passenger), "Run");
    runtime.StepSeconds(0.04f);
    EXPECT_EQ(Clip(passenger), "Idle");
}

TEST_F(Passanger, TheIdleSwitchWaitsInRealTimeWhenTheGameIsSlowed) {
    ::Passanger& passenger = Spawn(3.5f);
    passenger.SubstractDistance(kSpacing, kAdvanceTime);
    // One frame more than the advance takes, because its end falls between two frames.
    runtime.StepSeconds(kAdvanceTime + 1.0f / 60.0f);
    ASSERT_FLOAT_EQ(passenger.distance, 1.75f);

    // From here game time stands still, so an idle switch that counted game time would never come.
    runtime.time().SetTimeScale(0.0f);
    for (int frame = 0; frame < 9; ++frame) {
        runtime.Step(); // 0.15 real seconds, no game time
    }

    EXPECT_EQ(Clip(passenger), "Idle");
}

TEST_F(Passanger, AnAdvanceCutShortStillEndsAtItsPlace) {
    ::Passanger& passenger = Spawn(3.5f);
    // A slow advance of one second, so that half a second leaves the passenger between two places.
    passenger.SubstractDistance(kSpacing, 1.0f);
    runtime.StepSeconds(0.5f);
    ASSERT_GT(passenger.distance, 1.75f);
    ASSERT_LT(passenger.distance, 3.5f);

    passenger.SubstractDistance(kSpacing, 1.0f);
    runtime.StepSeconds(0.5f);
    EXPECT_GT(passenger.distance, 0.0f) << "the second advance takes its own time";
    // Together with the 0.5 s before, 1.1 s have passed since the second call, enough for its full
    // second.
    runtime.StepSeconds(0.6f);

    // two steps of 1.75 from 3.5 reach the head, wherever the first was when the second came
    EXPECT_FLOAT_EQ(passenger.distance, 0.0f);
}

TEST_F(Passanger, AnInactivePassengerLogsAndStaysWhereItIs) {
    ::Passanger& passenger = Spawn(3.5f);
    passenger.gameObject().SetActive(false);
    engine::LogCapture capture;

    passenger.SubstractDistance(kSpacing, kAdvanceTime);
    runtime.StepSeconds(0.5f);

    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "passenger aktif değil!! + time:0.12"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2u); // the object, then the message
    // Nothing moved during the half second above, so the refused advance left the distance as it
    // was instead of jumping to its end.
    EXPECT_FLOAT_EQ(passenger.distance, 3.5f);
}

TEST_F(Passanger, KillTweensStopsTheAdvanceAndTheIdleSwitch) {
    ::Passanger& passenger = Spawn(3.5f);
    passenger.SubstractDistance(kSpacing, kAdvanceTime);
    runtime.StepFrames(3);
    // Three frames are 0.05 s of the 0.12 s advance, so the passenger is stopped between two
    // places.
    const float stoppedAt = passenger.distance;

    passenger.KillTweens();
    // Far beyond the 0.22 s at which both the advance and the idle switch would have been over.
    runtime.StepSeconds(0.5f);

    EXPECT_FLOAT_EQ(passenger.distance, stoppedAt);
    // The clip stays at "Run" because the pending switch to "Idle" was cancelled along with the
    // movement.
    EXPECT_EQ(Clip(passenger), "Run");
    EXPECT_FALSE(passenger.runningDistanceTween.IsActive());
}

TEST_F(Passanger, IsFirstPassengerWithinTwoUnitsOfTheHead) {
    struct Case {
        float distance;
        bool first;
    };
    // The limit itself counts as first: 2.0 passes and 2.01 does not. Of the places in a queue, 0
    // and 1.75 are inside and 3.5 is outside.
    for (const Case c :
         {Case{0.0f, true}, Case{1.75f, true}, Case{2.0f, true}, Case{2.01f, false}, Case{3.5f, false}}) {
        ::Passanger& passenger = Spawn(c.distance);
        EXPECT_EQ(passenger.IsFirstPassenger(), c.first) << "at " << c.distance;
        // Goes back to the pool, so no passenger of an earlier case is left standing on the path.
        passenger.Destroy();
    }
}

TEST_F(Passanger, SittingTurnsTheVisualRoundFirst) {
    ::Passanger& passenger = Spawn(0.0f);

    passenger.PlaySitAnim();

    // The turn is on the child that carries the visual, and it is complete at once, with no frame
    // stepped in between.
    EXPECT_NEAR(Visual(passenger).localEulerAngles().y, 180.0f, 1e-3f);
    EXPECT_EQ(Clip(passenger), "Sit");
}

TEST_F(Passanger, BackInThePoolItsRotationsAreResetAndNothingPlays) {
    ::Passanger& passenger = Spawn(3.5f);
    passenger.SubstractDistance(kSpacing, kAdvanceTime);
    passenger.PlaySitAnim();
    // PlaySitAnim has turned the visual; this turns the root as well, so that both have a rotation
    // to lose.
    passenger.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});

    passenger.Destroy();

    // Destroy gives the object back to the pool instead of freeing it, which is why the passenger
    // can still be read here.
    EXPECT_FALSE(passenger.gameObject().activeSelf());
    EXPECT_FALSE(LevelPool::Instance().pool().IsSpawned(passenger.gameObject()));
    EXPECT_EQ(passenger.transform().localRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(Visual(passenger).localRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_FALSE(passenger.runningDistanceTween.IsActive());
    EXPECT_FALSE(passenger.animator->IsPlaying());
}

TEST_F(Passanger, TheLineRoutineStopHidesThePathLine) {
    ::Passanger& passenger = Spawn(0.0f);
    // Switched on by hand, so the hiding checked below does not depend on a routine having shown
    // the line.
    passenger.pathLine->SetActive(true);

    passenger.StopLineRendererCoroutine();

    EXPECT_FALSE(passenger.pathLine->activeSelf());
    EXPECT_EQ(passenger.RunningRoutineCount(), 0u);
}

TEST_F(Passanger, APassengerTakenAgainFromThePoolIsReadyForAnotherQueue) {
    ::Passanger& first = Spawn(3.5f);
    first.SubstractDistance(kSpacing, kAdvanceTime);
    runtime.StepFrames(2);
    // Leaves the component disabled on the pooled object, so the next Spawn has to find it enabled
    // again.
    first.splinePositioner->SetEnabled(false); // dispatched: it left the path
    first.Destroy();

    ::Passanger& again = Spawn(5.25f);

    // The same address shows that the pool handed out the used object, without which the checks
    // below would prove nothing.
    EXPECT_EQ(&again, &first);
    EXPECT_TRUE(again.splinePositioner->enabled());
    EXPECT_NEAR(again.transform().position().z, 5.25f, 1e-4f);
    // Long enough for the first life's unfinished advance to show: had it survived the pool, the
    // distance would have moved away from 5.25.
    runtime.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(again.distance, 5.25f);
}

} // namespace
