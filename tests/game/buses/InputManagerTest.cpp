// Scenario tests of the drag input: each builds a small lot headless, presses a bus at the pixel where
// the camera shows it, drags it over several frames and releases it.

#include "game/buses/InputManager.h"
#include "game/ui/GameUI.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/buses/Bus.h"
#include "game/buses/BusController.h"
#include "game/buses/ColorManager.h"
#include "game/buses/FakeBus.h"
#include "game/core/GameEvents.h"
#include "game/flow/LevelManager.h"
#include "game/grid/GridManager.h"
#include "game/grid/Node.h"
#include "game/ui/LevelFailedUI.h"
#include "tests/support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

using testing_support::HeadlessGame;

// The tests compare this with fixed totals and take no reading beforehand, so they rely on the
// count starting from zero in each of them.
int MediumImpacts() {
    return engine::Haptics::PlayedCount(engine::HapticPreset::MediumImpact);
}

glm::vec4 MaterialColor(ColorsEnum color) {
    return ColorManager::Instance()->GetMaterialFromColor(color)->GetColor("_BaseColor");
}

// The first scenario reads like the tutorial: one red bus, dragged two cells to the right.
TEST(InputManager, DragsABusToTheCellWhereItIsReleased) {
    HeadlessGame game; // the game scene, headless, at the headless screen size
    game.BuildLayout(HeadlessGame::Layout(R"({"graphWidth": 4, "graphHeight": 5,
        "Items": [{"position": [0, 0], "busType": "Short", "ColorList": ["Red"]}]})"));
    Bus* bus = HeadlessGame::BusAt(0, 0);
    ASSERT_NE(bus, nullptr);
    // Building the lot may fire events of its own; clearing here leaves just those of the drag for
    // the exact list compared at the end.
    game.events().Clear();

    // the press picks the bus under the finger: it is lifted and a ghost stays at its place
    game.Press(game.CellScreenPoint(0, 0));
    EXPECT_TRUE(bus->isSelected);
    EXPECT_FLOAT_EQ(bus->transform().position().y, 0.25f);
    // A held bus is a dynamic body, which lets collisions stop it. After the release it has to be
    // kinematic again, or other buses could push it about.
    EXPECT_FALSE(bus->busController->rb->isKinematic());
    FakeBus* ghost = game.input().currentFakeBus;
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->gameObject().name, "FakeShortBus");
    EXPECT_EQ(ghost->transform().position(), game.levels().CellPosition(0, 0));

    // the held finger moves over the lot; the bus follows it, still on its old cell in the grid
    for (int frame = 1; frame <= 20; ++frame) {
        // The finger travels for the first 10 frames, at frame 5 being halfway, and then rests on
        // the target for 10 more. The bus follows with a lag, so the rest gives it time to catch
        // up before its position is checked.
        game.Move(game.CellScreenPoint(0, 0) +
                  (game.CellScreenPoint(2, 0) - game.CellScreenPoint(0, 0)) * std::min(1.0f, frame / 10.0f));
    }
    // Columns are 5.5 apart, which puts column 2 at x = 11. The grid still lists the bus at its
    // old cell, because cells change hands on the release and not during the drag.
    EXPECT_NEAR(bus->transform().position().x, 11.0f, 0.05f);
    EXPECT_EQ(HeadlessGame::CellsOf(*bus), "0,0");

    // the release parks it on the cell below the finger and drops the ghost
    game.Release(game.CellScreenPoint(2, 0));
    EXPECT_EQ(HeadlessGame::CellsOf(*bus), "2,0");
    EXPECT_EQ(bus->transform().position(), game.levels().CellPosition(2, 0));
    EXPECT_FALSE(bus->isSelected);
    EXPECT_TRUE(bus->busController->rb->isKinematic());
    EXPECT_EQ(game.input().currentFakeBus, nullptr);
    EXPECT_FALSE(ghost->gameObject().activeSelf());

    // The order matters as well as the names: the bus has its new node before listeners hear that
    // it was let go, so they can already read the new place.
    EXPECT_EQ(game.events().Names(),
              (std::vector<std::string>{"OnItemClicked", "OnBusNodeChange", "OnItemUnclicked"}));
    EXPECT_EQ(game.events().Entries().back().bus, bus);
    EXPECT_EQ(MediumImpacts(), 2); // pick-up and release
    EXPECT_TRUE(game.hud().IsTimerRunning());
}

// One kind of bus and the ghost that has to appear for it when it is pressed.
struct GhostCase {
    // Also serves as the suffix of the test's name, so it must be unique and made of letters,
    // digits and underscores.
    const char* name;
    // A JSON object that is pasted into the Items list of the layout; its position has to be 1, 1,
    // where the test looks for the bus.
    const char* item;
    const char* ghost;
    // The colour the ghost shows, which for a muddy bus differs from the one in its ColorList.
    ColorsEnum color;
};

// GoogleTest finds this overload through the argument's namespace and uses it in its messages;
// without it a failing case would be shown as raw bytes.
void PrintTo(const GhostCase& c, std::ostream* os) {
    *os << c.name;
}

class InputManagerGhost : public testing::TestWithParam<GhostCase> {};

TEST_P(InputManagerGhost, MatchesTheKindAndHidesAMuddyBussColour) {
    const GhostCase& c = GetParam();
    HeadlessGame game;
    // The std::string around the first literal is needed, as two plain character pointers cannot
    // be joined with a plus.
    game.BuildLayout(HeadlessGame::Layout(std::string(R"({"graphWidth": 4, "graphHeight": 4, "Items": [)") +
                                          c.item + "]}"));
    Bus* bus = HeadlessGame::BusAt(1, 1);
    ASSERT_NE(bus, nullptr);

    game.Press(game.BusScreenPoint(*bus));

    FakeBus* ghost = game.input().currentFakeBus;
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->gameObject().name, c.ghost);
    // The pressed bus is already lifted, so its height is multiplied away before the comparison:
    // the ghost lies on the ground, straight below the bus.
    EXPECT_EQ(ghost->transform().position(), bus->transform().position() * glm::vec3(1, 0, 1));
    // The dot product of two unit quaternions is 1 for equal rotations. A ghost turned a quarter
    // away from its bus would give about 0.71 and fail.
    EXPECT_NEAR(glm::dot(ghost->transform().rotation(), bus->transform().rotation()), 1.0f, 1e-4f);
    glm::vec4 expected = MaterialColor(c.color);
    // The ghost keeps the red, green and blue of the bus's material and differs in its alpha
    // alone.
    expected.w = 0.3f;
    for (engine::MeshRenderer* renderer : ghost->renderers) {
        EXPECT_EQ(renderer->BaseColor(), expected);
    }
}

// Two cases differ from a plain lookup. The muddy bus is listed as green, yet its ghost must not
// give that away. The double-decker has no ghost of its own: it borrows the long one, in the first
// colour of its list, that of the lower deck.
INSTANTIATE_TEST_SUITE_P(
    Kinds, InputManagerGhost,
    testing::Values(
        GhostCase{"Short", R"({"position": [1, 1], "busType": "Short", "ColorList": ["Green"]})",
                  "FakeShortBus", ColorsEnum::Green},
        GhostCase{"Muddy",
                  R"({"position": [1, 1], "busType": "Short", "BusLockType": "Mud", "ColorList": ["Green"]})",
                  "FakeShortBus", ColorsEnum::Muddy},
        GhostCase{"Long", R"({"position": [1, 1], "busType": "Long", "ColorList": ["Pink"]})", "FakeLongBus",
                  ColorsEnum::Pink},
        GhostCase{"DoubleDecker", R"({"position": [1, 1], "busType": "DoubleLong", "direction": "Vertical",
                   "ColorList": ["Yellow", "Red"]})",
                  "FakeLongBus", ColorsEnum::Yellow},
        GhostCase{"VeryLong", R"({"position": [1, 1], "busType": "VeryLong", "ColorList": ["Blue"]})",
                  "FakeVeryLongBus", ColorsEnum::Blue}),
    [](const testing::TestParamInfo<GhostCase>& info) { return info.param.name; });

struct SnapCase {
    const char* name;
    const char* item;    // one bus on a 4 x 5 lot
    glm::ivec2 from, to; // the anchor's cell before, and the cell its anchor is dragged over
    const char* cells;   // the bus's cells after the release
};

void PrintTo(const SnapCase& c, std::ostream* os) {
    *os << c.name;
}

class InputManagerSnap : public testing::TestWithParam<SnapCase> {};

TEST_P(InputManagerSnap, ReleasedBusTakesTheCellsItsKindChooses) {
    const SnapCase& c = GetParam();
    HeadlessGame game;
    game.BuildLayout(HeadlessGame::Layout(std::string(R"({"graphWidth": 4, "graphHeight": 5, "Items": [)") +
                                          c.item + "]}"));
    Bus* bus = HeadlessGame::BusAt(c.from.x, c.from.y);
    ASSERT_NE(bus, nullptr);

    // The finger presses on the anchor's cell, not on the middle of the bus, so from and to both
    // speak of the anchor even for buses of two or three cells.
    game.DragCell(c.from, c.to);

    EXPECT_EQ(HeadlessGame::CellsOf(*bus), c.cells);
    EXPECT_FALSE(bus->isSelected);
}

// The anchor of a VeryLong bus is its middle cell: dragged over 2,3 it covers 1,3 to 3,3, which
// just fits a lot four cells wide. A Long or DoubleLong bus reaches from its anchor one cell
// onwards. A bus put back where it stood must not find its own cell taken by itself.
INSTANTIATE_TEST_SUITE_P(
    Kinds, InputManagerSnap,
    testing::Values(
        SnapCase{"ShortOntoAFreeCell", R"({"position": [0, 0], "busType": "Short"})", {0, 0}, {3, 4}, "3,4"},
        SnapCase{
            "ShortBackOntoItsOwnCell", R"({"position": [1, 1], "busType": "Short"})", {1, 1}, {1, 1}, "1,1"},
        SnapCase{"HorizontalLongOntoTwoFreeCells",
                 R"({"position": [0, 0], "busType": "Long"})",
                 {0, 0},
                 {1, 3},
                 "1,3 2,3"},
        SnapCase{"VerticalLongOntoTwoFreeCells",
                 R"({"position": [0, 0], "busType": "Long", "direction": "Vertical"})",
                 {0, 0},
                 {3, 2},
                 "3,2 3,3"},
        SnapCase{"VeryLongToTheNearestPlaceThatHoldsIt",
                 R"({"position": [1, 0], "busType": "VeryLong"})",
                 {1, 0},
                 {2, 3},
                 "1,3 2,3 3,3"},
        SnapCase{"DoubleDeckerAsALongBus",
                 R"({"position": [2, 0], "busType": "DoubleLong"})",
                 {2, 0},
                 {0, 4},
                 "0,4 1,4"}),
    [](const testing::TestParamInfo<SnapCase>& info) { return info.param.name; });

// Distance on the ground from a point to a parked bus's box collider.
float DistanceToBox(const Bus& parked, glm::vec3 point) {
    const engine::BoxCollider& box = *parked.busController->boxCollider;
    // In the parked bus's own space the box is aligned with the axes whatever way the bus faces,
    // and taking off the centre makes it symmetric about zero.
    const glm::vec3 local = parked.transform().InverseTransformPoint(point) - box.center;
    // What sticks out beyond half the width counts, and zero is used for a point within it. For a
    // box 4 wide and 10 long, a point at x 3, z 1 is 1 away; a point inside gets 0. Height plays
    // no part.
    const float dx = std::max(std::abs(local.x) - box.size.x / 2, 0.0f);
    const float dz = std::max(std::abs(local.z) - box.size.z / 2, 0.0f);
    return std::sqrt(dx * dx + dz * dz);
}

// A tap picks a bus up and puts it down where it stood. Taps close together fall between two physics steps
// now and then, where the touches of the last drop have not been reported as ended yet.
TEST(InputManager, ABusTappedAgainAndAgainStaysOnItsCell) {
    HeadlessGame game;
    game.BuildLayout(HeadlessGame::Layout(R"({"graphWidth": 4, "graphHeight": 5, "Items": [
        {"position": [0, 0], "busType": "Short"}, {"position": [2, 3], "busType": "Long"}]})"));
    Bus* corner = HeadlessGame::BusAt(0, 0);
    Bus* long_ = HeadlessGame::BusAt(2, 3);

    for (Bus* bus : {corner, long_}) {
        // Read once before the first tap and compared after every one, so a bus that creeps away
        // over several taps is caught too.
        const std::string cells = HeadlessGame::CellsOf(*bus);
        for (int tap = 0; tap < 12; ++tap) {
            // No frame is stepped between press and release here, which makes the taps as short as
            // the test can make them.
            game.Press(game.BusScreenPoint(*bus));
            game.Release(game.BusScreenPoint(*bus));
            EXPECT_EQ(HeadlessGame::CellsOf(*bus), cells) << "tap " << tap;
        }
    }
}

TEST(InputManager, ADraggedBusStopsAtAParkedBusAndSlidesAlongIt) {
    HeadlessGame game;
    game.BuildLayout(HeadlessGame::Layout(R"({"graphWidth": 3, "graphHeight": 5, "Items": [
        {"position": [1, 0], "busType": "Short"}, {"position": [1, 2], "busType": "Short"}]})"));
    Bus* dragged = HeadlessGame::BusAt(1, 0);
    Bus* parked = HeadlessGame::BusAt(1, 2);
    // The drag sphere is centred on the bus's position for this check, so the distance from there
    // to the parked box may not fall below the radius.
    const float radius = dragged->busController->sphereCollider->radius;

    // straight up through the parked bus, then on towards the top left corner
    game.Press(game.CellScreenPoint(1, 0));
    float closest = 1e9f;
    float highest = -1e9f;
    for (int frame = 1; frame <= 40; ++frame) {
        // The finger jumps to its goal at once instead of gliding. For 20 frames it is beyond the
        // parked bus, which stands in the way in the same column; then it moves to column 0, where
        // there is room to pass.
        const glm::ivec2 goal = frame <= 20 ? glm::ivec2(1, 4) : glm::ivec2(0, 4);
        game.Move(game.CellScreenPoint(goal.x, goal.y));
        // Both extremes are taken in every frame, since a bus that cut through the parked one for
        // a moment would look right again at the end.
        closest = std::min(closest, DistanceToBox(*parked, dragged->transform().position()));
        highest = std::max(highest, dragged->transform().position().z);
        if (frame == 20) {
            EXPECT_LT(dragged->transform().position().z, parked->transform().position().z) << "held below it";
        }
    }
    EXPECT_GE(closest, radius - 0.05f) << "the drag sphere never entered the parked bus";
    EXPECT_GT(highest, parked->transform().position().z) << "it slid round the parked bus";
    game.Release(game.CellScreenPoint(0, 4));

    EXPECT_EQ(HeadlessGame::CellsOf(*dragged), "0,4");
    EXPECT_EQ(HeadlessGame::CellsOf(*parked), "1,2");
    // The cells alone would not show a slight push, so the exact position of the parked bus is
    // compared too.
    EXPECT_EQ(parked->transform().position(), game.levels().CellPosition(1, 2));
}

// A long bus meets what is solid with its whole length, not only with its middle.
TEST(InputManager, ADraggedVeryLongBusStopsWithItsEndAtAParkedBus) {
    HeadlessGame game;
    // The dragged bus covers columns 0 to 2 and the parked one stands in column 2. Column 1, along
    // which the finger goes, is free all the way, so only the right end can stop the bus.
    game.BuildLayout(HeadlessGame::Layout(R"({"graphWidth": 4, "graphHeight": 5, "Items": [
        {"position": [1, 0], "busType": "VeryLong"}, {"position": [2, 2], "busType": "Short"}]})"));
    Bus* dragged = HeadlessGame::BusAt(1, 0);
    Bus* parked = HeadlessGame::BusAt(2, 2);

    // straight up past the parked bus's left side: the dragged bus's right end stands under it
    game.Press(game.CellScreenPoint(1, 0));
    float highest = -1e9f;
    for (int frame = 1; frame <= 30; ++frame) {
        // Integer division moves the finger up a row every 5 frames: row 0 up to frame 4, row 1
        // from frame 5, and row 4 from frame 20 to the end.
        game.Move(game.CellScreenPoint(1, std::min(4, frame / 5)));
        highest = std::max(highest, dragged->transform().position().z);
    }
    game.Release(game.CellScreenPoint(1, 4));

    // Rows are 6 apart, so a bus resting in row 1 is well under this limit, while one pressed into
    // the parked bus would exceed it.
    EXPECT_LT(highest, parked->transform().position().z - 4.0f) << "held below the parked bus";
    // The finger let go over row 4, yet the bus lands in row 1: what counts on the release is
    // where the bus stands, not where the finger is.
    EXPECT_EQ(HeadlessGame::CellsOf(*dragged), "0,1 1,1 2,1");
    EXPECT_EQ(HeadlessGame::CellsOf(*parked), "2,2");
}

TEST(InputManager, TheLotsEdgesHoldADraggedBusOnTheLot) {
    HeadlessGame game;
    game.BuildLayout(HeadlessGame::Layout(R"({"graphWidth": 3, "graphHeight": 3,
        "Items": [{"position": [1, 1], "busType": "Short"}]})"));
    Bus* bus = HeadlessGame::BusAt(1, 1);

    // far beyond the right edge and the first row
    game.Drag(game.CellScreenPoint(1, 1), game.ScreenPoint({40.0f, 0.0f, -30.0f}), 20, 20);

    // The bus is stopped on each axis by itself, which leaves it in the corner nearest the finger:
    // the last column and the first row.
    EXPECT_EQ(HeadlessGame::CellsOf(*bus), "2,0");
}

// The cells a bus of its kind covers from its anchor, in scan order, as CellsOf writes them.
std::string KindCells(const Bus& bus) {
    const glm::ivec2 anchor = bus.GetCurrentNode()->Position;
    const glm::ivec2 along = bus.direction == BusDirection::Horizontal ? glm::ivec2(1, 0) : glm::ivec2(0, 1);
    std::vector<glm::ivec2> cells{anchor};
    // Each kind but Short reaches one cell onwards from the anchor, to the right or up the lot by
    // its direction.
    if (bus.BusType != BusType::Short) {
        cells.push_back(anchor + along);
    }
    // The third cell lies before the anchor and goes to the front of the list, which keeps the
    // scan order. A horizontal bus anchored at 2,3 gives "1,3 2,3 3,3".
    if (bus.BusType == BusType::VeryLong) {
        cells.insert(cells.begin(), anchor - along);
    }
    std::string text;
    for (glm::ivec2 cell : cells) {
        text += (text.empty() ? "" : " ") + std::to_string(cell.x) + "," + std::to_string(cell.y);
    }
    return text;
}

// Where a bus stands over its cells: its anchor, or the middle of a two-cell bus's cells.
glm::vec3 PlaceOver(const Bus& bus) {
    const Node* anchor = bus.GetCurrentNode();
    // For a Short bus the anchor is the one cell and for a VeryLong bus the middle of three, so in
    // both cases the bus stands right over it.
    if (bus.BusType != BusType::Long && bus.BusType != BusType::DoubleLong) {
        return anchor->worldPosition;
    }
    return (anchor->worldPosition +
            GridManager::GetNextNodeForLongBus(anchor, bus.direction)->worldPosition) *
           0.5f;
}

// A player dragging every kind of bus about a crowded lot, to cells near and far, along the lot's edges and
// beyond them: after each release every bus stands squarely on cells of its own, and the dropped one has
// moved at most to a neighbouring cell's place from where it was let go.
TEST(InputManager, RandomDragsLeaveEveryBusSquarelyOnCellsOfItsOwn) {
    HeadlessGame game;
    game.BuildLayout(HeadlessGame::Layout(R"({"graphWidth": 5, "graphHeight": 6, "Items": [
        {"position": [0, 0], "busType": "Short"}, {"position": [2, 0], "busType": "Long"},
        {"position": [4, 1], "busType": "Long", "direction": "Vertical"},
        {"position": [2, 3], "busType": "VeryLong"}, {"position": [0, 4], "busType": "DoubleLong", "direction": "Vertical"},
        {"position": [3, 5], "busType": "Short", "BusLockType": "Mud"}],
        "Obstacles": [{"position": [1, 2]}]})"));
    std::vector<Bus*> buses;
    for (int x = 0; x < GridManager::gridWidth(); ++x) {
        for (int y = 0; y < GridManager::gridHeight(); ++y) {
            Bus* bus = HeadlessGame::BusAt(x, y);
            // A bus of several cells is met once for each of them and must enter the list once.
            // The list keeps the order of the scan, so an index picks the same bus in every run.
            if (bus != nullptr && std::find(buses.begin(), buses.end(), bus) == buses.end()) {
                buses.push_back(bus);
            }
        }
    }
    ASSERT_EQ(buses.size(), 6u);

    // The fixed seed repeats the same 40 drags in every run, so the drag number in a failure
    // message is enough to find the case again. Adding or reordering a call to random changes all
    // the drags after it.
    std::mt19937 random(5);
    for (int drag = 0; drag < 40; ++drag) {
        Bus* bus = buses[random() % buses.size()];
        const glm::vec2 start = game.BusScreenPoint(*bus);
        // a cell of the lot or a point up to two cells beyond its edge
        const glm::vec3 aim{static_cast<float>(random() % 90) / 10.0f * 5.5f - 11.0f, 0.0f,
                            static_cast<float>(random() % 100) / 10.0f * 6.0f - 12.0f};
        // The aim is drawn in tenths of a cell and shifted two cells back: a draw of 42 for x
        // gives 4.2 * 5.5 - 11 = 12.1, a little past column 2. Many drops therefore fall between
        // cells.
        game.Press(start);
        for (int frame = 1; frame <= 24; ++frame) {
            // The finger arrives at frame 12 and rests for another 12, as a bus that still lagged
            // behind would be let go far from the aim.
            game.Move(start + (game.ScreenPoint(aim) - start) * std::min(1.0f, frame / 12.0f));
        }
        // Has to be read before the release, which moves the bus onto its cells.
        const glm::vec3 letGo = bus->transform().position();
        game.Release(game.ScreenPoint(aim));

        // All buses are checked and not just the dropped one, because a drop could also shift a
        // neighbour or take over its cells.
        for (Bus* each : buses) {
            // Fatal, since later drags on a grid that no longer agrees with its buses would only
            // bury the first failure.
            ASSERT_EQ(HeadlessGame::CellsOf(*each), KindCells(*each)) << "drag " << drag;
            EXPECT_LT(glm::distance(each->transform().position(), PlaceOver(*each)), 1e-3f)
                << "drag " << drag;
        }
        glm::vec3 snap = bus->transform().position() - letGo;
        // The bus was lifted while held and comes down on release, so the height is left out of
        // the distance.
        snap.y = 0.0f;
        // The diagonal of one cell, about 8.14: a drop may slide to a neighbouring place, even a
        // diagonal one, but no further.
        EXPECT_LE(glm::length(snap), std::hypot(5.5f, 6.0f)) << "drag " << drag;
    }
}

struct RefusedCase {
    const char* name;
    const char* lock;
    const char* feedback; // the HUD's banner
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class InputManagerRefusal : public testing::TestWithParam<RefusedCase> {};

TEST_P(InputManagerRefusal, APressedBusThatMayNotMoveGivesItsFeedbackOnly) {
    const RefusedCase& c = GetParam();
    HeadlessGame game;
    game.BuildLayout(HeadlessGame::Layout(std::string(R"({"graphWidth": 3, "graphHeight": 3, "Items": [
        {"position": [0, 0], "busType": "Short", "BusLockType": ")") +
                                          c.lock + R"("}]})"));
    Bus* bus = HeadlessGame::BusAt(0, 0);
    ASSERT_NE(bus, nullptr);
    game.events().Clear();

    // The drag ends on a free cell, so nothing but the lock can keep the bus where it is.
    game.Drag(game.CellScreenPoint(0, 0), game.CellScreenPoint(2, 2));

    EXPECT_EQ(game.FeedbackShown(), c.feedback);
    EXPECT_TRUE(game.events().Names().empty());
    EXPECT_FALSE(game.hud().IsTimerRunning());
    // An accepted press gives a haptic impact, starts the clock and fires an event; a refused one
    // must leave out all three.
    EXPECT_EQ(MediumImpacts(), 0);
    EXPECT_EQ(game.input().currentItem, nullptr);
    EXPECT_EQ(HeadlessGame::CellsOf(*bus), "0,0");
    EXPECT_EQ(bus->transform().position(), game.levels().CellPosition(0, 0));
}

INSTANTIATE_TEST_SUITE_P(Locks, InputManagerRefusal,
                         testing::Values(RefusedCase{"Static", "Static", "Grey buses can not move!"},
                                         RefusedCase{"Locked", "Lock", "Fill the bus to unlock!"}),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST(InputManager, APressOnTheUiIsNotAlsoAPressOnTheBusUnderIt) {
    HeadlessGame game;
    game.BuildLayout(HeadlessGame::Layout(R"({"graphWidth": 4, "graphHeight": 5,
        "Items": [{"position": [1, 1], "busType": "Short", "ColorList": ["Red"]}]})"));
    // a panel over the whole screen, as a popup has
    engine::GameObject& canvas = game.runtime().scene().CreateObject("Popup");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& panel = game.runtime().scene().CreateObject("Panel", &canvas.transform());
    auto& rect = panel.AddComponent<engine::RectTransform>();
    // Anchors in opposite corners together with a size delta of zero stretch the panel over its
    // whole parent, whatever the screen size.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.sizeDelta = {0.0f, 0.0f};
    panel.AddComponent<engine::Image>();
    Bus* bus = HeadlessGame::BusAt(1, 1);
    game.events().Clear();

    game.Press(game.CellScreenPoint(1, 1));
    EXPECT_FALSE(bus->isSelected);
    game.Release(game.CellScreenPoint(1, 1));
    EXPECT_TRUE(game.events().Names().empty());

    // The counter-check: the same pixel now reaches the bus, so it was the panel that held the
    // first press back and not a point that missed.
    canvas.SetActive(false);
    game.Press(game.CellScreenPoint(1, 1));
    EXPECT_TRUE(bus->isSelected) << "without the panel the same press picks the bus";
    game.Release(game.CellScreenPoint(1, 1));
}

TEST(InputManager, ABusAPassengerIsWalkingToIgnoresThePress) {
    HeadlessGame game;
    game.BuildLayout(HeadlessGame::Layout(R"({"graphWidth": 3, "graphHeight": 3,
        "Items": [{"position": [0, 0], "busType": "Short", "BusLockType": "Static"}]})"));
    Bus* bus = HeadlessGame::BusAt(0, 0);
    // Set by hand in place of a walking passenger. The bus is static too, so a press that got as
    // far as the lock would show the grey-bus banner; none may appear, which means canMove has to
    // be looked at first.
    bus->canMove = false;
    game.events().Clear();

    game.Drag(game.CellScreenPoint(0, 0), game.CellScreenPoint(2, 2));

    EXPECT_EQ(game.FeedbackShown(), "") << "not even the feedback";
    EXPECT_TRUE(game.events().Names().empty());
    EXPECT_EQ(HeadlessGame::CellsOf(*bus), "0,0");
}

TEST(InputManager, TheClockStartsWithTheFirstAcceptedPressOfALevel) {
    HeadlessGame game;
    const LevelData layout = HeadlessGame::Layout(R"({"graphWidth": 3, "graphHeight": 3, "Items": [
        {"position": [0, 0], "busType": "Short", "BusLockType": "Static"}, {"position": [2, 0], "busType": "Short"}]})");
    // The last argument is the level's time, which the checks below expect to find at 30 again
    // after the second load.
    game.BuildLayout(layout, 0, 30);
    EXPECT_FALSE(game.hud().IsTimerRunning()) << "a loaded level waits for its first press";

    game.Drag(game.CellScreenPoint(0, 0), game.CellScreenPoint(1, 1));
    EXPECT_FALSE(game.hud().IsTimerRunning()) << "a refused press starts nothing";
    game.DragCell({2, 0}, {2, 2});
    EXPECT_TRUE(game.hud().IsTimerRunning());
    game.DragCell({2, 2}, {1, 2});
    EXPECT_TRUE(game.hud().IsTimerRunning());
    // Long enough for the clock to fall by at least one whole second, which shows that it runs and
    // is not merely marked as running.
    game.play().Wait(1.5f);
    EXPECT_LT(game.hud().time, 30);

    game.BuildLayout(layout, 0, 30);
    EXPECT_FALSE(game.hud().IsTimerRunning()) << "the next load stops it and sets it back";
    EXPECT_EQ(game.hud().time, 30);
    game.DragCell({2, 0}, {2, 1});
    EXPECT_TRUE(game.hud().IsTimerRunning());
}

TEST(InputManager, PressesAreIgnoredFromAFailureUntilExtraTimeIsBought) {
    HeadlessGame game;
    game.BuildLayout(HeadlessGame::Layout(R"({"graphWidth": 3, "graphHeight": 3,
        "Items": [{"position": [0, 0], "busType": "Short"}]})"));
    game.eventBus().Fire(GameEvents::OnLevelFailed{});
    // The failure opens this screen, and its cover would stop the press before the input could
    // refuse it. Hidden, it leaves the refusal to the input alone.
    game.scene().levelFailed->gameObject().SetActive(
        false); // the input's own refusal, not the screen's cover
    game.events().Clear();

    game.DragCell({0, 0}, {2, 2});
    EXPECT_TRUE(game.events().Names().empty());
    EXPECT_NE(HeadlessGame::BusAt(0, 0), nullptr);

    game.eventBus().Fire(GameEvents::OnExtraTimeBougth{});
    // The very drag that was ignored above, so the bought time is all that makes the difference.
    game.DragCell({0, 0}, {2, 2});
    EXPECT_EQ(game.events().Names(),
              (std::vector<std::string>{"OnItemClicked", "OnBusNodeChange", "OnItemUnclicked"}));
    EXPECT_NE(HeadlessGame::BusAt(2, 2), nullptr);
}

TEST(InputManager, AFailureDuringADragPutsTheBusDownAtOnce) {
    HeadlessGame game;
    game.BuildLayout(HeadlessGame::Layout(R"({"graphWidth": 3, "graphHeight": 3,
        "Items": [{"position": [0, 0], "busType": "Short"}]})"));
    Bus* bus = HeadlessGame::BusAt(0, 0);
    game.Press(game.CellScreenPoint(0, 0));
    for (int frame = 0; frame < 15; ++frame) {
        // The finger jumps to the cell at once, and the 15 frames let the bus get there. With too
        // few it would be put down short of column 2.
        game.Move(game.CellScreenPoint(2, 0));
    }
    game.events().Clear();

    game.eventBus().Fire(GameEvents::OnLevelFailed{});

    // No frame is stepped after the failure, so the drop must happen inside the event's handler.
    // The pick-up event is absent because the list was cleared during the drag.
    EXPECT_EQ(game.events().Names(), (std::vector<std::string>{"OnBusNodeChange", "OnItemUnclicked"}));
    EXPECT_FALSE(bus->isSelected);
    EXPECT_EQ(HeadlessGame::CellsOf(*bus), "2,0");
    EXPECT_EQ(game.input().currentFakeBus, nullptr);
    game.Release(game.CellScreenPoint(2, 0));
    EXPECT_EQ(game.events().Names().size(), 2u) << "the late release changes nothing";
}

TEST(InputManager, ALevelLoadedDuringADragLeavesTheNewLevelAlone) {
    HeadlessGame game;
    const LevelData layout = HeadlessGame::Layout(R"({"graphWidth": 3, "graphHeight": 3,
        "Items": [{"position": [0, 0], "busType": "Short"}]})");
    game.BuildLayout(layout);
    game.Press(game.CellScreenPoint(0, 0));
    game.Move(game.CellScreenPoint(1, 1));

    // Replaces the lot with the finger still down. The bus that was held belongs to the old level
    // and must not be touched from here on.
    game.BuildLayout(layout);
    Bus* fresh = HeadlessGame::BusAt(0, 0);
    ASSERT_NE(fresh, nullptr);
    game.events().Clear();
    // Lets go over a free cell: a drag carried over from the old level would move the new bus
    // there, or at least fire the events of a drop.
    game.Release(game.CellScreenPoint(1, 1));
    // A few more frames bring out effects that are put off until after the release.
    game.Frames(3);

    EXPECT_TRUE(game.events().Names().empty());
    EXPECT_EQ(HeadlessGame::CellsOf(*fresh), "0,0");
    EXPECT_FALSE(fresh->isSelected);
    EXPECT_TRUE(fresh->busController->rb->isKinematic());
}

TEST(InputManager, ADroppedBusFollowsNothingAfterwards) {
    HeadlessGame game;
    game.BuildLayout(HeadlessGame::Layout(R"({"graphWidth": 3, "graphHeight": 3,
        "Items": [{"position": [0, 0], "busType": "Short"}]})"));
    Bus* bus = HeadlessGame::BusAt(0, 0);
    game.DragCell({0, 0}, {1, 2});
    const glm::vec3 parked = bus->transform().position();

    // A bus still held by the input would follow this finger, which passes through the column next
    // to it.
    game.Drag(game.CellScreenPoint(2, 0), game.CellScreenPoint(2, 2)); // a drag on empty ground
    game.Frames(10);

    EXPECT_EQ(bus->transform().position(), parked);
    // The position alone could hide a body that is about to drift, so the speed has to be exactly
    // zero as well.
    EXPECT_EQ(bus->busController->rb->velocity(), glm::vec3(0.0f));
}

} // namespace
