#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One request as the HTTP library sends it.
struct HttpTransfer {
    std::string method;
    std::string target; // path and query
    std::string body;
    std::string contentType; // sent with a body
    std::vector<std::pair<std::string, std::string>> headers;
    std::chrono::microseconds timeout{0}; // for the connection and for each read and write
    // Called as the answer comes in with the bytes received so far; false stops the transfer.
    std::function<bool(uint64_t received)> progress;
};

// What the library made of it.
struct HttpTransferResult {
    bool answered = false; // a whole answer came
    int status = 0;
    std::string body;
    bool connectionTimedOut = false; // no connection within the timeout
    std::string error;               // the library's name for what went wrong; empty with an answer
};

// A connection of the HTTP library to one scheme, host and port. The library, with the TLS, compression
// and crypto libraries it links, lives in a module of its own (module/), which the client loads with its
// first request, so that a run that sends none starts without them.
class HttpConnection {
public:
    virtual ~HttpConnection() = default;

    // False when the library cannot use the address.
    virtual bool IsValid() const = 0;
    // Sends the request and waits for the whole answer, following redirects. Runs on a worker thread.
    virtual HttpTransferResult Send(const HttpTransfer& transfer) = 0;
    // Ends a Send in progress; from any thread.
    virtual void Stop() = 0;
};

// The module's one entry point: a connection to "scheme://host:port", owned by the caller.
using HttpConnect = HttpConnection* (*)(const std::string& schemeHostPort);
inline constexpr const char* kHttpConnectSymbol = "CurbsideHttpConnect";

} // namespace engine
