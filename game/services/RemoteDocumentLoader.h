#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/HttpClient.h"

// Where a configuration document came from.
enum class RemoteOrigin {
    Remote,  // a fresh answer of the URL
    Cached,  // the copy of the last fresh answer
    Default, // the default document shipped with the game
};

// One configuration document, always a JSON object.
struct RemoteDocument {
    RemoteOrigin origin = RemoteOrigin::Default;
    std::string text = "{}";
    std::string source;       // the URL (without query) or the file it came from, for log lines
    bool fetched = false;     // a fetch was made (a URL is set)
    std::string fetchProblem; // why the fetch gave no usable answer; empty for a fresh document
    bool timedOut = false;    // the fetch ran out of time
};

// What is wrong with a document that parsed as a JSON object, one line per fault; none when every value
// in it can be used.
using RemoteDocumentCheck = std::function<std::vector<std::string>(std::string_view text)>;

struct RemoteDocumentSources {
    std::string name; // what the document is, for log lines ("Remote configuration")
    std::string url;  // empty: no fetch
    std::vector<std::pair<std::string, std::string>> headers; // sent with the fetch
    double timeoutSeconds = 3.0;                              // wall-clock seconds for the fetch
    std::filesystem::path cacheFile;                          // where a fresh answer is kept; empty: no cache
    std::filesystem::path bundledFile;                        // the default document
    RemoteDocumentCheck check;                                // empty: any JSON object will do
};

// Gets a configuration document: a fresh answer of the URL (fetched on a worker thread, with a timeout),
// which is then cached; else the cached copy of the last fresh answer; else the bundled default document;
// else, when even that cannot be read (logged), an empty object. An answer counts as fresh only with a
// 2xx status and a JSON object as its body; it replaces the cache only when it also passes the check as
// a whole. A cache that fails them (written by an older game, or damaged) is logged and set aside as
// "<cache>.rejected", never read again. Main thread only.
class RemoteDocumentLoader {
public:
    explicit RemoteDocumentLoader(RemoteDocumentSources sources);
    // Drops a fetch still running; its document is never delivered.
    ~RemoteDocumentLoader();

    // Delivers the document to `done` on the main thread: at once without a URL, otherwise in the frame
    // in which the answer, the failure or the timeout is known.
    void Load(std::function<void(const RemoteDocument&)> done);

    // The text of a file that holds one JSON object which passes `check` (when given); nothing when the
    // file is missing, and nothing with an error naming `name`, the file and the fault otherwise.
    static std::optional<std::string> ReadDocument(const std::filesystem::path& file, std::string_view name,
                                                   const RemoteDocumentCheck& check = {});

private:
    void OnAnswer(const engine::HttpResponse& response);
    void Fallback(RemoteDocument document);
    std::optional<std::string> ReadCache() const;

    RemoteDocumentSources sources;
    std::function<void(const RemoteDocument&)> done;
    std::unique_ptr<engine::HttpClient> http;
};
