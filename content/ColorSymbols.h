#pragma once

#include <glm/vec3.hpp>

class ColorSymbolMark;
namespace engine {
class GameObject;
}

// The colour-blind mode's badges on the buses and the passengers of the scene.
namespace ColorSymbols {

// A badge of `radius` world units at `position` in the parent's space, its mark not yet showing a colour.
// The first call hands the marks their badge meshes and the camera's tilt.
ColorSymbolMark& Attach(engine::GameObject& parent, glm::vec3 position, float radius);

} // namespace ColorSymbols
