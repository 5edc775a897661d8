#include "game/flow/GameAssets.h"

#include "engine/core/Runtime.h"

GameAssets* GameAssets::Instance() {
    if (instance == nullptr && engine::Runtime::HasCurrent()) {
        instance = engine::Runtime::Current().scene().FindObjectOfType<GameAssets>();
    }
    return instance;
}

const engine::Prefab* GameAssets::AdditionalSplinePf() {
    GameAssets* assets = Instance();
    return assets == nullptr ? nullptr : &assets->_additionalSplinePf;
}

void GameAssets::Awake() {
    if (instance == nullptr) {
        instance = this;
    } else if (instance != this) {
        scene().Destroy(gameObject());
    }
}

void GameAssets::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}
