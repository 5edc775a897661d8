#include "game/buses/Bus.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "game/buses/BusController.h"
#include "game/buses/BusDoor.h"
#include "game/buses/IPassenger.h"
#include "game/buses/PassangerLine.h"
#include "game/buses/PassengerSitLine.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/grid/GridManager.h"
#include "game/grid/Node.h"

#include <glm/geometric.hpp>

void Bus::Awake() {
    _eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
}

void Bus::OnDestroy() {}

void Bus::OnDisable() {
    StopAllRoutines();
    for (PassangerLine* line : fakePassangersLineList) {
        line->DisableAllPassangers();
    }
    if (passengerSitLine != nullptr) {
        passengerSitLine->DisableAllPassangers();
    }
}

void Bus::SetItem(int posX, int posY, std::vector<ColorsEnum> color, BusDirection newDirection,
                  BusLockType newLockType) {
    ColorList = std::move(color);
    if (ColorList.empty()) {
        ColorList.push_back(ColorsEnum::Blue);
    }
    direction = newDirection;
    lockType = newLockType;
    numberOfPassanger = 0;
    canMove = true;
    canExitMove = true;
    IsInsideTunnel = false;
    busController->SetCurrentNode(GridManager::GetNode(posX, posY));
    SetDirection(newDirection);
    SetColor(ColorList[0]);
    BusDoorClose();
    for (PassangerLine* line : fakePassangersLineList) {
        line->Reset();
    }
    if (passengerSitLine != nullptr) {
        passengerSitLine->Restore();
    }
    ChangeShapeOfBus(0);
}

void Bus::SetDirection(BusDirection newDirection) {
    direction = newDirection;
    float yaw = newDirection == BusDirection::Vertical ? 180.0f : 90.0f;
    transform().SetLocalEulerAngles(glm::vec3(0.0f, yaw, 0.0f));
}

void Bus::SetColor(ColorsEnum color) {
    currentColor = IsStaticBus() ? ColorsEnum::Grey : color;
}

Node* Bus::GetCurrentNode() const {
    return busController != nullptr ? busController->currentNode : nullptr;
}

bool Bus::IsNodeFreeForBus(const Node* node) const {
    return node != nullptr && (node->tileType == TileType::Empty ||
                               (node->tileType == TileType::Bus && node->currentBus == this));
}

void Bus::ShowNextPassanger(IPassenger& passanger) {
    if (!fakePassangersLineList.empty()) {
        fakePassangersLineList[passangerLineCount]->PassangerAdded(passanger);
    }
    IncreasePassangerCount();
    int seated = 0;
    for (const PassangerLine* line : fakePassangersLineList) {
        seated += line->passangerCount;
    }
    ChangeShapeOfBus(seated);
}

void Bus::IncreasePassangerCount() {
    const int rows = static_cast<int>(fakePassangersLineList.size());
    passangerLineCount = rows == 0 ? 0 : (passangerLineCount + 1) % rows;
}

void Bus::PassangerComing(IPassenger& passanger) {
    currentWaitingPassanger = &passanger;
    canMove = false;
}

void Bus::PassangerArrived(IPassenger& passanger) {
    if (lockType == BusLockType::Mud || lockType == BusLockType::Lock) {
        lockType = BusLockType::None;
    }
    if (&passanger == currentWaitingPassanger) {
        canMove = true;
        BusDoorClose();
    }
}

glm::vec3 Bus::GetClosestDoorToPoint(glm::vec3 point) const {
    const BusDoor* chosen = doors.at(0);
    if (glm::distance(point, doors.at(0)->transform().position()) >
        glm::distance(point, doors.at(1)->transform().position())) {
        chosen = doors.at(1);
    }
    glm::vec3 door = chosen->transform().position();
    return {door.x, 0.0f, door.z};
}

void Bus::BusDoorOpen() {
    if (isDoorOpen) {
        return;
    }
    isDoorOpen = true;
    for (BusDoor* door : doors) {
        door->BusDoorOpen();
    }
}

void Bus::BusDoorClose() {
    if (!isDoorOpen) {
        return;
    }
    isDoorOpen = false;
    for (BusDoor* door : doors) {
        door->BusDoorClose();
    }
}

void Bus::ChangeShapeOfBus(int i) {
    if (i < MaxPassengerCount) {
        return;
    }
    _eventBus->Fire(GameEvents::OnBusFilled{});
}

void Bus::LockedBusFeedback() {
    switch (lockType) {
    case BusLockType::Static:
        StaticBusFeedBack();
        break;
    case BusLockType::Lock:
        if (LockedBusNotice) {
            LockedBusNotice();
        }
        break;
    case BusLockType::Mud:
        break;
    default:
        engine::Log::Error("Unknow lock type?");
        break;
    }
}

void Bus::StaticBusFeedBack() {
    if (isStaticBusFeedbackContinue) {
        return;
    }
    if (StaticBusNotice) {
        StaticBusNotice();
    }
}
