// The HTTP module: the HTTP library behind the engine's HttpConnection, built as a shared module of its
// own and loaded by the HTTP client with its first request. It uses nothing of the engine but that header.

#include "engine/net/native/HttpConnection.h"

#include <httplib.h>

#include <memory>

namespace {

class HttpLibConnection final : public engine::HttpConnection {
public:
    explicit HttpLibConnection(const std::string& schemeHostPort) : client(schemeHostPort) {}

    bool IsValid() const override { return client.is_valid(); }

    engine::HttpTransferResult Send(const engine::HttpTransfer& transfer) override {
        client.set_connection_timeout(transfer.timeout);
        client.set_read_timeout(transfer.timeout);
        client.set_write_timeout(transfer.timeout);
        client.set_follow_location(true);

        httplib::Request message;
        message.method = transfer.method;
        message.path = transfer.target;
        message.body = transfer.body;
        for (const auto& [name, value] : transfer.headers) {
            message.headers.emplace(name, value);
        }
        if (!transfer.contentType.empty()) {
            message.headers.emplace("Content-Type", transfer.contentType);
        }
        message.progress = [&transfer](uint64_t received, uint64_t) { return transfer.progress(received); };

        httplib::Result result = client.send(message);
        engine::HttpTransferResult done;
        if (result) {
            done.answered = true;
            done.status = result->status;
            done.body = std::move(result->body);
            return done;
        }
        done.connectionTimedOut = result.error() == httplib::Error::ConnectionTimeout;
        done.error = httplib::to_string(result.error());
        return done;
    }

    void Stop() override { client.stop(); }

private:
    httplib::Client client;
};

} // namespace

extern "C" __attribute__((visibility("default"))) engine::HttpConnection*
CurbsideHttpConnect(const std::string& schemeHostPort) {
    return new HttpLibConnection(schemeHostPort);
}
