#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class MainThreadDispatcher;

// One request: method, URL ("http://host:port/path?query" or https), body and headers.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::string body;
    std::string contentType;                                  // sent with a body
    std::vector<std::pair<std::string, std::string>> headers; // extra headers, name and value
    double timeoutSeconds = 3.0; // wall-clock seconds from the start of the request to the full answer
};

// What came of a request.
struct HttpResponse {
    int status = 0;        // HTTP status; 0 when no answer came
    std::string body;      // the answer's body
    std::string error;     // why no answer came ("no answer within 3 s"); empty with an answer
    bool timedOut = false; // the timeout ran out before the full answer
    double seconds = 0.0;  // wall-clock seconds the request took

    // An answer with a 2xx status.
    bool Succeeded() const { return status >= 200 && status < 300; }
};

// Runs HTTP requests on worker threads and hands each result to the main thread through the dispatcher:
// the callback runs at the start of a later frame, never inside Send. Answers larger than
// kMaximumBodyBytes are cut off as errors. Used on the main thread only (the workers are its own).
// Destroy it before the runtime whose dispatcher it posts to.
class HttpClient {
public:
    static constexpr size_t kMaximumBodyBytes = 8 * 1024 * 1024;

    using Callback = std::function<void(const HttpResponse&)>;

    // Posts results to the dispatcher of the current runtime.
    HttpClient();
    explicit HttpClient(MainThreadDispatcher& dispatcher);
    // Cancels the requests still running and waits for their workers; their callbacks never run.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the request on a worker thread. A URL that cannot be used (no http or https scheme, no host)
    // is answered with an error in the same way, on a later frame.
    void Send(HttpRequest request, Callback done);
    void Get(const std::string& url, double timeoutSeconds, Callback done);
    void Post(const std::string& url, std::string body, std::string contentType, double timeoutSeconds,
              Callback done);

    // Requests whose callbacks have not run yet.
    size_t PendingCount() const;
    // The same over every client of the process: a headless loop waits on the wall clock only for these.
    static size_t PendingEverywhere();

    // The URL as it may be written to a log: scheme, host, port and path, without user name, password,
    // query or fragment (they may hold keys).
    static std::string Redact(const std::string& url);

private:
    struct Impl;
    std::shared_ptr<Impl> impl;
};

} // namespace engine
