/*
 * Looks colours up in the scene's list, where the first match wins, and caches one tinted copy per
 * base material and colour.
 */
#include "game/buses/ColorManager.h"

#include "engine/render/Material.h"

engine::Material* ColorManager::GetMaterialFromColor(ColorsEnum en) const {
    for (const ColorClass& entry : colors) {
        if (entry.colors == en) {
            return entry.bigMat.get();
        }
    }
    return nullptr;
}

engine::Material* ColorManager::TintedMaterial(const engine::Material* base, ColorsEnum en) {
    const engine::Material* colour = GetMaterialFromColor(en);
    if (colour == nullptr) {
        return nullptr;
    }
    // Inserts an empty slot on first use, filled just below; unknown colours have already returned
    // and leave none.
    std::unique_ptr<engine::Material>& copy = tinted[{base, en}];
    if (!copy) {
        copy = base != nullptr ? std::make_unique<engine::Material>(*base)
                               : std::make_unique<engine::Material>();
    }
    // set each time: the colour table may have changed since the copy was made
    copy->SetColor("_BaseColor", colour->GetColor("_BaseColor"));
    // The map keeps ownership, so callers must not delete the material.
    return copy.get();
}
