/*
 * Turns game events into one-shot sounds. A single table pairs event types with sounds, and both
 * Awake and OnDestroy walk it, so what is subscribed is also unsubscribed. The handlers and the
 * static Play end in PlaySound, which looks the clip up by the sound's enum value.
 */
#include "game/sound/SoundEffects.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"

namespace {

// The events that make a sound, each with its sound.
template <typename Visit> void ForEachSoundEvent(Visit&& visit) {
    // A new pair added here is subscribed and unsubscribed without further changes; two events may
    // share a sound, as Purchase does.
    visit.template operator()<GameEvents::OnItemClicked, GameSound::PickUp>();
    visit.template operator()<GameEvents::OnBusNodeChange, GameSound::Drop>();
    visit.template operator()<GameEvents::OnBusFilled, GameSound::BusFull>();
    visit.template operator()<GameEvents::OnLevelCompleted, GameSound::LevelWon>();
    visit.template operator()<GameEvents::OnLevelFailed, GameSound::LevelFailed>();
    visit.template operator()<GameEvents::OnPurchaseComplete, GameSound::Purchase>();
    visit.template operator()<GameEvents::OnExtraTimeBougth, GameSound::Purchase>();
    visit.template operator()<GameEvents::OnFeatureUnlocked, GameSound::FeatureUnlocked>();
}

} // namespace

void SoundEffects::Awake() {
    // A refused duplicate leaves before eventBus is set, and OnDestroy relies on that null.
    if (!RegisterInScene()) {
        return;
    }
    eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
    ForEachSoundEvent([this]<typename Event, GameSound sound>() {
        eventBus->Subscribe<Event>(this, &SoundEffects::On<sound>);
    });
}

void SoundEffects::OnDestroy() {
    if (eventBus == nullptr) {
        return; // a second one, removed before it subscribed
    }
    ForEachSoundEvent([this]<typename Event, GameSound sound>() {
        eventBus->Unsubscribe<Event>(this, &SoundEffects::On<sound>);
    });
}

void SoundEffects::Play(GameSound sound, float pitch) {
    if (SoundEffects* effects = Instance()) {
        effects->PlaySound(sound, pitch);
    }
}

void SoundEffects::PlaySound(GameSound sound, float pitch) {
    const auto& clip = clips[static_cast<size_t>(sound)];
    // A missing source, an empty clip slot or a pitch of zero or below plays nothing.
    if (source != nullptr && clip && pitch > 0.0f) {
        source->PlayOneShot(clip, 1.0f, pitch);
    }
}
