/*
 * Turns events from the bus into small records and, on request, into JSON. The constructor
 * subscribes one Record instantiation per event type; Record stamps the time and name, lets the
 * AddFields overload for that type copy its values, and raises the count. Events() converts just
 * the records that its cached list lacks. The destructor undoes the subscriptions, so the event
 * bus must outlive the recorder.
 */
#include "content/EventRecorder.h"

#include "engine/core/Runtime.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/TypeKey.h"
#include "game/services/FeatureData.h"

#include <algorithm>

namespace {

using namespace GameEvents;

using Entry = EventRecorder::Entry;

// The fields of each event that are plain values; pointer payloads other than buses are left out.
void AddFields(Entry&, const IEvent&) {}
// For an event type with its own overload the exact match wins over the IEvent one above; the
// others fall back to that and add no fields. This one takes all three slots of Entry::fields, and
// Add does not check the bound, so a fourth field needs a larger array first.
void AddFields(Entry& out, const OnLevelLoaded& event) {
    out.Add("level", event.level);
    out.Add("time", event.time);
    out.Add("difficulty", event.difficulty);
}
void AddFields(Entry& out, const OnCoinChanged& event) {
    out.Add("coin", event.coin);
}
void AddFields(Entry& out, const OnLevelStarted& event) {
    out.Add("numberOfStage", event.numberOfStage);
    out.Add("difficulty", event.difficulty);
}
void AddFields(Entry& out, const OnComboCompleted& event) {
    out.Add("comboCount", event.comboCount);
}
void AddFields(Entry& out, const OnFeatureUnlocked& event) {
    out.textKey = "Feature";
    // A missing feature is written as an empty text, so the key is present either way.
    out.text = event.Feature != nullptr ? event.Feature->FeatureName : "";
}

nlohmann::json JsonOf(const Entry& entry) {
    nlohmann::json out{{"t", entry.t}, {"name", entry.name}};
    for (int i = 0; i < entry.fieldCount; ++i) {
        const Entry::Field& field = entry.fields[i];
        out[field.key] = field.null ? nlohmann::json(nullptr) : nlohmann::json(field.value);
    }
    if (entry.textKey != nullptr) {
        out[entry.textKey] = entry.text;
    }
    return out;
}

// The oldest events go in batches, so that each event costs a fixed share of one move of the window.
constexpr size_t kBatch = EventRecorder::kWindow / 8;

} // namespace

EventRecorder::EventRecorder(EventBus& eventBus, BusNumber busNumber)
    : eventBus(eventBus), busNumber(std::move(busNumber)) {
    // The buffer never grows past this size, because Record trims it on reaching it.
    entries.reserve(kWindow + kBatch);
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

const nlohmann::json& EventRecorder::Events() const {
    // With 4500 events listed and 108 more recorded, the buffer reached 4608 and dropped 512. The
    // list then loses its first 512, leaving 3988, and the loop appends records 3988 to 4095.
    auto& list = events.get_ref<nlohmann::json::array_t&>();
    // The list holds events from number shownDropped on; the kept entries start at number dropped.
    const size_t gone = dropped - shownDropped;
    // More events may have gone since the last call than the list holds, hence the min: the list
    // is then emptied and rebuilt.
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(gone, list.size())));
    shownDropped = dropped;
    for (size_t i = list.size(); i < entries.size(); ++i) {
        list.push_back(JsonOf(entries[i]));
    }
    return events;
}

template <typename T> void EventRecorder::Watch() {
    eventBus.Subscribe<T>(this, &EventRecorder::Record<T>);
    unsubscribers.push_back([this] { eventBus.Unsubscribe<T>(this, &EventRecorder::Record<T>); });
    counts.emplace(ShortTypeName<T>(), 0); // each name has its place before the first event comes
}

template <typename T> void EventRecorder::Record(const T& event) {
    Entry& entry = entries.emplace_back();
    entry.t = engine::Runtime::HasCurrent() ? engine::Runtime::Current().time().time() : 0.0f;
    entry.name = ShortTypeName<T>();
    AddFields(entry, event);
    if constexpr (std::is_same_v<T, OnItemUnclicked>) {
        // A null bus, or one the caller's function gives a negative number, is written as null.
        const int id = event.Bus != nullptr ? busNumber(event.Bus) : -1;
        entry.Add("bus", id, id < 0);
    }
    // Needs no check for a missing name, since Watch entered it before any event could come. It
    // must precede the trimming below, which moves the entries that `entry` refers into.
    ++counts.find(entry.name)->second;
    // At 4096 + 512 = 4608 records the oldest 512 go, which leaves the full window of 4096.
    if (entries.size() >= kWindow + kBatch) {
        entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(kBatch));
        dropped += kBatch;
    }
}
