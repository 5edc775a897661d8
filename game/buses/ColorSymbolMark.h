#pragma once

#include "engine/scene/Component.h"
#include "game/buses/ColorTable.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <memory>
#include <vector>

namespace engine {
class Mesh;
class MeshRenderer;
} // namespace engine

// The colour-blind mode's mark over a bus or a passenger: a flat badge that shows the symbol of its
// colour, drawn by the renderer on the same object with the badge mesh of that symbol. It is drawn only
// while the mode is on and the colour has a symbol (a muddy bus hides its colour, a static one has none),
// and it faces the camera whichever way its bus or passenger turns.
class ColorSymbolMark : public engine::Component {
public:
    // --- scene settings ---
    engine::MeshRenderer* renderer = nullptr;
    // The badge of each symbol, by ColorSymbol (None has none); set once by the content.
    static inline std::array<std::shared_ptr<engine::Mesh>, kColorSymbolCount> badges;
    // The world rotation that turns a badge lying flat (facing up) towards the game's camera.
    static inline glm::quat facing{1.0f, 0.0f, 0.0f, 0.0f};

    // The mode: every mark of every scene follows at once.
    static void SetModeOn(bool on);
    static bool modeOn() { return isModeOn; }

    // Shows the symbol of that colour (or nothing for a colour without one).
    void Show(ColorsEnum color);
    ColorSymbol symbol() const { return shownSymbol; }
    // Drawn now: the mode is on and the colour has a symbol.
    bool IsDrawn() const;

protected:
    void Awake() override;
    void OnEnable() override { Apply(); }
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Apply();

    static inline bool isModeOn = false;
    static inline std::vector<ColorSymbolMark*> marks; // every mark alive, to follow the mode
    ColorSymbol shownSymbol = ColorSymbol::None;
};
