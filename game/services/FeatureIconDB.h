#pragma once

#include "game/services/FeatureData.h"

#include <string>
#include <unordered_map>
#include <vector>

// The authored icons and descriptions of the features, by name. Built from its entries in order; a name
// given twice keeps its first entry (with a warning).
class FeatureIconDB {
public:
    explicit FeatureIconDB(std::vector<FeatureData> iconEntries = {});

    // The entry, or an empty record after the error "Feature not found for <name>!".
    const FeatureData& GetFeatureData(const std::string& featureName) const;
    // The icon, or an invalid sprite after the error "Feature icon not found for <name>!".
    engine::Sprite GetSprite(const std::string& featureName) const;
    // The description, or "" after the error "Feature description not found for <name>!".
    std::string GetDescription(const std::string& featureName) const;

private:
    std::vector<FeatureData> iconEntries;
    std::unordered_map<std::string, size_t> featureDict; // name -> index into iconEntries
};
