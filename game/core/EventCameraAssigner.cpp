/*
 * Fills an empty canvas camera once on waking; the component, not its object, is then destroyed,
 * even when no canvas was found.
 */
#include "game/core/EventCameraAssigner.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

void EventCameraAssigner::Awake() {
    engine::Canvas* canvas = gameObject().GetComponent<engine::Canvas>();
    if (canvas != nullptr && canvas->worldCamera == nullptr) {
        canvas->worldCamera = engine::Camera::main();
    }
    scene().Destroy(*this);
}
