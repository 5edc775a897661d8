#pragma once

// Layouts written in a test, in the file format, for a headless session to build.
#include "game/flow/LevelData.h"
#include "game/flow/LevelLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// One item of a layout's "Items": a bus of the kind on cell (x, y).
inline std::string BusItem(int x, int y, const std::string& color, const std::string& type = "Short",
                           const std::string& direction = "Horizontal", const std::string& lock = "None") {
    return R"({"position": [)" + std::to_string(x) + ", " + std::to_string(y) + R"(], "direction": ")" +
           direction + R"(", "busType": ")" + type + R"(", "BusLockType": ")" + lock +
           R"(", "ColorList": [")" + color + R"("]})";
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

// A layout written for a test that names no camera gets the shipped levels' view of a lot of its size
// (55 degrees down, orthographic, the lot in the middle of a portrait screen).
inline void FrameTheLot(LevelData& layout) {
    if (layout.cameraSize != 0.0f) {
        return;
    }
    const float w = static_cast<float>(layout.graphWidth);
    const float h = static_cast<float>(layout.graphHeight);
    layout.cameraPos = {3.0f * (w - 1.0f), 60.0f, 3.0f * h - 40.0f};
    layout.cameraAngle = {55.0f, 0.0f, 0.0f};
    layout.cameraSize = 5.35f * w + 8.8f;
}

// A layout in the file format, framed as above; a malformed one fails the test.
inline LevelData ParsedLayout(std::string_view json) {
    std::string error;
    std::optional<LevelData> layout = LevelLoader::Parse(json, "test layout", &error);
    EXPECT_TRUE(layout.has_value()) << error;
    LevelData framed = layout.value_or(LevelData{});
    FrameTheLot(framed);
    return framed;
}

// A width x height lot with the items and passengers; `extra` adds further top-level fields (",
// \"queues\": [...]"). A layout that does not parse fails the test.
inline LevelData TestLayout(int width, int height, const std::vector<std::string>& items,
                            const std::vector<std::string>& passengers = {}, const std::string& extra = "") {
    return ParsedLayout(R"({"graphWidth": )" + std::to_string(width) + R"(, "graphHeight": )" +
                        std::to_string(height) + R"(, "Items": [)" + Joined(items) + R"(], "passangers": [)" +
                        Joined(passengers) + "]" + extra + "}");
}

} // namespace testing_support
