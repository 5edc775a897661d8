#include "engine/net/HttpClient.h"

#include "engine/async/MainThreadDispatcher.h"
#include "engine/core/Runtime.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <list>
#include <thread>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// The parts of a URL a request needs; `valid` is false with `problem` saying why.
struct ParsedUrl {
    bool valid = false;
    std::string problem;
    std::string schemeHostPort; // "http://host:port", what the HTTP library connects to
    std::string target;         // path and query, "/" at least
    std::string redacted;       // for log lines
};

std::string Lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

ParsedUrl Parse(const std::string& url) {
    ParsedUrl parsed;
    size_t schemeEnd = url.find("://");
    std::string scheme = schemeEnd == std::string::npos ? "" : Lowercase(url.substr(0, schemeEnd));
    if (scheme != "http" && scheme != "https") {
        parsed.problem = "expected a URL starting with http:// or https://";
        return parsed;
    }
    size_t authorityStart = schemeEnd + 3;
    size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    std::string authority = url.substr(authorityStart, authorityEnd - authorityStart);
    // a user name and password are never sent nor written anywhere
    if (size_t at = authority.rfind('@'); at != std::string::npos) {
        authority = authority.substr(at + 1);
    }
    if (authority.empty() || authority.front() == ':') {
        parsed.problem = "expected a host name after " + scheme + "://";
        return parsed;
    }
    std::string rest = authorityEnd == std::string::npos ? "" : url.substr(authorityEnd);
    rest = rest.substr(0, rest.find('#'));
    std::string path = rest.substr(0, rest.find('?'));
    parsed.target = rest.empty() || rest.front() != '/' ? "/" + rest : rest;
    parsed.schemeHostPort = scheme + "://" + authority;
    parsed.redacted = parsed.schemeHostPort + (path.empty() ? "/" : path);
    parsed.valid = true;
    return parsed;
}

std::string SecondsText(double seconds) {
    return std::fabs(seconds - std::round(seconds)) < 1e-9 ? std::to_string(static_cast<long long>(seconds))
                                                           : std::to_string(seconds);
}

} // namespace

namespace {
size_t pendingEverywhere = 0; // main thread only, as the clients are
} // namespace

struct HttpClient::Impl {
    struct Worker {
        uint64_t id = 0;
        Callback done;
        std::unique_ptr<httplib::Client> client; // null for a URL that could not be used
        std::atomic<bool> cancelled{false};
        std::thread thread;
    };

    explicit Impl(MainThreadDispatcher& dispatcher) : dispatcher(dispatcher) {}
    ~Impl() {
        for (Worker& worker : workers) {
            worker.cancelled = true;
            if (worker.client) {
                worker.client->stop();
            }
        }
        for (Worker& worker : workers) {
            worker.thread.join();
        }
        pendingEverywhere -= workers.size();
    }

    // Main thread: the worker has posted its result.
    void Deliver(uint64_t id, const HttpResponse& response) {
        auto found =
            std::find_if(workers.begin(), workers.end(), [id](const Worker& w) { return w.id == id; });
        if (found == workers.end()) {
            return;
        }
        found->thread.join(); // it posted its result as its last act
        Callback done = std::move(found->done);
        workers.erase(found);
        --pendingEverywhere;
        if (done) {
            done(response);
        }
    }

    MainThreadDispatcher& dispatcher;
    std::list<Worker> workers;
    uint64_t nextId = 1;
};

namespace {

// Worker thread: runs one request to its end, its timeout or its cancellation.
HttpResponse Perform(httplib::Client* client, const ParsedUrl& url, const HttpRequest& request,
                     const std::atomic<bool>& cancelled) {
    HttpResponse response;
    if (!url.valid) {
        response.error = url.problem + ", got \"" + HttpClient::Redact(request.url) + "\"";
        return response;
    }
    if (!client->is_valid()) {
        response.error = "cannot use the address " + url.redacted;
        return response;
    }
    const auto timeout = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::duration<double>(std::max(request.timeoutSeconds, 0.001)));
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + timeout;
    client->set_connection_timeout(timeout);
    client->set_read_timeout(timeout);
    client->set_write_timeout(timeout);
    client->set_follow_location(true);

    httplib::Request message;
    message.method = request.method;
    message.path = url.target;
    message.body = request.body;
    for (const auto& [name, value] : request.headers) {
        message.headers.emplace(name, value);
    }
    if (!request.contentType.empty()) {
        message.headers.emplace("Content-Type", request.contentType);
    }
    bool pastDeadline = false;
    bool tooLarge = false;
    // the read timeout bounds each wait; this bounds the whole answer, however slowly it trickles in
    message.progress = [&](uint64_t received, uint64_t) {
        pastDeadline = Clock::now() > deadline;
        tooLarge = received > HttpClient::kMaximumBodyBytes;
        return !pastDeadline && !tooLarge && !cancelled;
    };

    httplib::Result result =
        cancelled ? httplib::Result(nullptr, httplib::Error::Canceled) : client->send(message);
    response.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (result) {
        response.status = result->status;
        response.body = std::move(result->body);
        return response;
    }
    if (cancelled) {
        response.error = "cancelled";
    } else if (tooLarge) {
        response.error = "answer larger than " + std::to_string(HttpClient::kMaximumBodyBytes) + " bytes";
    } else if (pastDeadline || result.error() == httplib::Error::ConnectionTimeout ||
               response.seconds >= request.timeoutSeconds * 0.95) {
        response.timedOut = true;
        response.error = "no answer within " + SecondsText(request.timeoutSeconds) + " s";
    } else {
        response.error = httplib::to_string(result.error());
    }
    return response;
}

} // namespace

HttpClient::HttpClient() : HttpClient(Runtime::Current().dispatcher()) {}

HttpClient::HttpClient(MainThreadDispatcher& dispatcher) : impl(std::make_shared<Impl>(dispatcher)) {}

HttpClient::~HttpClient() = default;

void HttpClient::Send(HttpRequest request, Callback done) {
    ParsedUrl url = Parse(request.url);
    Impl::Worker& worker = impl->workers.emplace_back();
    ++pendingEverywhere;
    worker.id = impl->nextId++;
    worker.done = std::move(done);
    if (url.valid) {
        worker.client = std::make_unique<httplib::Client>(url.schemeHostPort);
    }
    std::weak_ptr<Impl> owner = impl;
    worker.thread = std::thread([&worker, owner, url = std::move(url), request = std::move(request),
                                 &dispatcher = impl->dispatcher]() {
        HttpResponse response = Perform(worker.client.get(), url, request, worker.cancelled);
        dispatcher.Post([owner, id = worker.id, response = std::move(response)]() {
            if (auto alive = owner.lock()) {
                alive->Deliver(id, response);
            }
        });
    });
}

void HttpClient::Get(const std::string& url, double timeoutSeconds, Callback done) {
    HttpRequest request;
    request.url = url;
    request.timeoutSeconds = timeoutSeconds;
    Send(std::move(request), std::move(done));
}

void HttpClient::Post(const std::string& url, std::string body, std::string contentType,
                      double timeoutSeconds, Callback done) {
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.body = std::move(body);
    request.contentType = std::move(contentType);
    request.timeoutSeconds = timeoutSeconds;
    Send(std::move(request), std::move(done));
}

size_t HttpClient::PendingCount() const {
    return impl->workers.size();
}

size_t HttpClient::PendingEverywhere() {
    return pendingEverywhere;
}

std::string HttpClient::Redact(const std::string& url) {
    ParsedUrl parsed = Parse(url);
    if (parsed.valid) {
        return parsed.redacted;
    }
    // not a usable URL: its scheme at most, since anything after it may hold a user name or a key
    size_t schemeEnd = url.find("://");
    return schemeEnd == std::string::npos || schemeEnd > 10 ? "(not a URL)"
                                                            : url.substr(0, schemeEnd) + "://...";
}

} // namespace engine
