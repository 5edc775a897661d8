#pragma once

// A real HTTP server on 127.0.0.1 at a free port, serving a test from its own thread. Header only, for
// the few test files that talk HTTP; it brings in the HTTP library.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

class LoopbackServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        double delaySeconds = 0.0; // wall-clock wait before answering (cut short when the server stops)
    };
    // Gets the request body; runs on the server's threads.
    using Handler = std::function<Reply(const std::string& body)>;

    LoopbackServer() {
        server.set_keep_alive_max_count(1);
        auto serve = [this](const httplib::Request& request, httplib::Response& response) {
            Reply reply = Serve(request.method, request.path, request.body);
            if (reply.delaySeconds > 0.0) {
                std::unique_lock lock(mutex);
                released.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds),
                                  [this] { return stopping; });
            }
            response.status = reply.status;
            response.set_content(reply.body, "application/json");
        };
        server.Get(".*", serve);
        server.Post(".*", serve);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // a stop that comes before the server runs would be missed
        while (!server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LoopbackServer() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        released.notify_all();
        server.stop();
        thread.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Answers requests of the method ("GET", "POST") to the path; replaces an earlier handler.
    void Handle(const std::string& method, const std::string& path, Handler handler) {
        std::lock_guard lock(mutex);
        handlers[{method, path}] = std::move(handler);
    }
    // Answers every request to the path with the same reply.
    void Answer(const std::string& method, const std::string& path, Reply reply) {
        Handle(method, path, [reply](const std::string&) { return reply; });
    }

    // "http://127.0.0.1:<port><path>"
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    // Requests received so far for the path, any method.
    int RequestCount(const std::string& path) const {
        std::lock_guard lock(mutex);
        auto found = counts.find(path);
        return found == counts.end() ? 0 : found->second;
    }

private:
    Reply Serve(const std::string& method, const std::string& path, const std::string& body) {
        Handler handler;
        {
            std::lock_guard lock(mutex);
            ++counts[path];
            auto found = handlers.find({method, path});
            if (found == handlers.end()) {
                return Reply{404, "{}"};
            }
            handler = found->second;
        }
        return handler(body);
    }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    mutable std::mutex mutex;
    std::condition_variable released;
    bool stopping = false;
    std::map<std::pair<std::string, std::string>, Handler> handlers;
    std::map<std::string, int> counts;
};

} // namespace testing_support
