/*
 * Gives code without a reference to the scene's GameAssets access to its templates. Each static
 * getter passes a member pointer to one shared helper, which looks up the current instance at
 * every call, so a change of scene is followed. Callers must be ready for null.
 */
#include "game/flow/GameAssets.h"

namespace {

// Returns the address of the member inside the instance, not a copy, so the pointer must not be
// kept beyond the life of that GameAssets. A non-null result only says that an instance exists,
// not that the template was filled in.
const engine::Prefab* Field(engine::Prefab GameAssets::*field) {
    GameAssets* assets = GameAssets::Instance();
    return assets == nullptr ? nullptr : &(assets->*field);
}

} // namespace

const engine::Prefab* GameAssets::PassengerPf() {
    return Field(&GameAssets::_passengerPf);
}
const engine::Prefab* GameAssets::CoinPf() {
    return Field(&GameAssets::coinPf);
}
const engine::Prefab* GameAssets::AddTimeFloatingPf() {
    return Field(&GameAssets::addTimeFloatingPf);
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
