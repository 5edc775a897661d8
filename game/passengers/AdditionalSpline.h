#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class GameObject;
}
class Spline;

// The object of an additional queue, laid on its head tile: one or more queues and a paving decoration.
class AdditionalSpline : public engine::Component {
public:
    std::vector<Spline*> Splines;              // the queues among its children
    engine::GameObject* pavingStone = nullptr; // paving decoration

    // Shows or hides the paving decoration.
    void ShowPavingStone(bool isShowing);

protected:
    void OnDisable() override { ShowPavingStone(false); }
};
