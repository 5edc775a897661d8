// A remote configuration document, with its payloads given as objects or as strings.
#include "fuzz/FuzzInput.h"
#include "game/services/RemoteConfigValues.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    std::optional<RemoteConfigValues> values = RemoteConfigValues::Read(text, "fuzz.json");
    std::vector<std::string> problems = RemoteConfigValues::Problems(text);
    fuzz::Expect(values.has_value() || !problems.empty(), "a document that cannot be read has a problem");
    return 0;
}
