/*
 * Builds every kind of bus from its prefab in a bare engine runtime and checks that the result
 * suits the game's rules: capacity, seats, size against the cells, parts, and how it looks from
 * above. The parameterised tests run once for each row of the table near the end, and each starts
 * with a fresh runtime. Expected numbers come from the same tuning the game reads, so a change of
 * tuning moves both sides. The container and the colour symbol mode live outside the runtime: the
 * first must be set up before a bus is built, the second switched off again after use.
 */
#include "content/BusPrefabs.h"

#include "content/Tuning.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "game/buses/Bus.h"
#include "game/buses/BusController.h"
#include "game/buses/BusDoor.h"
#include "game/buses/ColorSymbolMark.h"
#include "game/buses/DoubleLongBus.h"
#include "game/buses/LongBus.h"
#include "game/buses/PassangerLine.h"
#include "game/buses/PassengerSitLine.h"
#include "game/buses/ShortBus.h"
#include "game/buses/SitPoint.h"
#include "game/buses/VeryLongBus.h"
#include "game/core/Container.h"
#include "game/core/EventBus.h"
#include "game/core/ServiceLocator.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// One row of the table of kinds. `prefab` is a function, called when a test builds its bus and not
// when the table is filled.
struct Template {
    const char* name;
    const engine::Prefab& (*prefab)();
    BusType type;
    int capacity;
    float cells; // cells along the bus
};

// GoogleTest finds this by its signature and prints the name in failures instead of the raw bytes.
void PrintTo(const Template& t, std::ostream* os) {
    *os << t.name;
}

// The lowest and highest world height of a renderer's mesh as its object stands.
std::pair<float, float> HeightRange(const engine::MeshRenderer& renderer) {
    const glm::mat4& world = renderer.transform().localToWorldMatrix();
    // Starts inside out, so the first point sets both ends. It must be lowest(), as min() of a
    // float is the smallest positive value and would hide heights below zero. A mesh without
    // points returns the range inside out.
    std::pair<float, float> range{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    for (const glm::vec3& point : renderer.mesh->positions()) {
        const float y = (world * glm::vec4(point, 1.0f)).y;
        range = {std::min(range.first, y), std::max(range.second, y)};
    }
    return range;
}

class BusPrefabs : public testing::TestWithParam<Template> {
protected:
    // Members are built before this body runs, so the runtime already exists here.
    BusPrefabs() { Container::InitializeOnce(); }
    // Every call puts another bus into the fixture's scene, at the origin and unturned (glm's
    // quaternion takes w first). Bus must sit on the prefab's root object, and the reference must
    // not outlive the fixture.
    Bus& Build() {
        return *runtime.scene()
                    .Instantiate(GetParam().prefab(), glm::vec3(0.0f), glm::quat(1, 0, 0, 0))
                    .GetComponent<Bus>();
    }
    engine::Runtime runtime;
};

TEST_P(BusPrefabs, KindAndCapacityComeFromTheTuning) {
    Bus& bus = Build();
    EXPECT_EQ(bus.BusType, GetParam().type);
    EXPECT_EQ(bus.MaxPassengerCount, GetParam().capacity);
}

TEST_P(BusPrefabs, SeatsForEveryPassenger) {
    Bus& bus = Build();
    int seats = 0;
    for (const PassangerLine* row : bus.fakePassangersLineList) {
        // Multiplying avoids the rounding of a division: for 12 passengers in 5 rows, 12 / 5 gives
        // 2, yet 2 places in each row hold only 10.
        seats += static_cast<int>(row->linePositions.size());
        // rows are dealt passengers in turn, so each needs its share
        EXPECT_GE(static_cast<int>(row->linePositions.size()) *
                      static_cast<int>(bus.fakePassangersLineList.size()),
                  bus.MaxPassengerCount);
    }
    // A kind may seat its passengers in rows alone and have no sit line; the seats of both are
    // added up.
    if (bus.passengerSitLine != nullptr) {
        seats += static_cast<int>(bus.passengerSitLine->Points.size());
        for (const engine::Transform* point : bus.passengerSitLine->Points) {
            EXPECT_NE(point->gameObject().GetComponent<SitPoint>(), nullptr);
        }
    }
    EXPECT_GE(seats, bus.MaxPassengerCount);
}

TEST_P(BusPrefabs, FitsItsCellsInEitherDirection) {
    Bus& bus = Build();
    const engine::Bounds& body = bus.busBody->mesh->bounds();
    // The smaller of the two cell steps is the limit, because the bus may lie along either axis.
    // With steps of 4 and 5, a bus of two cells must be longer than 6.5, shorter than 8 and
    // narrower than 4.
    const Tuning& tuning = GameTuning();
    const float cells = GetParam().cells;
    EXPECT_LT(body.size().z, cells * std::min(tuning.xOffset, tuning.yOffset));
    EXPECT_GT(body.size().z, cells * std::min(tuning.xOffset, tuning.yOffset) - 1.5f);
    EXPECT_LT(body.size().x, std::min(tuning.xOffset, tuning.yOffset));
    // The body is centred on its origin, so turning the bus does not shift it off its cells.
    EXPECT_NEAR(body.center().x, 0.0f, 0.05f);
    EXPECT_NEAR(body.center().z, 0.0f, 0.05f);
}

TEST_P(BusPrefabs, HasItsPartsAndColliders) {
    Bus& bus = Build();
    ASSERT_NE(bus.busController, nullptr);
    EXPECT_EQ(bus.busController->bus, &bus);
    EXPECT_FLOAT_EQ(bus.busController->speed, GameTuning().dragSpeed);
    EXPECT_EQ(bus.gameObject().layer, GameTuning().busLayer);
    ASSERT_NE(bus.busController->rb, nullptr);
    // Kinematic: physics forces do not push the bus, its movement is set by code.
    EXPECT_TRUE(bus.busController->rb->isKinematic());
    ASSERT_NE(bus.busController->boxCollider, nullptr);
    ASSERT_NE(bus.busController->sphereCollider, nullptr);
    // A new bus starts with the box on and the sphere off. The sphere's diameter stays below one
    // cell step in x, so it is narrower than the cell it stands in.
    EXPECT_TRUE(bus.busController->boxCollider->enabled());
    EXPECT_FALSE(bus.busController->sphereCollider->enabled());
    EXPECT_LT(bus.busController->sphereCollider->radius, GameTuning().xOffset / 2);
    ASSERT_EQ(bus.doors.size(), 2u);
    EXPECT_NE(bus.doors[0]->transform().localPosition(), bus.doors[1]->transform().localPosition());
    EXPECT_EQ(bus.doorRenderes.size(), 4u);
    EXPECT_NE(bus.topPart, nullptr);
    EXPECT_NE(bus.topPartParticle, nullptr);
    EXPECT_NE(bus.busLock, nullptr);
    EXPECT_NE(bus.busMud, nullptr);
    EXPECT_NE(bus.staticBusItems, nullptr);
    EXPECT_FALSE(bus.carParticle.empty());
    EXPECT_EQ(bus.wheelTrails.size(), 2u);
    for (const engine::MeshRenderer* part : {bus.busBody, bus.topPart}) {
        EXPECT_EQ(part->mesh->Validate(), "");
    }
}

// Area seen from above of the glass of a mesh, in its front (+z) and back quarters: glass keeps its own
// bluish colour under the paint.
struct GlassFromAbove {
    float front = 0.0f;
    float back = 0.0f;
};
GlassFromAbove GlassSeenFromAbove(const engine::Mesh& mesh, float length) {
    GlassFromAbove glass;
    const auto& p = mesh.positions();
    const auto& c = mesh.colors();
    for (size_t i = 0; i + 2 < mesh.indices().size(); i += 3) {
        const uint32_t a = mesh.indices()[i], b = mesh.indices()[i + 1], d = mesh.indices()[i + 2];
        const glm::vec4 color = c[a];
        // The first corner's colour speaks for the whole triangle. Glass has w = 0 and blue at
        // least 0.1 above red: 0.3 red with 0.5 blue counts, 0.5 red with 0.55 blue does not.
        if (color.w != 0.0f || color.z < color.x + 0.1f) {
            continue;
        }
        const glm::vec3 cross = glm::cross(p[b] - p[a], p[d] - p[a]);
        // Half of the cross product's y is the triangle's area as seen straight from above. An
        // upright pane gives 0 and one facing down a negative value, cut to 0. A flat triangle
        // with legs of 2 and 1 facing up gives 1.
        const float upArea = 0.5f * std::max(cross.y, 0.0f);
        // The middle of the triangle decides where it belongs: at length 8 the front is z above 2
        // and the back z below -2, and what lies between counts for neither.
        const float z = (p[a].z + p[b].z + p[d].z) / 3.0f;
        glass.front += z > length / 4 ? upArea : 0.0f;
        glass.back += z < -length / 4 ? upArea : 0.0f;
    }
    return glass;
}

// From the camera above, the windscreen tells the front from the back, open or under its roof, on the
// deck the camera sees.
TEST_P(BusPrefabs, ShowsItsFrontFromAbove) {
    Bus& bus = Build();
    const float length = bus.busBody->mesh->bounds().size().z;
    const engine::MeshRenderer* open = bus.busBody;
    // The cast gives null for the other kinds. On a double-decker the upper body hides the lower
    // one from above, so that is the one to look at.
    if (const auto* doubleDecker = dynamic_cast<const DoubleLongBus*>(&bus)) {
        open = doubleDecker->topBody;
    }
    // The cast gives both entries one type, without which the list's type cannot be deduced.
    for (const engine::MeshRenderer* seen : {open, static_cast<const engine::MeshRenderer*>(bus.topPart)}) {
        ASSERT_NE(seen, nullptr);
        SCOPED_TRACE(seen->mesh->Name());
        const GlassFromAbove glass = GlassSeenFromAbove(*seen->mesh, length);
        EXPECT_GT(glass.front, 1.0f);
        // The front needs more than four times the glass of the back: with 1.2 in front, 0.25
        // behind passes and 0.4 fails.
        EXPECT_GT(glass.front, 4.0f * glass.back);
    }
}

// On software GL a caster's vertices are drawn a second time into the shadow map: a bus casts its
// shadow with a shape of its outline a fraction of its body's triangles.
TEST_P(BusPrefabs, CastsItsShadowWithACheapShapeOfItsOutline) {
    Bus& bus = Build();
    std::vector<const engine::MeshRenderer*> parts{bus.busBody, bus.topPart};
    if (const auto* doubleDecker = dynamic_cast<const DoubleLongBus*>(&bus)) {
        parts.push_back(doubleDecker->topBody);
    }
    for (const engine::MeshRenderer* part : parts) {
        SCOPED_TRACE(part->mesh->Name());
        ASSERT_NE(part->shadowMesh, nullptr);
        EXPECT_EQ(part->shadowMesh->Validate(), "");
        // Fewer than a fifth of the triangles: a part of 1000 may cast with 199 at most.
        EXPECT_LT(part->shadowMesh->triangleCount() * 5, part->mesh->triangleCount());
        const engine::Bounds& seen = part->mesh->bounds();
        const engine::Bounds& cast = part->shadowMesh->bounds();
        EXPECT_NEAR(cast.size().z, seen.size().z, 0.3f);
        EXPECT_NEAR(cast.size().x, seen.size().x, 0.8f); // the mirrors and wheel treads cast nothing
        // Only the top is limited: a shape standing higher than the part would throw too long a
        // shadow, while a slightly lower one is accepted.
        EXPECT_LE(cast.max.y, seen.max.y + 0.05f);
    }
}

// With the colour-blind mode on, a full bus still shows its symbol: the badge lies wholly above the
// roof's highest point as the roof drops and once it rests, so that nothing of the roof is between it and
// the camera looking down on it, whichever way the bus lies.
TEST_P(BusPrefabs, ShowsItsSymbolAboveItsRoof) {
    // The mode is set on the class, not on one bus, so it is on for both turns and switched off at
    // the end for the tests that follow.
    ColorSymbolMark::SetModeOn(true);
    for (const float yaw : {0.0f, 90.0f}) {
        SCOPED_TRACE(yaw);
        // Not made by Build, which cannot turn the bus. The first bus stays in the scene during
        // the second turn, but the heights are read from the new bus's own parts.
        Bus& bus = *runtime.scene()
                        .Instantiate(GetParam().prefab(), glm::vec3(0.0f),
                                     glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)))
                        .GetComponent<Bus>();
        ASSERT_NE(bus.symbolMark, nullptr);
        bus.symbolMark->Show(ColorsEnum::Blue);
        ASSERT_TRUE(bus.symbolMark->IsDrawn());
        bus.ChangeShapeOfBus(bus.MaxPassengerCount);
        for (int frame = 0; frame < 40; ++frame) { // the roof's drop and its rest on the full bus
            // Measured before the step, so frame 0 checks the moment before the roof has moved.
            // Both heights are taken anew each frame, as roof and badge may both move.
            const float roofTop = HeightRange(*bus.topPart).second;
            const float badgeBottom = HeightRange(*bus.symbolMark->renderer).first;
            ASSERT_GT(badgeBottom, roofTop) << "frame " << frame;
            runtime.Step();
        }
    }
    ColorSymbolMark::SetModeOn(false);
}

// Long and DoubleLong cover two cells alike and differ in their decks. The names become part of
// the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BusPrefabs,
    testing::Values(Template{"Short", &ShortBusPrefab, BusType::Short, GameTuning().shortBusCapacity, 1.0f},
                    Template{"Long", &LongBusPrefab, BusType::Long, GameTuning().longBusCapacity, 2.0f},
                    Template{"VeryLong", &VeryLongBusPrefab, BusType::VeryLong,
                             GameTuning().veryLongBusCapacity, 3.0f},
                    Template{"DoubleLong", &DoubleLongBusPrefab, BusType::DoubleLong,
                             GameTuning().doubleLongBusCapacity, 2.0f}),
    [](const testing::TestParamInfo<Template>& info) { return std::string(info.param.name); });

// The short bus's capacity is stated in the tuning and in the class; this fails if only one of
// them is changed.
TEST(BusPrefab, ShortBusHoldsTwelve) {
    EXPECT_EQ(GameTuning().shortBusCapacity, ShortBus::capacity);
}

TEST(BusPrefab, DoubleDeckerSplitsEvenlyAndHasItsDecks) {
    engine::Runtime runtime;
    Container::InitializeOnce();
    auto& bus = *runtime.scene()
                     .Instantiate(DoubleLongBusPrefab(), glm::vec3(0.0f), glm::quat(1, 0, 0, 0))
                     .GetComponent<DoubleLongBus>();
    // The split below halves the capacity, which must leave no passenger over.
    EXPECT_EQ(bus.MaxPassengerCount % 2, 0);
    ASSERT_NE(bus.topBody, nullptr);
    ASSERT_NE(bus.secondFloorBottom, nullptr);
    const int deck = bus.MaxPassengerCount / 2;
    // Points lists the lower deck first. With 48 seats the deck is 24, so point 23 is the last one
    // below and point 24 the first one above.
    EXPECT_GT(bus.passengerSitLine->Points[deck]->position().y,
              bus.passengerSitLine->Points[deck - 1]->position().y);
}

} // namespace
