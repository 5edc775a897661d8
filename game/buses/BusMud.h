#pragma once

#include "engine/scene/Component.h"

#include <string_view>

namespace engine {
class MeshRenderer;
}

// The mud cover of a muddy bus: hides the bus's colour until the first passenger arrives, then dissolves.
class BusMud : public engine::Component {
public:
    // Shader property of the cover: 0 shows the mud fully, 1 has dissolved it.
    static constexpr std::string_view dissolveProperty = "_dissolvestrenght";
    static constexpr float dissolveDuration = 6.0f; // seconds of game time the mud takes to dissolve

    engine::MeshRenderer* m_Renderer = nullptr; // the cover

    // Shows (and restores) or hides the cover.
    void SetActive(bool isActive);
    // Stops any dissolving and shows the mud fully.
    void Restore();
    // Starts dissolving the mud.
    void Unlock();
    // The cover's dissolve strength now (0 covered, 1 gone).
    float DissolveStrength() const;

protected:
    void OnDestroy() override;
};
