#pragma once

#include "game/core/SceneSingleton.h"

#include <array>
#include <cstddef>
#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine
class EventBus;

// Every sound effect of the game, besides the combo steps and the coin, which the combo counter plays.
enum class GameSound {
    PickUp,            // a bus is lifted for a drag
    Drop,              // a dragged bus is let go
    Refusal,           // a static or padlocked bus was pressed
    DoorOpen,          // a bus opens for a passenger on the way
    Boarding,          // a passenger takes a seat
    DoorClose,         // the last passenger on the way has boarded
    BusFull,           // a bus has taken its last passenger
    DriveOff,          // a bus sets off when the level is won
    ClockTick,         // each of the clock's last ten seconds
    LevelWon,          // the last queue is empty
    LevelFailed,       // the time ran out with passengers waiting
    PassengerBooster,  // the passenger booster sends its first passenger
    FreezeTimeBooster, // seconds are added to the clock
    Purchase,          // coins or money were spent on something
    FeatureUnlocked,   // the level-completed screen's bar has reached a new feature
};
inline constexpr size_t kGameSoundCount = static_cast<size_t>(GameSound::FeatureUnlocked) + 1;

// Plays the game's sound effects: it hears the events that make most of them, and the game calls Play
// where no event tells (a refusal, a boarding, a door, the clock). One per scene; without one, or with a
// sound it has no clip for, the game is silent. The listener's volume (the sound setting) is over all.
class SoundEffects : public SceneSingleton<SoundEffects> {
public:
    // --- scene settings ---
    std::array<std::shared_ptr<const engine::AudioClip>, kGameSoundCount> clips; // by GameSound
    engine::AudioSource* source = nullptr; // what the sounds are played through

    // Plays the sound once on the running scene's effects, over whatever plays; a pitch of 2 is an
    // octave up.
    static void Play(GameSound sound, float pitch = 1.0f);
    void PlaySound(GameSound sound, float pitch = 1.0f);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    template <GameSound sound> void On() { PlaySound(sound); }

    EventBus* eventBus = nullptr;
};
