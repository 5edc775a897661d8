/*
 * Feeds buses out of one grid cell, one after another, in the order of Colors. InitData prepares
 * the cell, and the level-loaded event fills the queue and spawns the first bus. A release event
 * for the current bus then shows whether it was dragged out or has to be pushed out; either way
 * CurrentBusExit spawns the next, until an empty queue shrinks the tunnel. _currentBus is the bus
 * waiting inside, growingBus one whose scale is still animated. The sequences capture raw
 * pointers, so they are stopped when the component is disabled.
 */
#include "game/buses/SpawnerTunnel.h"

#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/buses/Bus.h"
#include "game/buses/BusController.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/GameAssets.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelPool.h"
#include "game/grid/GridManager.h"
#include "game/grid/Node.h"

#include <stdexcept>

void SpawnerTunnel::Awake() {
    _eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
}

void SpawnerTunnel::OnEnable() {
    _eventBus->Subscribe<GameEvents::OnLevelLoaded>(this, &SpawnerTunnel::OnLevelLoaded);
    _eventBus->Subscribe<GameEvents::OnItemUnclicked>(this, &SpawnerTunnel::OnItemUnclicked);
}

void SpawnerTunnel::OnDisable() {
    _eventBus->Unsubscribe<GameEvents::OnLevelLoaded>(this, &SpawnerTunnel::OnLevelLoaded);
    _eventBus->Unsubscribe<GameEvents::OnItemUnclicked>(this, &SpawnerTunnel::OnItemUnclicked);
    KillTweens();
    _currentBus = nullptr;
    _queueu.clear();
}

void SpawnerTunnel::KillTweens() {
    growSequence.Kill();
    pushSequence.Kill();
    shrinkTween.Kill();
    engine::Tweens::Kill(&transform());
    // a bus caught squashed in the mouth goes back to the pool at its full size
    if (growingBus != nullptr) {
        growingBus->transform().SetLocalScale(growingFullScale);
        growingBus = nullptr;
    }
}

void SpawnerTunnel::InitData(int cellX, int cellY, BusDirection direction, std::vector<ColorsEnum> colors) {
    x = cellX;
    y = cellY;
    SetDirection(direction);
    Colors = std::move(colors);
    // Room for one colour is set aside here, so assigning it at a spawn needs no allocation.
    releasedColor.reserve(1);
    KillTweens();
    // A tunnel used up earlier was shrunk to scale 0. Its tweens are stopped first so that none
    // overwrites the reset.
    transform().SetLocalScale(glm::vec3(1.0f));
    if (Node* node = GridManager::GetNode(x, y)) {
        node->SetCurrentBus(nullptr);
        node->tileType = TileType::Spawner;
    }
    if (selectionCollider != nullptr) {
        selectionCollider->SetEnabled(false);
    }
    ShowCount(static_cast<int>(Colors.size()));
}

void SpawnerTunnel::SetDirection(BusDirection direction) {
    Direction = direction;
    if (tunnelGFX != nullptr) {
        tunnelGFX->SetLocalEulerAngles({0.0f, direction == BusDirection::Vertical ? 180.0f : -90.0f, 0.0f});
    }
    engine::Transform* point =
        direction == BusDirection::Vertical ? verticalCanvasPoint : horizontalCanvasPoint;
    if (canvasRect != nullptr && point != nullptr) {
        canvasRect->transform().SetPosition(point->position());
    }
}

// A tunnel at (4, 6) looks at (4, 5) when Vertical and at (3, 6) when Horizontal. A value outside
// the enum is logged and throws.
Node* SpawnerTunnel::FrontNode() const {
    switch (Direction) {
    case BusDirection::Vertical:
        return GridManager::GetNode(x, y - 1);
    case BusDirection::Horizontal:
        return GridManager::GetNode(x - 1, y);
    }
    engine::Log::Error("Böyle bir direction yok!");
    throw std::invalid_argument("Böyle bir direction yok!");
}

void SpawnerTunnel::OnLevelLoaded() {
    // The queue is a copy, so Colors keeps the full layout while buses are taken off.
    _queueu.assign(Colors.begin(), Colors.end());
    SpawnNextBus();
}

void SpawnerTunnel::SpawnNextBus() {
    if (_queueu.empty()) {
        ShowCount(0);
        // The cell is freed at once, without waiting for the 0.5 s shrink.
        FreeCell();
        shrinkTween = engine::Tweens::Scale(transform(), 0.0f, kShrinkSeconds).SetEase(engine::Ease::InBack);
        return;
    }
    const ColorsEnum color = _queueu.front();
    _queueu.pop_front();
    SpawnShortBus(color);
}

void SpawnerTunnel::FreeCell() {
    // the last bus has left the cell Empty; a tunnel with nothing to release never stood in the way
    Node* node = GridManager::GetNode(x, y);
    if (node != nullptr && node->tileType == TileType::Spawner) {
        node->tileType = TileType::Empty;
    }
}

void SpawnerTunnel::SpawnShortBus(ColorsEnum color) {
    // The colour is already off the queue, so the bus coming out is added back: with 3 colours the
    // first spawn leaves 2 queued and shows 3, the last leaves 0 and shows 1.
    ShowCount(static_cast<int>(_queueu.size()) + 1);
    LevelManager* levels = LevelManager::Instance();
    const engine::Prefab* prefab = GameAssets::ShortBus();
    if (levels == nullptr || !IsTemplate(prefab)) {
        engine::Log::Error("SpawnerTunnel ({}, {}): no level manager or short-bus template; no bus comes out",
                           x, y);
        return;
    }
    const glm::vec3 cell = levels->CellPosition(x, y);
    const glm::vec3 mouth = tunnelGFX != nullptr ? tunnelGFX->forward() : glm::vec3(0.0f, 0.0f, 1.0f);
    const float yaw = Direction == BusDirection::Horizontal ? 90.0f : 180.0f;
    engine::GameObject& object =
        LevelPool::Spawn(*prefab, cell + kMouthDepth * mouth,
                         engine::Transform::EulerToQuat({0.0f, yaw, 0.0f}), levels->levelParent);
    Bus* bus = object.GetComponent<Bus>();
    if (bus == nullptr) {
        engine::Log::Error("SpawnerTunnel ({}, {}): the short-bus template has no Bus", x, y);
        return;
    }
    releasedColor.assign(1, color);
    bus->SetItem(x, y, releasedColor, Direction, BusLockType::None);
    bus->IsInsideTunnel = true; // SetItem clears it
    bus->canMove = false;
    _currentBus = bus;

    growingBus = bus;
    // The full size is noted before squashing, as KillTweens and CurrentBusExit restore it when
    // the growth is cut short.
    growingFullScale = bus->transform().localScale();
    glm::vec3 squashed = growingFullScale;
    squashed.z = 0.0f;
    bus->transform().SetLocalScale(squashed);
    growSequence = engine::Tweens::Sequence();
    growSequence.Append(engine::Tweens::Scale(bus->transform(), growingFullScale, kGrowSeconds)
                            .SetEase(engine::Ease::OutBack));
    growSequence.Append(engine::Tweens::Move(bus->transform(), cell, kSettleSeconds));
    growSequence.AppendCallback([this, bus] {
        growingBus = nullptr;
        // Held until grown and settled, 0.4 s after the spawn.
        bus->canMove = true;
    });
}

void SpawnerTunnel::OnItemUnclicked(const GameEvents::OnItemUnclicked& event) {
    // A release during a slide is ignored, or the same bus could be pushed or let out twice.
    if (event.Bus == nullptr || event.Bus != _currentBus || pushSequence.IsActive()) {
        return;
    }
    const Node* anchor = _currentBus->GetCurrentNode();
    if (anchor == nullptr || anchor->Position != glm::ivec2(x, y)) {
        CurrentBusExit(); // dragged out
        return;
    }
    // The anchor is still the tunnel's cell, so the bus was released in place. A blocked or absent
    // front cell leaves it waiting inside for a later release.
    Node* front = FrontNode();
    if (front != nullptr && front->tileType == TileType::Empty) {
        PushOut(*front);
    }
}

void SpawnerTunnel::PushOut(Node& front) {
    Bus* bus = _currentBus;
    // held and with its front cell taken for the whole slide: no drag and no other bus can get in between
    bus->canMove = false;
    front.SetCurrentBus(bus);
    pushSequence = engine::Tweens::Sequence();
    pushSequence.Append(engine::Tweens::Move(bus->transform(), front.worldPosition, kPushSeconds)
                            .SetEase(engine::Ease::OutBack));
    // The callback keeps a reference to the front cell, so the node has to outlive the 0.3 s
    // slide.
    pushSequence.AppendCallback([this, bus, &front] {
        bus->canMove = true;
        bus->busController->ItemDropped();
        if (bus->GetCurrentNode() != &front) {
            // the touched tiles lag behind a slide: the bus stands on the front cell whatever they say
            bus->busController->SetCurrentNode(&front);
            bus->SetObjectPosition(&front);
        }
        // The bus counts as out before the event is fired, so listeners find IsInsideTunnel
        // already false and the next bus already requested.
        CurrentBusExit();
        _eventBus->Fire(GameEvents::OnItemUnclicked{});
    });
}

void SpawnerTunnel::CurrentBusExit() {
    if (_currentBus != nullptr) {
        _currentBus->IsInsideTunnel = false;
    }
    // A bus that leaves before its growth ends gets its full scale by hand. The old sequence is
    // stopped so that its callback cannot clear growingBus once the next bus has set it.
    if (growingBus == _currentBus) {
        growSequence.Kill();
        if (growingBus != nullptr) {
            growingBus->transform().SetLocalScale(growingFullScale);
        }
        growingBus = nullptr;
    }
    _currentBus = nullptr;
    SpawnNextBus();
}

void SpawnerTunnel::ShowCount(int value) {
    count = value;
    if (countText != nullptr) {
        countText->SetText(std::to_string(value));
    }
    if (canvasRect != nullptr) {
        canvasRect->SetActive(value > 0);
    }
}
