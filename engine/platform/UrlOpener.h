#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens web addresses in the system browser. Only http and https addresses are opened; anything else
// is refused with a warning, so a bad remote value can never start another program.
class UrlOpener {
public:
    // Opens the address; false (and a warning naming its scheme) when it is not a plain http or https
    // address. Until system opening is turned on, accepted addresses are only recorded.
    static bool Open(std::string_view url);
    // The scheme of an address, lower case ("https" for "HTTPS://x"); empty when it has none.
    static std::string SchemeOf(std::string_view url);
    // Hands accepted addresses to the system (SDL_OpenURL); off by default and in headless runs.
    static void SetSystemOpening(bool enabled) { systemOpening = enabled; }
    // Addresses accepted since the last Clear, oldest first.
    static const std::vector<std::string>& opened() { return accepted; }
    static void ClearOpened() { accepted.clear(); }

private:
    static inline bool systemOpening = false;
    static inline std::vector<std::string> accepted;
};

} // namespace engine
