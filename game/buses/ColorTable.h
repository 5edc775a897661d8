#pragma once

#include "game/buses/ColorClass.h"

#include <glm/vec4.hpp>

#include <string_view>
#include <vector>

// The mark that tells a colour apart without its hue, shown on buses and passengers in the colour-blind
// mode: the renderer draws the symbol of each colour's entry. None for the colours nobody boards by.
enum class ColorSymbol { None, Circle, Triangle, Square, Diamond, Star, Plus, Cross, Heart, Ring };
inline constexpr int kColorSymbolCount = static_cast<int>(ColorSymbol::Ring) + 1;

// The game's colours as shown on screen, chosen so that players tell any two apart at a glance, also
// with the common kinds of colour blindness, and each with its own symbol.
class ColorTable {
public:
    struct Entry {
        ColorsEnum color;
        glm::vec4 rgba; // 0..1, as shown on screen
        ColorSymbol symbol = ColorSymbol::None;
    };

    // Property under which buses, ghosts and passengers take their tint.
    static constexpr std::string_view baseColorProperty = "_BaseColor";

    // Every colour a level uses, Grey (static buses) and Muddy (the ghost of a muddy bus); not None.
    static const std::vector<Entry>& Entries();
    // The symbol of the colour; None for a colour without an entry.
    static ColorSymbol SymbolOf(ColorsEnum color);
    // One entry per colour, each with a fresh material named after the colour ("Blue") whose
    // "_BaseColor" is the colour; what the colour manager of a scene is filled with.
    static std::vector<ColorClass> CreateColorClasses();
};
