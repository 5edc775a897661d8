#pragma once

#include "game/buses/LongBus.h"

// A long bus with two decks of two colours: the lower deck takes half the capacity in colour 0, then
// its floor drops in and the upper deck takes the other half in colour 1.
class DoubleLongBus : public LongBus {
public:
    // Real seconds from the deck switch to removing the lower deck's passengers and calling as a dropped bus.
    static constexpr float kLowerDeckEmptyDelay = 0.35f;
    engine::MeshRenderer* topBody = nullptr;           // the upper deck
    engine::MeshRenderer* secondFloorBottom = nullptr; // the floor that drops in when the lower deck is full
    int firstFloorPassengerCount = 0;                  // seated on the lower deck
    int secondFloorPassengerCount = 0;                 // seated on the upper deck
    bool isFirstFloor = true;                          // the lower deck is filling

    // The long bus's placement, then both decks empty and the lower one filling.
    void SetItem(int posX, int posY, const std::vector<ColorsEnum>& color, BusDirection direction,
                 BusLockType busLockType) override;
    // The lower deck in the colour, the upper deck, its floor and the roof in colour 1.
    void SetColor(ColorsEnum color) override;
    // Seats the passenger on the seat line and counts it on its deck.
    void ShowNextPassanger(IPassenger& passanger) override;
    // Counts a seated passenger on the filling deck; switches decks or fills the bus when a deck is full.
    void IncreasePassangerCount() override;
    void ChangeShapeOfBus(int i) override;
    // Full at half the capacity while the lower deck fills, at the capacity afterwards.
    bool IsItemFull() override;
    void ClearNodes() override {}
    void SetNodes(Node* first) override {}

protected:
    // Records the rest position of the upper deck's floor.
    void Awake() override;

private:
    // The lower deck is full: the colour changes, the floor drops in, and passengers of colour 1 are sent.
    void SwitchToSecondFloor();
    // The upper deck's colour: element 1 of ColorList (element 0 when there is only one).
    ColorsEnum SecondColor() const;

    glm::vec3 secondFloorRestPosition{
        0.0f}; // the floor's local position once dropped in, recorded on creation
};
