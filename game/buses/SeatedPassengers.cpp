/*
 * Handles seated figures through weak pointers, so a list keeps no object alive and expired
 * entries are skipped. DropIn animates a figure from the seat it has already been given;
 * DestroyAll and HideAll walk a list without changing it and leave clearing to the caller.
 */
#include "game/buses/SeatedPassengers.h"

#include "engine/platform/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/buses/IPassenger.h"
#include "game/flow/LevelPool.h"

namespace {

constexpr float kDropHeight = 1.0f;                     // world units above the seat
constexpr float kDropDuration = 0.2f;                   // seconds
constexpr glm::vec3 kEffectOffset{0.0f, 1.06f, -0.46f}; // above the figure's head, in its space
constexpr float kEffectLifetime = 0.5f;                 // seconds of game time

} // namespace

void SeatedPassengers::DropIn(engine::Transform& figure, const engine::Prefab* effect) {
    // The current local position is taken as the seat, so the caller must place the figure first:
    // a seat at y 0.5 starts the figure at 1.5 and the tween brings it back to 0.5.
    const glm::vec3 seat = figure.localPosition();
    figure.SetLocalPosition(seat + glm::vec3(0.0f, kDropHeight, 0.0f));
    engine::Tweens::LocalMoveAxis(figure, engine::Axis::Y, seat.y, kDropDuration)
        .SetEase(engine::Ease::Linear);
    if (effect == nullptr) {
        return;
    }
    engine::GameObject& played = LevelPool::Spawn(*effect, figure.position(), figure.rotation(), &figure);
    played.transform().SetLocalPosition(kEffectOffset);
    if (auto* particle = played.GetComponent<engine::ParticleSystem>()) {
        particle->Play();
    }
    // The weak pointer lets the timer do nothing when the effect's object is gone before the time
    // is up.
    engine::Tweens::DelayedCall(kEffectLifetime, [weak = played.weak_from_this()] {
        if (auto alive = weak.lock(); alive && !alive->IsDestroyed()) {
            LevelPool::Despawn(*alive);
        }
    });
}

void SeatedPassengers::DestroyAll(const List& seated) {
    for (const auto& weak : seated) {
        // The strong pointer keeps the object alive through its own Destroy call.
        std::shared_ptr<engine::GameObject> figure = weak.lock();
        if (figure == nullptr) {
            continue;
        }
        auto* passenger = figure->GetComponent<IPassenger>();
        if (passenger == nullptr) {
            engine::Log::Error("Bu kim! {}", figure->name);
            return;
        }
        passenger->Destroy();
    }
}

void SeatedPassengers::HideAll(const List& seated) {
    for (const auto& weak : seated) {
        if (auto figure = weak.lock(); figure && !figure->IsDestroyed()) {
            figure->SetActive(false);
        }
    }
}
