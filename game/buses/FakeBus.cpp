/*
 * Tints a set of renderers with a bus colour at reduced opacity, through one property block shared
 * by all of them.
 */
#include "game/buses/FakeBus.h"

#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/buses/ColorManager.h"
#include "game/buses/ColorTable.h"

void FakeBus::SetFakeBus(ColorsEnum colors) {
    ColorManager* colorManager = ColorManager::Instance();
    engine::Material* material = colorManager ? colorManager->GetMaterialFromColor(colors) : nullptr;
    // Without a material the renderers keep whatever tint they had.
    if (material == nullptr) {
        engine::Log::Error("FakeBus: no material for colour {}", EnumName(colors));
        return;
    }
    glm::vec4 tint = material->GetColor(ColorTable::baseColorProperty);
    // Only this copy gets the ghost's opacity; the colour's own material stays as it is.
    tint.w = alpha;
    propertyBlock.SetColor(ColorTable::baseColorProperty, tint);
    for (engine::MeshRenderer* renderer : renderers) {
        renderer->SetPropertyBlock(propertyBlock);
    }
}

void FakeBus::SetFakeBus(ColorsEnum colors, int numberOfPassanger) {
    SetFakeBus(colors);
}
