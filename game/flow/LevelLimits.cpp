/*
 * Checks a level's sizes, positions, passenger counts and camera values against the bounds in
 * LevelLimits. Run walks the layout field by field, and its helpers append to a shared list
 * instead of stopping, so one pass reports problems from the whole level. An empty list means that
 * no checked bound was broken.
 */
#include "game/flow/LevelLimits.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

namespace {

// Good for one Run: problems and total build up in members and are not reset, so a second Run
// would repeat the earlier lines and count the passengers twice. The level is held by reference
// and must outlive the checker.
class LimitCheck {
public:
    explicit LimitCheck(const LevelData& level) : level(level) {}

    std::vector<std::string> Run() {
        Side("graphWidth", level.graphWidth, "columns");
        Side("graphHeight", level.graphHeight, "rows");
        List("Items", level.Items.size());
        for (size_t i = 0; i < level.Items.size(); ++i) {
            Position(fmt::format("Items[{}].position", i), level.Items[i].position);
            List(fmt::format("Items[{}].ColorList", i), level.Items[i].ColorList.size());
        }
        List("Spawners", level.Spawners.size());
        for (size_t i = 0; i < level.Spawners.size(); ++i) {
            Position(fmt::format("Spawners[{}].position", i), level.Spawners[i].position);
            List(fmt::format("Spawners[{}].colors", i), level.Spawners[i].colors.size());
        }
        List("Obstacles", level.Obstacles.size());
        for (size_t i = 0; i < level.Obstacles.size(); ++i) {
            Position(fmt::format("Obstacles[{}].position", i), level.Obstacles[i].position);
        }
        List("PeopleAreas", level.PeopleAreas.size());
        for (size_t i = 0; i < level.PeopleAreas.size(); ++i) {
            // This cell is stored as integers and converted to float so that the shared check can
            // take it.
            Position(fmt::format("PeopleAreas[{}].Position", i), glm::vec2(level.PeopleAreas[i].Position));
        }
        List("queues", level.queues.size());
        for (size_t i = 0; i < level.queues.size(); ++i) {
            Position(fmt::format("queues[{}].position", i), level.queues[i].position);
            Passengers(fmt::format("queues[{}].passengers", i), level.queues[i].passengers);
        }
        Passengers("passangers", level.passangers);
        List("passangerChecks", level.passangerChecks.size());
        // Must follow both the additional queues and the main list, since each adds to total. If
        // the limit were 100, counts of 60 and 50 would pass singly but be reported here as 110.
        if (total > LevelLimits::kMaxPassengers) {
            Problem("passangers", fmt::format("expected at most {} passengers in all queues together, got {}",
                                              LevelLimits::kMaxPassengers, total));
        }
        Camera("cameraPos", {level.cameraPos.x, level.cameraPos.y, level.cameraPos.z});
        Camera("cameraAngle", {level.cameraAngle.x, level.cameraAngle.y, level.cameraAngle.z});
        Camera("cameraSize", {level.cameraSize});
        return problems;
    }

private:
    void Problem(const std::string& field, const std::string& text) {
        problems.push_back(field + ": " + text);
    }

    void Side(const char* field, int value, const char* what) {
        // The default side of 0 is below the range, so a level whose size was not set is reported.
        if (value < 1 || value > LevelLimits::kMaxGridSide) {
            Problem(field,
                    fmt::format("expected 1 to {} {}, got {}", LevelLimits::kMaxGridSide, what, value));
        }
    }

    void List(const std::string& field, size_t length) {
        // A list exactly at the limit passes. Only the length is judged, so callers still walk the
        // entries of an overlong list.
        if (length > static_cast<size_t>(LevelLimits::kMaxListLength)) {
            Problem(field,
                    fmt::format("expected at most {} entries, got {}", LevelLimits::kMaxListLength, length));
        }
    }

    // Callers negate this result, which puts NaN on the reporting side; testing for fabs(value) >
    // bound instead would let it through.
    static bool Within(float value, float bound) { return std::fabs(value) <= bound; } // false for NaN

    void Position(const std::string& field, glm::vec2 position) {
        if (!Within(position.x, LevelLimits::kMaxCoordinate) ||
            !Within(position.y, LevelLimits::kMaxCoordinate)) {
            // Both ends of the printed range come from argument 0, and one line covers the pair
            // even when both coordinates are out.
            Problem(field, fmt::format("expected coordinates from -{0:g} to {0:g}, got ({1:g}, {2:g})",
                                       LevelLimits::kMaxCoordinate, position.x, position.y));
        }
    }

    void Passengers(const std::string& field, const std::vector<PassangerClass>& entries) {
        List(field, entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            int count = entries[i].count;
            if (count > LevelLimits::kMaxPassengers) {
                Problem(fmt::format("{}[{}].count", field, i),
                        fmt::format("expected at most {} passengers, got {}", LevelLimits::kMaxPassengers,
                                    count));
            }
            // A negative count adds nothing, so it cannot hide passengers of another queue: -50
            // and 80 total 80. The 64-bit total keeps a sum of large int counts from overflowing.
            total += count > 0 ? count : 0;
        }
    }

    void Camera(const char* field, std::initializer_list<float> values) {
        for (float value : values) {
            if (!Within(value, LevelLimits::kMaxCameraValue)) {
                Problem(field, fmt::format("expected values from -{0:g} to {0:g}, got {1:g}",
                                           LevelLimits::kMaxCameraValue, value));
                // One line per field is enough: a vector with two bad components is reported for
                // the first.
                return;
            }
        }
    }

    const LevelData& level;
    int64_t total = 0;
    std::vector<std::string> problems;
};

} // namespace

std::vector<std::string> LevelLimits::Check(const LevelData& level) {
    // The checker is a temporary, so each call starts with an empty list and a total of 0.
    return LimitCheck(level).Run();
}
