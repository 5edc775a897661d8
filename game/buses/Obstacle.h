#pragma once

#include "engine/scene/Component.h"

#include <array>

namespace engine {
class GameObject;
class Transform;
} // namespace engine
class EventBus;

// A blocked cell of the grid showing one of several looks, chosen by its id. A ground obstacle is framed
// by four sidewalk pieces; when the level is loaded it hides those that face another ground obstacle or
// the grid's edge, so that neighbouring ground obstacles join up. Obstacles are pooled: SetObstacle sets
// one up for each placement.
class Obstacle : public engine::Component {
public:
    static constexpr int kLookCount = 4; // looks every obstacle template carries, in the order of their ids

    bool groundObstacle = true;         // template value: it trims its sidewalks at level load
    int obstacleId = 0;                 // the look shown
    engine::Transform* looks = nullptr; // its children are the looks, in the order of their ids
    // The pieces facing cell (X, Y+1), (X, Y-1), (X+1, Y) and (X-1, Y), in that order.
    std::array<engine::GameObject*, 4> sidewalks{};

    int X() const { return x; }
    int Y() const { return y; }

    // Placed by level construction on cell (x, y): stores the cell and the id and shows that look; an id
    // beyond the looks is logged and shows look 0.
    void SetObstacle(int x, int y, int id);
    // Hides every look but the one of obstacleId.
    void SetActiveObstacle();
    // Hides each sidewalk piece whose neighbour is outside the grid or a ground obstacle; an obstacle
    // that is not on a ground-obstacle cell shows none.
    void CheckNeighbours();
    // The look shown (0 for an id beyond the looks).
    int ShownLook() const;

protected:
    void Awake() override;
    // A ground obstacle listens to level loads only while in play, so a pooled one trims nothing.
    void OnEnable() override;
    // Back in the pool: unsubscribes and shows all four sidewalk pieces again.
    void OnDisable() override;

private:
    int x = 0;
    int y = 0;
    EventBus* _eventBus = nullptr;
    bool subscribed = false;
};
