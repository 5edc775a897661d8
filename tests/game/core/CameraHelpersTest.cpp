// The scene helpers that tie world-space labels to the camera.

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/core/EventCameraAssigner.h"
#include "game/core/LookAtCamera.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace {

// Sets up what the label helpers need: a live runtime whose scene holds a camera on an object
// tagged MainCamera. The pitch of 55 degrees matters to the rotation tests, because a label left
// unrotated would give a dot product of cos(27.5°), about 0.89, and fail. The camera pointer
// refers to a component of the runtime's scene, so it must not be used after the runtime ends.
struct CameraScene : ::testing::Test {
    CameraScene() {
        engine::GameObject& eye = runtime.scene().CreateObject("Main Camera");
        eye.tag = "MainCamera";
        camera = &eye.AddComponent<engine::Camera>();
        eye.transform().SetLocalEulerAngles({55.0f, 0.0f, 0.0f});
    }
    engine::Runtime runtime;
    engine::Camera* camera = nullptr;
};

// These fixtures hide the game components of the same name, so the tests write a leading :: to
// reach the components.
struct EventCameraAssigner : CameraScene {};
struct LookAtCamera : CameraScene {};

TEST_F(EventCameraAssigner, GivesACanvasWithoutACameraTheMainOneAndGoes) {
    engine::GameObject& bare = runtime.scene().CreateObject("Bare");
    engine::Canvas& given = bare.AddComponent<engine::Canvas>();
    bare.AddComponent<::EventCameraAssigner>();

    engine::GameObject& other = runtime.scene().CreateObject("OtherEye");
    engine::Camera& own = other.AddComponent<engine::Camera>();
    engine::GameObject& kept = runtime.scene().CreateObject("Kept");
    engine::Canvas& keeps = kept.AddComponent<engine::Canvas>();
    keeps.worldCamera = &own;
    kept.AddComponent<::EventCameraAssigner>();
    // Both canvases are fully set up before this single step, in which the assigners do their work
    // and remove themselves.
    runtime.Step();

    EXPECT_EQ(given.worldCamera, camera);
    EXPECT_EQ(keeps.worldCamera, &own);
    EXPECT_EQ(bare.GetComponent<::EventCameraAssigner>(), nullptr);
    EXPECT_EQ(kept.GetComponent<::EventCameraAssigner>(), nullptr);
}

TEST_F(LookAtCamera, TakesTheCamerasRotationEachTimeItIsEnabled) {
    engine::GameObject& label = runtime.scene().CreateObject("Label");
    label.AddComponent<::LookAtCamera>();
    // A quaternion and its negation describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(label.transform().rotation(), camera->transform().rotation())), 1.0f,
                1e-5f);

    camera->transform().SetLocalEulerAngles({30.0f, 45.0f, 0.0f});
    label.SetActive(false);
    label.SetActive(true);
    EXPECT_NEAR(std::abs(glm::dot(label.transform().rotation(), camera->transform().rotation())), 1.0f,
                1e-5f);
}

} // namespace
