#include "engine/net/HttpClient.h"

#include "engine/async/MainThreadDispatcher.h"
#include "engine/net/HttpUrl.h"
#include "engine/net/native/HttpConnection.h"
#include "engine/platform/native/LibraryCalls.h"

#include <filesystem>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <list>
#include <thread>

namespace engine {

// Each request runs on a worker thread of its own through the HTTP library's module.
namespace {
using Clock = std::chrono::steady_clock;
size_t pendingEverywhere = 0; // main thread only, as the clients are

// The module installed in lib/curbside/ beside the executable's bin/, else the build's.
std::filesystem::path ModuleFile() {
    const std::filesystem::path built = CURBSIDE_HTTP_MODULE;
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return built;
    }
    const std::filesystem::path installed =
        executable.parent_path().parent_path() / "lib" / "curbside" / built.filename();
    return std::filesystem::exists(installed, error) ? installed : built;
}

// The module's entry point, loaded with the first request and kept to the end of the process; null with
// the reason when the module cannot be loaded.
HttpConnect LoadConnect(std::string& problem) {
    static std::string failure;
    static const HttpConnect connect = []() -> HttpConnect {
        const std::string file = ModuleFile().string();
        void* module = OpenLibrary(file.c_str(), RTLD_NOW | RTLD_LOCAL, failure);
        HttpConnect found = nullptr;
        if (module != nullptr) {
            FindCall(module, file.c_str(), kHttpConnectSymbol, found, failure);
        }
        return found;
    }();
    if (connect == nullptr) {
        problem = failure;
    }
    return connect;
}
} // namespace

struct HttpClient::Impl {
    struct Worker {
        uint64_t id = 0;
        Callback done;
        std::unique_ptr<HttpConnection> client; // null for a URL that could not be used
        std::string loadProblem;                // why the HTTP module could not be loaded
        std::atomic<bool> cancelled{false};
        std::thread thread;
    };

    explicit Impl(MainThreadDispatcher& dispatcher) : dispatcher(dispatcher) {}
    ~Impl() {
        for (Worker& worker : workers) {
            worker.cancelled = true;
            if (worker.client) {
                worker.client->Stop();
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
HttpResponse Perform(HttpConnection* client, const std::string& loadProblem, const HttpUrl& url,
                     const HttpRequest& request, const std::atomic<bool>& cancelled) {
    HttpResponse response;
    if (!url.valid) {
        response.error = url.problem + ", got \"" + HttpClient::Redact(request.url) + "\"";
        return response;
    }
    if (client == nullptr) {
        response.error = "cannot load the HTTP library: " + loadProblem;
        return response;
    }
    if (!client->IsValid()) {
        response.error = "cannot use the address " + url.redacted;
        return response;
    }
    const auto timeout = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::duration<double>(std::max(request.timeoutSeconds, 0.001)));
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + timeout;

    HttpTransfer transfer{request.method, url.target, request.body, request.contentType, request.headers,
                          timeout,        {}};
    bool pastDeadline = false;
    bool tooLarge = false;
    // the read timeout bounds each wait; this bounds the whole answer, however slowly it trickles in
    transfer.progress = [&](uint64_t received) {
        pastDeadline = Clock::now() > deadline;
        tooLarge = received > HttpClient::kMaximumBodyBytes;
        return !pastDeadline && !tooLarge && !cancelled;
    };

    HttpTransferResult result = cancelled ? HttpTransferResult{} : client->Send(transfer);
    response.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (result.answered) {
        response.status = result.status;
        response.body = std::move(result.body);
        return response;
    }
    if (cancelled) {
        response.error = "cancelled";
    } else if (tooLarge) {
        response.error = "answer larger than " + std::to_string(HttpClient::kMaximumBodyBytes) + " bytes";
    } else if (pastDeadline || result.connectionTimedOut ||
               response.seconds >= request.timeoutSeconds * 0.95) {
        response.timedOut = true;
        response.error = "no answer within " + HttpSecondsText(request.timeoutSeconds) + " s";
    } else {
        response.error = result.error;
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
    if (url.valid) { // else answered with the URL's problem
        if (HttpConnect connect = LoadConnect(worker.loadProblem)) {
            worker.client.reset(connect(url.schemeHostPort));
        }
    }
    std::weak_ptr<Impl> owner = impl;
    worker.thread = std::thread([&worker, owner, url = std::move(url), request = std::move(request),
                                 &dispatcher = impl->dispatcher]() {
        HttpResponse response =
            Perform(worker.client.get(), worker.loadProblem, url, request, worker.cancelled);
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
