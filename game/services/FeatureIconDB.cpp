/*
 * Finds a feature's authored record by name through a hash map from name to position in the entry
 * list, both filled once by the constructor. The lookups match names exactly, and on a miss they
 * log an error and hand back an empty value rather than throw.
 */
#include "game/services/FeatureIconDB.h"

#include "engine/platform/Log.h"

namespace {

// Lives as long as the program, so the reference returned for an unknown name stays valid.
const FeatureData kNoFeature{};

} // namespace

FeatureIconDB::FeatureIconDB(std::vector<FeatureData> entries) : iconEntries(std::move(entries)) {
    for (size_t i = 0; i < iconEntries.size(); ++i) {
        // emplace leaves an existing key alone: entries A, B, A give A -> 0 and B -> 1, and entry
        // 2 is not reachable by name.
        if (!featureDict.emplace(iconEntries[i].FeatureName, i).second) {
            engine::Log::Warning("Duplicate feature icon for {}.", iconEntries[i].FeatureName);
        }
    }
}

const FeatureData& FeatureIconDB::GetFeatureData(const std::string& featureName) const {
    auto found = featureDict.find(featureName);
    if (found == featureDict.end()) {
        engine::Log::Error("Feature not found for {}!", featureName);
        return kNoFeature;
    }
    return iconEntries[found->second];
}

engine::Sprite FeatureIconDB::GetSprite(const std::string& featureName) const {
    auto found = featureDict.find(featureName);
    if (found == featureDict.end() || !iconEntries[found->second].FeatureIcon.valid()) {
        engine::Log::Error("Feature icon not found for {}!", featureName);
        return {};
    }
    return iconEntries[found->second].FeatureIcon;
}

std::string FeatureIconDB::GetDescription(const std::string& featureName) const {
    auto found = featureDict.find(featureName);
    if (found == featureDict.end() || iconEntries[found->second].FeatureDescription.empty()) {
        engine::Log::Error("Feature description not found for {}!", featureName);
        return {};
    }
    return iconEntries[found->second].FeatureDescription;
}
