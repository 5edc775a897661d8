#pragma once

#include "game/flow/LevelData.h"

#include <string>
#include <vector>

// Whether a level's camera shows what a player needs to see: every cell of the lot, the bus station and
// the first places of every queue, clear of the HUD, on each portrait screen the game is made for.
class LevelFraming {
public:
    struct ScreenShape {
        const char* name;
        int width;
        int height;
    };
    static constexpr ScreenShape kScreens[] = {{"9:16", 540, 960}, {"9:19.5", 540, 1170}};
    static constexpr int kQueuePlacesShown = 10;
    // Bands of the screen the HUD covers, as fractions of the screen's width (its layout scales by width).
    static constexpr float kTopBand = 0.28f;
    static constexpr float kBottomBand = 0.28f;
    static constexpr float kSideMargin = 0.01f;

    // One line for each screen on which a part falls outside the view, naming the part and where it is
    // seen (or one line for a camera of no size); empty when the level is framed on every screen.
    static std::vector<std::string> Check(const LevelData& layout);
    // The layout's camera moved and sized to frame it on every screen, at the layout's camera angles
    // (a pitch about x, no yaw or roll), with a small margin.
    static void Fit(LevelData& layout);
};
