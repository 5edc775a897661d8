/*
 * Finds one JSON document by trying a URL, then a cache file, then a bundled file, then a literal
 * "{}", and hands the text to a callback. Load either goes straight to Fallback or sends a request
 * whose answer reaches OnAnswer; both paths finish by calling done. One RemoteDocument travels
 * along, so what is known about a failed fetch stays in it even when the text comes from a file.
 * Parsing here only tests the text; the parsed value is dropped and the text is what gets
 * delivered.
 */
#include "game/services/RemoteDocumentLoader.h"

#include "engine/net/AtomicFile.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Log.h"
#include "game/flow/JsonReader.h"

namespace {

// The first fault of a parsed document, or "" when there is none or nothing to check.
std::string FirstProblem(const RemoteDocumentCheck& check, std::string_view text) {
    // Calling an empty std::function would throw, so a missing check counts as no fault. With
    // three faults the result is the first one followed by " (and 2 more)", which keeps the log to
    // one line.
    if (!check) {
        return {};
    }
    std::vector<std::string> problems = check(text);
    if (problems.empty()) {
        return {};
    }
    std::string first = problems.front();
    return problems.size() == 1 ? first : first + fmt::format(" (and {} more)", problems.size() - 1);
}

} // namespace

RemoteDocumentLoader::RemoteDocumentLoader(RemoteDocumentSources sources) : sources(std::move(sources)) {}

RemoteDocumentLoader::~RemoteDocumentLoader() = default;

// Without a URL the callback runs before Load returns, with fetched still false, so the caller
// must have its own state ready before calling.
void RemoteDocumentLoader::Load(std::function<void(const RemoteDocument&)> callback) {
    done = std::move(callback);
    if (sources.url.empty()) {
        Fallback(RemoteDocument{});
        return;
    }
    engine::HttpRequest request;
    request.url = sources.url;
    request.headers = sources.headers;
    request.timeoutSeconds = sources.timeoutSeconds;
    http = std::make_unique<engine::HttpClient>();
    // The lambda keeps a bare this. That holds because http is a member: the client goes away
    // together with the loader, and a running fetch is dropped with it.
    http->Send(std::move(request), [this](const engine::HttpResponse& response) { OnAnswer(response); });
}

void RemoteDocumentLoader::OnAnswer(const engine::HttpResponse& response) {
    RemoteDocument document;
    document.fetched = true;
    document.source = engine::HttpClient::Redact(sources.url);
    nlohmann::json parsed;
    std::string problem;
    // A filled fetchProblem is what sends the document to Fallback further down. A 404 gives
    // "answered with status 404"; a successful answer whose body is a JSON array or a web page
    // fails in ParseJsonObject and is handled the same way.
    if (response.status == 0) {
        document.fetchProblem = response.error;
        document.timedOut = response.timedOut;
    } else if (!response.Succeeded()) {
        document.fetchProblem = "answered with status " + std::to_string(response.status);
    } else if (!ParseJsonObject(response.body, parsed, problem)) {
        document.fetchProblem = "answered with something else than a document: " + problem;
    }
    if (!document.fetchProblem.empty()) {
        engine::Log::Warning("{}: the fetch from {} failed: {}", sources.name, document.source,
                             document.fetchProblem);
        Fallback(std::move(document));
        return;
    }
    document.origin = RemoteOrigin::Remote;
    document.text = response.body;
    if (std::string fault = FirstProblem(sources.check, document.text); !fault.empty()) {
        // its good keys are still used this run, but it must not replace a cache whose every key works
        engine::Log::Warning("{}: the answer from {} is not cached: {}", sources.name, document.source,
                             fault);
    } else if (!sources.cacheFile.empty() &&
               !engine::AtomicFile::Write(sources.cacheFile, document.text, &problem)) {
        engine::Log::Warning("{}: the fresh values cannot be cached ({}); the next start without network "
                             "uses older ones",
                             sources.name, problem);
    }
    // Reached even after a fault or a failed cache write, since both matter only to later starts;
    // the origin is still Remote.
    done(document);
}

std::optional<std::string> RemoteDocumentLoader::ReadCache() const {
    // ReadDocument gives nothing for a missing file as well as for a bad one. This first read
    // tells them apart: a missing cache is normal and must not lead to the rename and the warning
    // below.
    std::optional<std::string> text = engine::AtomicFile::Read(sources.cacheFile);
    if (!text) {
        return std::nullopt;
    }
    if (std::optional<std::string> cached = ReadDocument(sources.cacheFile, sources.name, sources.check)) {
        return cached;
    }
    // kept for a look, but out of the way of every later start
    std::filesystem::path aside = sources.cacheFile;
    aside += ".rejected";
    std::error_code failure;
    std::filesystem::rename(sources.cacheFile, aside, failure);
    if (failure) {
        // If the file cannot be renamed it is deleted instead, so that the next start does not
        // meet the same bad copy.
        std::filesystem::remove(sources.cacheFile, failure);
    }
    engine::Log::Warning("{}: the cached copy was set aside as {}", sources.name, aside.string());
    return std::nullopt;
}

void RemoteDocumentLoader::Fallback(RemoteDocument document) {
    // An empty cacheFile means caching is off, so ReadCache is skipped. The branches replace only
    // origin, text and source; fetched, fetchProblem and timedOut keep what OnAnswer recorded.
    if (std::optional<std::string> cached = sources.cacheFile.empty() ? std::nullopt : ReadCache()) {
        document.origin = RemoteOrigin::Cached;
        document.text = std::move(*cached);
        document.source = sources.cacheFile.string();
    } else if (std::optional<std::string> bundled = ReadDocument(sources.bundledFile, sources.name)) {
        document.origin = RemoteOrigin::Default;
        document.text = std::move(*bundled);
        document.source = sources.bundledFile.string();
    } else {
        engine::Log::Error("{}: the default document {} is missing or unreadable; using an empty one",
                           sources.name, sources.bundledFile.string());
        document.origin = RemoteOrigin::Default;
        document.text = "{}";
        document.source = "an empty document";
    }
    done(document);
}

std::optional<std::string> RemoteDocumentLoader::ReadDocument(const std::filesystem::path& file,
                                                              std::string_view name,
                                                              const RemoteDocumentCheck& check) {
    if (file.empty()) {
        return std::nullopt;
    }
    std::optional<std::string> text = engine::AtomicFile::Read(file);
    if (!text) {
        return std::nullopt;
    }
    nlohmann::json parsed;
    std::string problem;
    if (!ParseJsonObject(*text, parsed, problem)) {
        engine::Log::Error("{}: {}: {}; the file is not used", name, file.string(), problem);
        return std::nullopt;
    }
    // The check comes after the parse because it expects text already known to be a JSON object.
    if (std::string fault = FirstProblem(check, *text); !fault.empty()) {
        engine::Log::Error("{}: {}: {}; the file is not used", name, file.string(), fault);
        return std::nullopt;
    }
    return text;
}
