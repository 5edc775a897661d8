#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/net/HttpClient.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class DiskQueue;
class Runtime;

struct BatchUploadSettings {
    std::string url;                // where the batches are posted
    size_t maxRecords = 50;         // records per batch
    size_t maxBytes = 256 * 1024;   // bytes of record text per batch (a larger single record goes alone)
    double timeoutSeconds = 10.0;   // wall-clock seconds per request
    double gatherSeconds = 1.0;     // real seconds from a new record to its batch, so that records of one
                                    // moment travel together
    double firstRetrySeconds = 1.0; // real seconds before the first retry; doubled after each failure
    double maxRetrySeconds = 60.0;  // longest wait between retries
    // A record the receiver can take (a whole JSON object, say); empty: every record. Others never go.
    std::function<bool(std::string_view record)> isRecord;
    // Where records that never go are appended, one a line, to be looked at; empty: only logged.
    std::filesystem::path setAsideFile;
};

// Posts the records of a DiskQueue to a URL in batches, from the frame loop. A batch is a JSON array of
// the records (which must be JSON texts), sent on a worker thread, and it leaves the queue only after a
// 2xx answer. A 4xx answer (other than 408 and 429) says the batch itself is wrong and will never be
// taken: it is split in halves, sent at once, down to the one record the receiver refuses, which is
// dropped (logged and set aside). Any other answer, or none, keeps the batch queued and it is sent again
// later, waiting longer after each failure. A record that fails `isRecord` is set aside the same way and
// never sent. One batch is on its way at a time, so records arrive in queue order. A batch whose answer
// was lost (or that was on its way when the game stopped) is sent again, so the receiver must drop records
// it already has, by an id they carry. Destroy it before the runtime.
class BatchUploader : public FrameSystem {
public:
    BatchUploader(Runtime& runtime, DiskQueue& queue, BatchUploadSettings settings);
    ~BatchUploader() override;
    BatchUploader(const BatchUploader&) = delete;
    BatchUploader& operator=(const BatchUploader&) = delete;

    // Starts the next batch when it is due.
    void Animate(const Time& time) override;

    // A batch is on its way.
    bool InFlight() const { return inFlight; }
    // Failed attempts since the last accepted batch.
    int ConsecutiveFailures() const { return failures; }

private:
    void SendBatch();
    void OnAnswer(const HttpResponse& response, size_t records);
    void SetAside(const std::string& record, const std::string& why);

    Runtime& runtime;
    DiskQueue& queue;
    BatchUploadSettings settings;
    bool inFlight = false;
    bool scheduled = false;
    double nextAttempt = 0.0; // real seconds of the runtime clock
    double now = 0.0;
    int failures = 0;
    size_t batchLimit = 0; // records of the next batch: maxRecords, less while a refused one is split
    size_t unresolved = 0; // records of the last refused batch not yet accepted or dropped
    HttpClient http;       // last: its workers stop before the rest goes
};

} // namespace engine
