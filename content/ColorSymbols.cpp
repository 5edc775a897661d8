/*
 * Makes the badge objects that carry a colour's symbol, each a child of the given parent with a
 * renderer and a mark wired to it. The renderer starts without a mesh, and the badges share one
 * material. What the marks have in common, the mesh table and the facing rotation, sits in static
 * members of ColorSymbolMark, which the first Attach fills.
 */
#include "content/ColorSymbols.h"

#include "content/meshes/SymbolMeshes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/buses/ColorSymbolMark.h"

#include <glm/gtc/quaternion.hpp>

namespace {

// The shipped levels' camera looks 55 degrees down: a badge tilted back by the rest faces it.
constexpr float kCameraPitch = 55.0f;

engine::Material* BadgeMaterial() {
    static engine::Material material = [] {
        engine::Material made("ColorSymbol");
        made.SetColor("_BaseColor", glm::vec4(1.0f));
        return made;
    }();
    return &material;
}

void Install() {
    for (int i = 0; i < kColorSymbolCount; ++i) {
        const auto symbol = static_cast<ColorSymbol>(i);
        ColorSymbolMark::badges[i] = symbol == ColorSymbol::None ? nullptr : ColorSymbolBadgeMesh(symbol);
    }
    // 55 - 90 gives a turn of -35 degrees about the x axis.
    ColorSymbolMark::facing = glm::angleAxis(glm::radians(kCameraPitch - 90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
}

} // namespace

namespace ColorSymbols {

ColorSymbolMark& Attach(engine::GameObject& parent, glm::vec3 position, float radius) {
    // The static's initialiser runs Install for its effect, once per process and before the first
    // mark exists.
    static const bool installed = (Install(), true);
    (void)installed;
    engine::GameObject& badge = parent.scene().CreateObject("ColorSymbol", &parent.transform());
    badge.transform().SetLocalPosition(position);
    badge.transform().SetLocalScale(glm::vec3(radius));
    auto& renderer = badge.AddComponent<engine::MeshRenderer>(nullptr, BadgeMaterial());
    renderer.castShadows = false;
    auto& mark = badge.AddComponent<ColorSymbolMark>();
    mark.renderer = &renderer;
    return mark;
}

} // namespace ColorSymbols
