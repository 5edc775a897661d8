// An experiment document ("experiment_name", "experiment_cohort").
#include "fuzz/FuzzInput.h"
#include "game/services/NimbusRemoteManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

// Both results are dropped: no property is checked here, so only a crash or a sanitizer report
// counts as a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    NimbusRemoteManager::Read(text, "fuzz.json");
    NimbusRemoteManager::Problems(text);
    return 0;
}
