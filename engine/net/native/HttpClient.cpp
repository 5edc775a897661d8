#include "engine/net/HttpClient.h"

#include "engine/async/MainThreadDispatcher.h"
#include "engine/net/HttpUrl.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <list>
#include <thread>

namespace engine {

// Each request runs on a worker thread of its own through the HTTP library.
namespace {
using Clock = std::chrono::steady_clock;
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
HttpResponse Perform(httplib::Client* client, const HttpUrl& url, const HttpRequest& request,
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
        response.error = "no answer within " + HttpSecondsText(request.timeoutSeconds) + " s";
    } else {
        response.error = httplib::to_string(result.error());
    }
    return response;
}

} // namespace

HttpClient::HttpClient(MainThreadDispatcher& dispatcher) : impl(std::make_shared<Impl>(dispatcher)) {}

HttpClient::~HttpClient() = default;

void HttpClient::Send(HttpRequest request, Callback done) {
    HttpUrl url = HttpUrl::Parse(request.url);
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

size_t HttpClient::PendingCount() const {
    return impl->workers.size();
}

size_t HttpClient::PendingEverywhere() {
    return pendingEverywhere;
}

} // namespace engine
