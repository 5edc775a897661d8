#pragma once

#include "game/services/ServicesSettings.h"

#include "engine/net/DiskQueue.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {
class BatchUploader;
class KeyValueStore;
class Runtime;
} // namespace engine

// Where analytics events go. Each event becomes one JSON line of the event file in the data folder,
//   {"id":"<random UUID>","time":"<UTC>","service":"analytics"|"cloud","event":"<name>","params":{...}}
// on disk before Record returns. With an upload URL, the lines the server has not yet accepted are posted
// in batches (a JSON array of the lines' objects) from a worker thread. A batch leaves the queue only after
// a 2xx answer; otherwise it is sent again later, after a restart too, so no event is lost. A line of the
// file that is not a JSON object (damaged on disk) is never sent, and a batch the server refuses with a
// 4xx answer is split down to the event it refuses; both go to "events.jsonl.rejected" beside the file. A
// batch may reach the server twice (its answer was lost, or the game stopped while it was on its way): the
// server keeps one event per "id". Events carry no player identity and nothing secret. Main thread only;
// destroy it before the runtime. The start-up owns it; its EventDataManager writes the game's events to it.
class AnalyticsManager {
public:
    // Opens the event file (events are kept in memory only, logged, when it cannot be used) and, with
    // settings.analyticsUrl, starts uploading what is queued. `store` keeps the counters events need.
    AnalyticsManager(const ServicesSettings& settings, engine::KeyValueStore& store,
                     engine::Runtime& runtime);
    ~AnalyticsManager();
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;

    // Writes one event; `params` is the text of a JSON object.
    void Record(std::string_view service, std::string_view event, std::string_view params);

    engine::KeyValueStore& Store() { return store; }
    // The event file; empty while events are kept in memory only.
    const std::filesystem::path& File() const { return queue.File(); }
    // Events the server has not accepted yet (every event when nothing is uploaded).
    size_t PendingCount() const { return queue.Size(); }
    // A batch is on its way.
    bool Uploading() const;

private:
    engine::KeyValueStore& store;
    engine::DiskQueue queue;
    std::unique_ptr<engine::BatchUploader> uploader; // after the queue it reads
};
