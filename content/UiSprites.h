#pragma once

#include "engine/ui/Sprite.h"

#include <string>

// The pictures of the game's screens, drawn by our own code into one atlas on first use: "circle", "ring",
// "star", "coin", "bus", the frames "twinkle_1" to "twinkle_3" and the feature icons ("icon_short_bus",
// "icon_long_bus", "icon_very_long_bus", "icon_queue", "icon_tunnel"). White, so an image's colour tints
// them.
engine::Sprite UiSprite(const std::string& name);
