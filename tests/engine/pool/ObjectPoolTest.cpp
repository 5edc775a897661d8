#include "engine/pool/ObjectPool.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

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

    GameObject& otherKind = pool.Spawn(tile, {}, glm::quat(1, 0, 0, 0));
    EXPECT_NE(&otherKind, &first);

    GameObject& again = pool.Spawn(bus, {5, 0, 5}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.transform().position(), glm::vec3(5, 0, 5));
    EXPECT_EQ(again.transform().parent(), nullptr);
    Counter* counter = again.GetComponent<Counter>();
    EXPECT_EQ(counter->awakes, 1);
    EXPECT_EQ(counter->enables, 2);
    EXPECT_EQ(counter->disables, 1);
}

TEST(ObjectPool, DespawnAllReturnsEverythingAndIgnoresStrangers) {
    Runtime runtime;
    ObjectPool pool(runtime.scene());
    Prefab cube{"Cube", nullptr};
    for (int i = 0; i < 5; ++i) {
        pool.Spawn(cube, {}, glm::quat(1, 0, 0, 0));
    }
    GameObject& stranger = runtime.scene().CreateObject("stranger");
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

} // namespace
