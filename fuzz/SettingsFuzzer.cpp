// A settings file: whatever it holds, the values taken are ones the game can use.
#include "fuzz/FuzzInput.h"
#include "game/services/ServicesSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

namespace {

bool IsHttpUrlOrNone(const std::string& url) {
    // rfind from position 0 can match only at the start, so this is a prefix test, and it is
    // case-sensitive.
    return url.empty() || url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Fresh settings for each input keep values from carrying over; the checks below apply to the
    // defaults too when the text sets nothing.
    ServicesSettings settings;
    settings.LoadText(fuzz::Text(data, size), "settings.json");
    fuzz::Expect(IsHttpUrlOrNone(settings.remoteConfigUrl) && IsHttpUrlOrNone(settings.experimentUrl) &&
                     IsHttpUrlOrNone(settings.analyticsUrl),
                 "every address taken is http, https or none");
    // NaN fails both comparisons, so it breaks the property as well.
    fuzz::Expect(settings.timeoutSeconds >= 0.099 && settings.timeoutSeconds <= 60.001,
                 "the timeout taken is within its range");
    return 0;
}
