#pragma once

#include "game/buses/ColorClass.h"
#include "game/core/SceneSingleton.h"

#include <vector>

// Maps each colour to the material that shows it; one per scene. Buses, ghosts and passengers take
// the material's "_BaseColor" as their tint.
class ColorManager : public SceneSingleton<ColorManager> {
public:
    std::vector<ColorClass> colors; // filled by the scene (see ColorTable)

    // The material of the first entry of that colour; null when no entry has it.
    engine::Material* GetMaterialFromColor(ColorsEnum en) const;
};
