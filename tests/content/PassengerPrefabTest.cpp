/*
 * Instantiates the two passenger prefabs in a scene and checks that their components point at each
 * other and at the shared animation data. The queue passenger gets an AnimatedMeshController, a
 * spline positioner and a path line, the people area passenger an engine Animator with a starter.
 * The comparisons are between pointers, so they prove that the same object is used and not an
 * equal one.
 */
#include "content/PassengerPrefab.h"

#include "content/PassengerClips.h"
#include "engine/core/Runtime.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/spline/SplinePath.h"
#include "game/passengers/AnimatedMeshController.h"
#include "game/passengers/AsyncAnimatorStarter.h"
#include "game/passengers/Passanger.h"
#include "game/passengers/PassengerOld.h"

#include <gtest/gtest.h>

namespace {

// The fixture hides the prefab function of the same name inside the tests, hence the leading
// colons in the calls to ::PassengerPrefab(). GoogleTest builds a new fixture, and so a new
// runtime and scene, for each test.
class PassengerPrefab : public testing::Test {
protected:
    engine::Runtime runtime;

    engine::GameObject& Make(const engine::Prefab& prefab) {
        return runtime.scene().Instantiate(prefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    }
};

TEST_F(PassengerPrefab, QueuePassengerIsWiredToItsVisualPositionerAndHiddenLine) {
    engine::GameObject& root = Make(::PassengerPrefab());
    Passanger* passenger = root.GetComponent<Passanger>();
    ASSERT_NE(passenger, nullptr);

    // The visual is looked up as the first child, so a prefab change that puts another child
    // before it breaks this test.
    engine::GameObject& visual = root.transform().GetChild(0)->gameObject();
    EXPECT_EQ(passenger->bodyRenderer, visual.GetComponent<engine::MeshRenderer>());
    EXPECT_EQ(passenger->animator, visual.GetComponent<AnimatedMeshController>());
    EXPECT_EQ(passenger->animator->meshRenderer, passenger->bodyRenderer);
    EXPECT_EQ(passenger->animator->AnimationSO, PassengerClips());
    EXPECT_EQ(passenger->splinePositioner, root.GetComponent<engine::SplinePositioner>());
    ASSERT_NE(passenger->pathLine, nullptr);
    EXPECT_NE(passenger->pathLine->GetComponent<engine::LineRenderer>(), nullptr);
    EXPECT_FALSE(passenger->pathLine->activeSelf());
    EXPECT_NE(passenger->bodyRenderer->mesh, nullptr);
}

TEST_F(PassengerPrefab, PassengersShareOneMaterialUntilTinted) {
    Passanger& first = *Make(::PassengerPrefab()).GetComponent<Passanger>();
    Passanger& second = *Make(::PassengerPrefab()).GetComponent<Passanger>();

    // Has to come before the tint: calling material() below is expected to part the first
    // passenger from the shared material.
    EXPECT_EQ(first.bodyRenderer->sharedMaterial(), second.bodyRenderer->sharedMaterial());
    first.bodyRenderer->material().SetColor("_BaseColor", glm::vec4(1, 0, 0, 1));
    // The second passenger must still be plain white, (1, 1, 1, 1), after the first turned red.
    EXPECT_EQ(second.bodyRenderer->BaseColor(), glm::vec4(1.0f));
}

TEST_F(PassengerPrefab, PeopleAreaPassengerHasAnAnimatorThatStartsLate) {
    engine::GameObject& root = Make(PassengerOldPrefab());
    PassengerOld* passenger = root.GetComponent<PassengerOld>();
    ASSERT_NE(passenger, nullptr);

    engine::GameObject& visual = root.transform().GetChild(0)->gameObject();
    EXPECT_EQ(passenger->animator, visual.GetComponent<engine::Animator>());
    EXPECT_EQ(passenger->animator->target, passenger->bodyRenderer);
    EXPECT_EQ(passenger->animator->states, PassengerOldStates());
    EXPECT_NE(visual.GetComponent<AsyncAnimatorStarter>(), nullptr);
    EXPECT_FALSE(passenger->animator->enabled()); // held by its starter
}

} // namespace
