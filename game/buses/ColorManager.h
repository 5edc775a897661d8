#pragma once

#include "engine/scene/Component.h"
#include "game/buses/ColorClass.h"

#include <vector>

// Maps each colour to the material that shows it; one per scene. Buses, ghosts and passengers take
// the material's "_BaseColor" as their tint.
class ColorManager : public engine::Component {
public:
    std::vector<ColorClass> colors; // filled by the scene (see ColorTable)

    // The registered instance; when none is, the first one in the running scene (null without one).
    static ColorManager* Instance();
    // The material of the first entry of that colour; null when no entry has it.
    engine::Material* GetMaterialFromColor(ColorsEnum en) const;

protected:
    // The first one registers itself; a later one removes its own object.
    void Awake() override;
    void OnDestroy() override;

private:
    static inline ColorManager* instance = nullptr;
};
