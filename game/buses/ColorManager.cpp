#include "game/buses/ColorManager.h"

engine::Material* ColorManager::GetMaterialFromColor(ColorsEnum en) const {
    for (const ColorClass& entry : colors) {
        if (entry.colors == en) {
            return entry.bigMat.get();
        }
    }
    return nullptr;
}
