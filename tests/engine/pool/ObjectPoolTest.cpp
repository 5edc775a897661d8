/*
 * Checks that an ObjectPool parks despawned objects and hands them out again for the same prefab
 * instead of building new ones. Spawn takes a parked object when there is one, Despawn and
 * DespawnAll park spawned ones, and Prebuild fills the stock ahead of time. The tests compare
 * object addresses and the scene's object count to tell reuse from building, and a counting
 * component shows which lifecycle calls an object went through.
 */
#include "engine/pool/ObjectPool.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Counts its own lifecycle calls. A reused object keeps its counts, so they tell how often it was
// built and switched on or off.
class Counter : public Component {
public:
    int awakes = 0;
    int enables = 0;
    int disables = 0;

protected:
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

TEST(ObjectPool, ReusesDespawnedObjectsOfTheSamePrefab) {
    Runtime runtime;
    ObjectPool pool(runtime.scene());
    Prefab bus{"Bus", [](GameObject& root) { root.AddComponent<Counter>(); }};
    Prefab tile{"Tile", [](GameObject& root) { root.AddComponent<Counter>(); }};
    GameObject& parent = runtime.scene().CreateObject("level");

    GameObject& first = pool.Spawn(bus, {1, 0, 2}, glm::quat(1, 0, 0, 0), &parent.transform());
    EXPECT_TRUE(first.activeInHierarchy());
    EXPECT_EQ(first.transform().parent(), &parent.transform());
    pool.Despawn(first);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_EQ(pool.FreeCount(bus), 1u);

    // A bus is parked at this point, but parked objects are kept per prefab, so a tile has to be a
    // new object.
    GameObject& otherKind = pool.Spawn(tile, {}, glm::quat(1, 0, 0, 0));
    EXPECT_NE(&otherKind, &first);

    GameObject& again = pool.Spawn(bus, {5, 0, 5}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(&again, &first);
    // Nothing of the first use may remain: the position is the new one, and without a parent
    // argument the old parent is dropped.
    EXPECT_EQ(again.transform().position(), glm::vec3(5, 0, 5));
    EXPECT_EQ(again.transform().parent(), nullptr);
    Counter* counter = again.GetComponent<Counter>();
    // Built once, enabled by each of the two spawns and disabled by the one despawn between them.
    EXPECT_EQ(counter->awakes, 1);
    EXPECT_EQ(counter->enables, 2);
    EXPECT_EQ(counter->disables, 1);
}

TEST(ObjectPool, PrebuildTopsUpTheParkedObjectsSoThatSpawnsBuildNothing) {
    Runtime runtime;
    ObjectPool pool(runtime.scene());
    Prefab cube{"Cube", [](GameObject& root) { root.AddComponent<Counter>(); }};
    GameObject& early = pool.Spawn(cube, {}, glm::quat(1, 0, 0, 0));
    pool.Despawn(early);
    // This takes back the object parked just above, so early and gone are the same one. Once it is
    // destroyed no usable object is parked, and Prebuild has to build all four.
    GameObject& gone = pool.Spawn(cube, {}, glm::quat(1, 0, 0, 0));
    pool.Despawn(gone);
    runtime.scene().Destroy(gone);

    pool.Prebuild(cube, 4);
    EXPECT_EQ(pool.FreeCount(cube), 4u) << "the destroyed one does not count";
    EXPECT_EQ(pool.SpawnedCount(), 0u);
    // The number is a level to reach, not an amount to add: with 4 parked, asking for 2 changes
    // nothing.
    pool.Prebuild(cube, 2);
    EXPECT_EQ(pool.FreeCount(cube), 4u) << "never fewer than are parked";

    const size_t objects = runtime.scene().ObjectCount();
    for (int i = 0; i < 4; ++i) {
        GameObject& spawned = pool.Spawn(cube, {}, glm::quat(1, 0, 0, 0));
        EXPECT_TRUE(spawned.activeInHierarchy());
        // Awake has run exactly once, however the object was parked and activated before.
        EXPECT_EQ(spawned.GetComponent<Counter>()->awakes, 1);
    }
    EXPECT_EQ(runtime.scene().ObjectCount(), objects);
}

TEST(ObjectPool, DespawnAllReturnsEverythingAndIgnoresStrangers) {
    Runtime runtime;
    ObjectPool pool(runtime.scene());
    // A prefab without a build function is allowed and gives a bare object.
    Prefab cube{"Cube", nullptr};
    for (int i = 0; i < 5; ++i) {
        pool.Spawn(cube, {}, glm::quat(1, 0, 0, 0));
    }
    GameObject& stranger = runtime.scene().CreateObject("stranger");
    // The pool did not spawn this object, so it must neither deactivate it nor park it.
    pool.Despawn(stranger);
    EXPECT_TRUE(stranger.activeSelf());

    pool.DespawnAll();
    EXPECT_EQ(pool.SpawnedCount(), 0u);
    EXPECT_EQ(pool.FreeCount(cube), 5u);
    const size_t objects = runtime.scene().ObjectCount();
    for (int i = 0; i < 5; ++i) {
        pool.Spawn(cube, {}, glm::quat(1, 0, 0, 0));
    }
    EXPECT_EQ(runtime.scene().ObjectCount(), objects) << "no new objects while the pool has free ones";
}

// Objects despawned one by one from anywhere in the list, and then all at once, come back from the pool
// last returned first: DespawnAll returns the rest newest first.
TEST(ObjectPool, ReturnsObjectsInTheirOrderAfterDespawnsFromTheMiddle) {
    Runtime runtime;
    ObjectPool pool(runtime.scene());
    Prefab cube{"Cube", nullptr};
    std::vector<GameObject*> cubes;
    for (int i = 0; i < 9; ++i) {
        cubes.push_back(&pool.Spawn(cube, {}, glm::quat(1, 0, 0, 0)));
    }
    for (int i : {4, 1, 7, 2, 5}) { // the list is compacted on the way
        pool.Despawn(*cubes[i]);
        EXPECT_FALSE(pool.IsSpawned(*cubes[i]));
    }
    EXPECT_EQ(pool.SpawnedCount(), 4u);
    EXPECT_TRUE(pool.IsSpawned(*cubes[8]));
    // Parking it a second time would later hand out the same object to two callers.
    pool.Despawn(*cubes[4]); // not spawned now: ignored
    pool.DespawnAll();
    EXPECT_EQ(pool.SpawnedCount(), 0u);

    std::vector<GameObject*> again;
    for (int i = 0; i < 9; ++i) {
        again.push_back(&pool.Spawn(cube, {}, glm::quat(1, 0, 0, 0)));
    }
    // The parked objects work as a stack. They went in as 4, 1, 7, 2, 5 and then, from DespawnAll,
    // 8, 6, 3, 0; taken from the top they come out as 0, 3, 6, 8, 5, 2, 7, 1, 4.
    const std::vector<GameObject*> expected = {cubes[0], cubes[3], cubes[6], cubes[8], cubes[5],
                                               cubes[2], cubes[7], cubes[1], cubes[4]};
    EXPECT_EQ(again, expected);
    EXPECT_EQ(pool.SpawnedCount(), 9u);
}

} // namespace
