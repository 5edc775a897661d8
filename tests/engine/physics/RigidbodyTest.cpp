/*
 * Checks the physics world from outside: each test builds objects in a scene, lets the runtime
 * step, and reads the result back from the transforms. Motion comes from a component that rewrites
 * its body's velocity at every fixed step, so a body held by a wall is still being driven into it.
 * Expected resting places follow from the sizes used, as the facing surfaces should meet. The last
 * test instead compares two whole simulations with each other.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

// Sets its body's velocity at every fixed step, as the game's drag does.
class Driver : public Component {
public:
    glm::vec3 velocity{0.0f};

protected:
    // Looks the body up at each step because a test may destroy the body while its driver lives
    // on; the driver then does nothing.
    void FixedUpdate() override {
        if (engine::Rigidbody* body = gameObject().GetComponent<engine::Rigidbody>()) {
            body->SetVelocity(velocity);
        }
    }
};

// Within this namespace the fixture hides the component of the same name, so the tests write
// engine::Rigidbody when they mean the component.
class Rigidbody : public ::testing::Test {
protected:
    // Adds a collider without a body, which makes it an immovable obstacle. The size is the full
    // extent, not the half, and yaw is in degrees.
    GameObject& Wall(glm::vec3 position, glm::vec3 size, float yaw = 0.0f) {
        GameObject& wall = scene.CreateObject("wall");
        wall.transform().SetPosition(position);
        wall.transform().SetEulerAngles({0.0f, yaw, 0.0f});
        wall.AddComponent<BoxCollider>(glm::vec3(0.0f), size);
        return wall;
    }

    // A unit box body at the position, driven at the velocity.
    GameObject& Box(glm::vec3 position, glm::vec3 velocity) {
        GameObject& box = scene.CreateObject("box");
        box.transform().SetPosition(position);
        engine::Rigidbody& body = box.AddComponent<engine::Rigidbody>();
        body.freezeRotation = true;
        box.AddComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(1.0f));
        box.AddComponent<Driver>().velocity = velocity;
        return box;
    }

    // Must stay declared above the scene reference, which is initialised from it.
    Runtime runtime;
    Scene& scene = runtime.scene();
};

struct WallCase {
    const char* name;
    float thickness; // of the wall, world units
    float speed;     // into the wall, world units per second
};

// Found by googletest through argument lookup, so a failing case prints its name rather than its
// raw bytes.
void PrintTo(const WallCase& c, std::ostream* os) {
    *os << c.name;
}

class RigidbodyAgainstWall : public Rigidbody, public ::testing::WithParamInterface<WallCase> {};

TEST_P(RigidbodyAgainstWall, SlidesAlongItWithoutPassing) {
    const WallCase& setup = GetParam();
    // The wall's near face is at x = 5; the box's half width is 0.5.
    Wall({5.0f + setup.thickness * 0.5f, 0.0f, 0.0f}, {setup.thickness, 1.0f, 200.0f});
    // The quarter-unit offset leaves box and wall only partly overlapping in height, so a contact
    // that pushed vertically would show in end.y.
    GameObject& box = Box({0.0f, 0.25f, 0.0f}, {setup.speed, 0.0f, 5.0f});

    for (int frame = 0; frame < 120; ++frame) {
        runtime.Step();
        // Contact puts the centre at 5 - 0.5 = 4.5, with 0.05 of slack. Checking each frame also
        // catches a brief pass through the wall: at speed 90 the box covers 1.5 units per frame,
        // more than its own width and the thin wall together (1.1).
        ASSERT_LT(box.transform().position().x, 4.55f) << "frame " << frame;
    }
    const glm::vec3 end = box.transform().position();
    EXPECT_GT(end.x, 4.4f) << "against the wall";
    // 120 frames are two seconds, so speed 5 gives 10 along the wall; friction at the contact
    // would shorten that.
    EXPECT_NEAR(end.z, 10.0f, 0.5f) << "slid freely along it";
    EXPECT_FLOAT_EQ(end.y, 0.25f) << "height kept";
    EXPECT_NEAR(glm::dot(box.transform().forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-5f) << "no turn";
}

// The generator's result becomes part of the test name, so each case name must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Rigidbody, RigidbodyAgainstWall,
                         ::testing::Values(WallCase{"Slow", 1.0f, 10.0f},
                                           WallCase{"FastIntoThinWall", 0.1f, 90.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rigidbody, ATurnedWallBlocksAlongItsTurnedFootprint) {
    // 20 long along its own x; turned a quarter, it runs along z across the box's path.
    Wall({5.5f, 0.0f, 0.0f}, {20.0f, 1.0f, 1.0f}, 90.0f);
    // At z = 6 the box would miss the wall if its turn were ignored, as it would then cover only z
    // -0.5 to 0.5. Turned, its near face is at x = 5, which stops the centre at 4.5.
    GameObject& box = Box({0.0f, 0.0f, 6.0f}, {10.0f, 0.0f, 0.0f});
    runtime.StepSeconds(1.0f);
    EXPECT_NEAR(box.transform().position().x, 4.5f, 0.05f);
}

TEST_F(Rigidbody, AChildColliderMovesWithTheBody) {
    Wall({5.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 40.0f});
    GameObject& bus = scene.CreateObject("bus");
    bus.AddComponent<engine::Rigidbody>().freezeRotation = true;
    bus.AddComponent<Driver>().velocity = {10.0f, 0.0f, 0.0f};
    GameObject& front = scene.CreateObject("front", &bus.transform());
    front.transform().SetLocalPosition({2.0f, 0.0f, 0.0f});
    // The only collider sits on the child, two units ahead of the body. Its front face is at bus x
    // + 2.5, so the wall's face at 5 holds the bus at 2.5.
    front.AddComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(1.0f));

    runtime.StepSeconds(1.0f);
    EXPECT_NEAR(bus.transform().position().x, 2.5f, 0.05f);
    EXPECT_NEAR(front.transform().position().x, 4.5f, 0.05f);
}

TEST_F(Rigidbody, AParkedBodyBecomesDynamicWhenDraggedAndStaticAgainWhenDropped) {
    GameObject& box = Box({0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f});
    engine::Rigidbody& body = *box.GetComponent<engine::Rigidbody>();
    body.bodyType = RigidbodyType::Static;
    runtime.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(box.transform().position().x, 0.0f) << "a static body ignores its velocity";
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f));

    body.bodyType = RigidbodyType::Dynamic;
    runtime.StepSeconds(0.5f);
    // Half a second at speed 10 gives 5; the tolerance allows for a step more or less of travel.
    EXPECT_NEAR(box.transform().position().x, 5.0f, 0.25f);
    EXPECT_NEAR(body.velocity().x, 10.0f, 1e-3f);

    body.bodyType = RigidbodyType::Static;
    box.transform().SetPosition({20.0f, 0.0f, 0.0f}); // snapped onto its cell
    runtime.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(box.transform().position().x, 20.0f);

    // Parked again where it was snapped: a dragged body is blocked by it.
    GameObject& other = Box({16.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f});
    runtime.StepSeconds(1.0f);
    // Two half widths keep the centres one unit apart, hence 20 - 1 = 19. Unblocked, the box would
    // have reached 26.
    EXPECT_NEAR(other.transform().position().x, 19.0f, 0.05f);
    EXPECT_FLOAT_EQ(box.transform().position().x, 20.0f);
}

TEST_F(Rigidbody, KinematicTogglesBetweenFollowingTheTransformAndTheSolver) {
    GameObject& box = Box({0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f});
    engine::Rigidbody& body = *box.GetComponent<engine::Rigidbody>();
    body.SetKinematic(true);
    EXPECT_TRUE(body.isKinematic());
    // The driver still sets a velocity of 10 here, yet a kinematic body must stay where its
    // transform puts it.
    runtime.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(box.transform().position().x, 0.0f);

    body.SetKinematic(false);
    EXPECT_EQ(body.bodyType, RigidbodyType::Dynamic);
    runtime.StepSeconds(0.5f);
    EXPECT_NEAR(box.transform().position().x, 5.0f, 0.25f);
}

TEST_F(Rigidbody, AKinematicBodyPushesADynamicOneAside) {
    GameObject& pusher = Box({0.0f, 0.0f, 0.0f}, {});
    pusher.GetComponent<engine::Rigidbody>()->SetKinematic(true);
    GameObject& pushed = Box({3.0f, 0.0f, 0.0f}, {});
    // An enabled driver would reset the velocity to zero at every fixed step and work against the
    // push.
    pushed.GetComponent<Driver>()->SetEnabled(false);

    for (int frame = 1; frame <= 60; ++frame) {
        pusher.transform().SetPosition({frame * 0.1f, 0.0f, 0.0f});
        runtime.Step();
    }
    EXPECT_FLOAT_EQ(pusher.transform().position().x, 6.0f);
    // Touching boxes have centres one unit apart, so the pushed one should end near 7; the bound
    // leaves 0.1 for overlap.
    EXPECT_GT(pushed.transform().position().x, 6.9f);
}

TEST_F(Rigidbody, MovingADynamicBodysTransformMovesTheBody) {
    GameObject& box = Box({0.0f, 0.0f, 0.0f}, {});
    runtime.StepFrames(2);
    box.transform().SetPosition({7.0f, 1.0f, -3.0f});
    runtime.StepFrames(2);
    EXPECT_EQ(box.transform().position(), glm::vec3(7.0f, 1.0f, -3.0f));

    // A wall where the body now stands: it is pushed out rather than left where it was.
    Wall({7.0f, 0.0f, -3.6f}, {4.0f, 1.0f, 1.0f});
    // The wall reaches z = -3.1 and the box starts down to -3.5, so clearing it takes the centre
    // to about -2.6. The driver keeps zeroing the velocity, so the solver must separate them
    // against that.
    runtime.StepSeconds(1.0f);
    EXPECT_GT(box.transform().position().z, -2.65f);
}

TEST_F(Rigidbody, ContactsTurnABodyUnlessItsRotationIsFrozen) {
    // Driven into a wall turned 30 degrees off square: its corner hits first and it turns flat.
    Wall({6.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 40.0f}, 30.0f);
    GameObject& frozen = Box({0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f});
    GameObject& free = Box({0.0f, 0.0f, -8.0f}, {10.0f, 0.0f, 0.0f});
    free.GetComponent<engine::Rigidbody>()->freezeRotation = false;

    runtime.StepSeconds(1.5f);
    EXPECT_NEAR(frozen.transform().eulerAngles().y, 0.0f, 1e-3f);
    EXPECT_NEAR(free.transform().eulerAngles().y, 30.0f, 1.0f);
    EXPECT_NEAR(free.transform().eulerAngles().x, 0.0f, 1e-3f);
}

TEST_F(Rigidbody, AnInactiveBodyLeavesTheWorldAndRejoinsWhereItsTransformIs) {
    GameObject& wall = Wall({5.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 40.0f});
    GameObject& box = Box({0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f});

    wall.SetActive(false);
    runtime.StepSeconds(1.0f);
    EXPECT_GT(box.transform().position().x, 9.0f) << "no wall while it is inactive";

    box.SetActive(false);
    box.transform().SetPosition({0.0f, 0.0f, 0.0f});
    wall.SetActive(true);
    runtime.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(box.transform().position().x, 0.0f) << "an inactive body does not move";

    box.SetActive(true);
    runtime.StepSeconds(1.0f);
    // Starting again from 0, the box meets the wall at 4.5. Had it rejoined at its old place
    // beyond x = 9, it would already be past the wall.
    EXPECT_NEAR(box.transform().position().x, 4.5f, 0.05f) << "the wall blocks it again";
}

TEST_F(Rigidbody, ADestroyedBodyLeavesItsCollidersAsStaticOnes) {
    GameObject& parked = Box({5.0f, 0.0f, 0.0f}, {});
    GameObject& box = Box({0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f});
    scene.Destroy(*parked.GetComponent<engine::Rigidbody>());
    runtime.StepSeconds(1.0f);
    // The remaining collider's near face is at 4.5, so the box's centre stops at 4.
    EXPECT_NEAR(box.transform().position().x, 4.0f, 0.05f);
    EXPECT_FLOAT_EQ(parked.transform().position().x, 5.0f);
}

// Drags one bus after another of a parked lot in loops through the others, as the game's drag does (the
// dragged bus dynamic on two spheres, closing on a moving target; the parked ones kinematic boxes, some
// turned), and returns where each dragged bus stood after every frame.
std::vector<glm::vec3> DragThroughAParkedLot(bool shortcuts) {
    // Each call builds its own runtime, so both runs start from the same state and differ only in
    // the shortcuts.
    Runtime runtime;
    engine::PhysicsWorld::Current().TakeShortcuts(shortcuts);
    std::vector<GameObject*> buses;
    for (int x = 0; x < 5; ++x) {
        for (int z = 0; z < 5; ++z) {
            GameObject& bus = runtime.scene().CreateObject("bus");
            bus.transform().SetPosition({3.0f * x, 0.0f, 4.5f * z});
            bus.transform().SetEulerAngles({0.0f, (x + z) % 3 == 0 ? 90.0f : 0.0f, 0.0f});
            bus.AddComponent<engine::Rigidbody>().bodyType = RigidbodyType::Kinematic;
            bus.AddComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, 4.0f));
            for (float z : {-1.0f, 1.0f}) {
                // The spheres reach 1.9 along the bus and 0.9 across, just inside the 2 by 1 half
                // extents of the box, so a dragged bus is slightly slimmer than a parked one. They
                // start disabled because every bus starts parked.
                bus.AddComponent<SphereCollider>(glm::vec3(0.0f, 0.0f, z), 0.9f).SetEnabled(false);
            }
            bus.AddComponent<Driver>();
            buses.push_back(&bus);
        }
    }
    // Switches a bus between its two setups, keeping either the box or the spheres enabled, never
    // both. The driver keeps its last velocity after a drop, which a kinematic body ignores.
    auto pickUp = [](GameObject& bus, bool dragged) {
        engine::Rigidbody& body = *bus.GetComponent<engine::Rigidbody>();
        body.SetVelocity(glm::vec3(0.0f));
        body.SetKinematic(!dragged);
        body.freezeRotation = dragged;
        bus.GetComponent<BoxCollider>()->SetEnabled(!dragged);
        for (SphereCollider* sphere : bus.GetComponents<SphereCollider>()) {
            sphere->SetEnabled(dragged);
        }
    };
    std::vector<glm::vec3> path;
    for (int drag = 0; drag < 4; ++drag) {
        // Picks indices 3, 10, 17 and 24 of the 25, so no bus is dragged twice.
        GameObject& bus = *buses[(drag * 7 + 3) % buses.size()];
        pickUp(bus, true);
        for (int frame = 0; frame < 150; ++frame) {
            const float turn = 6.28f * static_cast<float>(frame) / 150.0f;
            // The target circles the lot's centre (6, 9), once in z per drag but drag + 1 times in
            // x, so each drag takes a different path among the parked buses.
            const glm::vec3 target{6.0f + 7.0f * std::cos(turn * static_cast<float>(drag + 1)), 0.0f,
                                   9.0f + 9.0f * std::sin(turn)};
            // Speed is proportional to the distance left: one unit away gives 8 units per second.
            // It is set before the step so that the driver applies it in that step.
            bus.GetComponent<Driver>()->velocity = 8.0f * (target - bus.transform().position());
            runtime.Step();
            path.push_back(bus.transform().position());
        }
        pickUp(bus, false);
        runtime.StepFrames(30); // the lot stands idle: its buses may sleep
    }
    return path;
}

TEST(RigidbodyDrag, SlidesThroughAParkedLotExactlyAsWhenEveryBodyIsSolved) {
    const std::vector<glm::vec3> path = DragThroughAParkedLot(true);
    const std::vector<glm::vec3> plain = DragThroughAParkedLot(false);
    ASSERT_EQ(path.size(), plain.size());
    for (size_t frame = 0; frame < path.size(); ++frame) {
        // Exact equality is intended: a tolerance would hide a shortcut that alters the result
        // slightly. Stopping at the first mismatch points to the frame where the runs part.
        ASSERT_EQ(path[frame], plain[frame]) << "frame " << frame; // bit for bit
    }
}

} // namespace
