#pragma once

#include "engine/ui/Font.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
} // namespace engine

// The building blocks of the game's screens, laid out on a 1080 × 1920 canvas: placed elements, rounded
// panels, bold labels and pressable buttons.
namespace ui_parts {

struct Place {
    glm::vec2 anchor; // the same point of the parent for both anchors
    glm::vec2 position;
    glm::vec2 size;
};

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 0.28f};

engine::GameObject& Element(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                            const Place& place);
engine::GameObject& Element(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                            glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// Fills its parent, less the margin on each side.
engine::GameObject& Inset(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                          float margin = 0.0f);
engine::Image& Panel(engine::GameObject& object, glm::vec4 color, float radius, bool takesPresses = true);
// A coloured face that lets presses through to what is under it.
engine::Image& Fill(engine::GameObject& object, glm::vec4 color, float cornerRadius = 0.0f);
// A tinted picture of the UI atlas that lets presses through.
engine::Image& Picture(engine::GameObject& object, const std::string& sprite, glm::vec4 color);
// One line of text; `wrap` breaks a long one at the rectangle's width instead.
engine::Text& Label(engine::GameObject& object, const std::string& text, float size, glm::vec4 color,
                    engine::FontStyle style = engine::FontStyle::Bold, bool wrap = false);
// A pressable rounded face with a drop shadow under it and the press effect.
engine::Button& RoundButton(engine::Scene& scene, const char* name, engine::GameObject& parent,
                            const Place& place, glm::vec4 color, float radius);

} // namespace ui_parts
