/*
 * Awake and OnDestroy keep the static list that SetModeOn walks, and Apply turns the mode and the
 * symbol into a mesh or null, which IsDrawn and LateUpdate read as the drawn state.
 */
#include "game/buses/ColorSymbolMark.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"

#include <algorithm>

void ColorSymbolMark::SetModeOn(bool on) {
    isModeOn = on;
    for (ColorSymbolMark* mark : marks) {
        mark->Apply();
    }
}

void ColorSymbolMark::Show(ColorsEnum color) {
    shownSymbol = ColorTable::SymbolOf(color);
    Apply();
}

bool ColorSymbolMark::IsDrawn() const {
    return renderer != nullptr && renderer->mesh != nullptr;
}

void ColorSymbolMark::Awake() {
    marks.push_back(this);
}

void ColorSymbolMark::OnDestroy() {
    // Otherwise the next mode change would call Apply on a destroyed mark.
    std::erase(marks, this);
}

void ColorSymbolMark::Apply() {
    if (renderer == nullptr) {
        return;
    }
    const bool drawn = isModeOn && shownSymbol != ColorSymbol::None;
    // None never reaches the index, since drawn is false for it.
    renderer->mesh = drawn ? badges[static_cast<size_t>(shownSymbol)] : nullptr;
    if (drawn) {
        transform().SetRotation(facing);
    }
}

// Buses turn as they are dragged and drive off, passengers as they walk: the badge stays square to the
// camera.
void ColorSymbolMark::LateUpdate() {
    if (renderer != nullptr && renderer->mesh != nullptr) {
        transform().SetRotation(facing);
    }
}
