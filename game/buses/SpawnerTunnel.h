#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/GameTypes.h"

#include <glm/vec3.hpp>

#include <deque>
#include <vector>

namespace engine {
class Collider;
class GameObject;
class Text;
class Transform;
} // namespace engine
namespace GameEvents {
struct OnItemUnclicked;
}
class Bus;
class EventBus;
class Node;

// A tunnel on one grid cell that releases a queue of short buses one at a time. The bus inside it is no
// target for passengers; the player lets it out by dragging it away, or by pressing and releasing it in
// place while the cell in front of the mouth is Empty. When the last bus has gone the tunnel shrinks away
// and its cell is an ordinary Empty cell.
class SpawnerTunnel : public engine::Component {
public:
    static constexpr float kMouthDepth = 0.6f;    // world units out of the mouth where a bus appears
    static constexpr float kGrowSeconds = 0.3f;   // the bus grows out of the mouth
    static constexpr float kSettleSeconds = 0.1f; // then settles on the cell
    static constexpr float kPushSeconds = 0.3f;   // a press in place pushes the bus onto the front cell
    static constexpr float kShrinkSeconds = 0.5f; // the used-up tunnel shrinks away

    engine::Collider* selectionCollider = nullptr; // for editing tools only; off during play
    BusDirection Direction = BusDirection::Horizontal;
    ::BusType BusType = ::BusType::Short;               // carried by the layout; tunnels release short buses
    engine::GameObject* canvasRect = nullptr;           // the counter's world-space canvas
    engine::Transform* horizontalCanvasPoint = nullptr; // where the counter stands for each direction
    engine::Transform* verticalCanvasPoint = nullptr;
    engine::Transform* tunnelGFX = nullptr; // the model; its forward points out of the mouth
    engine::Text* countText = nullptr;      // the counter label
    std::vector<ColorsEnum> Colors;         // the buses to release, first to last

    int X() const { return x; }
    int Y() const { return y; }
    // The bus inside the tunnel, or null.
    Bus* currentBus() const { return _currentBus; }
    // Colours not yet released (the bus inside is not counted).
    const std::deque<ColorsEnum>& queue() const { return _queueu; }
    // The counter as shown: the colours left with the bus inside.
    int Count() const { return count; }

    // Placed by level construction on cell (x, y), right after the tunnel was taken from the pool there:
    // marks the cell Spawner; the first bus comes out when the level is loaded.
    void InitData(int x, int y, BusDirection direction, std::vector<ColorsEnum> colors);
    // Stores the direction and turns the model: yaw 180 degrees for Vertical, -90 for Horizontal.
    virtual void SetDirection(BusDirection direction);
    // The cell in front of the mouth: (X, Y - 1) for Vertical, (X - 1, Y) for Horizontal; null when it lies
    // outside the grid, which counts as blocked.
    Node* FrontNode() const;

protected:
    void Awake() override;
    // Subscribes to the level load and to released buses while in play.
    void OnEnable() override;
    // Back in the pool: unsubscribes, and stops every tween it started, callbacks included.
    void OnDisable() override;

private:
    void OnLevelLoaded();
    void OnItemUnclicked(const GameEvents::OnItemUnclicked& event);
    void SpawnNextBus();
    void SpawnShortBus(ColorsEnum color);
    // The bus is out: passengers may board it and the next one comes out.
    void CurrentBusExit();
    // The press-in-place release: the bus slides onto the front cell, held and with that cell reserved.
    void PushOut(Node& front);
    void ShowCount(int value);
    // The cell went back to being an ordinary one.
    void FreeCell();
    void KillTweens();

    int x = 0;
    int y = 0;
    int count = 0;
    std::deque<ColorsEnum> _queueu;
    std::vector<ColorsEnum> releasedColor; // the one colour of the bus being released, kept for its room
    EventBus* _eventBus = nullptr;
    Bus* _currentBus = nullptr;
    Bus* growingBus = nullptr; // the bus whose squashed scale the grow tween restores
    glm::vec3 growingFullScale{1.0f};
    engine::SequenceHandle growSequence;
    engine::SequenceHandle pushSequence;
    engine::TweenHandle shrinkTween;
};
