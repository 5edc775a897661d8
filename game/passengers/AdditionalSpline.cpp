/*
 * Switches the paving decoration on or off; without one, nothing happens.
 */
#include "game/passengers/AdditionalSpline.h"

#include "engine/scene/GameObject.h"

void AdditionalSpline::ShowPavingStone(bool isShowing) {
    if (pavingStone != nullptr) {
        pavingStone->SetActive(isShowing);
    }
}
