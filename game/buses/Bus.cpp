/*
 * Sets a pooled bus up for a level, tints it, and takes passengers aboard one at a time. SetItem
 * resets the state left by the previous placement, claims the grid cells through BusController and
 * chooses colour and lock. Boarding then runs on counters: PassangerComing holds the bus,
 * ShowNextPassanger seats the arrival in the current row, and PassangerArrived frees the lock and
 * lets the bus go once nobody is still walking. The lock type drives much of the rest: the tint,
 * the symbol and the lock objects are derived from it, so it has to be stored before they are
 * refreshed.
 */
#include "game/buses/Bus.h"

#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/buses/BusController.h"
#include "game/buses/BusDoor.h"
#include "game/buses/BusLock.h"
#include "game/buses/BusMud.h"
#include "game/buses/ColorManager.h"
#include "game/buses/ColorSymbolMark.h"
#include "game/buses/ColorTable.h"
#include "game/buses/IPassenger.h"
#include "game/buses/PassangerLine.h"
#include "game/buses/PassengerSitLine.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/grid/GridManager.h"
#include "game/grid/Node.h"
#include "game/sound/SoundEffects.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr glm::vec4 kStaticTint{0.5f, 0.5f, 0.5f, 1.0f};
constexpr float kBoardingRise = 0.5f; // the boarding sound's pitch over a bus's fill: a fifth up

// The colour as an 8-bit-per-channel colour holds it.
glm::vec4 Quantized(const glm::vec4& color) {
    glm::vec4 stored;
    for (int i = 0; i < 4; ++i) {
        // Clamped first, then rounded to the nearest of 256 steps: 0.5 becomes 127.5, rounds to
        // 128 and comes back as about 0.502.
        stored[i] = std::round(glm::clamp(color[i], 0.0f, 1.0f) * 255.0f) / 255.0f;
    }
    return stored;
}

} // namespace

int Bus::BaseColorId() {
    static const int id = engine::Shader::PropertyToID(ColorTable::baseColorProperty);
    return id;
}

void Bus::Awake() {
    // The rest positions are read once, before a roof drop can move the parts; SetItem puts both
    // parts back to them for each placement.
    if (topPart != nullptr) {
        topPartRestPosition = topPart->transform().localPosition();
    }
    if (symbolMark != nullptr) {
        symbolRestPosition = symbolMark->transform().localPosition();
    }
    _eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
    _eventBus->Subscribe<GameEvents::OnLevelCompleted>(this, &Bus::OnLevelCompleted);
}

void Bus::OnDisable() {
    StopAllRoutines();
    for (PassangerLine* line : fakePassangersLineList) {
        line->DisableAllPassangers();
    }
    if (passengerSitLine != nullptr) {
        passengerSitLine->DisableAllPassangers();
    }
    KillTweens();
}

void Bus::OnDestroy() {
    // The subscription lasts from Awake to here, not just while the bus is enabled, so the event
    // bus keeps no pointer to a destroyed bus. The pointer is null if Awake never ran.
    if (_eventBus != nullptr) {
        _eventBus->Unsubscribe<GameEvents::OnLevelCompleted>(this, &Bus::OnLevelCompleted);
    }
}

void Bus::OnLevelCompleted() {
    SetStaticBusItems(false, false);
}

void Bus::SetItem(int posX, int posY, const std::vector<ColorsEnum>& color, BusDirection newDirection,
                  BusLockType newLockType) {
    if (m_PropertyBlock == nullptr) {
        m_PropertyBlock = std::make_shared<engine::MaterialPropertyBlock>();
    }
    ColorList = color; // into the list's own room: a bus from the pool allocates nothing here
    // Stops tweens from the previous placement before the positions below are reset; a live one
    // would go on moving the parts.
    KillTweens();
    if (ColorList.empty()) {
        ColorList.push_back(ColorsEnum::Blue);
    }
    // Direction must be stored before SetCurrentNode, which reads it to find the second cell of a
    // long bus.
    direction = newDirection;
    currentLockType = newLockType;
    numberOfPassanger = 0;
    passengersOnTheWay = 0;
    boardedCount = 0;
    canMove = true;
    canExitMove = true;
    IsInsideTunnel = false;
    if (busBody != nullptr) {
        busBody->transform().SetLocalPosition(glm::vec3(0.0f));
    }
    busController->SetCurrentNode(GridManager::GetNode(posX, posY));
    SetDirection(newDirection);
    // Needs currentLockType already set: a static bus turns Grey here whatever its list says.
    SetColor(ColorList[0]);

    SetCarParticle(false);
    SetStaticBusItems(currentLockType == BusLockType::Static, true);
    ShowLockObjects();
    SetWheelTrail(false);
    BusDoorClose();
    for (PassangerLine* line : fakePassangersLineList) {
        line->Reset();
    }
    if (passengerSitLine != nullptr) {
        passengerSitLine->Restore();
    }
    ChangeShapeOfBus(0);
    if (topPart != nullptr) {
        topPart->transform().SetLocalPosition(topPartRestPosition);
        topPart->gameObject().SetActive(false);
    }
    if (symbolMark != nullptr) {
        symbolMark->transform().SetLocalPosition(symbolRestPosition);
    }
}

void Bus::SetDirection(BusDirection newDirection) {
    direction = newDirection;
    const float yaw = newDirection == BusDirection::Vertical ? 180.0f : 90.0f;
    transform().SetLocalEulerAngles(glm::vec3(0.0f, yaw, 0.0f));
}

void Bus::SetColor(ColorsEnum color) {
    currentColor = IsStaticBus() ? ColorsEnum::Grey : color;
    ShowLockObjects();
    ShowSymbol();
    // Without a material for the colour the renderers are left alone, so they go on showing
    // whatever tint they had.
    if (std::optional<glm::vec4> tint = BodyTint()) {
        engine::MeshRenderer* const body[] = {busBody, topPart};
        ApplyTint(*tint, body);
        ApplyTint(*tint, doorRenderes);
    }
}

void Bus::ShowSymbol() {
    if (symbolMark != nullptr) {
        symbolMark->Show(IsMuddy() ? ColorsEnum::Muddy : currentColor); // the mud hides the colour
    }
}

std::optional<glm::vec4> Bus::BodyTint() const {
    // Answered before the material lookup, so a static bus needs no material for Grey and logs no
    // warning.
    if (IsStaticBus()) {
        return kStaticTint;
    }
    std::optional<glm::vec4> color = MaterialColor(currentColor);
    if (!color) {
        return std::nullopt;
    }
    return Quantized(*color);
}

std::optional<glm::vec4> Bus::MaterialColor(ColorsEnum color) const {
    ColorManager* colors = ColorManager::Instance();
    const engine::Material* material = colors != nullptr ? colors->GetMaterialFromColor(color) : nullptr;
    if (material == nullptr) {
        engine::Log::Warning("Bus '{}' has no material for colour {}; it keeps its tint", gameObject().name,
                             EnumName(color));
        return std::nullopt;
    }
    return material->GetColor(ColorTable::baseColorProperty);
}

void Bus::ApplyTint(const glm::vec4& tint, std::span<engine::MeshRenderer* const> renderers) {
    // Also created here because SetColor can be called before SetItem has run. The one block
    // serves body, roof and doors, and is refilled on each call.
    if (m_PropertyBlock == nullptr) {
        m_PropertyBlock = std::make_shared<engine::MaterialPropertyBlock>();
    }
    m_PropertyBlock->SetColor(BaseColorId(), tint);
    for (engine::MeshRenderer* renderer : renderers) {
        if (renderer != nullptr) {
            renderer->SetPropertyBlock(*m_PropertyBlock);
        }
    }
}

void Bus::ShowLockObjects() {
    if (busLock != nullptr) {
        busLock->SetActive(currentLockType == BusLockType::Lock);
    }
    if (busMud != nullptr) {
        busMud->SetActive(currentLockType == BusLockType::Mud);
    }
}

Node* Bus::GetCurrentNode() const {
    return busController != nullptr ? busController->currentNode : nullptr;
}

bool Bus::IsNodeFreeForBus(const Node* node) const {
    return node != nullptr && node->IsFreeFor(this);
}

void Bus::ShowNextPassanger(IPassenger& passanger) {
    if (!fakePassangersLineList.empty()) {
        // The index stays in range because IncreasePassangerCount wraps it at the number of rows;
        // the row is used first and advanced afterwards.
        fakePassangersLineList[passangerLineCount]->PassangerAdded(passanger);
    }
    IncreasePassangerCount();
    if (busBody != nullptr) {
        // The body's running tween has to end before SetBusBodyPosition puts the body back at
        // rest, or it would move it away again.
        engine::Tweens::Kill(&busBody->transform());
    }
    SetBusBodyPosition();
    int seated = 0;
    for (const PassangerLine* line : fakePassangersLineList) {
        // Counts who actually sits in the rows, not numberOfPassanger, which already includes
        // passengers still walking.
        seated += line->passangerCount;
    }
    ChangeShapeOfBus(seated);
}

void Bus::IncreasePassangerCount() {
    const int rows = static_cast<int>(fakePassangersLineList.size());
    // With three rows the index runs 0, 1, 2, 0; the test for no rows avoids a modulo by zero.
    passangerLineCount = rows == 0 ? 0 : (passangerLineCount + 1) % rows;
}

void Bus::PassangerComing(IPassenger& passanger) {
    currentWaitingPassanger = &passanger;
    ++passengersOnTheWay;
    canMove = false;
}

void Bus::PassangerArrived(IPassenger& passanger) {
    if (currentLockType == BusLockType::Mud) {
        // Cleared before ShowSymbol, which would otherwise still see a muddy bus and keep the
        // colour hidden.
        currentLockType = BusLockType::None;
        if (busMud != nullptr) {
            busMud->Unlock();
        }
        ShowSymbol();
    } else if (currentLockType == BusLockType::Lock) {
        currentLockType = BusLockType::None;
        if (busLock != nullptr) {
            busLock->Unlock(); // the bus may move at once; the lock opens on its own
        }
    }
    engine::Haptics::Play(engine::HapticPreset::MediumImpact);
    ++boardedCount;
    // each passenger a little higher than the last, up to a fifth above the first for the bus's last seat
    const float filled = MaxPassengerCount > 0 ? static_cast<float>(boardedCount) / MaxPassengerCount : 0.0f;
    SoundEffects::Play(GameSound::Boarding, 1.0f + kBoardingRise * std::min(filled, 1.0f));
    // held until every passenger sent has boarded, not only the latest: paths differ in length
    if (passengersOnTheWay > 0 && --passengersOnTheWay == 0) {
        canMove = true;
        // The sound is played here because BusDoorClose is silent, which lets SetItem shut the
        // doors without a noise.
        if (isDoorOpen) {
            SoundEffects::Play(GameSound::DoorClose);
        }
        BusDoorClose();
    }
}

glm::vec3 Bus::GetClosestDoorToPoint(glm::vec3 point) const {
    if (doors.empty()) {
        const glm::vec3 here = transform().position();
        return {here.x, 0.0f, here.z};
    }
    const BusDoor* chosen = doors[0];
    // Only the first two doors compete, by full 3D distance; height is dropped only from the
    // result.
    if (doors.size() > 1 && glm::distance(point, doors[0]->transform().position()) >
                                glm::distance(point, doors[1]->transform().position())) {
        chosen = doors[1];
    }
    const glm::vec3 door = chosen->transform().position();
    return {door.x, 0.0f, door.z};
}

void Bus::BusDoorOpen() {
    // Passengers may ask for open doors one after another; the flag makes the sound and the door
    // calls happen once per opening.
    if (isDoorOpen) {
        return;
    }
    isDoorOpen = true;
    SoundEffects::Play(GameSound::DoorOpen);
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
