#include "content/SceneLook.h"

#include "content/GameScene.h"
#include "content/meshes/LotMeshes.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

void ApplySceneLook(const GameScene& game, engine::Renderer& renderer) {
    if (game.camera != nullptr) {
        game.camera->backgroundColor = glm::vec4(lot_colors::kRoad, 1.0f);
    }
    // a warm light from the upper left over a cool sky: soft shading that reads from the tilted camera
    engine::SceneLighting& light = renderer.lighting();
    light.direction = {0.4f, -1.0f, -0.3f};
    light.color = {0.52f, 0.5f, 0.46f};
    light.skyColor = {0.56f, 0.58f, 0.64f};
    light.groundColor = {0.36f, 0.35f, 0.36f};
    light.shadowStrength = 0.7f;
}
