#include "game/services/RemoteDocumentLoader.h"

#include "engine/net/AtomicFile.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Log.h"
#include "game/flow/JsonReader.h"

RemoteDocumentLoader::RemoteDocumentLoader(RemoteDocumentSources sources) : sources(std::move(sources)) {}

RemoteDocumentLoader::~RemoteDocumentLoader() = default;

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
    http->Send(std::move(request), [this](const engine::HttpResponse& response) { OnAnswer(response); });
}

void RemoteDocumentLoader::OnAnswer(const engine::HttpResponse& response) {
    RemoteDocument document;
    document.fetched = true;
    document.source = engine::HttpClient::Redact(sources.url);
    nlohmann::json parsed;
    std::string problem;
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
    if (!sources.cacheFile.empty() &&
        !engine::AtomicFile::Write(sources.cacheFile, document.text, &problem)) {
        engine::Log::Warning("{}: the fresh values cannot be cached ({}); the next start without network "
                             "uses older ones",
                             sources.name, problem);
    }
    done(document);
}

void RemoteDocumentLoader::Fallback(RemoteDocument document) {
    if (std::optional<std::string> cached = ReadDocument(sources.cacheFile, sources.name)) {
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
                                                              std::string_view name) {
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
    return text;
}
