/*
 * Turns events into JSON lines and queues them for upload. The constructor opens the queue first
 * and then, given an upload URL, sets an uploader on it. Record just appends to the queue, so the
 * two meet only there.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/net/BatchUploader.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Log.h"
#include "game/flow/JsonReader.h"
#include "game/services/UtcClock.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <random>

namespace {

// A random (version 4) UUID: unique across installations and restarts, unlike the game's seeded random.
std::string NewEventId() {
    // Kept between calls, so the device is set up once.
    static std::random_device device;
    unsigned char bytes[16];
    // Each word fills four bytes, lowest byte first, so four draws give all 16.
    for (size_t i = 0; i < sizeof bytes; i += 4) {
        unsigned int word = device();
        for (size_t k = 0; k < 4; ++k) {
            bytes[i + k] = static_cast<unsigned char>(word >> (8 * k));
        }
    }
    // The version, 4, goes into the upper half of byte 6: 0xab becomes 0x4b.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    // The top two bits of byte 8 become 10, the standard UUID variant: 0xff becomes 0xbf.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    // Room for 32 hex digits, 4 hyphens and the closing null.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

// The parameters as an object; text that is not one (a fault of the caller) becomes an empty object.
nlohmann::ordered_json Params(std::string_view text) {
    // With exceptions off, bad text gives a discarded value, which is not an object and so ends up
    // like an array or a number would.
    nlohmann::ordered_json params = nlohmann::ordered_json::parse(text, nullptr, false);
    return params.is_object() ? params : nlohmann::ordered_json::object();
}

} // namespace

AnalyticsManager::AnalyticsManager(const ServicesSettings& settings, engine::KeyValueStore& store,
                                   engine::Runtime& runtime)
    : store(store) {
    if (settings.AnalyticsFile().empty()) {
        engine::Log::Warning("Analytics: no data folder; events are kept in memory only");
    } else {
        queue.Open(settings.AnalyticsFile());
    }
    if (settings.analyticsUrl.empty()) {
        if (!queue.File().empty()) {
            engine::Log::Info("Analytics: events go to {} only; no upload URL is set", queue.File().string());
        }
    } else {
        engine::BatchUploadSettings upload;
        upload.url = settings.analyticsUrl;
        upload.timeoutSeconds = settings.timeoutSeconds;
        // a line damaged on disk would make the server refuse every batch that holds it
        upload.isRecord = [](std::string_view line) {
            nlohmann::json record;
            std::string problem;
            return ParseJsonObject(line, record, problem);
        };
        if (!queue.File().empty()) {
            upload.setAsideFile = queue.File();
            // += extends the file name itself, where /= would add a path component: events.jsonl
            // becomes events.jsonl.rejected.
            upload.setAsideFile += ".rejected";
        }
        uploader = std::make_unique<engine::BatchUploader>(runtime, queue, upload);
        engine::Log::Info("Analytics: events go to {} and are uploaded to {}; {} wait from earlier runs",
                          queue.File().string(), engine::HttpClient::Redact(settings.analyticsUrl),
                          queue.Size());
    }
}

// Defined here because unique_ptr needs the complete BatchUploader, which the header only
// declares. Members are destroyed in reverse order, so the uploader goes before the queue it
// reads.
AnalyticsManager::~AnalyticsManager() = default;

bool AnalyticsManager::Uploading() const {
    return uploader && uploader->InFlight();
}

void AnalyticsManager::Record(std::string_view service, std::string_view event, std::string_view params) {
    // ordered_json keeps the fields in this order, and an indent of -1 writes no line breaks, so
    // one event stays one line.
    nlohmann::ordered_json line = {{"id", NewEventId()},
                                   {"time", UtcClock::Now()},
                                   {"service", service},
                                   {"event", event},
                                   {"params", Params(params)}};
    // replacement of bad UTF-8 keeps a name taken from scene data from refusing the whole line
    queue.Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}
