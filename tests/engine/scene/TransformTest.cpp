#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace engine;

namespace {

void ExpectNear(const glm::vec3& expected, const glm::vec3& actual, float tolerance = 1e-4f,
                const char* what = "") {
    SCOPED_TRACE(what);
    EXPECT_NEAR(expected.x, actual.x, tolerance) << "x";
    EXPECT_NEAR(expected.y, actual.y, tolerance) << "y";
    EXPECT_NEAR(expected.z, actual.z, tolerance) << "z";
}

class Transform : public ::testing::Test {
protected:
    Runtime runtime;
    GameObject& parent = runtime.scene().CreateObject("parent");
    GameObject& child = runtime.scene().CreateObject("child");
};

TEST_F(Transform, EulerAnglesFollowTheYawPitchRollConvention) {
    engine::Transform& t = child.transform();
    t.SetEulerAngles({0, 90, 0});
    ExpectNear({1, 0, 0}, t.forward());
    t.SetEulerAngles({90, 0, 0});
    ExpectNear({0, -1, 0}, t.forward(), 1e-4f, "positive pitch looks down");
    t.SetEulerAngles({0, 0, 90});
    ExpectNear({0, 1, 0}, t.right(), 1e-4f, "roll turns right towards up");
    for (glm::vec3 euler : {glm::vec3(30, 45, 10), glm::vec3(350, 200, 5), glm::vec3(0, 270, 0)}) {
        t.SetEulerAngles(euler);
        ExpectNear(euler, t.eulerAngles(), 1e-2f);
    }
    t.SetEulerAngles({0, -90, 0});
    ExpectNear({0, 270, 0}, t.eulerAngles(), 1e-2f, "angles come back in [0, 360)");
}

TEST_F(Transform, ReparentingKeepsTheWorldPoseOrTheLocalPose) {
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetPosition({10, 0, 5});

    child.transform().SetParent(&parent.transform(), true);
    ExpectNear({10, 0, 5}, child.transform().position());
    ExpectNear({-2.5f, 0, 0}, child.transform().localPosition());
    ExpectNear({0.5f, 0.5f, 0.5f}, child.transform().localScale());

    child.transform().SetParent(nullptr, true);
    ExpectNear({10, 0, 5}, child.transform().position());

    child.transform().SetLocalPosition({0, 0, 1});
    child.transform().SetParent(&parent.transform(), false);
    ExpectNear({0, 0, 1}, child.transform().localPosition());
    ExpectNear({12, 0, 0}, child.transform().position(), 1e-4f, "parent turned to +x and scaled by 2");
    EXPECT_EQ(parent.transform().childCount(), 1);
    EXPECT_EQ(parent.transform().GetChild(0), &child.transform());
}

TEST_F(Transform, RefusesToMakeACycle) {
    child.transform().SetParent(&parent.transform());
    parent.transform().SetParent(&child.transform());
    EXPECT_EQ(parent.transform().parent(), nullptr);
}

TEST_F(Transform, LookAtPointsForwardAtTheTarget) {
    child.transform().SetPosition({1, 0, 1});
    child.transform().LookAt({1, 0, 5});
    ExpectNear({0, 0, 1}, child.transform().forward());
    child.transform().LookAt({-3, 0, 1});
    ExpectNear({-1, 0, 0}, child.transform().forward());
}

// Every heading a mover on the ground takes, the nearly-backward ones where half-angle forms lose
// precision, pitched ones, and under a turned parent: forward lies along the direction, right stays
// level and up points up. The quaternion is also the one a look-at basis converts to, sign included,
// as code comparing rotations by their dot product expects.
TEST_F(Transform, LookAlongFacesTheDirectionUpright) {
    const std::vector<glm::vec3> directions{
        {0, 0, 1},     {0, 0, -1},        {1, 0, 0},       {-1, 0, 0},      {3, 0, 3},
        {-2, 0, -5},   {1e-4f, 0, -1},    {-1e-4f, 0, -1}, {1e-7f, 0, -2},  {0.2f, 0, 1e-6f},
        {1, 0.5f, -1}, {-0.3f, -2, 0.1f}, {0, 3, -0.01f},  {5.5f, 0.02f, 0}};
    parent.transform().SetEulerAngles({0, 70, 0});
    for (engine::Transform* mover : {&parent.transform(), &child.transform()}) {
        child.transform().SetParent(mover == &child.transform() ? &parent.transform() : nullptr);
        for (const glm::vec3& direction : directions) {
            SCOPED_TRACE(testing::Message()
                         << "direction " << direction.x << ", " << direction.y << ", " << direction.z
                         << (mover == &parent.transform() ? "" : ", a child"));
            mover->LookAlong(direction);
            ExpectNear(glm::normalize(direction), mover->forward(), 1e-5f, "forward");
            EXPECT_NEAR(mover->right().y, 0.0f, 1e-5f) << "right stays level";
            EXPECT_GT(mover->up().y, 0.0f) << "up points up";
            const glm::quat basis = glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0));
            EXPECT_NEAR(glm::dot(mover->rotation(), basis), 1.0f, 1e-5f);
        }
    }
}

TEST_F(Transform, LookAlongNoDirectionLeavesTheRotation) {
    engine::Transform& t = child.transform();
    t.SetEulerAngles({0, 90, 0});
    t.LookAlong({0, 0, 0});
    ExpectNear({1, 0, 0}, t.forward(), 1e-5f);
}

// Looking the same way again after the parent turned, or after the rotation was set in between, still
// faces that way: what is kept from the last look is only the world rotation it gave.
TEST_F(Transform, LookAlongTheSameWayAgainFacesItAfterOtherTurns) {
    engine::Transform& t = child.transform();
    t.SetParent(&parent.transform());
    t.LookAlong({1, 0, 0});
    parent.transform().SetEulerAngles({0, 135, 0});
    t.LookAlong({1, 0, 0});
    ExpectNear({1, 0, 0}, t.forward(), 1e-5f, "after the parent turned");
    t.SetEulerAngles({0, 10, 0});
    t.LookAlong({1, 0, 0});
    ExpectNear({1, 0, 0}, t.forward(), 1e-5f, "after a rotation was set");
}

// World values are kept between reads; each kind of change to an ancestor, made after the grandchild's
// world values were read, must still reach them.
TEST_F(Transform, WorldValuesFollowEveryChangeOfAnAncestorAfterTheyWereRead) {
    GameObject& grandchild = runtime.scene().CreateObject("grandchild");
    child.transform().SetParent(&parent.transform(), false);
    grandchild.transform().SetParent(&child.transform(), false);
    grandchild.transform().SetLocalPosition({0, 0, 1});
    engine::Transform& leaf = grandchild.transform();
    struct Change {
        const char* what;
        std::function<void()> apply;
        glm::vec3 position;      // of the grandchild, after the change
        glm::vec3 forward;       // of the grandchild
        glm::vec3 lossyScale;    // of the grandchild
        glm::vec3 localOfOrigin; // world origin in the grandchild's space
    };
    const std::vector<Change> changes = {
        {"the parent moves",
         [&] {
             parent.transform().SetPosition({5, 0, 0});
         },
         {5, 0, 1},
         {0, 0, 1},
         {1, 1, 1},
         {-5, 0, -1}},
        {"the parent turns",
         [&] {
             parent.transform().SetEulerAngles({0, 90, 0});
         },
         {6, 0, 0},
         {1, 0, 0},
         {1, 1, 1},
         {0, 0, -6}},
        {"the child scales",
         [&] {
             child.transform().SetLocalScale({2, 2, 2});
         },
         {7, 0, 0},
         {1, 0, 0},
         {2, 2, 2},
         {0, 0, -3.5f}},
        {"the child moves to another parent",
         [&] { child.transform().SetParent(nullptr, false); },
         {0, 0, 2},
         {0, 0, 1},
         {2, 2, 2},
         {0, 0, -1}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        (void)leaf.position(); // read before the change, so that they are cached
        (void)leaf.rotation();
        (void)leaf.lossyScale();
        (void)leaf.InverseTransformPoint({0, 0, 0});
        change.apply();
        ExpectNear(change.position, leaf.position(), 1e-4f, "position");
        ExpectNear(change.forward, leaf.forward(), 1e-4f, "forward");
        ExpectNear(change.lossyScale, leaf.lossyScale(), 1e-4f, "lossy scale");
        ExpectNear(change.localOfOrigin, leaf.InverseTransformPoint({0, 0, 0}), 1e-4f, "inverse");
    }
}

} // namespace
