/*
 * Checks a level layout without building it, by replaying its construction on a grid that
 * remembers what each cell holds and which record put it there. Check refuses bad sizes first,
 * then anything past the limits, and only then runs the replay, whose grid is allocated from those
 * sizes. Records are placed in a fixed order, buses first and queues last, and each test sees only
 * what earlier records marked. A record that does not fit is reported and marks nothing, so it
 * causes no follow-up clashes. The replay writes each problem as a field path, a colon and a
 * message.
 */
#include "game/flow/LevelValidator.h"

#include "game/flow/LevelLimits.h"

#include "game/buses/Obstacle.h"

#include <fmt/format.h>

#include <optional>

namespace {

// What construction has put on each cell so far, and which record put it there.
class Occupancy {
public:
    // Widening to size_t before the multiplication keeps the cell count from overflowing int. A
    // negative size would turn into a huge count, so sizes must be checked beforehand.
    Occupancy(int width, int height)
        : width(width), height(height), cells(static_cast<size_t>(width) * height) {}

    bool Inside(glm::ivec2 cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < width && cell.y < height;
    }
    // Type, Owner and Mark index the cells without a bounds test, so callers make sure that the
    // cell is inside first.
    TileType Type(glm::ivec2 cell) const { return At(cell).type; }
    const std::string& Owner(glm::ivec2 cell) const { return At(cell).owner; }
    void Mark(glm::ivec2 cell, TileType type, const std::string& owner) { At(cell) = {type, owner}; }

    int width;
    int height;

private:
    struct Cell {
        TileType type = TileType::Empty;
        // The record path, such as "Items[3]", quoted when a later record wants the same cell;
        // empty while the cell is free.
        std::string owner;
    };
    // Cells are stored column by column: with a height of 5, cell (2, 1) is at 2 * 5 + 1 = 11.
    Cell& At(glm::ivec2 cell) { return cells[static_cast<size_t>(cell.x) * height + cell.y]; }
    const Cell& At(glm::ivec2 cell) const { return cells[static_cast<size_t>(cell.x) * height + cell.y]; }

    std::vector<Cell> cells;
};

std::string Text(glm::ivec2 cell) {
    return fmt::format("({}, {})", cell.x, cell.y);
}

// Replays the build steps over an occupancy grid and collects the problems met on the way.
class Replay {
public:
    // Keeps a reference to the level, which must outlive the replay.
    explicit Replay(const LevelData& level) : level(level), grid(level.graphWidth, level.graphHeight) {}

    std::vector<std::string> Run() {
        // Buses go first, so an obstacle on a bus's cell is reported under the obstacle, with the
        // bus named as the owner.
        for (size_t i = 0; i < level.Items.size(); ++i) {
            PlaceBus(level.Items[i], fmt::format("Items[{}]", i));
        }
        for (size_t i = 0; i < level.Obstacles.size(); ++i) {
            const ObstacleSpecs& obstacle = level.Obstacles[i];
            PlaceSingle(CellOf(obstacle.position),
                        obstacle.isGroundObstacle ? TileType::GroundObstacle : TileType::Obstacle,
                        fmt::format("Obstacles[{}]", i), "position");
            // The look is checked even when the cell was refused, so one obstacle can give two
            // problems.
            if (obstacle.obstacleId < 0 || obstacle.obstacleId >= Obstacle::kLookCount) {
                Problem(fmt::format("Obstacles[{}].obstacleId", i),
                        fmt::format("expected a look from 0 to {}, got {}", Obstacle::kLookCount - 1,
                                    obstacle.obstacleId));
            }
        }
        for (size_t i = 0; i < level.Spawners.size(); ++i) {
            std::string record = fmt::format("Spawners[{}]", i);
            PlaceSingle(CellOf(level.Spawners[i].position), TileType::Spawner, record, "position");
            CheckTunnel(level.Spawners[i], record);
        }
        for (size_t i = 0; i < level.PeopleAreas.size(); ++i) {
            std::string record = fmt::format("PeopleAreas[{}]", i);
            PlaceSingle(level.PeopleAreas[i].Position, TileType::PeopleArea, record, "Position");
            if (level.PeopleAreas[i].Color == ColorsEnum::None) {
                Problem(record + ".Color", "expected a colour, got None: no bus would ever take its crowd");
            }
        }
        // Queue heads are tested last because they need the finished grid, with obstacles, tunnels
        // and crowds in place.
        CheckQueues();
        return problems;
    }

private:
    void Problem(const std::string& field, const std::string& text) {
        problems.push_back(field + ": " + text);
    }

    // True when the cell is inside the grid; reports it otherwise.
    bool CheckInside(glm::ivec2 cell, const std::string& field) {
        if (grid.Inside(cell)) {
            return true;
        }
        Problem(field,
                fmt::format("cell {} is outside the {} x {} grid", Text(cell), grid.width, grid.height));
        return false;
    }

    // True when the cell holds nothing yet; reports what holds it otherwise.
    bool CheckFree(glm::ivec2 cell, const std::string& field) {
        if (grid.Type(cell) == TileType::Empty) {
            return true;
        }
        Problem(field, fmt::format("cell {} is already taken by {}", Text(cell), grid.Owner(cell)));
        return false;
    }

    void PlaceSingle(glm::ivec2 cell, TileType type, const std::string& record, const std::string& key) {
        // The order matters: the free test reads the cell, so it may run only once the cell is
        // known to be inside. At most one problem comes out of the pair.
        if (CheckInside(cell, record + "." + key) && CheckFree(cell, record + "." + key)) {
            grid.Mark(cell, type, record);
        }
    }

    void PlaceBus(const ItemSpecs& item, const std::string& record) {
        std::string field = record + ".position";
        glm::ivec2 anchor = CellOf(item.position);
        switch (item.busType) {
        case BusType::Short:
            PlaceSingle(anchor, TileType::Bus, record, "position");
            break;
        case BusType::Long:
        case BusType::DoubleLong:
            // Only the anchor is tested here; PlaceLong tests the second cell once it has settled
            // the direction.
            if (CheckInside(anchor, field) && CheckFree(anchor, field)) {
                PlaceLong(anchor, item.direction, record);
            }
            break;
        case BusType::VeryLong:
            if (CheckInside(anchor, field) && CheckFree(anchor, field)) {
                PlaceVeryLong(anchor, item.direction, record);
            }
            break;
        default:
            Problem(record + ".busType",
                    fmt::format("unknown bus type {}: expected Short, Long, VeryLong or DoubleLong",
                                EnumName(item.busType)));
            // An unknown type skips the colour check, since the colours expected depend on the
            // type.
            return;
        }
        // Reached whether or not the bus found room, so placement and colour problems show up in
        // the same run.
        CheckBusColors(item, record + ".ColorList");
    }

    // A vertical long bus whose upper cell is outside or holds a bus is laid horizontally instead.
    void PlaceLong(glm::ivec2 anchor, BusDirection direction, const std::string& record) {
        glm::ivec2 up = anchor + glm::ivec2(0, 1);
        // Only buses have been marked by this stage, so a cell that is not a bus is an empty one.
        // In a grid 5 rows high, a vertical bus at (2, 4) would need (2, 5), which is outside, so
        // its second cell becomes (3, 4).
        bool vertical =
            direction == BusDirection::Vertical && grid.Inside(up) && grid.Type(up) != TileType::Bus;
        glm::ivec2 second = vertical ? up : anchor + glm::ivec2(1, 0);
        std::string field = record + ".position";
        if (CheckInside(second, field) && CheckFree(second, field)) {
            // Both cells are marked together, after the second has passed; a refused bus leaves
            // its anchor free for later records.
            grid.Mark(anchor, TileType::Bus, record);
            grid.Mark(second, TileType::Bus, record);
        }
    }

    // Tests the two cells beside the anchor and reports nothing, so a direction can be tried
    // before it is chosen. The anchor itself must already have been tested by the caller.
    bool FitsVeryLong(glm::ivec2 anchor, glm::ivec2 step) const {
        for (glm::ivec2 cell : {anchor + step, anchor - step}) {
            if (!grid.Inside(cell) || grid.Type(cell) != TileType::Empty) {
                return false;
            }
        }
        return true;
    }

    // A vertical request that does not fit falls back to horizontal; a horizontal one is not tested by
    // construction, so its side cells are checked here.
    void PlaceVeryLong(glm::ivec2 anchor, BusDirection direction, const std::string& record) {
        std::string field = record + ".position";
        glm::ivec2 step(1, 0);
        if (direction == BusDirection::Vertical) {
            if (FitsVeryLong(anchor, glm::ivec2(0, 1))) {
                // When vertical fails but horizontal fits, the step keeps its starting value (1,
                // 0) and the bus is laid along the row. When both fail, a single problem covers
                // the two attempts.
                step = glm::ivec2(0, 1);
            } else if (!FitsVeryLong(anchor, step)) {
                Problem(field,
                        fmt::format("no room for a very long bus around {}, neither vertical nor horizontal",
                                    Text(anchor)));
                return;
            }
        }
        bool fits = true;
        for (glm::ivec2 cell : {anchor + step, anchor - step}) {
            // The running result stands last in the condition so that the second side cell is
            // still tested, and reported, after the first has failed. A horizontal bus at (0, 0)
            // has side cells (1, 0) and (-1, 0), and the latter is reported as outside.
            fits = CheckInside(cell, field) && CheckFree(cell, field) && fits;
        }
        if (fits) {
            for (glm::ivec2 cell : {anchor - step, anchor, anchor + step}) {
                grid.Mark(cell, TileType::Bus, record);
            }
        }
    }

    // A tunnel faces one of the two directions, releases at least one bus, and has a front cell on the grid
    // for a bus let go in its mouth to be pushed onto.
    void CheckTunnel(const SpawnerSpecs& tunnel, const std::string& record) {
        if (tunnel.direction != BusDirection::Horizontal && tunnel.direction != BusDirection::Vertical) {
            // Printed as a number because the value may match no named direction.
            Problem(record + ".direction", fmt::format("expected Horizontal or Vertical, got {}",
                                                       static_cast<int>(tunnel.direction)));
        } else {
            const glm::ivec2 cell = CellOf(tunnel.position);
            // A vertical tunnel opens towards lower y and a horizontal one towards lower x: a
            // vertical tunnel at (3, 0) has its front at (3, -1), which is reported.
            const glm::ivec2 front =
                cell + (tunnel.direction == BusDirection::Vertical ? glm::ivec2(0, -1) : glm::ivec2(-1, 0));
            // A tunnel that is itself off the grid was already reported when it was placed, so its
            // front is not reported as well. Only the bounds of the front cell are tested, not
            // what stands on it.
            if (grid.Inside(cell) && !grid.Inside(front)) {
                Problem(record + ".direction",
                        fmt::format("the cell in front of the tunnel, {}, is outside the grid: its buses can "
                                    "leave only by a drag",
                                    Text(front)));
            }
        }
        if (tunnel.colors.empty()) {
            Problem(record + ".colors",
                    "expected at least one colour, got none: the tunnel would only shrink away");
        }
        CheckColors(tunnel.colors, record + ".colors");
    }

    void CheckBusColors(const ItemSpecs& item, const std::string& field) {
        if (item.busType == BusType::DoubleLong) {
            // An empty list passes for this type because SpawnDoubleLongBus then uses its own two
            // default colours; a single colour leaves one deck without any.
            if (item.ColorList.size() == 1) {
                Problem(field, "expected two colours (lower deck, upper deck), got one");
            }
        } else if (item.ColorList.empty()) {
            Problem(field, "expected at least one colour, got none");
        }
        CheckColors(item.ColorList, field);
    }

    void CheckColors(const std::vector<ColorsEnum>& colors, const std::string& field) {
        for (size_t i = 0; i < colors.size(); ++i) {
            if (colors[i] == ColorsEnum::None) {
                // The index is added to the field, giving paths such as "Items[2].ColorList[1]".
                Problem(fmt::format("{}[{}]", field, i), "expected a colour, got None");
            }
        }
    }

    void CheckPassangers(const std::vector<PassangerClass>& passangers, const std::string& field) {
        for (size_t i = 0; i < passangers.size(); ++i) {
            std::string entry = fmt::format("{}[{}]", field, i);
            if (passangers[i].color == ColorsEnum::None) {
                Problem(entry + ".color", "expected a colour, got None");
            }
            // Zero passes; only a negative count is reported.
            if (passangers[i].count < 0) {
                Problem(entry + ".count", fmt::format("expected zero or more, got {}", passangers[i].count));
            }
        }
    }

    // Passengers enter the grid on a queue's head cell; an obstacle, tunnel or crowd there blocks them
    // for good (a bus does not: it can board them or be moved away).
    void CheckHead(glm::ivec2 cell, const std::string& field, const std::string& queue) {
        // Reads the cell without a bounds test, so the head must be inside the grid.
        TileType type = grid.Type(cell);
        if (type != TileType::Empty && type != TileType::Bus) {
            Problem(field, fmt::format("the head cell {} of {} holds {} ({}): its passengers can never enter "
                                       "the grid",
                                       Text(cell), queue, grid.Owner(cell), EnumName(type)));
        }
    }

    void CheckQueues() {
        CheckPassangers(level.passangers, "passangers");
        if (!level.passangers.empty()) {
            // The main queues enter at the last column and last row, (4, 6) in a 5 x 7 grid. The
            // cell matters only when there are main passengers, so it is left untested without
            // them.
            CheckHead({grid.width - 1, grid.height - 1}, "passangers", "the main queues");
        }
        for (size_t i = 0; i < level.queues.size(); ++i) {
            std::string record = fmt::format("queues[{}]", i);
            glm::ivec2 head = CellOf(level.queues[i].position);
            // A head outside the grid gets just the bounds problem, as there is no cell to look
            // up. The queue's passengers are checked either way.
            if (CheckInside(head, record + ".position")) {
                CheckHead(head, record + ".position", record);
            }
            CheckPassangers(level.queues[i].passengers, record + ".passengers");
        }
    }

    const LevelData& level;
    Occupancy grid;
    std::vector<std::string> problems;
};

} // namespace

std::vector<std::string> LevelValidator::Check(const LevelData& level) {
    std::vector<std::string> problems;
    // Both sizes are tested before returning, so a level with two bad sizes reports both at once.
    if (level.graphWidth < 2) {
        problems.push_back(fmt::format(
            "graphWidth: expected at least 2 columns (the sidewalk needs two), got {}", level.graphWidth));
    }
    if (level.graphHeight < 1) {
        problems.push_back(fmt::format("graphHeight: expected at least 1 row, got {}", level.graphHeight));
    }
    if (!problems.empty()) {
        return problems;
    }
    // past these bounds the replay would itself take memory and time out of all proportion
    problems = LevelLimits::Check(level);
    // Returning here keeps the replay from allocating a grid for a level that broke a limit.
    if (!problems.empty()) {
        return problems;
    }
    return Replay(level).Run();
}
