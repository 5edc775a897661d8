#include "game/flow/GameAssets.h"

#include "engine/core/Runtime.h"

GameAssets* GameAssets::Instance() {
    if (instance == nullptr && engine::Runtime::HasCurrent()) {
        instance = engine::Runtime::Current().scene().FindObjectOfType<GameAssets>();
    }
    return instance;
}

namespace {

const engine::Prefab* Field(engine::Prefab GameAssets::*field) {
    GameAssets* assets = GameAssets::Instance();
    return assets == nullptr ? nullptr : &(assets->*field);
}

} // namespace

const engine::Prefab* GameAssets::PassengerPf() {
    return instance ? &instance->_passengerPf : nullptr;
}
const engine::Prefab* GameAssets::CoinPf() {
    return instance ? &instance->coinPf : nullptr;
}
const engine::Prefab* GameAssets::AddTimeFloatingPf() {
    return instance ? &instance->addTimeFloatingPf : nullptr;
}
const engine::Prefab* GameAssets::StraightSideWalk() {
    return Field(&GameAssets::_straightSideWalk);
}
const engine::Prefab* GameAssets::StraightSideWalkEnd() {
    return Field(&GameAssets::_straightSideWalkEnd);
}
const engine::Prefab* GameAssets::TunnelSpawner() {
    return Field(&GameAssets::_tunnelSpawner);
}
const engine::Prefab* GameAssets::AdditionalSplinePf() {
    return Field(&GameAssets::_additionalSplinePf);
}
const engine::Prefab* GameAssets::PeopleAreaPf() {
    return Field(&GameAssets::peopleAreaPf);
}
const engine::Prefab* GameAssets::Obstacle() {
    return Field(&GameAssets::obstaclePf);
}
const engine::Prefab* GameAssets::ShortBus() {
    return Field(&GameAssets::_shortBus);
}
const engine::Prefab* GameAssets::LongBus() {
    return Field(&GameAssets::longBus);
}
const engine::Prefab* GameAssets::VeryLongBus() {
    return Field(&GameAssets::veryLongBus);
}
const engine::Prefab* GameAssets::SquareBus() {
    return Field(&GameAssets::squareBus);
}
const engine::Prefab* GameAssets::DoubleLongBus() {
    return Field(&GameAssets::doubleLongBus);
}
const engine::Prefab* GameAssets::FakeShortBus() {
    return Field(&GameAssets::_fakeShortBus);
}
const engine::Prefab* GameAssets::FakeLongBus() {
    return Field(&GameAssets::_fakeLongBus);
}
const engine::Prefab* GameAssets::FakeVeryLongBus() {
    return Field(&GameAssets::_fakeVeryLongBus);
}

void GameAssets::Awake() {
    if (instance == nullptr) {
        instance = this;
    } else if (instance != this) {
        scene().Destroy(gameObject());
    }
}

void GameAssets::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}
