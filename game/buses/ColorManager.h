#pragma once

#include "game/buses/ColorClass.h"
#include "game/core/SceneSingleton.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

// Maps each colour to the material that shows it; one per scene. Buses, ghosts and passengers take
// the material's "_BaseColor" as their tint.
class ColorManager : public SceneSingleton<ColorManager> {
public:
    std::vector<ColorClass> colors; // filled by the scene (see ColorTable)

    // The material of the first entry of that colour; null when no entry has it.
    engine::Material* GetMaterialFromColor(ColorsEnum en) const;

    // `base` as it shows the colour: a copy whose "_BaseColor" is the colour material's, made once per
    // base and colour and shared by everything so tinted, so that tinting a new figure copies nothing.
    // Null when no entry has the colour. A null base stands for a material with nothing set.
    engine::Material* TintedMaterial(const engine::Material* base, ColorsEnum en);

private:
    std::map<std::pair<const engine::Material*, ColorsEnum>, std::unique_ptr<engine::Material>> tinted;
};
