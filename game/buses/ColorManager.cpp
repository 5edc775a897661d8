#include "game/buses/ColorManager.h"

#include "engine/core/Runtime.h"

ColorManager* ColorManager::Instance() {
    if (instance == nullptr && engine::Runtime::HasCurrent()) {
        instance = engine::Runtime::Current().scene().FindObjectOfType<ColorManager>();
    }
    return instance;
}

engine::Material* ColorManager::GetMaterialFromColor(ColorsEnum en) const {
    for (const ColorClass& entry : colors) {
        if (entry.colors == en) {
            return entry.bigMat.get();
        }
    }
    return nullptr;
}

void ColorManager::Awake() {
    if (instance == nullptr) {
        instance = this;
    } else if (instance != this) {
        scene().Destroy(gameObject());
    }
}

void ColorManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}
