#include "engine/net/HttpClient.h"

#include "engine/core/Runtime.h"
#include "engine/net/HttpUrl.h"

// What every transport shares; the requests themselves run in native/ (worker threads) or web/ (the
// browser's fetch).
namespace engine {

HttpClient::HttpClient() : HttpClient(Runtime::Current().dispatcher()) {}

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

std::string HttpClient::Redact(const std::string& url) {
    HttpUrl parsed = HttpUrl::Parse(url);
    if (parsed.valid) {
        return parsed.redacted;
    }
    // not a usable URL: its scheme at most, since anything after it may hold a user name or a key
    size_t schemeEnd = url.find("://");
    return schemeEnd == std::string::npos || schemeEnd > 10 ? "(not a URL)"
                                                            : url.substr(0, schemeEnd) + "://...";
}

} // namespace engine
