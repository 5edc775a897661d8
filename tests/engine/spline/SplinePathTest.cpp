/*
 * Checks how a path turns a distance into a world point and direction, and how a positioner holds
 * another object there. Each test gives the path its points first and then asks by distance, so
 * the answers depend on both the points and the transform of the object carrying the path. The
 * later tests bind positioners to a path and step the runtime after a move or a Destroy before
 * looking at the result.
 */
#include "engine/spline/SplinePath.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class SplinePath : public ::testing::Test {
protected:
    // Declared first because members are built in order: the references below are initialised from
    // this runtime's scene.
    Runtime runtime;
    GameObject& pathObject = runtime.scene().CreateObject("path");
    engine::SplinePath& path = pathObject.AddComponent<engine::SplinePath>();
};

TEST_F(SplinePath, AStraightPathMeasuresItsLengthAndPlacesPointsAlongIt) {
    path.SetPoints({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
    EXPECT_NEAR(path.Length(), 10.0f, 1e-3f);
    const glm::vec3 mid = path.PointAtDistance(3.5f);
    EXPECT_NEAR(mid.z, 3.5f, 1e-3f);
    EXPECT_NEAR(path.PointAtDistance(-1.0f).z, 0.0f, 1e-4f) << "clamped at the start";
    EXPECT_NEAR(path.PointAtDistance(99.0f).z, 10.0f, 1e-4f) << "clamped at the end";
}

TEST_F(SplinePath, TheCurvePassesThroughEveryControlPointAndFollowsItsObject) {
    path.SetPoints({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {8, 0, 4}});
    const float length = path.Length();
    // The three legs are 4 long each, 4 + 4 + 4 = 12, so the rounded curve has to measure more
    // than that.
    EXPECT_GT(length, 12.0f) << "a curve through the corners is longer than the straight legs' chord";
    EXPECT_NEAR(glm::distance(path.PointAtDistance(length), glm::vec3(8, 0, 4)), 0.0f, 1e-3f);

    pathObject.transform().SetPosition({100, 0, 0});
    pathObject.transform().SetLocalScale({2, 2, 2});
    // Length is in world units: the move by 100 adds nothing and the scale of 2 doubles it. The
    // first point is the local origin, which scaling leaves at zero, so it lands on the object's
    // own position.
    EXPECT_NEAR(path.Length(), 2.0f * length, 1e-2f);
    EXPECT_NEAR(glm::distance(path.PointAtDistance(0.0f), glm::vec3(100, 0, 0)), 0.0f, 1e-4f);
}

// Asked again at the same distance, a path answers from its points and its object as they are now.
TEST_F(SplinePath, PointAndDirectionAtADistanceFollowNewPointsAndATurnedObject) {
    path.SetPoints({{0, 0, 0}, {0, 0, 10}});
    EXPECT_NEAR(glm::distance(path.PointAtDistance(3.0f), glm::vec3(0, 0, 3)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(path.DirectionAtDistance(3.0f), glm::vec3(0, 0, 1)), 0.0f, 1e-5f);

    path.SetPoints({{0, 0, 0}, {10, 0, 0}});
    EXPECT_NEAR(glm::distance(path.DirectionAtDistance(3.0f), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(path.PointAtDistance(3.0f), glm::vec3(3, 0, 0)), 0.0f, 1e-4f);

    // A yaw of 90 turns local +x to world -z, so the point 3 units along goes from (3, 0, 0) to
    // (0, 0, -3). Only the object changes here, so an answer kept from the last call would show.
    pathObject.transform().SetEulerAngles({0, 90, 0});
    const engine::SplinePath::Placement placement = path.PlacementAtDistance(3.0f);
    EXPECT_NEAR(glm::distance(placement.direction, glm::vec3(0, 0, -1)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(placement.point, glm::vec3(0, 0, -3)), 0.0f, 1e-4f);
}

TEST_F(SplinePath, APositionerKeepsItsObjectOnThePathWhileEnabled) {
    path.SetPoints({{0, 0, 0}, {0, 0, 10}});
    GameObject& walker = runtime.scene().CreateObject("walker");
    SplinePositioner& positioner = walker.AddComponent<SplinePositioner>();
    positioner.Bind(&path);
    positioner.SetDistance(1.75f);
    // No frame has run yet: SetDistance itself has to place the object.
    EXPECT_NEAR(walker.transform().position().z, 1.75f, 1e-3f);

    walker.transform().SetPosition({50, 0, 50});
    runtime.Step();
    EXPECT_NEAR(walker.transform().position().z, 1.75f, 1e-3f) << "put back on the path every frame";

    positioner.SetEnabled(false);
    walker.transform().SetPosition({50, 0, 50});
    runtime.Step();
    EXPECT_EQ(walker.transform().position(), glm::vec3(50, 0, 50)) << "a disabled positioner lets go";
}

// Whichever goes first, a positioner never holds a path that has gone: a pooled object may outlive the
// path it stood on, and a path may outlive the objects bound to it.
TEST_F(SplinePath, APathThatGoesLeavesItsPositionersUnbound) {
    path.SetPoints({{0, 0, 0}, {0, 0, 10}});
    GameObject& otherObject = runtime.scene().CreateObject("other path");
    engine::SplinePath& other = otherObject.AddComponent<engine::SplinePath>();
    other.SetPoints({{5, 0, 0}, {5, 0, 10}});
    SplinePositioner& stays = runtime.scene().CreateObject("stays").AddComponent<SplinePositioner>();
    SplinePositioner& moved = runtime.scene().CreateObject("moved").AddComponent<SplinePositioner>();
    GameObject& goneWalker = runtime.scene().CreateObject("gone");
    goneWalker.AddComponent<SplinePositioner>().Bind(&other);
    stays.Bind(&other);
    moved.Bind(&other);
    // The second Bind replaces the first, so the end of the other path must not clear this one.
    moved.Bind(&path);

    runtime.scene().Destroy(goneWalker);
    runtime.Step();
    runtime.scene().Destroy(otherObject);
    runtime.Step();
    EXPECT_EQ(stays.path(), nullptr);
    EXPECT_EQ(moved.path(), &path) << "a positioner bound elsewhere keeps its new path";

    // With no path, neither enabling again nor SetDistance, which places a bound object at once,
    // may touch the position.
    stays.SetEnabled(false);
    stays.transform().SetPosition({50, 0, 50});
    stays.SetEnabled(true);
    stays.SetDistance(2.0f);
    EXPECT_EQ(stays.transform().position(), glm::vec3(50, 0, 50)) << "an unbound positioner moves nothing";
}

} // namespace
