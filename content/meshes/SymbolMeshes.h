#pragma once

#include "engine/render/Mesh.h"
#include "game/buses/ColorTable.h"

#include <memory>

// The badges of the colour-blind mode: a white disc of radius 1 with a dark rim, lying in the x-z plane
// and facing up, with the symbol in near-black on it (the top of the symbol towards +z). The colours are
// the badge's own: a tint leaves them alone. Empty for ColorSymbol::None.
std::shared_ptr<engine::Mesh> ColorSymbolBadgeMesh(ColorSymbol symbol);
