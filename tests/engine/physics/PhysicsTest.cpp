#include "engine/physics/Physics.h"

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class Physics : public ::testing::Test {
protected:
    // A 2 x 2 x 2 box on the layer, at the position.
    GameObject& Box(const std::string& name, glm::vec3 position, int layer) {
        GameObject& box = scene.CreateObject(name);
        box.transform().SetPosition(position);
        box.layer = layer;
        box.AddComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(2.0f));
        return box;
    }

    static constexpr Ray kAlongZ{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

    Runtime runtime;
    Scene& scene = runtime.scene();
};

TEST_F(Physics, HitsTheNearestColliderOfTheMaskedLayers) {
    Box("near", {0.0f, 0.0f, 10.0f}, 8);
    Box("middle", {0.0f, 0.0f, 20.0f}, 9);
    Box("far", {0.0f, 0.0f, 30.0f}, 8);
    Box("aside", {5.0f, 0.0f, 5.0f}, 9);

    struct Case {
        int mask;
        const char* expected;
        float distance;
    };
    for (const Case& c : {Case{engine::Physics::AllLayers, "near", 9.0f}, Case{1 << 9, "middle", 19.0f},
                          Case{1 << 8, "near", 9.0f}, Case{(1 << 8) | (1 << 9), "near", 9.0f}}) {
        RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(kAlongZ, hit, 400.0f, c.mask)) << c.expected;
        EXPECT_EQ(hit.collider->gameObject().name, c.expected);
        EXPECT_FLOAT_EQ(hit.distance, c.distance);
        ExpectNear(hit.point, {0.0f, 0.0f, c.distance});
        ExpectNear(hit.normal, {0.0f, 0.0f, -1.0f});
    }
    RaycastHit hit;
    EXPECT_FALSE(engine::Physics::Raycast(kAlongZ, hit, 400.0f, 1 << 10));
}

TEST_F(Physics, MissesBeyondTheMaximumDistance) {
    Box("box", {0.0f, 0.0f, 10.0f}, 0);
    RaycastHit hit;
    EXPECT_FALSE(engine::Physics::Raycast(kAlongZ, hit, 8.99f));
    EXPECT_TRUE(engine::Physics::Raycast(kAlongZ, hit, 9.01f));
    EXPECT_FALSE(engine::Physics::Raycast(Ray{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}}, hit))
        << "behind the origin";
}

struct ShapeCase {
    const char* name;
    glm::vec3 eulerAngles;
    glm::vec3 scale;
    glm::vec3 size; // of the box; zero for a sphere of radius 1
    glm::vec3 origin;
    glm::vec3 point;
    glm::vec3 normal;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsShapes : public Physics, public ::testing::WithParamInterface<ShapeCase> {};

// Shapes centred at (0, 0, 10) hit by a ray along +z.
const ShapeCase kShapes[] = {
    // Its +x face turned towards the ray: n = (0.7071, 0, -0.7071), n . (p - c) = 1 gives z = 10.5 - 1.4142.
    {"YawedBox",
     {0.0f, 45.0f, 0.0f},
     {1, 1, 1},
     {2, 2, 2},
     {0.5f, 0.0f, 0.0f},
     {0.5f, 0.0f, 9.08579f},
     {0.70711f, 0.0f, -0.70711f}},
    // Pitched a quarter: its 4 long y axis lies along z.
    {"PitchedBox",
     {90.0f, 0.0f, 0.0f},
     {1, 1, 1},
     {2, 4, 2},
     {0.5f, 0.5f, 0.0f},
     {0.5f, 0.5f, 8.0f},
     {0, 0, -1}},
    // Scaled 3 along x: the ray at x = 2.5 still meets it.
    {"ScaledBox",
     {0.0f, 0.0f, 0.0f},
     {3, 1, 1},
     {2, 2, 2},
     {2.5f, 0.0f, 0.0f},
     {2.5f, 0.0f, 9.0f},
     {0, 0, -1}},
    // Scaled by its largest axis to radius 2; off centre by 1.2 it is met 1.6 short of the centre plane.
    {"ScaledSphere",
     {0.0f, 0.0f, 0.0f},
     {2, 1, 1},
     {0, 0, 0},
     {0.0f, 1.2f, 0.0f},
     {0.0f, 1.2f, 8.4f},
     {0.0f, 0.6f, -0.8f}},
};

TEST_P(PhysicsShapes, ReportThePointAndNormalWhereTheRayEnters) {
    const ShapeCase& shape = GetParam();
    GameObject& object = scene.CreateObject("shape");
    object.transform().SetPosition({0.0f, 0.0f, 10.0f});
    object.transform().SetEulerAngles(shape.eulerAngles);
    object.transform().SetLocalScale(shape.scale);
    if (shape.size == glm::vec3(0.0f)) {
        object.AddComponent<SphereCollider>(glm::vec3(0.0f), 1.0f);
    } else {
        object.AddComponent<BoxCollider>(glm::vec3(0.0f), shape.size);
    }

    RaycastHit hit;
    ASSERT_TRUE(
        engine::Physics::Raycast(shape.origin, {0.0f, 0.0f, 1.0f}, 400.0f, engine::Physics::AllLayers, hit));
    ExpectNear(hit.point, shape.point);
    ExpectNear(hit.normal, shape.normal);
    EXPECT_NEAR(hit.distance, shape.point.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsShapes, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics, AnOffsetCentreMovesTheShape) {
    GameObject& box = Box("box", {0.0f, 0.0f, 10.0f}, 0);
    box.GetComponent<BoxCollider>()->center = {3.0f, 0.0f, 0.0f};
    RaycastHit hit;
    EXPECT_FALSE(engine::Physics::Raycast(kAlongZ, hit));
    EXPECT_TRUE(engine::Physics::Raycast(Ray{{3.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}, hit));
}

TEST_F(Physics, TriggersAreHitUnlessIgnored) {
    Box("trigger", {0.0f, 0.0f, 10.0f}, 0).GetComponent<BoxCollider>()->isTrigger = true;
    Box("solid", {0.0f, 0.0f, 20.0f}, 0);
    RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "trigger");
    ASSERT_TRUE(engine::Physics::Raycast(kAlongZ, hit, engine::Physics::Infinity, engine::Physics::AllLayers,
                                         TriggerQuery::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name, "solid");
}

TEST_F(Physics, SkipsDisabledCollidersAndInactiveObjects) {
    Box("inactive", {0.0f, 0.0f, 10.0f}, 0).SetActive(false);
    Box("disabled", {0.0f, 0.0f, 20.0f}, 0).GetComponent<BoxCollider>()->SetEnabled(false);
    Box("live", {0.0f, 0.0f, 30.0f}, 0);
    RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "live");
}

TEST_F(Physics, ARayFromInsideAShapeHitsOnlyWhatLiesBeyond) {
    Box("around", {0.0f, 0.0f, 0.0f}, 0);
    scene.CreateObject("ball").AddComponent<SphereCollider>(glm::vec3(0.0f), 3.0f);
    Box("beyond", {0.0f, 0.0f, 10.0f}, 0);
    RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "beyond");
}

TEST_F(Physics, RaycastAllListsEveryHitNearestFirst) {
    Box("far", {0.0f, 0.0f, 30.0f}, 1);
    Box("near", {0.0f, 0.0f, 10.0f}, 1);
    Box("masked", {0.0f, 0.0f, 15.0f}, 2);
    Box("middle", {0.0f, 0.0f, 20.0f}, 1);

    const std::vector<RaycastHit> hits = engine::Physics::RaycastAll(kAlongZ, 25.0f, 1 << 1);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->gameObject().name, "near");
    EXPECT_EQ(hits[1].collider->gameObject().name, "middle");
    EXPECT_FLOAT_EQ(hits[1].distance, 19.0f);
}

TEST_F(Physics, LayersOutsideTheMaskRangeAreNeverHit) {
    Box("odd", {0.0f, 0.0f, 10.0f}, 40);
    Box("top", {0.0f, 0.0f, 20.0f}, 31);
    RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "top");
    EXPECT_TRUE(engine::Physics::Raycast(kAlongZ, hit, 400.0f, 1 << 31));
}

TEST_F(Physics, AScreenPointPicksTheGroundUnderItThroughTheCamera) {
    const int width = Screen::width();
    const int height = Screen::height();
    Screen::SetSize(540, 960);
    GameObject& ground = scene.CreateObject("ground");
    ground.layer = 9;
    ground.transform().SetPosition({8.0f, -0.5f, 10.0f});
    ground.AddComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(60.0f, 1.0f, 60.0f));
    Box("bus", {8.0f, 1.0f, 7.5f}, 8); // where the screen centre's ray comes down
    GameObject& eye = scene.CreateObject("camera");
    eye.transform().SetPosition({8.0f, 40.0f, -20.0f});
    eye.transform().SetEulerAngles({55.0f, 0.0f, 0.0f});
    Camera& camera = eye.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 20.0f;

    const glm::vec3 cell{13.5f, 0.0f, 16.0f};
    const Ray ray = camera.ScreenPointToRay(glm::vec2(camera.WorldToScreenPoint(cell)));
    RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(ray, hit, 400.0f, 1 << 9));
    ExpectNear(hit.point, cell, 1e-3f);
    ASSERT_TRUE(engine::Physics::Raycast(camera.ScreenPointToRay({270.0f, 480.0f}), hit, 400.0f, 1 << 8));
    EXPECT_EQ(hit.collider->gameObject().name, "bus");
    Screen::SetSize(width, height);
}

} // namespace
