#pragma once

#include "engine/ui/Sprite.h"

#include <string>

// The pictures of the game's screens, drawn by our own code into one atlas on first use: "circle",
// "ring", "star", "coin", "clock_hand". White, so an image's colour tints them.
engine::Sprite UiSprite(const std::string& name);
