#pragma once

#include <string>

namespace engine {

// The parts of an http or https URL a request needs; `valid` is false with `problem` saying why.
struct HttpUrl {
    bool valid = false;
    std::string problem;
    std::string schemeHostPort; // "http://host:port", what a connection is made to
    std::string target;         // path and query, "/" at least
    std::string redacted;       // for log lines: no user name, password, query or fragment

    static HttpUrl Parse(const std::string& url);
};

// Whole seconds without a fraction ("3"), others as they are ("0.500000"), for messages.
std::string HttpSecondsText(double seconds);

} // namespace engine
