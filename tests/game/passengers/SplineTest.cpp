#include "game/passengers/Spline.h"
#include "content/PlaySession.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/spline/SplinePath.h"
#include "game/passengers/Passanger.h"
#include "game/passengers/QueueManager.h"
#include "tests/support/TestLayouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testing_support::BusItem;
using testing_support::PeopleEntry;

bool Live(const engine::SplinePath* path, engine::Scene& scene) {
    const std::vector<engine::SplinePath*> paths = scene.FindObjectsOfType<engine::SplinePath>(true);
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

// A side queue's path goes with its tile once the next level's grid replaces it, while its passengers wait
// in the pool for a later level's queues: none may still hold the path that went, and those that walked
// (their positioner off) must come back from the pool onto their new queue without touching it.
TEST(Spline, PassengersFromThePoolHoldNoPathOfAClearedLevel) {
    PlaySession session;
    const std::string sideQueue =
        R"(, "queues": [{"position": [0, 1], "direction": "Left", "passengers": [)" + PeopleEntry("Blue", 3) +
        ", " + PeopleEntry("Green", 3) + "]}]";
    // The red bus on the main head cell keeps the main queues waiting; the side queue's blues walk to the
    // blue bus, its greens stay in line.
    session.Build(testing_support::TestLayout(3, 4, {BusItem(2, 3, "Red"), BusItem(0, 0, "Blue")},
                                              {PeopleEntry("Blue", 3)}, sideQueue));
    session.Wait(4.0f);
    const QueueManager& queues = *session.scene().queueManager;
    ASSERT_EQ(queues.splinesList.size(), 4u) << "three main queues and the side one";
    ASSERT_EQ(queues.splinesList[3]->passangerQueue.size(), 3u) << "the blues left";

    // A level of three passengers leaves the side queue's six in the pool while the old grid goes.
    session.Build(testing_support::TestLayout(3, 4, {BusItem(2, 3, "Red")}, {PeopleEntry("Blue", 3)}));
    session.Frames(2);
    engine::Scene& scene = session.runtime().scene();
    const std::vector<Passanger*> passengers = scene.FindObjectsOfType<Passanger>(true);
    ASSERT_GE(passengers.size(), 9u);
    for (const Passanger* passenger : passengers) {
        const engine::SplinePath* held = passenger->splinePositioner->path();
        EXPECT_TRUE(held == nullptr || Live(held, scene))
            << passenger->gameObject().name << " holds a path that is gone";
    }

    // The next level takes every one of them from the pool.
    session.Build(testing_support::TestLayout(3, 4, {BusItem(2, 3, "Red")}, {PeopleEntry("Blue", 12)}));
    session.Frames(2);
    for (const Spline* queue : queues.splinesList) {
        for (const Passanger* passenger : queue->passangerQueue) {
            EXPECT_EQ(passenger->splinePositioner->path(), queue->path);
            EXPECT_LT(glm::distance(passenger->transform().position(),
                                    queue->path->PointAtDistance(passenger->distance)),
                      1e-3f)
                << "it stands on its new queue";
        }
    }
}

} // namespace
