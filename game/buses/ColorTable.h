#pragma once

#include "game/buses/ColorClass.h"

#include <glm/vec4.hpp>

#include <string_view>
#include <vector>

// The game's colours as shown on screen, chosen so that players tell any two apart at a glance.
class ColorTable {
public:
    struct Entry {
        ColorsEnum color;
        glm::vec4 rgba; // 0..1, as shown on screen
    };

    // Property under which buses, ghosts and passengers take their tint.
    static constexpr std::string_view baseColorProperty = "_BaseColor";

    // Every colour a level uses, Grey (static buses) and Muddy (the ghost of a muddy bus); not None.
    static const std::vector<Entry>& Entries();
    // One entry per colour, each with a fresh material named after the colour ("Blue") whose
    // "_BaseColor" is the colour; what the colour manager of a scene is filled with.
    static std::vector<ColorClass> CreateColorClasses();
};
