#pragma once

#include "engine/async/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/GameTypes.h"
#include "game/grid/GridOccupant.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {
class GameObject;
class MaterialPropertyBlock;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;
class Transform;
struct Prefab;
} // namespace engine
namespace GameEvents {
struct OnLevelCompleted;
}
class BusController;
class BusDoor;
class BusLock;
class BusMud;
class ColorSymbolMark;
class EventBus;
class ExitRoad;
class IPassenger;
class Node;
class PassangerLine;
class PassengerSitLine;
class Tile;

// The abstract bus on the parking grid: colours, lock, placement on its cells, the passengers sent to
// it and seated in it, the fill sequence, the feedback of a bus that may not move, and the exit drive.
// A kind (ShortBus, LongBus, VeryLongBus, DoubleLongBus) adds the cells it covers, its capacity test and
// how it snaps to the grid after a drop. Buses are pooled: SetItem sets one up for each placement.
class Bus : public engine::Component, public GridOccupant {
public:
    bool IsInsideTunnel = false;          // still in its tunnel: no target for passengers
    ::BusType BusType = ::BusType::Short; // kind, a template value
    int MaxPassengerCount = 12;           // capacity, a template value
    std::vector<ColorsEnum> ColorList;    // element 0 is its colour; a double-decker uses 1 too

    engine::MeshRenderer* busBody = nullptr;            // the body, tinted with the colour
    engine::MeshRenderer* topPart = nullptr;            // the roof, shown when the bus is full
    std::vector<engine::MeshRenderer*> doorRenderes;    // door meshes, tinted with the colour
    BusController* busController = nullptr;             // cell bookkeeping and drag physics
    int numberOfPassanger = 0;                          // passengers sent so far (counted at dispatch)
    std::vector<PassangerLine*> fakePassangersLineList; // seat rows, dealt passengers in turn
    PassengerSitLine* passengerSitLine = nullptr;       // seat line (the double-decker seats here)
    std::vector<engine::ParticleSystem*> carParticle;   // driving effects, off while parked
    std::vector<engine::TrailRenderer*> wheelTrails;    // wheel trails, shown during the exit drive
    std::vector<BusDoor*> doors;                        // at least two
    const engine::Prefab* topPartParticle = nullptr;    // effect played when the roof lands
    engine::Transform* topPartParticlePoint = nullptr;  // where, in the bus's space
    BusMud* busMud = nullptr;                           // optional mud cover
    BusLock* busLock = nullptr;                         // optional padlock
    ColorSymbolMark* symbolMark = nullptr;              // optional colour-blind mark
    std::shared_ptr<engine::MaterialPropertyBlock> m_PropertyBlock; // colour override, made on first use
    EventBus* _eventBus = nullptr;                                  // resolved on creation
    bool canMove = true;                // the player may drag it; false while a passenger walks to it
    bool isDoorOpen = false;            // doors are open
    bool isSelected = false;            // being dragged; no target for passengers then
    bool canExitMove = true;            // the exit drive has not started yet
    glm::vec3 bodyStartPos{0.0f};       // rest position of the body; zero: none recorded yet
    float busBodyAnimSize = 0.1f;       // height of the idle bob, world units
    float exitMoveTime = 0.15f;         // seconds of game time per path cell of the exit drive
    const ExitRoad* exitRoad = nullptr; // the road the exit drive leaves by; none: straight towards -z
    IPassenger* currentWaitingPassanger = nullptr; // the passenger most recently sent to it
    int passangerLineCount = 0; // seat row for the next passenger; SetItem does not reset it
    engine::GameObject* staticBusItems = nullptr; // decorations around a static bus
    bool isStaticBusFeedbackContinue = false;     // the static-bus shake is playing
    engine::SequenceHandle seqd;                  // the static-bus shake
    engine::SequenceHandle busStartSequence;      // the start shake after the bus fills
    engine::TweenHandle shapeChangeTween;         // delayed removal of the seated passengers
    engine::TweenHandle busStartTween;            // delayed start shake

    // The colour passengers must have to board (Grey for a static bus).
    ColorsEnum CurrentColor() const { return currentColor; }
    BusLockType busLockType() const { return currentLockType; }
    // Passengers sent so far have reached the capacity.
    bool IsBusFull() const { return numberOfPassanger >= MaxPassengerCount; }
    // Static or Lock (a muddy bus is not locked).
    bool IsLocked() const {
        return currentLockType == BusLockType::Static || currentLockType == BusLockType::Lock;
    }
    bool IsStaticBus() const { return currentLockType == BusLockType::Static; }
    bool IsMuddy() const { return currentLockType == BusLockType::Mud; }

    // Puts the bus on cell (posX, posY) with its colours (empty: Blue), direction and lock; called once
    // per placement after the bus object is positioned. The cell must lie inside the grid.
    virtual void SetItem(int posX, int posY, const std::vector<ColorsEnum>& color, BusDirection direction,
                         BusLockType busLockType);
    // Stores the direction and turns the bus: yaw 180 degrees for Vertical, 90 for Horizontal.
    virtual void SetDirection(BusDirection direction);
    // Sets the current colour and tints the body, roof and doors (grey for a static bus).
    virtual void SetColor(ColorsEnum color);
    // Seats an arrived passenger in the next seat row and runs the fill sequence when all are seated.
    virtual void ShowNextPassanger(IPassenger& passanger);
    // Moves on to the next seat row, round to the first.
    virtual void IncreasePassangerCount();
    // Opens every door; nothing when they are open.
    virtual void BusDoorOpen();
    // Closes every door; nothing when they are closed.
    virtual void BusDoorClose();
    // With i seated passengers: at the capacity, fires OnBusFilled, drops the roof, removes the seated
    // passengers after 0.35 s and starts the shake after 0.6 s (both real time).
    virtual void ChangeShapeOfBus(int i);

    // The kind's capacity test on the passengers sent; passengers are only sent while it is false.
    virtual bool IsItemFull() = 0;
    // Chooses the new anchor from the tiles the bus touched when released and takes it, or keeps the
    // old cells; never leaves the bus off the grid or on another bus.
    virtual void SetObjectTileAfterDropped(const std::vector<Tile*>& collisionTileList) = 0;
    // Moves the bus over the node (x and z; the height is kept). Nothing for null.
    virtual void SetObjectPosition(Node* node) = 0;
    // Releases and takes the cells beside the anchor (very long bus; nothing for the other kinds).
    virtual void ClearNodes() = 0;
    virtual void SetNodes(Node* first) = 0;

    // The anchor cell, or null.
    Node* GetCurrentNode() const;
    // A cell this bus may stand on: Empty, or covered by this bus itself.
    bool IsNodeFreeForBus(const Node* node) const;
    // Feedback for a press on a bus that may not move: the static shake and notice, or the lock's shake
    // and notice.
    void LockedBusFeedback();
    // The static bus's shake and notice; ignored while its shake plays.
    void StaticBusFeedBack();

    // Passenger side, in the order the passenger logic calls them: read numberOfPassanger, then
    // IncreaseNumberOfPassanger, PassangerComing, GetClosestDoorToPoint, BusDoorOpen, and on arrival
    // ShowNextPassanger and PassangerArrived.
    void IncreaseNumberOfPassanger() { ++numberOfPassanger; }
    // Remembers the passenger as the last one sent and holds the bus still until every passenger sent
    // has arrived.
    void PassangerComing(IPassenger& passanger);
    // Passengers sent that have not arrived yet.
    int PassengersOnTheWay() const { return passengersOnTheWay; }
    // The end point of a passenger's walk from the point: the nearer of door 0 and door 1 (door 0 on a
    // tie), on the ground (y = 0).
    glm::vec3 GetClosestDoorToPoint(glm::vec3 point) const;
    // Frees a locked or muddy bus; the last passenger on the way lets the bus move again and closes the
    // doors.
    void PassangerArrived(IPassenger& passanger);

    // Plays the roof effect at the roof point, or at a world position.
    void PlayTopPartParticle();
    void PlayTopPartParticle(glm::vec3 position);
    // The start shake, followed by the idle bob.
    void BusStartAnim();
    // Bobs the body up and down by busBodyAnimSize for ever.
    void BusIdleAnim();
    // Records the body's rest position the first time, later puts the body back there.
    void SetBusBodyPosition();
    // Shows and plays, or hides, the driving effects.
    void SetCarParticle(bool b);
    // Shows or hides the wheel trails.
    void SetWheelTrail(bool b);
    // Shows (at once) or shrinks away (over 0.75 s) the static decorations; at level start also shows or
    // hides their object.
    void SetStaticBusItems(bool show, bool isLevelStart);

    // The exit drive at the end of a level: releases the cells, drives along the path (world positions of
    // its cells, exitMoveTime seconds per cell), then off along the exit road at the speed of 35 units in
    // nine cells' time, or without a road 35 units towards -z. Runs once; ends at once while
    // a passenger walks to the bus. width and height are not used.
    engine::Routine BusMoveCoroutine(std::vector<Node*> path, int width, int height);

    // Kills the bus's tweens and delayed steps and undoes a started shake.
    void KillTweens();

    // Id of the "_BaseColor" shader property.
    static int BaseColorId();

protected:
    // Resolves the event bus and subscribes to OnLevelCompleted.
    void Awake() override;
    // Back in the pool: stops routines, hides seated passengers, kills tweens.
    void OnDisable() override;
    void OnDestroy() override;

    // The tint of the current colour: grey for a static bus, else the colour manager's material colour
    // stored at 8 bits per channel; empty when the colour has no material (the bus keeps its tint).
    std::optional<glm::vec4> BodyTint() const;
    // "_BaseColor" of the colour manager's material for the colour; empty (and a warning) without one.
    std::optional<glm::vec4> MaterialColor(ColorsEnum color) const;
    // Writes the tint under "_BaseColor" into the property block and applies it to the renderers.
    void ApplyTint(const glm::vec4& tint, std::span<engine::MeshRenderer* const> renderers);
    // Shows the padlock only for Lock and the mud cover only for Mud.
    void ShowLockObjects();
    // The colour-blind mark shows the colour, or nothing while the mud hides it.
    void ShowSymbol();
    // Shows the part 5 units above its rest position and drops it there over 0.5 s; the colour-blind mark
    // rides down with it, so that the falling part never hides the symbol.
    void DropIn(engine::MeshRenderer* part, glm::vec3 restPosition);

    ColorsEnum currentColor = ColorsEnum::None;

private:
    void OnLevelCompleted();

    BusLockType currentLockType = BusLockType::None;
    int passengersOnTheWay = 0;
    int boardedCount = 0; // passengers arrived since the placement; the boarding sound rises with it
    glm::vec3 topPartRestPosition{0.0f}; // the roof's local position on a full bus, recorded on creation
    glm::vec3 symbolRestPosition{0.0f};  // the colour-blind mark's, recorded on creation
    bool startShakeBuilt = false;        // a start shake was built at least once
};
