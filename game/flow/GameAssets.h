#pragma once

#include "engine/scene/Prefab.h"
#include "game/core/SceneSingleton.h"

// The scene's store of templates for objects made by code; one per scene.
class GameAssets : public SceneSingleton<GameAssets> {
public:
    engine::Prefab _passengerPf;         // queue passenger
    engine::Prefab coinPf;               // flying coin of the completed screen
    engine::Prefab addTimeFloatingPf;    // floating label of added time
    engine::Prefab _straightSideWalk;    // straight sidewalk piece of one row
    engine::Prefab _straightSideWalkEnd; // sidewalk piece that ends a strip beside a gap
    engine::Prefab _tunnelSpawner;       // tunnel that releases short buses
    engine::Prefab _additionalSplinePf;  // the object of an additional queue, laid on its head tile
    engine::Prefab peopleAreaPf;         // cell holding a crowd of passengers
    engine::Prefab obstaclePf;           // blocked cell
    engine::Prefab _shortBus;            // the bus kinds
    engine::Prefab longBus;
    engine::Prefab veryLongBus;
    engine::Prefab squareBus;
    engine::Prefab doubleLongBus;
    engine::Prefab _fakeShortBus; // see-through ghosts left at a dragged bus's place
    engine::Prefab _fakeLongBus;
    engine::Prefab _fakeVeryLongBus;

    // The templates of the scene's instance; null without one.
    static const engine::Prefab* PassengerPf();
    static const engine::Prefab* CoinPf();
    static const engine::Prefab* AddTimeFloatingPf();
    static const engine::Prefab* StraightSideWalk();
    static const engine::Prefab* StraightSideWalkEnd();
    static const engine::Prefab* TunnelSpawner();
    static const engine::Prefab* AdditionalSplinePf();
    static const engine::Prefab* PeopleAreaPf();
    static const engine::Prefab* Obstacle();
    static const engine::Prefab* ShortBus();
    static const engine::Prefab* LongBus();
    static const engine::Prefab* VeryLongBus();
    static const engine::Prefab* SquareBus();
    static const engine::Prefab* DoubleLongBus();
    static const engine::Prefab* FakeShortBus();
    static const engine::Prefab* FakeLongBus();
    static const engine::Prefab* FakeVeryLongBus();
};
