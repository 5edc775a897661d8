#include "content/EventRecorder.h"

#include "engine/core/Runtime.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/TypeKey.h"
#include "game/services/FeatureData.h"

namespace {

using namespace GameEvents;

// The fields of each event that are plain values; pointer payloads other than buses are left out.
void AddFields(nlohmann::json&, const IEvent&) {}
void AddFields(nlohmann::json& out, const OnLevelLoaded& event) {
    out["level"] = event.level;
    out["time"] = event.time;
    out["difficulty"] = event.difficulty;
}
void AddFields(nlohmann::json& out, const OnCoinChanged& event) {
    out["coin"] = event.coin;
}
void AddFields(nlohmann::json& out, const OnLevelStarted& event) {
    out["numberOfStage"] = event.numberOfStage;
    out["difficulty"] = event.difficulty;
}
void AddFields(nlohmann::json& out, const OnComboCompleted& event) {
    out["comboCount"] = event.comboCount;
}
void AddFields(nlohmann::json& out, const OnFeatureUnlocked& event) {
    out["Feature"] = event.Feature != nullptr ? event.Feature->FeatureName : "";
}

} // namespace

EventRecorder::EventRecorder(EventBus& eventBus, BusNumber busNumber)
    : eventBus(eventBus), busNumber(std::move(busNumber)) {
    Watch<OnFeatureUnlocked>();
    Watch<OnItemClicked>();
    Watch<OnItemUnclicked>();
    Watch<OnSplashScreenFinished>();
    Watch<OnTutorialClosed>();
    Watch<OnTimeOver>();
    Watch<OnLevelCompleted>();
    Watch<OnLevelFailed>();
    Watch<OnExtraTimeBougth>();
    Watch<OnLevelGiveUp>();
    Watch<OnLevelEnded>();
    Watch<OnLevelLoaded>();
    Watch<OnLevelRetryClicked>();
    Watch<OnCoinChanged>();
    Watch<OnLevelStarted>();
    Watch<OnComboCompleted>();
    Watch<OnComboEnded>();
    Watch<OnComboFeatureInitialized>();
    Watch<OnBusFilled>();
    Watch<OnBusNodeChange>();
    Watch<OnPurchaseComplete>();
}

EventRecorder::~EventRecorder() {
    for (auto& unsubscribe : unsubscribers) {
        unsubscribe();
    }
}

int EventRecorder::Count(const std::string& name) const {
    auto found = counts.find(name);
    return found == counts.end() ? 0 : found->second;
}

template <typename T> void EventRecorder::Watch() {
    eventBus.Subscribe<T>(this, &EventRecorder::Record<T>);
    unsubscribers.push_back([this] { eventBus.Unsubscribe<T>(this, &EventRecorder::Record<T>); });
}

template <typename T> void EventRecorder::Record(const T& event) {
    nlohmann::json entry{
        {"t", engine::Runtime::HasCurrent() ? engine::Runtime::Current().time().time() : 0.0f},
        {"name", std::string(ShortTypeName<T>())}};
    AddFields(entry, event);
    if constexpr (std::is_same_v<T, OnItemUnclicked>) {
        const int id = event.Bus != nullptr ? busNumber(event.Bus) : -1;
        entry["bus"] = id >= 0 ? nlohmann::json(id) : nlohmann::json(nullptr);
    }
    events.push_back(std::move(entry));
    ++counts[std::string(ShortTypeName<T>())];
    // the oldest go in batches, so that each event costs a fixed share of one move of the window
    constexpr size_t batch = kWindow / 8;
    if (events.size() >= kWindow + batch) {
        auto& list = events.get_ref<nlohmann::json::array_t&>();
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(batch));
        dropped += batch;
    }
}
