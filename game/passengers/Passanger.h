#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"
#include "game/buses/IPassenger.h"
#include "game/core/GameTypes.h"

namespace engine {
class Material;
class MeshRenderer;
class SplinePositioner;
} // namespace engine
class AnimatedMeshController;
class Bus;
class ColorSymbolMark;

// The queue passenger: taken from the level pool by a queue, stands on the queue's spline path at a
// distance, walks to a bus of its colour and sits. The first child of its object is the visual, turned
// round when it sits. The prefab sets the fields below.
class Passanger : public engine::Component, public IPassenger {
public:
    static constexpr float kFirstPassengerDistance = 2.0f; // world units from the head end
    static constexpr float kIdleDelay = 0.1f; // real seconds from the end of an advance to "Idle"

    ColorsEnum color = ColorsEnum::None;                  // boards only buses of this colour
    engine::MeshRenderer* bodyRenderer = nullptr;         // drawn with its colour's tinted material
    ColorSymbolMark* symbolMark = nullptr;                // optional colour-blind mark
    AnimatedMeshController* animator = nullptr;           // plays "Idle", "Run" and "Sit"
    engine::GameObject* pathLine = nullptr;               // a path line, only ever hidden during play
    engine::SplinePositioner* splinePositioner = nullptr; // keeps it on its queue's path while enabled
    float distance = 0.0f;                    // world units along the queue's path; 0 is the head end
    engine::TweenHandle runningDistanceTween; // the queue advance under way
    float advanceEnd = 0.0f;                  // the distance where that advance ends
    engine::TweenHandle pendingIdleCall;      // the switch back to "Idle" after an advance

    // Readies a passenger just taken from the pool: its transform's tweens and its clip stop, "Idle"
    // plays and the spline positioner is enabled.
    void SetPassanger();
    // Stores the colour and tints the body with the colour's material from the colour manager.
    void SetColor(ColorsEnum clr);
    // The bus may take this passenger: it has the passenger's colour, is not full counting reserved seats,
    // is not being dragged and is not inside a tunnel. Locks do not matter.
    bool IsSuitableBus(Bus& bus) const;

    // Each plays its clip from a random frame; asking for the clip already asked for does nothing.
    void PlayIdleAnim();
    void PlayRunAnim(bool isRunningOnPath);
    // Turns the visual to yaw 180 degrees, then plays "Sit".
    void PlaySitAnim();

    // Sets the distance and moves the spline positioner there; an enabled positioner on a path also
    // turns the passenger to face the head end.
    void SetDistance(float f);
    // Moves f world units towards the head end over time seconds of game time, measured from where the
    // advance under way ends (else from the distance now), so the passenger comes to rest at the same place
    // whatever the frame times: "Run" while moving, "Idle" 0.1 real seconds after. An inactive passenger
    // logs an error and stays.
    void SubstractDistance(float f, float time);
    // Moves to the distance `end` over time seconds of game time, as SubstractDistance does; a queue puts
    // each passenger on its slot this way, so that no head ever stands short of the head end.
    void AdvanceTo(float end, float time);
    // Kills the queue advance and the pending switch to "Idle".
    void KillTweens();
    // Within kFirstPassengerDistance of the head end.
    bool IsFirstPassenger() const { return distance <= kFirstPassengerDistance; }
    // Stops the routines of this component and hides the path line.
    void StopLineRendererCoroutine();

    engine::GameObject& gameObject() const override { return Component::gameObject(); }
    engine::Transform& transform() const override { return Component::transform(); }
    // Back to the level pool at once.
    void Destroy() override;

protected:
    // Back in the pool: rotations of the root and the visual reset, tweens and the clip stopped.
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The body's material before the first tint, which every tint is a copy of.
    const engine::Material* untinted = nullptr;
    bool untintedKnown = false;
};
