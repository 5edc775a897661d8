// A run-script script of pointer actions.
#include "content/PlayScript.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> errors;
    std::optional<PlayScript> script = PlayScript::Parse(fuzz::Text(data, size), "fuzz.txt", errors);
    fuzz::Expect(script.has_value() == errors.empty(), "a refused script says why, a read one has no error");
    return 0;
}
