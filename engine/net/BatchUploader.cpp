/*
 * Drains a DiskQueue over HTTP, driven by Animate once a frame. Animate waits for the gather or
 * retry time, SendBatch copies records from the queue's front and posts them, and OnAnswer pops
 * them, narrows the batch or sets a later time. The records stay in the queue while a request is
 * under way, so only their count has to travel with it. nextAttempt counts only while scheduled is
 * set; batchLimit and unresolved carry the search for a refused record from one answer to the
 * next.
 */
#include "engine/net/BatchUploader.h"

#include "engine/core/Runtime.h"
#include "engine/net/DiskQueue.h"
#include "engine/platform/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace engine {

// The limit is read through this->settings because the parameter of the same name has already been
// moved from.
BatchUploader::BatchUploader(Runtime& runtime, DiskQueue& queue, BatchUploadSettings settings)
    : runtime(runtime), queue(queue), settings(std::move(settings)), batchLimit(this->settings.maxRecords),
      http(runtime.dispatcher()) {
    runtime.AddSystem(*this);
}

BatchUploader::~BatchUploader() {
    runtime.RemoveSystem(*this);
}

void BatchUploader::Animate(const Time& time) {
    now = time.unscaledTimeAsDouble();
    // The records under way are still at the queue's front, so a second batch now would post them
    // twice.
    if (inFlight || queue.Empty()) {
        return;
    }
    if (!scheduled) {
        scheduled = true;
        // With a gather time of 1 s, a record first seen at 12.0 leaves in the first frame at or
        // after 13.0, with whatever joined it meanwhile.
        nextAttempt = now + settings.gatherSeconds;
    }
    if (now >= nextAttempt) {
        SendBatch();
    }
}

namespace {

// A 4xx answer that a later try cannot change: the request itself is refused.
bool RefusesTheBatch(int status) {
    return status >= 400 && status < 500 && status != 408 && status != 429;
}

} // namespace

void BatchUploader::SetAside(const std::string& record, const std::string& why) {
    Log::Warning("A queued record of {} is not sent ({}): {}", queue.File().filename().string(), why,
                 Log::Printable(record.substr(0, 80)));
    if (settings.setAsideFile.empty()) {
        return;
    }
    std::string line = record + "\n";
    int fd = ::open(settings.setAsideFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // A short write counts as a failure too, since the line would be incomplete.
    bool written = fd >= 0 && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    if (fd >= 0) {
        ::close(fd);
    }
    if (!written) {
        Log::Warning("Cannot keep it in {}: {}", settings.setAsideFile.string(), std::strerror(errno));
    }
}

void BatchUploader::SendBatch() {
    std::vector<std::string> records = queue.Front(batchLimit, settings.maxBytes);
    std::string body = "[";
    size_t sent = 0;
    for (const std::string& record : records) {
        if (settings.isRecord && !settings.isRecord(record)) {
            SetAside(record, "it is not a record the receiver can read");
            continue;
        }
        // The comma goes before each record but the first one sent, so records skipped above leave
        // no gap in the array.
        body += (sent++ > 0 ? "," : "") + record;
    }
    body += "]";
    if (sent == 0) {
        // nothing of it can go: taken off at once, so that what follows is not held up
        queue.Pop(records.size());
        scheduled = !queue.Empty();
        nextAttempt = now;
        return;
    }
    inFlight = true;
    // The count includes the skipped records: with three read and one set aside, two are posted
    // and three are popped on success.
    http.Post(settings.url, std::move(body), "application/json", settings.timeoutSeconds,
              [this, count = records.size()](const HttpResponse& response) { OnAnswer(response, count); });
}

void BatchUploader::OnAnswer(const HttpResponse& response, size_t records) {
    inFlight = false;
    if (RefusesTheBatch(response.status)) {
        // sent again as it is it would be refused forever; halves find the record the receiver refuses
        if (records > 1) {
            // If 50 are refused, the next batch holds up to 25 and unresolved is 50. Once 25 are
            // accepted, 25 remain and the limit stays; if the next 25 are refused, the limit falls
            // to 12.
            batchLimit = std::max<size_t>(1, records / 2);
            unresolved = records;
            Log::Warning(
                "Upload of {} records to {} was refused (status {}); sending them in smaller batches",
                records, HttpClient::Redact(settings.url), response.status);
        } else {
            std::vector<std::string> refused = queue.Front(1);
            SetAside(refused.empty() ? std::string() : refused.front(),
                     "refused by " + HttpClient::Redact(settings.url) + " with status " +
                         std::to_string(response.status));
            queue.Pop(1);
            unresolved = 0;
            // The refused record is found, so full batches can go again.
            batchLimit = settings.maxRecords;
        }
        nextAttempt = now;
        scheduled = !queue.Empty();
        return;
    }
    if (response.Succeeded()) {
        queue.Pop(records);
        // while the record a refused batch held is not found, the search goes on in small batches
        unresolved = unresolved > records ? unresolved - records : 0;
        if (unresolved == 0) {
            batchLimit = settings.maxRecords;
        }
        if (failures > 0) {
            Log::Info("Upload to {} works again after {} failed attempts", HttpClient::Redact(settings.url),
                      failures);
        }
        failures = 0;
        nextAttempt = now; // the rest, if any, goes at once
        scheduled = !queue.Empty();
        return;
    }
    ++failures;
    // With the default settings the waits are 1, 2, 4, 8, 16 and 32 s, then 60 s from the seventh
    // failure on.
    double wait =
        std::min(settings.maxRetrySeconds, settings.firstRetrySeconds * std::pow(2.0, failures - 1));
    std::string reason = response.status != 0 ? "status " + std::to_string(response.status) : response.error;
    Log::Warning("Upload of {} records to {} failed ({}); they stay queued, next try in {:g} s", records,
                 HttpClient::Redact(settings.url), reason, wait);
    nextAttempt = now + wait;
    // While this is set, Animate keeps the retry time instead of starting a new gather wait.
    scheduled = true;
}

} // namespace engine
