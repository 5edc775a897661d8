/*
 * Runs each request as a browser fetch and brings its result back through the dispatcher. Send
 * files the callback in the client's `requests` and an Arrival in the file-wide `arrivals`, both
 * under one id, then starts the fetch. When the fetch ends, the page calls curbside_fetch_done,
 * which takes the Arrival out, builds the response and posts it; Deliver then removes the request
 * and runs the callback. The Arrival and the posted task hold only weak pointers to the Impl, so a
 * late result is dropped once the client is gone.
 */
#include "engine/net/HttpClient.h"

#include "engine/async/MainThreadDispatcher.h"
#include "engine/net/HttpUrl.h"

#include <emscripten.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

// Each request is a fetch of the browser's: no threads, the answer arrives between two frames and its
// callback runs at the start of the frame after, as with the desktop's workers. The timeout aborts the
// fetch, body included.
namespace {

// Starts a fetch; its end calls curbside_fetch_done(id, ...) unless curbside_fetch_cancel(id) came first.
// clang-format off
EM_JS(void, StartFetch,
      (int id, const char* method, const char* url, const char* body, int bodySize, const char* headerLines,
       double timeoutMs, double maximumBytes),
      {
          const fetches = Module.curbsideFetches || (Module.curbsideFetches = {});
          const controller = new AbortController();
          fetches[id] = controller;
          const started = performance.now();
          const timer = setTimeout(
              function() { controller.abort(); }, timeoutMs);
          const headers = new Headers();
          UTF8ToString(headerLines).split("\n").forEach(function(line) {
              // Splits at the first colon, so a value may hold colons itself. The empty piece
              // after the last newline has none and is skipped.
              const colon = line.indexOf(":");
              if (colon > 0) {
                  headers.append(line.substring(0, colon), line.substring(colon + 1));
              }
          });
          const init = {method: UTF8ToString(method), headers: headers, signal: controller.signal};
          if (bodySize > 0) {
              // slice copies the bytes out of the program's memory, because the request's body is
              // gone once Send returns while the fetch may still be reading.
              init.body = HEAPU8.slice(body, body + bodySize);
          }
          function finish(status, bytes, message, timedOut) {
              clearTimeout(timer);
              // The entry is deleted just below, so this test also limits a fetch to one report.
              if (fetches[id] !== controller) {
                  return; // cancelled
              }
              delete fetches[id];
              const size = bytes ? bytes.length : 0;
              // At least one byte is allocated, so an empty body still comes with a usable
              // pointer.
              const data = _malloc(Math.max(size, 1));
              if (size > 0) {
                  HEAPU8.set(bytes, data);
              }
              const messageSize = lengthBytesUTF8(message) + 1;
              const text = _malloc(messageSize);
              stringToUTF8(message, text, messageSize);
              // The call is synchronous and copies both the body and the message, so the buffers
              // can be freed right after it.
              _curbside_fetch_done(id, status, data, size, text, timedOut ? 1 : 0,
                                   (performance.now() - started) / 1000);
              _free(text);
              _free(data);
          }
          fetch(UTF8ToString(url), init)
              .then(function(response) {
                  // A missing header counts as 0 and passes; the check on the received buffer
                  // below then decides. This one only spares downloading a body already announced
                  // as too large.
                  const length = Number(response.headers.get("Content-Length") || 0);
                  if (length > maximumBytes) {
                      controller.abort();
                      // Reported here directly, with timedOut false, because the abort above came
                      // from the size limit and not from the timer.
                      finish(0, null, "answer larger than " + maximumBytes + " bytes", false);
                      return;
                  }
                  // The promise is returned so that a failure while reading the body also reaches
                  // the catch below.
                  return response.arrayBuffer().then(function(buffer) {
                      if (buffer.byteLength > maximumBytes) {
                          finish(0, null, "answer larger than " + maximumBytes + " bytes", false);
                      } else {
                          finish(response.status, new Uint8Array(buffer), "", false);
                      }
                  });
              })
              .catch(function(error) {
                  // An abort by the timer ends here with an empty message, as curbside_fetch_done
                  // writes the timeout text itself. An abort by CancelFetch ends here too, but
                  // finish no longer finds its entry and reports nothing.
                  const timedOut = controller.signal.aborted;
                  finish(0, null, timedOut ? "" : String(error && error.message || error), timedOut);
              });
      });

EM_JS(void, CancelFetch, (int id), {
    const fetches = Module.curbsideFetches || {};
    if (fetches[id]) {
        // The rejection caused by abort is handled only after this function has returned, by which
        // time the entry is deleted.
        fetches[id].abort();
        delete fetches[id];
    }
});
// clang-format on

size_t pendingEverywhere = 0; // main thread only, as everything here

// A fetch under way, by the id the page knows it by: its timeout and where its answer goes.
struct Arrival {
    // As the request gave it, for the error text and the near-timeout test.
    double timeoutSeconds = 0.0;
    std::function<void(const engine::HttpResponse&)> deliver;
};
// Shared by all clients, because the page hands back only an id and not the client it belongs to.
std::map<int, Arrival> arrivals;
// One counter for all clients keeps ids unique in `arrivals` and in the page's table.
int nextId = 1;

} // namespace

namespace engine {

struct HttpClient::Impl {
    explicit Impl(MainThreadDispatcher& dispatcher) : dispatcher(dispatcher) {}
    // Covers requests in every state: a request with an unusable URL, or one whose answer is
    // already posted, has no fetch or arrival left, and both calls then do nothing. The count
    // drops by the number of callbacks that will now never run.
    ~Impl() {
        for (const auto& [id, done] : requests) {
            CancelFetch(id);
            arrivals.erase(id);
        }
        pendingEverywhere -= requests.size();
    }

    // The request's answer, on a later frame.
    void Deliver(int id, const HttpResponse& response) {
        auto found = requests.find(id);
        if (found == requests.end()) {
            return;
        }
        // The callback is moved out and its entry erased before it runs, so it may call Send on
        // the same client, and the pending counts no longer include this request. The caller's
        // shared pointer keeps this Impl alive until Deliver returns, even if the callback
        // destroys the client.
        Callback done = std::move(found->second);
        requests.erase(found);
        --pendingEverywhere;
        if (done) {
            done(response);
        }
    }

    // Hands the answer to Deliver at the start of a later frame, unless the client is gone by then.
    static void Post(const std::shared_ptr<Impl>& impl, int id, HttpResponse response) {
        impl->dispatcher.Post([owner = std::weak_ptr<Impl>(impl), id, response = std::move(response)]() {
            if (auto alive = owner.lock()) {
                alive->Deliver(id, response);
            }
        });
    }

    MainThreadDispatcher& dispatcher;
    // Callbacks by request id; an entry stays until its callback is about to run, so the map's
    // size is the pending count.
    std::map<int, Callback> requests;
};

HttpClient::HttpClient(MainThreadDispatcher& dispatcher) : impl(std::make_shared<Impl>(dispatcher)) {}

HttpClient::~HttpClient() = default;

void HttpClient::Send(HttpRequest request, Callback done) {
    const int id = nextId++;
    // Filed before the URL is checked, so a request that fails at once is counted and answered
    // through Deliver like the others.
    impl->requests[id] = std::move(done);
    ++pendingEverywhere;
    HttpUrl url = HttpUrl::Parse(request.url);
    if (!url.valid) {
        HttpResponse response;
        response.error = url.problem + ", got \"" + Redact(request.url) + "\"";
        Impl::Post(impl, id, std::move(response));
        return;
    }
    std::string headerLines;
    for (const auto& [name, value] : request.headers) {
        headerLines += name + ":" + value + "\n";
    }
    if (!request.contentType.empty()) {
        headerLines += "Content-Type:" + request.contentType + "\n";
    }
    // curbside_fetch_done ignores ids it does not find, so the entry must be in place before the
    // fetch can end.
    arrivals[id] = Arrival{request.timeoutSeconds,
                           [owner = std::weak_ptr<Impl>(impl), id](const HttpResponse& response) {
                               if (auto alive = owner.lock()) {
                                   Impl::Post(alive, id, response);
                               }
                           }};
    // the browser sends no user name or password from the address: only scheme, host, path and query
    const std::string address = url.schemeHostPort + url.target;
    // The pointers need to last only for this call, since StartFetch copies the strings and the
    // body before it returns. The timeout goes over in milliseconds, 3.0 as 3000, and a zero or
    // negative one becomes 1.
    StartFetch(id, request.method.c_str(), address.c_str(), request.body.data(),
               static_cast<int>(request.body.size()), headerLines.c_str(),
               std::max(request.timeoutSeconds, 0.001) * 1000.0, static_cast<double>(kMaximumBodyBytes));
}

size_t HttpClient::PendingCount() const {
    return impl->requests.size();
}

size_t HttpClient::PendingEverywhere() {
    return pendingEverywhere;
}

} // namespace engine

// The page: a fetch ended (status 0 with a message when no answer came).
extern "C" EMSCRIPTEN_KEEPALIVE void curbside_fetch_done(int id, int status, const char* data, int size,
                                                         const char* message, int timedOut, double seconds) {
    auto arrival = arrivals.find(id);
    if (arrival == arrivals.end()) {
        return;
    }
    const double timeout = arrival->second.timeoutSeconds;
    // Moved out first, because erasing the entry destroys the function stored in it.
    auto deliver = std::move(arrival->second.deliver);
    arrivals.erase(arrival);
    engine::HttpResponse response;
    response.status = status;
    // Assigned by size, so a body with zero bytes in it arrives whole.
    response.body.assign(data, static_cast<size_t>(size));
    response.seconds = seconds;
    if (status == 0) {
        // A failure close to the limit also counts as a timeout: with 3 s, one that comes after
        // 2.85 s or later.
        response.timedOut = timedOut != 0 || seconds >= timeout * 0.95;
        response.error = response.timedOut ? "no answer within " + engine::HttpSecondsText(timeout) + " s"
                                           : std::string(message);
        // Keeps the rule that a response with status 0 has a reason in `error`.
        if (response.error.empty()) {
            response.error = "no answer";
        }
    }
    deliver(response);
}
