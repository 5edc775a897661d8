#pragma once

#include "engine/render/Material.h"
#include "game/core/GameTypes.h"

#include <memory>

// One entry of the colour manager: a colour and the material that shows it.
struct ColorClass {
    ColorsEnum colors = ColorsEnum::None;
    std::shared_ptr<engine::Material> bigMat;
};
