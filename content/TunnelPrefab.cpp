/*
 * Builds the bus tunnel as a prefab: a root with the SpawnerTunnel component, a child with the
 * model, and a world-space canvas with the counter. BuildTunnel adds the component first and
 * stores a pointer to each part in it as the part is made, so the references made here are set
 * when the builder returns. The mesh and material are made once and shared by the tunnels.
 */
#include "content/TunnelPrefab.h"

#include "content/Tuning.h"
#include "content/meshes/LotMeshes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/buses/SpawnerTunnel.h"
#include "game/core/EventCameraAssigner.h"

namespace {

constexpr float kCounterHeight = 5.2f;          // world units above the lot, over the roof
constexpr glm::vec2 kCounterSize{92.0f, 72.0f}; // canvas units
constexpr glm::vec4 kCounterBack{0.13f, 0.14f, 0.18f, 0.92f};
constexpr glm::vec4 kCounterDigits{1.0f, 0.84f, 0.22f, 1.0f};

// The static keeps the material's address good after the return. Renderers get this same pointer,
// so a colour set through it is not private to one tunnel.
engine::Material* TunnelMaterial() {
    static engine::Material material = [] {
        engine::Material made("Tunnel");
        made.SetColor("_BaseColor", glm::vec4(0.62f, 0.64f, 0.7f, 1.0f));
        return made;
    }();
    return &material;
}

// Anchors on opposite corners span the whole parent, and a zero sizeDelta adds nothing to that
// span, so the plate and the digits both cover the 92 by 72 canvas.
engine::GameObject& FullRect(engine::Scene& scene, const char* name, engine::GameObject& parent) {
    engine::GameObject& object = scene.CreateObject(name, &parent.transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.sizeDelta = {0.0f, 0.0f};
    return object;
}

// The counter: a dark rounded plate with the number of buses left.
void BuildCounter(engine::GameObject& root, SpawnerTunnel& tunnel) {
    engine::Scene& scene = root.scene();
    engine::GameObject& canvasObject = scene.CreateObject("Counter", &root.transform());
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::Canvas::RenderMode::WorldSpace;
    canvas.worldSize = kCounterSize;
    canvasObject.AddComponent<EventCameraAssigner>();

    auto& plate = FullRect(scene, "Plate", canvasObject).AddComponent<engine::Image>();
    plate.SetColor(kCounterBack);
    plate.cornerRadius = 18.0f;
    plate.raycastTarget = false; // a press on the counter is a press on the bus under it

    auto& digits = FullRect(scene, "Count", canvasObject).AddComponent<engine::Text>();
    digits.fontSize = 52.0f;
    digits.fontStyle = engine::FontStyle::Bold;
    digits.SetColor(kCounterDigits);
    digits.raycastTarget = false;

    tunnel.canvasRect = &canvasObject;
    tunnel.countText = &digits;
    // Each pass writes through the address of one of the component's two pointers. Both points get
    // the same place, and they hang from the root rather than from the model, so turning the model
    // alone leaves the counter's places where they are.
    for (engine::Transform** point : {&tunnel.horizontalCanvasPoint, &tunnel.verticalCanvasPoint}) {
        engine::GameObject& at = scene.CreateObject("CounterPoint", &root.transform());
        at.transform().SetLocalPosition({0.0f, kCounterHeight, 0.0f});
        *point = &at.transform();
    }
}

void BuildTunnel(engine::GameObject& root) {
    const Tuning& tuning = GameTuning();
    SpawnerTunnel& tunnel = root.AddComponent<SpawnerTunnel>();
    engine::GameObject& model = root.scene().CreateObject("TunnelGFX", &root.transform());
    // Sized from the cell spacing, 5.5 by 6 by default, on the first build only; later tunnels
    // reuse this mesh, which holds because GameTuning never changes.
    static const std::shared_ptr<engine::Mesh> mesh = TunnelMesh({tuning.xOffset, tuning.yOffset});
    model.AddComponent<engine::MeshRenderer>(mesh, TunnelMaterial());
    tunnel.tunnelGFX = &model.transform();
    BuildCounter(root, tunnel);
}

} // namespace

const engine::Prefab& TunnelPrefab() {
    static const engine::Prefab prefab{"Tunnel", BuildTunnel};
    return prefab;
}
