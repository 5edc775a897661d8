#include "engine/net/BatchUploader.h"

#include "engine/core/Runtime.h"
#include "engine/net/DiskQueue.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

BatchUploader::BatchUploader(Runtime& runtime, DiskQueue& queue, BatchUploadSettings settings)
    : runtime(runtime), queue(queue), settings(std::move(settings)), http(runtime.dispatcher()) {
    runtime.AddSystem(*this);
}

BatchUploader::~BatchUploader() {
    runtime.RemoveSystem(*this);
}

void BatchUploader::Animate(const Time& time) {
    now = time.unscaledTimeAsDouble();
    if (inFlight || queue.Empty()) {
        return;
    }
    if (!scheduled) {
        scheduled = true;
        nextAttempt = now + settings.gatherSeconds;
    }
    if (now >= nextAttempt) {
        SendBatch();
    }
}

void BatchUploader::SendBatch() {
    std::vector<std::string> records = queue.Front(settings.maxRecords, settings.maxBytes);
    std::string body = "[";
    for (const std::string& record : records) {
        body += (body.size() > 1 ? "," : "") + record;
    }
    body += "]";
    inFlight = true;
    http.Post(settings.url, std::move(body), "application/json", settings.timeoutSeconds,
              [this, count = records.size()](const HttpResponse& response) { OnAnswer(response, count); });
}

void BatchUploader::OnAnswer(const HttpResponse& response, size_t records) {
    inFlight = false;
    if (response.Succeeded()) {
        queue.Pop(records);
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
    double wait =
        std::min(settings.maxRetrySeconds, settings.firstRetrySeconds * std::pow(2.0, failures - 1));
    std::string reason = response.status != 0 ? "status " + std::to_string(response.status) : response.error;
    Log::Warning("Upload of {} records to {} failed ({}); they stay queued, next try in {:g} s", records,
                 HttpClient::Redact(settings.url), reason, wait);
    nextAttempt = now + wait;
    scheduled = true;
}

} // namespace engine
