/*
 * Checks an address in two steps, its scheme and then its form, before recording it and, with
 * system opening on, passing it to SDL. A refused address is neither recorded nor opened.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/platform/Log.h"
#include "engine/platform/SdlLibrary.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

bool IsSchemeChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

bool HasControlOrSpace(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // As a signed char a UTF-8 byte above 0x7f would be negative and count as a control
        // character.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

} // namespace

std::string UrlOpener::SchemeOf(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 ||
        !std::isalpha(static_cast<unsigned char>(url.front())) ||
        !std::all_of(url.begin(), url.begin() + colon, IsSchemeChar)) {
        return {};
    }
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return scheme;
}

bool UrlOpener::Open(std::string_view url) {
    const std::string scheme = SchemeOf(url);
    if (scheme != "http" && scheme != "https") {
        Log::Warning("URL refused: scheme \"{}\" is not http or https", scheme.empty() ? "(none)" : scheme);
        return false;
    }
    // "https:evil" or "https://" name no host; spaces and control characters belong in no address.
    const std::string_view rest = url.substr(scheme.size() + 1);
    if (rest.size() < 3 || rest.substr(0, 2) != "//" || HasControlOrSpace(url)) {
        Log::Warning("URL refused: a \"{}\" address needs a host and no spaces", scheme);
        return false;
    }
    // Recorded before the system is asked, so an address that fails to open still shows in
    // opened().
    accepted.emplace_back(url);
    if (!systemOpening) {
        return true;
    }
    std::string problem;
    const SdlLibrary* sdl = SdlLibrary::Load(problem);
    if (sdl == nullptr || sdl->OpenURL(accepted.back().c_str()) != 0) {
        Log::Warning("URL could not be opened: {}", sdl == nullptr ? problem : sdl->GetError());
        return false;
    }
    return true;
}

} // namespace engine
