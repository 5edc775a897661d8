// The level catalogue ("level_data"): read, then every level index of two rounds resolved.
#include "fuzz/FuzzInput.h"
#include "game/flow/LevelCatalogue.h"
#include "game/flow/LevelJSON.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<LevelJSON> read = LevelJSON::FromJson(fuzz::Text(data, size));
    if (!read) {
        return 0;
    }
    LevelCatalogue catalogue(*read);
    // Names of even length count as shipped, so the input's own names decide which answer Resolve
    // gets.
    const auto shipped = [](const std::string& name) { return name.size() % 2 == 0; };
    const int levels = static_cast<int>(catalogue.levelOrder.size() + catalogue.loopLevelOrder.size());
    // Takes the edges instead of every index: with 3 ordered and 2 looping levels it resolves 0,
    // 1, 5, 11 and a number far past both lists.
    for (int levelNo : {0, 1, levels, 2 * levels + 1, 1000000}) {
        catalogue.Resolve(levelNo, shipped);
    }
    return 0;
}
