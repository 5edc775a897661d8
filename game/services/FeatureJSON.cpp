#include "game/services/FeatureJSON.h"

#include "game/services/PayloadReader.h"

#include <algorithm>

namespace {

void ReadFeature(const JsonReader& reader, FeatureDataJSON& feature) {
    reader.Read("FeatureName", feature.FeatureName);
    reader.Read("Unlocklevel", feature.Unlocklevel);
}

} // namespace

std::optional<FeatureJSON> FeatureJSON::FromJson(std::string_view text, std::string* error) {
    return ReadPayload<FeatureJSON>(text, error, [](const nlohmann::json& document, FeatureJSON& schedule) {
        JsonReader(document, "").ReadObjects<FeatureDataJSON>("Features", schedule.Features, ReadFeature);
        // the progress bar walks the schedule in order of level; features of one level keep their order
        std::stable_sort(
            schedule.Features.begin(), schedule.Features.end(),
            [](const FeatureDataJSON& a, const FeatureDataJSON& b) { return a.Unlocklevel < b.Unlocklevel; });
    });
}
