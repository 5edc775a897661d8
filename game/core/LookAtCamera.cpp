/*
 * Copies a camera's rotation on enable; the main camera is looked up only while cam is null, then
 * kept.
 */
#include "game/core/LookAtCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

void LookAtCamera::OnEnable() {
    if (cam == nullptr) {
        engine::Camera* main = engine::Camera::main();
        cam = main != nullptr ? &main->transform() : nullptr;
    }
    if (cam != nullptr) {
        transform().SetRotation(cam->rotation());
    }
}
