#pragma once

// Layouts written in a test, in the file format, for a headless session to build.
#include "game/flow/LevelData.h"
#include "game/flow/LevelLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {

// One item of a layout's "Items": a bus of the kind on cell (x, y).
inline std::string BusItem(int x, int y, const std::string& color, const std::string& type = "Short",
                           const std::string& direction = "Horizontal", const std::string& lock = "None") {
    return R"({"position": [)" + std::to_string(x) + ", " + std::to_string(y) + R"(], "direction": ")" + direction +
           R"(", "busType": ")" + type + R"(", "BusLockType": ")" + lock + R"(", "ColorList": [")" + color + R"("]})";
}

// One entry of "passangers": that many of the colour.
inline std::string PeopleEntry(const std::string& color, int count) {
    return R"({"color": ")" + color + R"(", "count": )" + std::to_string(count) + "}";
}

inline std::string Joined(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) {
        joined += (joined.empty() ? "" : ", ") + part;
    }
    return joined;
}

// A width x height lot with the items and passengers; `extra` adds further top-level fields (",
// \"queues\": [...]"). A layout that does not parse fails the test.
inline LevelData TestLayout(int width, int height, const std::vector<std::string>& items,
                            const std::vector<std::string>& passengers = {}, const std::string& extra = "") {
    const std::string json = R"({"graphWidth": )" + std::to_string(width) + R"(, "graphHeight": )" +
                             std::to_string(height) + R"(, "Items": [)" + Joined(items) + R"(], "passangers": [)" +
                             Joined(passengers) + "]" + extra +
                             R"(, "cameraPos": [11, 60, -22], "cameraAngle": [55, 0, 0], "cameraSize": 30})";
    std::string error;
    std::optional<LevelData> level = LevelLoader::Parse(json, "test layout", &error);
    EXPECT_TRUE(level.has_value()) << error;
    return level.value_or(LevelData{});
}

} // namespace testing_support
