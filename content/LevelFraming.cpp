#include "content/LevelFraming.h"

#include "content/PlaySession.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplinePath.h"
#include "game/flow/LevelManager.h"
#include "game/passengers/QueueManager.h"
#include "game/passengers/Spline.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

struct Part {
    std::string name;
    glm::vec3 world;
};

// The station's footprint around the point where the main queues meet it.
constexpr float kStationHalfWidth = 6.0f;
constexpr float kStationDepth = 4.0f;

// The world points a player must see: the corners of every cell, the station's corners and every queue's
// first places, on the level as the game builds it.
std::vector<Part> PartsOf(PlaySession& session, const LevelData& layout) {
    std::vector<Part> parts;
    const LevelManager& level = *session.scene().levelManager;
    const glm::vec3 half(level.xOffset * 0.5f, 0.0f, level.yOffset * 0.5f);
    for (int y : {0, layout.graphHeight - 1}) {
        for (int x : {0, layout.graphWidth - 1}) {
            const glm::vec3 centre = level.CellPosition(x, y);
            const glm::vec3 corner =
                centre + glm::vec3(x == 0 ? -half.x : half.x, 0.0f, y == 0 ? -half.z : half.z);
            parts.push_back({"lot corner (" + std::to_string(x) + ", " + std::to_string(y) + ")", corner});
        }
    }
    const glm::vec3 station = session.scene().queuePoint->position();
    for (float side : {-1.0f, 1.0f}) {
        parts.push_back({"bus station", station + glm::vec3(side * kStationHalfWidth, 0.0f, kStationDepth)});
    }
    const QueueManager& queues = *session.scene().queueManager;
    for (size_t q = 0; q < queues.splinesList.size(); ++q) {
        const Spline& queue = *queues.splinesList[q];
        const int places = std::min(queue.PassengerCount(), LevelFraming::kQueuePlacesShown);
        for (int place = 0; place < places && queue.path != nullptr; ++place) {
            parts.push_back({"queue " + std::to_string(q) + " place " + std::to_string(place + 1),
                             queue.path->PointAtDistance(place * queues.splinePos)});
        }
    }
    return parts;
}

// The screen's view clear of the HUD, in pixels with the origin at the bottom left.
struct View {
    float left, right, bottom, top;
};

View ClearView(const LevelFraming::ScreenShape& screen) {
    const float w = static_cast<float>(screen.width);
    return {LevelFraming::kSideMargin * w, w - LevelFraming::kSideMargin * w, LevelFraming::kBottomBand * w,
            screen.height - LevelFraming::kTopBand * w};
}

// Runs `use` with the level built in a session of its own; the screen size is restored afterwards.
template <typename Use> void WithLevel(const LevelData& layout, Use use) {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    {
        PlaySession session(1);
        session.Build(layout);
        use(session, PartsOf(session, layout));
    }
    engine::Screen::SetSize(width, height);
}

} // namespace

std::vector<std::string> LevelFraming::Check(const LevelData& layout) {
    std::vector<std::string> problems;
    if (!(layout.cameraSize > 0.0f)) {
        char size[32];
        std::snprintf(size, sizeof size, "%g", layout.cameraSize);
        return {std::string("cameraSize: expected a positive orthographic size, got ") + size};
    }
    WithLevel(layout, [&](PlaySession& session, const std::vector<Part>& parts) {
        for (const ScreenShape& screen : kScreens) {
            engine::Screen::SetSize(screen.width, screen.height);
            const View view = ClearView(screen);
            for (const Part& part : parts) {
                const glm::vec2 pixel = session.ScreenPoint(part.world);
                if (pixel.x < view.left || pixel.x > view.right || pixel.y < view.bottom ||
                    pixel.y > view.top) {
                    char where[96];
                    std::snprintf(where, sizeof where, " is seen at pixel (%.0f, %.0f), outside the view",
                                  pixel.x, pixel.y);
                    problems.push_back(std::string("camera: on a ") + screen.name + " screen (" +
                                       std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                                       ") the " + part.name + where + " (" +
                                       std::to_string(static_cast<int>(view.left)) + "-" +
                                       std::to_string(static_cast<int>(view.right)) + " across, " +
                                       std::to_string(static_cast<int>(view.bottom)) + "-" +
                                       std::to_string(static_cast<int>(view.top)) + " up)");
                    break; // the first part outside says enough for this screen
                }
            }
        }
    });
    return problems;
}

void LevelFraming::Fit(LevelData& layout) {
    std::vector<Part> parts;
    WithLevel(layout, [&](PlaySession&, const std::vector<Part>& built) { parts = built; });
    if (parts.empty()) {
        return;
    }
    // An orthographic camera pitched down about x: a ground point's offset from the camera shows across as
    // its x and up as its height times cos(pitch) plus its depth times sin(pitch).
    const float pitch = glm::radians(layout.cameraAngle[0]);
    const float height = layout.cameraPos[1];
    auto across = [](const Part& part) { return part.world.x; };
    auto up = [&](const Part& part) {
        return (part.world.y - height) * std::cos(pitch) + part.world.z * std::sin(pitch);
    };
    float minX = across(parts.front()), maxX = minX, minUp = up(parts.front()), maxUp = minUp;
    for (const Part& part : parts) {
        minX = std::min(minX, across(part));
        maxX = std::max(maxX, across(part));
        minUp = std::min(minUp, up(part));
        maxUp = std::max(maxUp, up(part));
    }
    // per screen, the clear view as fractions of the half extents: a across, from low to high up
    float size = 1.0f;
    for (const ScreenShape& screen : kScreens) {
        const View view = ClearView(screen);
        const float aspect = static_cast<float>(screen.width) / screen.height;
        const float a = (view.right - view.left) / screen.width;
        const float low = 2.0f * view.bottom / screen.height - 1.0f;
        const float high = 2.0f * view.top / screen.height - 1.0f;
        size = std::max(size, (maxX - minX) * 0.5f / (aspect * a));
        size = std::max(size, (maxUp - minUp) / (high - low));
    }
    // the same camera must serve every screen: grow the size until one height places the parts in each
    auto placeable = [&](float s, float& offset) {
        float lowest = -1e9f, highest = 1e9f; // bounds on the camera's own up offset
        for (const ScreenShape& screen : kScreens) {
            const View view = ClearView(screen);
            const float low = 2.0f * view.bottom / screen.height - 1.0f;
            const float high = 2.0f * view.top / screen.height - 1.0f;
            lowest = std::max(lowest, maxUp - high * s);
            highest = std::min(highest, minUp - low * s);
        }
        offset = 0.5f * (lowest + highest);
        return lowest <= highest;
    };
    float offset = 0.0f;
    while (!placeable(size, offset)) {
        size *= 1.01f;
    }
    size *= 1.03f;
    placeable(size, offset);
    layout.cameraSize = size;
    layout.cameraPos[0] = 0.5f * (minX + maxX);
    layout.cameraPos[2] = offset / std::sin(pitch);
}
