// A layout file: read, checked by the validator, written back and read again.
#include "fuzz/FuzzInput.h"
#include "game/flow/LevelLimits.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/LevelValidator.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<LevelData> level = LevelLoader::Parse(fuzz::Text(data, size), "fuzz.json", &error);
    // Refusing an input is a normal outcome, but it has to come with a reason.
    if (!level) {
        fuzz::Expect(!error.empty(), "a refused layout says why");
        return 0;
    }
    fuzz::Expect(LevelLimits::Check(*level).empty(), "a read layout is within the limits");
    // The validator's verdict is ignored, since a layout may parse and still be faulted; it only
    // has to survive the call.
    LevelValidator::Check(*level);
    std::optional<LevelData> again = LevelLoader::Parse(LevelLoader::ToJson(*level), "again.json", &error);
    // Must come before the comparison: Expect aborts when the second read fails, so the optional
    // is never dereferenced empty.
    fuzz::Expect(again.has_value(), "a read layout, written back, reads again");
    fuzz::Expect(LevelLoader::ToJson(*again) == LevelLoader::ToJson(*level), "and reads the same");
    return 0;
}
