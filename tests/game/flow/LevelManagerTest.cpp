/*
 * Builds levels in a headless game and checks what LevelManager leaves behind: the grid, the
 * objects under the level parent, the sidewalk strips, the camera, the log and the events. A
 * HeadlessGame has to exist and a layout be built before the grid is read, since GridManager is
 * reached through static calls. Picture turns that grid into text, so a placement is compared in
 * every cell, not only where the bus was meant to go. Expected positions follow the spacing of 5.5
 * units between columns along x and 6 between rows along z.
 */
#include "game/flow/LevelManager.h"

#include "content/Tuning.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/buses/Bus.h"
#include "game/grid/GridManager.h"
#include "game/grid/Tile.h"
#include "game/passengers/SideWalk.h"
#include "tests/support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testing_support::HeadlessGame;

// The grid as rows of characters, the last row first: '.' empty, the kind's letter for a bus (S short,
// L long, V very long, D double-decker), '#' obstacle, '_' ground obstacle, 'T' tunnel, 'P' people area.
std::vector<std::string> Picture() {
    std::vector<std::string> rows;
    // Counts down, so the strings in a test read like the lot seen from above, with row 0 at the
    // bottom.
    for (int y = GridManager::gridHeight() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < GridManager::gridWidth(); ++x) {
            const Node* node = GridManager::GetNode(x, y);
            // Every cell must add one character: a tile type without a case would shorten the row
            // and move the rest of it left.
            switch (node->tileType) {
            case TileType::Empty:
                row += '.';
                break;
            case TileType::Bus:
                // The enum's value is the index into the string: 0 S, 1 L, 3 V, 5 D, with '?' at 2
                // and 4 for kinds that have no letter. The string must follow the order of
                // BusType. A long bus shows as LL because its two nodes point to it.
                row += "SL?V?D"[static_cast<int>(node->currentBus->BusType)];
                break;
            case TileType::Obstacle:
                row += '#';
                break;
            case TileType::GroundObstacle:
                row += '_';
                break;
            case TileType::Spawner:
                row += 'T';
                break;
            case TileType::PeopleArea:
                row += 'P';
                break;
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// The active objects under the level parent with this name, in the order they hang there.
std::vector<engine::GameObject*> LevelObjectsNamed(const HeadlessGame& game, const std::string& name) {
    std::vector<engine::GameObject*> found;
    for (engine::Transform* child : game.scene().levelParent->Children()) {
        // Switched-off children are skipped, so they don't count as pieces of the level.
        if (child->gameObject().activeSelf() && child->gameObject().name == name) {
            found.push_back(&child->gameObject());
        }
    }
    return found;
}

// The expected names show the order: all rows of column 0, then column 1, then column 2. Grid y
// becomes world z, so cell (2, 1) stands at (11, 0, 6).
TEST(LevelManager, NamesEachTileAfterItsCellColumnByColumn) {
    HeadlessGame game;
    game.BuildLayout(HeadlessGame::Layout(R"({"graphWidth": 3, "graphHeight": 2})"));

    std::vector<std::string> names;
    for (engine::Transform* child : game.scene().levelParent->Children()) {
        if (Tile* tile = child->gameObject().GetComponent<Tile>()) {
            names.push_back(child->gameObject().name);
            const Node* node = GridManager::GetNode(tile->x, tile->y);
            EXPECT_EQ(node->tileObject, &child->gameObject());
            EXPECT_EQ(node->worldPosition, child->position());
            EXPECT_EQ(node->worldPosition, glm::vec3(tile->x * 5.5f, 0.0f, tile->y * 6.0f));
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"0 0", "0 1", "1 0", "1 1", "2 0", "2 1"}));
}

// A layout fragment and the result it must have. Rows with an empty message are not refusals:
// there the bus is placed after being turned.
struct RefusalCase {
    // Used unchanged as the test's name, so it may hold only letters, digits and underscores and
    // must differ from row to row.
    const char* name;
    const char* layout;               // the fields after the 4 x 3 grid size
    engine::LogLevel level;           // of the refusal line
    const char* message;              // empty: nothing refused
    std::vector<std::string> picture; // the grid afterwards, last row first
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelManagerRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(LevelManagerRefusal, LogsItsMessageAndLeavesNothingForTheEntry) {
    const RefusalCase& c = GetParam();
    HeadlessGame game;
    // Made after the game, so lines logged while the game starts up don't reach the count below.
    engine::LogCapture capture;
    // The fragment follows a comma, so a row must give at least one field.
    game.BuildLayout(
        HeadlessGame::Layout(std::string(R"({"graphWidth": 4, "graphHeight": 3, )") + c.layout + "}"));

    if (*c.message != '\0') {
        EXPECT_TRUE(capture.Contains(c.level, c.message)) << c.message;
    }
    // Errors and warnings are added together, so a refusal that is logged twice, or at both
    // levels, fails as well.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error) + capture.Count(engine::LogLevel::Warning),
              *c.message == '\0' ? 0u : 1u);
    EXPECT_EQ(Picture(), c.picture);
}

const auto E = engine::LogLevel::Error;
const auto W = engine::LogLevel::Warning;

// In a picture, {"....", ".S..", "...."} is a bus at (1, 1). A long bus covers its cell and the
// next: upright at (1, 2) it would need row 3, so it lies on (1, 2) and (2, 2). A very long bus
// covers its cell and one on either side: upright at (1, 0) it would need row -1, so it lies on
// columns 0 to 2. Horizontal buses that don't fit are not turned upright. A refused entry doesn't
// stop the next, as the ground obstacle in ObstacleOnABus shows.
INSTANTIATE_TEST_SUITE_P(
    Placements, LevelManagerRefusal,
    testing::Values(
        RefusalCase{
            "ShortOnABus",
            R"("Items": [{"position": [1, 1], "busType": "Short"}, {"position": [1, 1], "busType": "Short"}])",
            E,
            "Selected node is not empty!",
            {"....", ".S..", "...."}},
        RefusalCase{"LongBesideABusLiesNowhere",
                    R"("Items": [{"position": [2, 0], "busType": "Short"},
                                 {"position": [1, 0], "busType": "Long", "direction": "Horizontal"}])",
                    E,
                    "No Space!",
                    {"....", "....", "..S."}},
        RefusalCase{"VerticalLongOnTheLastRowLiesAlongIt",
                    R"("Items": [{"position": [1, 2], "busType": "Long", "direction": "Vertical"}])",
                    E,
                    "",
                    {".LL.", "....", "...."}},
        RefusalCase{"VerticalLongUnderABusLiesAlongTheRow",
                    R"("Items": [{"position": [1, 1], "busType": "Short"},
                                 {"position": [1, 0], "busType": "Long", "direction": "Vertical"}])",
                    E,
                    "",
                    {"....", ".S..", ".LL."}},
        RefusalCase{"VerticalVeryLongThatOnlyFitsAlongTheRow",
                    R"("Items": [{"position": [1, 0], "busType": "VeryLong", "direction": "Vertical"}])",
                    E,
                    "",
                    {"....", "....", "VVV."}},
        RefusalCase{"VerticalVeryLongThatFitsNowhere",
                    R"("Items": [{"position": [0, 1], "busType": "Short"},
                                 {"position": [0, 0], "busType": "VeryLong", "direction": "Vertical"}])",
                    W,
                    "Invalid positions: Out of bounds or no space or node is already occupied!",
                    {"....", "S...", "...."}},
        RefusalCase{"HorizontalVeryLongAtTheEdge",
                    R"("Items": [{"position": [0, 1], "busType": "VeryLong", "direction": "Horizontal"}])",
                    W,
                    "Invalid positions: Out of bounds or no space or node is already occupied!",
                    {"....", "....", "...."}},
        RefusalCase{"HorizontalVeryLongBesideABus",
                    R"("Items": [{"position": [3, 1], "busType": "Short"},
                                 {"position": [2, 1], "busType": "VeryLong", "direction": "Horizontal"}])",
                    W,
                    "Invalid positions: Out of bounds or no space or node is already occupied!",
                    {"....", "...S", "...."}},
        RefusalCase{"VeryLongOnABus",
                    R"("Items": [{"position": [2, 1], "busType": "Short"},
                                 {"position": [2, 1], "busType": "VeryLong", "direction": "Horizontal"}])",
                    W,
                    "First node is already occupied!",
                    {"....", "..S.", "...."}},
        RefusalCase{"ObstacleOnABus",
                    R"("Items": [{"position": [0, 0], "busType": "Short"}],
                       "Obstacles": [{"position": [0, 0]}, {"position": [3, 2], "isGroundObstacle": true}])",
                    E,
                    "Selected node is not empty!",
                    {"..._", "....", "S..."}},
        RefusalCase{"SquareBus",
                    R"("Items": [{"position": [0, 0], "busType": "Square"}])",
                    E,
                    "Unknow bus type: Square",
                    {"....", "....", "...."}},
        RefusalCase{"DoubleShortBus",
                    R"("Items": [{"position": [0, 0], "busType": "DoubleShort"}])",
                    E,
                    "Unknow bus type: DoubleShort",
                    {"....", "....", "...."}},
        RefusalCase{"OutsideTheGrid",
                    R"("Items": [{"position": [4, 0], "busType": "Short"}])",
                    E,
                    "Cell (4, 0) is outside the 4 x 3 grid",
                    {"....", "....", "...."}}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// An obstacle above the bus does not lead to the turn that a bus above does: (2, 0) is free here,
// yet the bus isn't laid along the row. It is spawned by a direct call because a layout's items
// are placed before its obstacles, as ObstacleOnABus shows, and the obstacle has to be there
// first.
TEST(LevelManager, VerticalLongBusUnderAnObstacleStaysVerticalAndIsRefused) {
    HeadlessGame game;
    game.BuildLayout(
        HeadlessGame::Layout(R"({"graphWidth": 3, "graphHeight": 3, "Obstacles": [{"position": [1, 1]}]})"));
    engine::LogCapture capture;

    EXPECT_EQ(game.levels().SpawnLongBus(1, 0, BusDirection::Vertical, {ColorsEnum::Red}, BusLockType::None),
              nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "No Space!"));
    EXPECT_EQ(Picture(), (std::vector<std::string>{"...", ".#.", "..."}));
}

TEST(LevelManager, PlacedBusesTakeTheirColoursDirectionAndLock) {
    HeadlessGame game;
    game.BuildLayout(HeadlessGame::Layout(R"({"graphWidth": 4, "graphHeight": 4, "Items": [
        {"position": [0.9, 0.2], "busType": "DoubleLong", "direction": "Vertical"},
        {"position": [2, 0], "busType": "Long", "direction": "Vertical", "BusLockType": "Mud", "ColorList": ["Red"]},
        {"position": [2, 3], "busType": "VeryLong", "direction": "Horizontal", "BusLockType": "Lock",
         "ColorList": ["Green"]}]})"));

    Bus* decker = HeadlessGame::BusAt(0, 0);
    ASSERT_NE(decker, nullptr);
    EXPECT_EQ(HeadlessGame::CellsOf(*decker), "0,0 0,1");
    // The item has no ColorList, so Blue and Orange are what a double-decker gets without one.
    EXPECT_EQ(decker->ColorList, (std::vector<ColorsEnum>{ColorsEnum::Blue, ColorsEnum::Orange}));
    EXPECT_EQ(decker->direction, BusDirection::Vertical);

    Bus* muddy = HeadlessGame::BusAt(2, 0);
    ASSERT_NE(muddy, nullptr);
    EXPECT_EQ(HeadlessGame::CellsOf(*muddy), "2,0 2,1");
    EXPECT_EQ(muddy->busLockType(), BusLockType::Mud);
    EXPECT_EQ(muddy->CurrentColor(), ColorsEnum::Red);
    // a two-cell bus stands over the middle of its cells, turned along them
    EXPECT_NEAR(muddy->transform().position().z, 3.0f, 1e-4f);
    // Rows grow along +z, so a forward z of -1 means that the bus faces row 0.
    EXPECT_NEAR(muddy->transform().forward().z, -1.0f, 1e-4f);

    Bus* locked = HeadlessGame::BusAt(2, 3);
    ASSERT_NE(locked, nullptr);
    // The layout gives (2, 3), which is the middle cell of a three-cell bus.
    EXPECT_EQ(HeadlessGame::CellsOf(*locked), "1,3 2,3 3,3");
    EXPECT_EQ(locked->busLockType(), BusLockType::Lock);
}

// With 4 columns the last stands at x = 3 x 5.5 = 16.5, so the middle is 8.25. With 6 rows the
// last is at z = 5 x 6 = 30, which puts the station at 40. The bottom part's x scale is the number
// of columns divided by 3.
TEST(LevelManager, StationAndBottomPartFollowTheGridsWidthAndHeight) {
    HeadlessGame game;
    game.BuildLayout(HeadlessGame::Layout(R"({"graphWidth": 4, "graphHeight": 6})"));

    // between the first and the last column; 10 units beyond the last row
    const glm::vec3 station{8.25f, 0.0f, 40.0f};
    EXPECT_EQ(game.scene().queuePoint->position(), station);
    ASSERT_EQ(LevelObjectsNamed(game, "BusStation").size(), 1u);
    EXPECT_EQ(LevelObjectsNamed(game, "BusStation")[0]->transform().position(), station);
    ASSERT_EQ(LevelObjectsNamed(game, "BottomPart").size(), 1u);
    engine::Transform& bottom = LevelObjectsNamed(game, "BottomPart")[0]->transform();
    EXPECT_EQ(bottom.position(), glm::vec3(8.25f, 0.0f, -2.5f));
    EXPECT_NEAR(bottom.localScale().x, 4.0f / 3.0f, 1e-5f);

    // the pooled bottom part is scaled from the template's scale again, not from its last level's
    game.BuildLayout(HeadlessGame::Layout(R"({"graphWidth": 6, "graphHeight": 3})"));
    // The same layout is built twice on purpose. If each build multiplied the scale found on the
    // piece, widths 4, 6 and 6 would give 4/3 x 2 x 2, about 5.33, instead of 6/3 = 2.
    game.BuildLayout(HeadlessGame::Layout(R"({"graphWidth": 6, "graphHeight": 3})"));
    ASSERT_EQ(LevelObjectsNamed(game, "BottomPart").size(), 1u);
    EXPECT_EQ(LevelObjectsNamed(game, "BottomPart")[0]->transform().localScale(), glm::vec3(2.0f));
}

// The last of the 2 rows is at z = 6, and the pieces lie 6.25 beyond it. Column 0 has the corner
// piece and the last two columns get no straight piece, so there are width - 3 straight ones: 2
// for 5 columns and none for 3.
TEST(LevelManager, LaysThePiecesAlongTheLastRow) {
    HeadlessGame game;
    game.BuildLayout(HeadlessGame::Layout(R"({"graphWidth": 5, "graphHeight": 2})"));

    const float z = 6.0f + 6.25f;
    ASSERT_EQ(LevelObjectsNamed(game, "RightCornerPart").size(), 1u);
    EXPECT_EQ(LevelObjectsNamed(game, "RightCornerPart")[0]->transform().position(), glm::vec3(27.5f, 0, z));
    ASSERT_EQ(LevelObjectsNamed(game, "RightCloseSideWalk").size(), 1u);
    EXPECT_EQ(LevelObjectsNamed(game, "RightCloseSideWalk")[0]->transform().position(),
              glm::vec3(18.5f, 0, z));
    std::vector<float> straightX;
    for (engine::GameObject* piece : LevelObjectsNamed(game, "StraightSideWalk")) {
        straightX.push_back(piece->transform().position().x);
        EXPECT_EQ(piece->transform().position().z, z);
    }
    EXPECT_EQ(straightX, (std::vector<float>{11.0f, 5.5f})); // columns 2 and 1, right to left
    ASSERT_EQ(LevelObjectsNamed(game, "CornerSideWalk").size(), 1u);
    EXPECT_EQ(LevelObjectsNamed(game, "CornerSideWalk")[0]->transform().position(), glm::vec3(0.5f, 0, z));
    EXPECT_NE(game.levels().CurrentRightSideWalk, nullptr);
    EXPECT_NE(game.levels().CurrentCornerSideWalk, nullptr);

    game.BuildLayout(HeadlessGame::Layout(R"({"graphWidth": 3, "graphHeight": 2})"));
    EXPECT_TRUE(LevelObjectsNamed(game, "StraightSideWalk").empty());
}

// The rows at which a strip has end pieces, from the z of its pieces (rows are 6 units apart).
std::vector<int> EndRows(const SideWalk& strip) {
    std::vector<int> rows;
    for (engine::Transform* piece : strip.spawnPoint->Children()) {
        if (piece->gameObject().name == "SideWalkEnd") {
            // Undoes the placing of a piece at row x 6 + 0.25: z = 24.25 gives row 4. Rounding,
            // not cutting off, keeps a value such as 3.9999 at row 4.
            rows.push_back(static_cast<int>(std::lround((piece->position().z - 0.25f) / 6.0f)));
        }
    }
    return rows;
}

// The queue at x = 0 goes to the left strip, those at 0.9 and 3 to the right one, although the one
// at 0.9 has direction Left. A gap puts end pieces in the rows next to it: the queue at row 3
// gives ends at 2 and 4, and those at rows 1 and 5 give ends at 0, 2, 4 and 6.
TEST(LevelManager, SideQueuesMakeGapsInTheirSidesStrip) {
    HeadlessGame game;
    game.BuildLayout(HeadlessGame::Layout(R"({"graphWidth": 4, "graphHeight": 8, "queues": [
        {"position": [0, 3], "direction": "Left"},
        {"position": [0.9, 5.5], "direction": "Left"},
        {"position": [3, 1], "direction": "Right"}]})"));

    EXPECT_EQ(game.levels().tmpIntLeftList, (std::vector<int>{3}));
    // The list keeps the order of the layout, with 5.5 cut to row 5, while the end pieces come out
    // from the lowest row up.
    EXPECT_EQ(game.levels().tmpIntRightList, (std::vector<int>{5, 1})); // x = 0.9 counts as the right side
    EXPECT_EQ(EndRows(*game.levels().CurrentCornerSideWalk), (std::vector<int>{2, 4}));
    EXPECT_EQ(EndRows(*game.levels().CurrentRightSideWalk), (std::vector<int>{0, 2, 4, 6}));
    // 8 rows less the gaps' rows, ends included, then 20 beyond the lot
    EXPECT_EQ(game.levels().CurrentCornerSideWalk->spawnPoint->childCount(), 7 + 20);
    EXPECT_EQ(game.levels().CurrentRightSideWalk->spawnPoint->childCount(), 6 + 20);
}

TEST(LevelManager, PutsTheMainCameraWhereTheLayoutSays) {
    HeadlessGame game;
    game.BuildLayout("Level1");

    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The expected values come from the loaded level, so Level1's camera can be changed without
    // touching this test as long as the corners stay in view.
    const LevelData& level = game.levels().CurrentLevel;
    EXPECT_EQ(camera->transform().localPosition(), level.cameraPos);
    EXPECT_NEAR(camera->transform().localEulerAngles().x, level.cameraAngle.x, 1e-3f);
    EXPECT_NEAR(camera->transform().localEulerAngles().y, level.cameraAngle.y, 1e-3f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, level.cameraSize);
    // the whole lot is in view
    const int w = level.graphWidth - 1;
    const int h = level.graphHeight - 1;
    for (glm::ivec2 corner : {glm::ivec2(0, 0), glm::ivec2(w, 0), glm::ivec2(0, h), glm::ivec2(w, h)}) {
        const glm::vec2 pixel = game.CellScreenPoint(corner.x, corner.y);
        EXPECT_GT(pixel.x, 0.0f);
        EXPECT_LT(pixel.x, 540.0f);
        EXPECT_GT(pixel.y, 0.0f);
        EXPECT_LT(pixel.y, 960.0f);
    }
}

TEST(LevelManager, ALoadReplacesTheOldLevelAndAnnouncesTheNewOne) {
    HeadlessGame game;
    game.BuildLayout("Level5");
    const size_t level5Objects = game.scene().levelParent->childCount();
    // Drops the events of the first load, so the list below holds those of the second alone.
    game.events().Clear();

    game.BuildLayout("Level1", 3, 120, 1);

    EXPECT_EQ(game.events().Names(), (std::vector<std::string>{"OnLevelEnded", "OnLevelLoaded"}));
    size_t tiles = 0;
    size_t buses = 0;
    for (engine::Transform* child : game.scene().levelParent->Children()) {
        tiles += child->gameObject().GetComponent<Tile>() != nullptr ? 1 : 0;
        buses += child->gameObject().GetComponent<Bus>() != nullptr ? 1 : 0;
    }
    const LevelData& level1 = game.levels().CurrentLevel;
    EXPECT_EQ(tiles, static_cast<size_t>(level1.graphWidth * level1.graphHeight));
    // Each item in Level1 must produce a bus, so an entry refused for lack of room would fail
    // here.
    EXPECT_EQ(buses, level1.Items.size());
    // Relies on Level5 having more objects than Level1. Had the old objects stayed, the count
    // would have grown past level5Objects.
    EXPECT_LT(game.scene().levelParent->childCount(), level5Objects);
    EXPECT_EQ(game.levels().CurrentLevel.name, "Level1");
}

TEST(LevelManager, AnnouncesTheLevelTimeAndDifficulty) {
    HeadlessGame game;
    // No argument below is -1, so a value left at -1 means that the event didn't arrive.
    int level = -1, time = -1, difficulty = -1;
    struct Receiver {
        int *level, *time, *difficulty;
        void On(const GameEvents::OnLevelLoaded& e) {
            *level = e.level;
            *time = e.time;
            *difficulty = e.difficulty;
        }
    } receiver{&level, &time, &difficulty};
    game.eventBus().Subscribe<GameEvents::OnLevelLoaded>(&receiver, &Receiver::On);

    game.BuildLayout("Level2", 7, 95, 2);
    // The bus was handed the receiver's address, and game, declared first, is destroyed after the
    // receiver. Without this call the bus would be left with a pointer to a dead object.
    game.eventBus().Unsubscribe<GameEvents::OnLevelLoaded>(&receiver, &Receiver::On);

    EXPECT_EQ(level, 7);
    EXPECT_EQ(time, 95);
    EXPECT_EQ(difficulty, 2);
}

// Returning false and logging is not enough: no event may go out either, or listeners would be
// told of a level that was not built.
TEST(LevelManager, AMissingLayoutNameIsReportedAndBuildsNothing) {
    HeadlessGame game;
    engine::LogCapture capture;
    EXPECT_FALSE(game.levels().LoadLevel("Level99", 0, 60, 0));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "LevelData not found GetLevelDataByName return null id: Level99"));
    EXPECT_TRUE(game.events().Names().empty());
}

} // namespace
