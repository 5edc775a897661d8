/*
 * Fills a two-colour bus one deck at a time. Each seated passenger goes through ShowNextPassanger
 * to IncreasePassangerCount, which calls SwitchToSecondFloor when the lower deck is full and hands
 * the bus to the base class when the upper one is. isFirstFloor decides which counter grows and
 * which limit IsItemFull applies, so SetItem resets it together with the counters.
 */
#include "game/buses/DoubleLongBus.h"

#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/buses/PassengerSitLine.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"

void DoubleLongBus::Awake() {
    if (secondFloorBottom != nullptr) {
        secondFloorRestPosition = secondFloorBottom->transform().localPosition();
    }
    LongBus::Awake();
}

void DoubleLongBus::SetItem(int posX, int posY, const std::vector<ColorsEnum>& color,
                            BusDirection newDirection, BusLockType newLockType) {
    LongBus::SetItem(posX, posY, color, newDirection, newLockType);
    firstFloorPassengerCount = 0;
    secondFloorPassengerCount = 0;
    isFirstFloor = true;
    if (secondFloorBottom != nullptr) {
        // A tween still moving the floor would overwrite the rest position set next.
        engine::Tweens::Kill(&secondFloorBottom->transform());
        secondFloorBottom->transform().SetLocalPosition(secondFloorRestPosition);
        secondFloorBottom->gameObject().SetActive(false);
    }
}

ColorsEnum DoubleLongBus::SecondColor() const {
    if (ColorList.size() < 2) {
        engine::Log::Warning("Double-decker '{}' has one colour; its upper deck takes the same",
                             gameObject().name);
        return ColorList.empty() ? ColorsEnum::Blue : ColorList[0];
    }
    return ColorList[1];
}

void DoubleLongBus::SetColor(ColorsEnum color) {
    Bus::SetColor(color);
    // a static double-decker is grey on both decks, like every static bus
    std::optional<glm::vec4> upper = IsStaticBus() ? BodyTint() : MaterialColor(SecondColor());
    // When no colour comes back, the upper deck's parts keep the tint they have.
    if (upper) {
        engine::MeshRenderer* const upperDeck[] = {topBody, secondFloorBottom, topPart};
        ApplyTint(*upper, upperDeck);
    }
}

void DoubleLongBus::ShowNextPassanger(IPassenger& passanger) {
    if (passengerSitLine != nullptr) {
        passengerSitLine->PassangerAdded(passanger);
    }
    SetBusBodyPosition();
    IncreasePassangerCount();
}

void DoubleLongBus::IncreasePassangerCount() {
    // With 12 seats a deck is 6: the sixth passenger switches decks and the twelfth fills the bus.
    const int deck = MaxPassengerCount / 2;
    if (isFirstFloor) {
        if (++firstFloorPassengerCount == deck) {
            SwitchToSecondFloor();
        }
    } else if (++secondFloorPassengerCount == deck) {
        ChangeShapeOfBus(MaxPassengerCount);
    }
}

void DoubleLongBus::SwitchToSecondFloor() {
    // a static double-decker stays grey and boards grey passengers on both decks
    if (!IsStaticBus()) {
        currentColor = SecondColor();
        ShowSymbol();
    }
    isFirstFloor = false;
    DropIn(secondFloorBottom, secondFloorRestPosition);
    if (topPart != nullptr) {
        PlayTopPartParticle(topPart->transform().position());
    }
    // the fill sequence's delayed step holds this one too, so that clean-up kills whichever is pending
    shapeChangeTween = engine::Tweens::DelayedCall(
        kLowerDeckEmptyDelay,
        [this] {
            // The seat line is cleared before the event is fired, so that listeners do not meet
            // the lower deck's passengers.
            if (passengerSitLine != nullptr) {
                passengerSitLine->DestroyStickmans();
            }
            _eventBus->Fire(GameEvents::OnItemUnclicked(this));
        },
        true);
}

void DoubleLongBus::ChangeShapeOfBus(int i) {
    // Below the capacity only the lower deck's count is set. The base class is reached only once
    // the upper deck has counted its half.
    if (i < MaxPassengerCount) {
        firstFloorPassengerCount = i;
    } else if (secondFloorPassengerCount == MaxPassengerCount / 2) {
        Bus::ChangeShapeOfBus(i);
    }
}

bool DoubleLongBus::IsItemFull() {
    // With 12 seats, 6 passengers count as full before the switch but not after it, so boarding
    // can go on.
    return numberOfPassanger >= (isFirstFloor ? MaxPassengerCount / 2 : MaxPassengerCount);
}
