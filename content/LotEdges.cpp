/*
 * Keeps four box colliders around the lot and refits them whenever a level is loaded. Awake makes
 * the walls once and subscribes; the event handler reads the grid's size and passes it to Fit,
 * which moves and resizes the same colliders. Fit needs the walls from Awake, and the names, the
 * array and both tables in Fit share one order.
 */
#include "content/LotEdges.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/grid/GridManager.h"

namespace {

constexpr float kWallHeight = 4.0f;

} // namespace

void LotEdges::Awake() {
    const char* names[] = {"LeftEdge", "RightEdge", "BottomEdge", "TopEdge"};
    for (size_t i = 0; i < walls.size(); ++i) {
        engine::GameObject& wall = scene().CreateObject(names[i], &transform());
        walls[i] = &wall.AddComponent<engine::BoxCollider>();
    }
    _eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
    _eventBus->Subscribe<GameEvents::OnLevelLoaded>(this, &LotEdges::OnLevelLoaded);
}

void LotEdges::OnDestroy() {
    // The pointer is still null if Awake never ran, and then there is nothing to unsubscribe.
    if (_eventBus != nullptr) {
        _eventBus->Unsubscribe<GameEvents::OnLevelLoaded>(this, &LotEdges::OnLevelLoaded);
    }
}

void LotEdges::OnLevelLoaded() {
    Fit(GridManager::gridWidth(), GridManager::gridHeight());
}

void LotEdges::Fit(int width, int height) {
    // cell centres run from 0 to (n - 1) * spacing; the lot reaches half a cell beyond them
    const float left = -xOffset / 2;
    // With 4 columns 5.5 apart the centres run from 0 to 16.5, so the lot spans -2.75 to 19.25.
    const float right = (width - 0.5f) * xOffset;
    const float bottom = -yOffset / 2;
    const float top = (height - 0.5f) * yOffset;
    const float midX = (left + right) / 2;
    const float midZ = (bottom + top) / 2;
    // One extra thickness at each end makes the walls overlap at the corners, leaving no gap
    // there.
    const float spanX = right - left + 2 * thickness;
    const float spanZ = top - bottom + 2 * thickness;
    // Each centre lies half a thickness outside the lot, which puts the inner face exactly on its
    // edge: with the defaults the left wall covers x from -6.75 to -2.75.
    const glm::vec3 centres[] = {{left - thickness / 2, 0, midZ},
                                 {right + thickness / 2, 0, midZ},
                                 {midX, 0, bottom - thickness / 2},
                                 {midX, 0, top + thickness / 2}};
    const glm::vec3 sizes[] = {{thickness, kWallHeight, spanZ},
                               {thickness, kWallHeight, spanZ},
                               {spanX, kWallHeight, thickness},
                               {spanX, kWallHeight, thickness}};
    for (size_t i = 0; i < walls.size(); ++i) {
        walls[i]->gameObject().layer = layer;
        walls[i]->transform().SetPosition(centres[i]);
        walls[i]->size = sizes[i];
        // Raised by half the height, so that the box stands on its object's level instead of being
        // sunk halfway below it.
        walls[i]->center = {0.0f, kWallHeight / 2, 0.0f};
    }
}
