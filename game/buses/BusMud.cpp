/*
 * The mud's state lives in one float on the cover's material: Restore writes 0 and Unlock tweens
 * it to 1, so tweens are killed by material.
 */
#include "game/buses/BusMud.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

void BusMud::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
    if (isActive) {
        Restore();
    }
}

void BusMud::Restore() {
    if (m_Renderer == nullptr) {
        return;
    }
    engine::Material& cover = m_Renderer->material();
    // Killed before the write, or a dissolve still running would overwrite the 0 at its next step.
    engine::Tweens::Kill(&cover);
    cover.SetFloat(dissolveProperty, 0.0f);
}

void BusMud::Unlock() {
    if (m_Renderer == nullptr) {
        return;
    }
    engine::Tweens::Float(m_Renderer->material(), dissolveProperty, 1.0f, dissolveDuration);
}

float BusMud::DissolveStrength() const {
    return m_Renderer != nullptr ? m_Renderer->GetFloat(dissolveProperty) : 0.0f;
}

void BusMud::OnDestroy() {
    // a material tween must go before the material it writes to
    if (m_Renderer != nullptr) {
        engine::Tweens::Kill(&m_Renderer->material());
    }
}
