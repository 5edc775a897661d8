#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Notes every trigger touch its object hears, as "enter other" or "exit other", with the x of its own
// object at that moment.
class TouchJournal : public Component {
public:
    std::vector<std::string> touches;
    std::vector<float> xAtTouch;

    void OnTriggerEnter(Collider& other) override { Note("enter " + other.gameObject().name); }
    void OnTriggerExit(Collider& other) override { Note("exit " + other.gameObject().name); }
    std::vector<std::string> Take() { return std::exchange(touches, {}); }

private:
    void Note(std::string text) {
        touches.push_back(std::move(text));
        xAtTouch.push_back(transform().position().x);
    }
};

// Sets its body's velocity at every fixed step, as the game's drag does.
class Driver : public Component {
public:
    glm::vec3 velocity{0.0f};

protected:
    void FixedUpdate() override { gameObject().GetComponent<Rigidbody>()->SetVelocity(velocity); }
};

using Strings = std::vector<std::string>;

// Tiles, walls and buses on an empty lot.
class PhysicsWorld : public ::testing::Test {
protected:
    // A static trigger the size of a cell, lying on the ground.
    GameObject& Tile(const std::string& name, glm::vec3 position) {
        GameObject& tile = scene.CreateObject(name);
        tile.transform().SetPosition(position);
        tile.AddComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(5.5f, 0.2f, 6.0f)).isTrigger = true;
        tile.AddComponent<TouchJournal>();
        return tile;
    }

    GameObject& Wall(glm::vec3 position, glm::vec3 size, float yaw = 0.0f) {
        GameObject& wall = scene.CreateObject("wall");
        wall.transform().SetPosition(position);
        wall.transform().SetEulerAngles({0.0f, yaw, 0.0f});
        wall.AddComponent<BoxCollider>(glm::vec3(0.0f), size);
        return wall;
    }

    // A body with a sphere of radius 1, driven at the velocity.
    GameObject& Bus(const std::string& name, glm::vec3 position, glm::vec3 velocity, RigidbodyType type) {
        GameObject& bus = scene.CreateObject(name);
        bus.transform().SetPosition(position);
        bus.AddComponent<Rigidbody>().bodyType = type;
        bus.AddComponent<SphereCollider>(glm::vec3(0.0f), 1.0f);
        bus.AddComponent<Driver>().velocity = velocity;
        bus.AddComponent<TouchJournal>();
        return bus;
    }

    static Strings Touches(GameObject& object) { return object.GetComponent<TouchJournal>()->Take(); }

    Runtime runtime;
    Scene& scene = runtime.scene();
};

TEST_F(PhysicsWorld, ABodyCrossingATileEntersAndLeavesItOnce) {
    GameObject& tile = Tile("tile", {0.0f, 0.0f, 0.0f});
    GameObject& bus = Bus("bus", {-10.0f, 0.25f, 0.0f}, {10.0f, 0.0f, 0.0f}, RigidbodyType::Dynamic);

    runtime.StepSeconds(2.0f);

    EXPECT_GT(bus.transform().position().x, 9.0f);
    EXPECT_EQ(tile.GetComponent<TouchJournal>()->touches, (Strings{"enter bus", "exit bus"}));
    const TouchJournal& journal = *bus.GetComponent<TouchJournal>();
    EXPECT_EQ(journal.touches, (Strings{"enter tile", "exit tile"}));
    // Reported after the step, with the transform already where the body is: at the tile's edge.
    ASSERT_EQ(journal.xAtTouch.size(), 2u);
    EXPECT_NEAR(journal.xAtTouch[0], -3.75f, 0.25f);
    EXPECT_NEAR(journal.xAtTouch[1], 3.75f, 0.25f);
}

TEST_F(PhysicsWorld, AKinematicBodyMovedByItsTransformTouchesAStaticTrigger) {
    GameObject& tile = Tile("tile", {0.0f, 0.0f, 0.0f});
    GameObject& bus = Bus("bus", {-10.0f, 0.0f, 0.0f}, {}, RigidbodyType::Kinematic);

    for (int frame = 0; frame < 120; ++frame) {
        bus.transform().SetPosition({-10.0f + frame * 0.2f, 0.0f, 0.0f});
        runtime.Step();
    }

    EXPECT_EQ(Touches(tile), (Strings{"enter bus", "exit bus"}));
    EXPECT_EQ(Touches(bus), (Strings{"enter tile", "exit tile"}));
}

// A static tile already in the world is changed while a kinematic bus stands still beside it: the tile
// reaches the bus whether it moved, its parent moved, or only its collider's size changed.
TEST_F(PhysicsWorld, AStaticTileChangedAfterItJoinedIsMeasuredAgain) {
    struct Change {
        const char* what;
        std::function<void(GameObject& tile, GameObject& holder)> apply;
    };
    const std::vector<Change> changes = {
        {"the tile moves",
         [](GameObject& tile, GameObject&) {
             tile.transform().SetPosition({8, 0, 0});
         }},
        {"its parent moves",
         [](GameObject&, GameObject& holder) {
             holder.transform().SetPosition({8, 0, 0});
         }},
        {"its collider grows",
         [](GameObject& tile, GameObject&) {
             tile.GetComponent<BoxCollider>()->size = {20.0f, 0.2f, 6.0f};
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        GameObject& holder = scene.CreateObject("holder");
        GameObject& tile = Tile("tile", {0.0f, 0.0f, 0.0f});
        tile.transform().SetParent(&holder.transform());
        GameObject& bus = Bus("bus", {8.0f, 0.0f, 0.0f}, {}, RigidbodyType::Kinematic);
        runtime.StepFrames(5);
        ASSERT_TRUE(Touches(tile).empty());

        change.apply(tile, holder);
        runtime.StepFrames(5);

        EXPECT_EQ(Touches(tile), (Strings{"enter bus"}));
        scene.Destroy(holder);
        scene.Destroy(bus);
        runtime.Step();
    }
}

TEST_F(PhysicsWorld, TwoStaticCollidersNeverTouch) {
    GameObject& tile = Tile("tile", {0.0f, 0.0f, 0.0f});
    Wall({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    runtime.StepFrames(5);
    EXPECT_TRUE(Touches(tile).empty());
}

TEST_F(PhysicsWorld, ADisabledTriggerStopsReportingAndAReenabledOneReportsAgain) {
    GameObject& inactive = Tile("inactive", {0.0f, 0.0f, 0.0f});
    GameObject& switchedOff = Tile("switchedOff", {0.0f, 0.0f, 12.0f});
    inactive.SetActive(false);
    switchedOff.GetComponent<BoxCollider>()->SetEnabled(false);
    GameObject& near = Bus("near", {-10.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f}, RigidbodyType::Dynamic);
    GameObject& far = Bus("far", {-10.0f, 0.0f, 12.0f}, {20.0f, 0.0f, 0.0f}, RigidbodyType::Dynamic);

    runtime.StepSeconds(1.0f);
    EXPECT_TRUE(Touches(near).empty());
    EXPECT_TRUE(Touches(far).empty());
    EXPECT_TRUE(Touches(switchedOff).empty());

    inactive.SetActive(true);
    switchedOff.GetComponent<BoxCollider>()->SetEnabled(true);
    near.GetComponent<Driver>()->velocity = far.GetComponent<Driver>()->velocity = {-20.0f, 0.0f, 0.0f};
    runtime.StepSeconds(1.0f);
    EXPECT_EQ(Touches(near), (Strings{"enter inactive", "exit inactive"}));
    EXPECT_EQ(Touches(far), (Strings{"enter switchedOff", "exit switchedOff"}));
}

TEST_F(PhysicsWorld, ATriggerThatLeavesTheWorldWhileTouchedReportsItsExit) {
    GameObject& tile = Tile("tile", {0.0f, 0.0f, 0.0f});
    GameObject& bus = Bus("bus", {0.0f, 0.0f, 0.0f}, {}, RigidbodyType::Kinematic);
    runtime.StepFrames(2);
    ASSERT_EQ(Touches(bus), (Strings{"enter tile"}));
    Touches(tile);

    tile.SetActive(false);
    runtime.StepFrames(2);
    EXPECT_EQ(Touches(bus), (Strings{"exit tile"}));
    EXPECT_TRUE(Touches(tile).empty()) << "an inactive object hears nothing";

    tile.SetActive(true);
    runtime.StepFrames(2);
    EXPECT_EQ(Touches(bus), (Strings{"enter tile"}));
    EXPECT_EQ(Touches(tile), (Strings{"enter bus"}));
}

TEST_F(PhysicsWorld, ChangingTheBodyTypeOnATileKeepsTheTouch) {
    GameObject& tile = Tile("tile", {0.0f, 0.0f, 0.0f});
    GameObject& bus = Bus("bus", {0.0f, 0.0f, 0.0f}, {}, RigidbodyType::Kinematic);
    runtime.StepFrames(2);
    ASSERT_EQ(Touches(bus), (Strings{"enter tile"}));

    Rigidbody& body = *bus.GetComponent<Rigidbody>();
    for (RigidbodyType type : {RigidbodyType::Dynamic, RigidbodyType::Static, RigidbodyType::Kinematic}) {
        body.bodyType = type;
        runtime.StepFrames(2);
    }
    EXPECT_TRUE(Touches(bus).empty());
    EXPECT_EQ(Touches(tile), (Strings{"enter bus"}));
}

TEST_F(PhysicsWorld, TouchesReachTheRigidbodysObjectFromAChildCollider) {
    Tile("tile", {0.0f, 0.0f, 0.0f});
    GameObject& bus = scene.CreateObject("bus");
    bus.transform().SetPosition({-10.0f, 0.0f, 0.0f});
    bus.AddComponent<Rigidbody>();
    bus.AddComponent<Driver>().velocity = {10.0f, 0.0f, 0.0f};
    bus.AddComponent<TouchJournal>();
    GameObject& body = scene.CreateObject("body", &bus.transform());
    body.AddComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(1.0f));
    body.AddComponent<TouchJournal>();

    runtime.StepSeconds(2.0f);
    EXPECT_EQ(Touches(bus), (Strings{"enter tile", "exit tile"}));
    EXPECT_EQ(Touches(body), (Strings{"enter tile", "exit tile"}));
}

// A trigger block under a holder lies on a tile; they touch only while a body carries the block (two
// static colliders never touch), whatever changed which of the two it is. The bodies are kinematic and
// stand still, so nothing but the change itself tells the world.
TEST_F(PhysicsWorld, AColliderTouchesAsTheBodyThatCarriesItNowDecides) {
    struct Case {
        const char* what;
        bool bodyOnHolder; // the holder starts with a kinematic body
        bool bodyEnabled;  // and it is enabled
        Strings heard;     // by the tile
        void (*change)(GameObject& holder, GameObject& block, GameObject& other);
    };
    const Case cases[] = {
        {"its parent gains a body",
         false,
         false,
         {"enter block"},
         [](GameObject& holder, GameObject&, GameObject&) {
             holder.AddComponent<Rigidbody>().bodyType = RigidbodyType::Kinematic;
         }},
        {"it is moved under a body",
         false,
         false,
         {"enter block"},
         [](GameObject&, GameObject& block, GameObject& other) {
             block.transform().SetParent(&other.transform());
         }},
        {"its body is enabled",
         true,
         false,
         {"enter block"},
         [](GameObject& holder, GameObject&, GameObject&) {
             holder.GetComponent<Rigidbody>()->SetEnabled(true);
         }},
        {"its body is disabled",
         true,
         true,
         {"enter block", "exit block"},
         [](GameObject& holder, GameObject&, GameObject&) {
             holder.GetComponent<Rigidbody>()->SetEnabled(false);
         }},
        {"it is moved out from under its body",
         true,
         true,
         {"enter block", "exit block"},
         [](GameObject&, GameObject& block, GameObject&) { block.transform().SetParent(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& tile = Tile("tile", {0.0f, 0.0f, 0.0f});
        GameObject& holder = scene.CreateObject("holder");
        if (c.bodyOnHolder) {
            Rigidbody& body = holder.AddComponent<Rigidbody>();
            body.bodyType = RigidbodyType::Kinematic;
            body.SetEnabled(c.bodyEnabled);
        }
        GameObject& block = scene.CreateObject("block", &holder.transform());
        block.AddComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(1.0f)).isTrigger = true;
        GameObject& other = scene.CreateObject("other"); // a body far off
        other.transform().SetPosition({0.0f, 0.0f, 50.0f});
        other.AddComponent<Rigidbody>().bodyType = RigidbodyType::Kinematic;
        runtime.StepFrames(5);

        c.change(holder, block, other);
        runtime.StepFrames(5);

        EXPECT_EQ(Touches(tile), c.heard);
        for (GameObject* object : {&tile, &holder, &block, &other}) {
            scene.Destroy(*object);
        }
        runtime.Step();
    }
}

TEST_F(PhysicsWorld, IgnoredLayersNeitherBlockNorTouch) {
    engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
    world.IgnoreLayerCollision(8, 10);
    world.IgnoreLayerCollision(8, 11);
    EXPECT_FALSE(world.LayersCollide(10, 8));
    EXPECT_TRUE(world.LayersCollide(8, 9));

    GameObject& tile = Tile("tile", {0.0f, 0.0f, 0.0f});
    tile.layer = 10;
    Wall({5.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 40.0f}).layer = 11;
    GameObject& bus = Bus("bus", {-10.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, RigidbodyType::Dynamic);
    bus.layer = 8;

    runtime.StepSeconds(2.0f);
    EXPECT_GT(bus.transform().position().x, 9.0f) << "passed the wall";
    EXPECT_TRUE(Touches(bus).empty());

    world.IgnoreLayerCollision(8, 11, false);
    bus.GetComponent<Driver>()->velocity = {-10.0f, 0.0f, 0.0f};
    runtime.StepSeconds(2.0f);
    EXPECT_GT(bus.transform().position().x, 5.0f) << "stopped by the wall again";
}

// A body parked on a tile touches it once, and while neither moves the touch changes only with what
// decides it: the layers' collisions and the tile being a trigger.
TEST_F(PhysicsWorld, ATouchAtRestChangesOnlyWithTheLayersOrTheTrigger) {
    engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
    GameObject& tile = Tile("tile", {0.0f, 0.0f, 0.0f});
    tile.layer = 10;
    GameObject& bus = Bus("bus", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, RigidbodyType::Kinematic);
    bus.layer = 8;
    runtime.StepSeconds(0.1f);
    EXPECT_EQ(Touches(bus), (Strings{"enter tile"}));
    runtime.StepSeconds(1.0f);
    EXPECT_TRUE(Touches(bus).empty()) << "at rest";

    world.IgnoreLayerCollision(8, 10);
    runtime.StepSeconds(0.1f);
    EXPECT_EQ(Touches(bus), (Strings{"exit tile"}));
    world.IgnoreLayerCollision(8, 10, false);
    runtime.StepSeconds(0.1f);
    EXPECT_EQ(Touches(bus), (Strings{"enter tile"}));

    tile.GetComponent<BoxCollider>()->isTrigger = false;
    runtime.StepSeconds(0.1f);
    EXPECT_EQ(Touches(bus), (Strings{"exit tile"})) << "two solids do not touch";
    EXPECT_EQ(Touches(tile), (Strings{"enter bus", "exit bus", "enter bus", "exit bus"}));
}

// Writes every touch its object hears to one log shared by the lot, as "self enter other".
class SharedJournal : public Component {
public:
    Strings* log = nullptr;

    void OnTriggerEnter(Collider& other) override {
        log->push_back(gameObject().name + " enter " + other.gameObject().name);
    }
    void OnTriggerExit(Collider& other) override {
        log->push_back(gameObject().name + " exit " + other.gameObject().name);
    }
};

// A row of eight tiles six units apart and four buses parked on the second to fifth, all heard in one
// log. Bus b is a trigger, so it also touches the solid buses it meets; bus d is dynamic, the others
// kinematic.
struct TouchLot {
    Runtime runtime;
    Strings log;
    std::vector<GameObject*> tiles;
    std::vector<GameObject*> buses;

    TouchLot() {
        Scene& scene = runtime.scene();
        for (int i = 0; i < 8; ++i) {
            GameObject& tile = scene.CreateObject("tile" + std::to_string(i));
            tile.transform().SetPosition({6.0f * i, 0.0f, 0.0f});
            tile.AddComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(5.5f, 0.2f, 6.0f)).isTrigger = true;
            tile.AddComponent<SharedJournal>().log = &log;
            tiles.push_back(&tile);
        }
        for (int i = 0; i < 4; ++i) {
            GameObject& bus = scene.CreateObject(std::string("bus") + static_cast<char>('a' + i));
            bus.transform().SetPosition({6.0f * (i + 1), 0.0f, 0.0f});
            bus.AddComponent<Rigidbody>().bodyType =
                i == 3 ? RigidbodyType::Dynamic : RigidbodyType::Kinematic;
            bus.AddComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, 4.0f)).isTrigger = i == 1;
            bus.AddComponent<SharedJournal>().log = &log;
            buses.push_back(&bus);
        }
    }

    void Nudge(GameObject& object, glm::vec3 by) {
        object.transform().SetPosition(object.transform().position() + by);
    }
};

// The touches of a lot where some fixtures move at each step while the rest stand still are those a
// full search of every pair at every step finds, in the same order: whether one fixture moves onto or
// off a tile, two touching fixtures move together, a static tile moves under a bus, a body is pushed by
// the solver, a collider leaves and comes back, or so many move that every pair is tested anyway.
TEST(PhysicsWorldTouches, AreThoseOfTheFullSearchWhateverMoves) {
    struct Case {
        const char* what;
        std::function<void(TouchLot& lot, int frame)> move; // before each of 90 frames
    };
    const std::vector<Case> cases = {
        {"one moves in",
         [](TouchLot& lot, int frame) {
             if (frame == 0) {
                 lot.buses[0]->transform().SetPosition({-12.0f, 0.0f, 0.0f});
             } else if (frame < 60) {
                 lot.Nudge(*lot.buses[0], {0.3f, 0.0f, 0.0f});
             }
         }},
        {"one moves out",
         [](TouchLot& lot, int frame) {
             if (frame > 10 && frame < 50) {
                 lot.Nudge(*lot.buses[2], {0.0f, 0.0f, 0.4f});
             }
         }},
        {"two touching move together",
         [](TouchLot& lot, int frame) {
             if (frame == 0) {
                 lot.buses[1]->transform().SetPosition(lot.buses[0]->transform().position());
             } else if (frame < 60) {
                 lot.Nudge(*lot.buses[0], {0.25f, 0.0f, 0.0f});
                 lot.Nudge(*lot.buses[1], {0.25f, 0.0f, 0.05f});
             }
         }},
        {"a tile moves under a still bus",
         [](TouchLot& lot, int frame) {
             if (frame > 5 && frame < 45) {
                 lot.Nudge(*lot.tiles[3], {0.0f, 0.0f, -0.2f});
             }
         }},
        {"the solver pushes a body",
         [](TouchLot& lot, int frame) {
             lot.buses[3]->GetComponent<Rigidbody>()->SetVelocity({frame < 45 ? 9.0f : -9.0f, 0.0f, 0.0f});
         }},
        {"a collider leaves and comes back",
         [](TouchLot& lot, int frame) {
             if (frame == 20 || frame == 50) {
                 lot.tiles[2]->SetActive(frame == 50);
             }
             if (frame == 30 || frame == 60) {
                 lot.buses[2]->GetComponent<BoxCollider>()->SetEnabled(frame == 60);
             }
         }},
        {"every bus moves",
         [](TouchLot& lot, int frame) {
             if (frame < 70) {
                 for (GameObject* bus : lot.buses) {
                     lot.Nudge(*bus, {0.35f, 0.0f, 0.02f * (frame % 7)});
                 }
             }
         }},
        {"a few at random each frame",
         [](TouchLot& lot, int frame) {
             std::mt19937 random(static_cast<unsigned>(frame));
             std::uniform_int_distribution<int> pick(0, 11);
             std::uniform_real_distribution<float> step(-1.5f, 1.5f);
             for (int moves = pick(random) % 3; moves > 0; --moves) {
                 const int which = pick(random);
                 GameObject& object = which < 8 ? *lot.tiles[which] : *lot.buses[which - 8];
                 lot.Nudge(object, {step(random), 0.0f, step(random) * 0.3f});
             }
         }},
    };
    auto play = [](const Case& scenario, bool shortcuts) {
        TouchLot lot;
        engine::PhysicsWorld::Current().TakeShortcuts(shortcuts);
        for (int frame = 0; frame < 90; ++frame) {
            scenario.move(lot, frame);
            lot.runtime.Step();
        }
        return lot.log;
    };
    for (const Case& scenario : cases) {
        SCOPED_TRACE(scenario.what);
        const Strings heard = play(scenario, true);
        EXPECT_GT(heard.size(), 8u) << "the parked buses' touches and at least one more";
        EXPECT_EQ(heard, play(scenario, false));
    }
}

TEST_F(PhysicsWorld, EachRuntimeHasAFreshWorld) {
    Tile("tile", {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(engine::PhysicsWorld::Current().Colliders().size(), 1u);
}

TEST(PhysicsWorldLifetime, IsGoneWithItsRuntime) {
    {
        Runtime first;
        first.scene().CreateObject("tile").AddComponent<BoxCollider>();
        engine::PhysicsWorld::Current().IgnoreLayerCollision(1, 2);
        first.StepFrames(2);
    }
    Runtime second;
    EXPECT_TRUE(engine::PhysicsWorld::Current().Colliders().empty());
    EXPECT_TRUE(engine::PhysicsWorld::Current().LayersCollide(1, 2));
}

} // namespace
