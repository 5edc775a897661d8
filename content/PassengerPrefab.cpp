#include "content/PassengerPrefab.h"

#include "content/ColorSymbols.h"
#include "content/PassengerClips.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/spline/SplinePath.h"
#include "game/passengers/AnimatedMeshController.h"
#include "game/passengers/AnimationBakedDataSO.h"
#include "game/passengers/AsyncAnimatorStarter.h"
#include "game/passengers/Passanger.h"
#include "game/passengers/PassengerOld.h"

namespace {

// The figure drawn a little larger than its modelled size, so that a passenger reads at a glance on a
// phone; it still fits the seat spacing of the buses.
constexpr float kFigureScale = 1.3f;
constexpr glm::vec3 kBadgePosition{0.0f, 2.1f, 0.0f}; // the colour-blind badge, over the head
constexpr float kBadgeRadius = 0.45f;

// The material the passengers share; each passenger tints its own copy with its colour.
engine::Material* PassengerMaterial() {
    static engine::Material material = [] {
        engine::Material made("Passenger");
        made.SetColor("_BaseColor", glm::vec4(1.0f));
        return made;
    }();
    return &material;
}

// A passenger is a few pixels tall from the game's camera: its shadow would be a dot, at the cost of
// drawing every passenger twice, so it casts none.
engine::MeshRenderer& AddVisual(engine::GameObject& visual, const std::shared_ptr<engine::Mesh>& firstFrame) {
    engine::MeshRenderer& renderer =
        visual.AddComponent<engine::MeshRenderer>(firstFrame, PassengerMaterial());
    renderer.castShadows = false;
    return renderer;
}

void BuildPassenger(engine::GameObject& root) {
    engine::Scene& scene = root.scene();
    Passanger& passenger = root.AddComponent<Passanger>();
    passenger.splinePositioner = &root.AddComponent<engine::SplinePositioner>();

    engine::GameObject& visual = scene.CreateObject("Visual", &root.transform());
    visual.transform().SetLocalScale(glm::vec3(kFigureScale));
    const std::shared_ptr<const AnimationBakedDataSO> clips = PassengerClips();
    passenger.bodyRenderer = &AddVisual(visual, clips->Find(kPassengerIdleClip.name)->Meshes.front());
    passenger.animator = &visual.AddComponent<AnimatedMeshController>();
    passenger.animator->AnimationSO = clips;
    passenger.animator->meshRenderer = passenger.bodyRenderer;
    passenger.symbolMark = &ColorSymbols::Attach(root, kBadgePosition, kBadgeRadius);

    engine::GameObject& line = scene.CreateObject("PathLine", &root.transform());
    auto& renderer = line.AddComponent<engine::LineRenderer>();
    renderer.width = 0.15f;
    renderer.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.6f);
    line.SetActive(false);
    passenger.pathLine = &line;
}

void BuildPassengerOld(engine::GameObject& root) {
    PassengerOld& passenger = root.AddComponent<PassengerOld>();
    engine::GameObject& visual = root.scene().CreateObject("Visual", &root.transform());
    const std::shared_ptr<const engine::Animator::StateSet> states = PassengerOldStates();
    passenger.bodyRenderer = &AddVisual(visual, states->front().frames.front());
    passenger.animator = &visual.AddComponent<engine::Animator>();
    passenger.animator->states = states;
    passenger.animator->target = passenger.bodyRenderer;
    visual.AddComponent<AsyncAnimatorStarter>();
    passenger.symbolMark = &ColorSymbols::Attach(root, kBadgePosition, kBadgeRadius);
}

} // namespace

const engine::Prefab& PassengerPrefab() {
    static const engine::Prefab prefab{"Passenger", BuildPassenger};
    return prefab;
}

const engine::Prefab& PassengerOldPrefab() {
    static const engine::Prefab prefab{"PassengerOld", BuildPassengerOld};
    return prefab;
}
