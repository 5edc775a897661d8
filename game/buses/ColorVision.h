#pragma once

#include "game/buses/ColorTable.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

// How the game's colours look to players with the common kinds of colour blindness, and how far apart
// two colours look: what the palette is checked against.
class ColorVision {
public:
    enum class Kind {
        Normal,
        Deutan, // no working green cones (deuteranopia), the most common
        Protan, // no working red cones (protanopia)
    };

    struct Pair {
        ColorsEnum first = ColorsEnum::None;
        ColorsEnum second = ColorsEnum::None;
        float difference = 0.0f; // CIEDE2000
    };

    // The on-screen (sRGB, 0..1) colour as the kind of vision sees it, by the full-severity model of
    // Machado, Oliveira and Fernandes (2009) applied in linear light.
    static glm::vec3 Simulate(glm::vec4 rgba, Kind kind);
    // CIE L*a*b* (D65) of an on-screen colour.
    static glm::vec3 Lab(glm::vec3 rgb);
    // The CIEDE2000 difference of two L*a*b* colours: about 1 is just noticeable, above 10 is plain
    // at a glance on small shapes.
    static float Difference(glm::vec3 lab1, glm::vec3 lab2);
    // The two colours of the entries that look closest in that kind of vision.
    static Pair ClosestPair(const std::vector<ColorTable::Entry>& entries, Kind kind);
};
