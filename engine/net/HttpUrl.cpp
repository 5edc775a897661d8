/*
 * Splits an http or https URL into the parts a request needs, and formats second counts for
 * messages. Parse works from left to right, scheme, then authority, then the rest, and returns
 * early with `problem` set at the first part it cannot use, so the other strings are filled only
 * when `valid` is true.
 */
#include "engine/net/HttpUrl.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

namespace {

std::string Lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

HttpUrl HttpUrl::Parse(const std::string& url) {
    HttpUrl parsed;
    size_t schemeEnd = url.find("://");
    std::string scheme = schemeEnd == std::string::npos ? "" : Lowercase(url.substr(0, schemeEnd));
    if (scheme != "http" && scheme != "https") {
        parsed.problem = "expected a URL starting with http:// or https://";
        return parsed;
    }
    size_t authorityStart = schemeEnd + 3;
    size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    // With nothing after the host, authorityEnd is npos; the huge count is clamped by substr to
    // the end of the URL.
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

std::string HttpSecondsText(double seconds) {
    return std::fabs(seconds - std::round(seconds)) < 1e-9 ? std::to_string(static_cast<long long>(seconds))
                                                           : std::to_string(seconds);
}

} // namespace engine
