/*
 * Checks the remote config document bundled with the game against the layouts it ships with. SetUp
 * reads and parses the document, and each test then looks at the parsed values: one at the
 * required settings, the other at the level catalogue. The catalogue test resolves the ids of both
 * level orders to layout names and compares the resulting set with the layout folder, so a layout
 * added to one side alone makes it fail.
 */
#include "engine/net/AtomicFile.h"
#include "engine/platform/Log.h"
#include "game/flow/LevelLoader.h"
#include "game/services/RemoteConfigValues.h"
#include "game/services/ServicesSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace {

// The document a first start without network plays from: it must read without a fault and serve
// every shipped layout.
class DefaultConfig : public ::testing::Test {
protected:
    void SetUp() override {
        std::optional<std::string> text = engine::AtomicFile::Read(ServicesSettings{}.BundledRemoteConfig());
        // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
        // values unchecked.
        ASSERT_TRUE(text) << ServicesSettings{}.BundledRemoteConfig();
        values = RemoteConfigValues::Read(*text, "the bundled default document");
        ASSERT_TRUE(values);
    }

    // Splits a comma-separated order: "3,1,2" gives 3, 1, 2 and an empty string gives no ids. A
    // piece that doesn't start with a number makes stoi throw.
    static std::vector<int> Ids(const std::string& order) {
        std::vector<int> ids;
        std::istringstream pieces(order);
        for (std::string piece; std::getline(pieces, piece, ',');) {
            ids.push_back(std::stoi(piece));
        }
        return ids;
    }

    // Built with the fixture, before SetUp runs, so it also catches errors logged while the
    // document is read.
    engine::LogCapture capture;
    std::optional<RemoteConfigValues> values;
};

TEST_F(DefaultConfig, ReadsWithoutAFault) {
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
    EXPECT_GT(values->PassangerBoosterPrice, 0);
    EXPECT_GT(values->FreezeTimeBoosterValue, 0);
    EXPECT_GT(values->TimeBoosterSeconds, 0);
    EXPECT_FALSE(values->shopData.coinAmounts.empty());
    EXPECT_FALSE(values->shopData.otherBundleClass.empty());
    EXPECT_FALSE(values->levelFailedData.failValues.empty());
    EXPECT_FALSE(values->FeaturesData.Features.empty());
    EXPECT_TRUE(values->PrivacyPolicyURL.starts_with("https://"));
}

TEST_F(DefaultConfig, ItsCatalogueServesEveryShippedLayoutInOrder) {
    std::set<std::string> layouts;
    for (const LevelData& layout : LevelLoader::LoadAll(LevelLoader::DefaultFolder())) {
        layouts.insert(layout.name);
    }
    ASSERT_FALSE(layouts.empty());
    const LevelJSON& catalogue = values->LevelData;
    // A set, so a layout named by several entries or by both orders counts once.
    std::set<std::string> ordered;
    for (int id : Ids(catalogue.LevelOrder)) {
        auto entry = std::find_if(catalogue.levelDatas.begin(), catalogue.levelDatas.end(),
                                  [id](const LevelDataJSON& e) { return e.id == id; });
        // Must be fatal, as the lines below dereference the entry.
        ASSERT_NE(entry, catalogue.levelDatas.end()) << "LevelOrder id " << id;
        EXPECT_TRUE(layouts.count(entry->level)) << entry->level;
        EXPECT_GT(entry->time, 0) << entry->level;
        EXPECT_TRUE(entry->difficulty >= 0 && entry->difficulty <= 2) << entry->level;
        ordered.insert(entry->level);
    }
    EXPECT_FALSE(Ids(catalogue.LoopLevelOrder).empty());
    for (int id : Ids(catalogue.LoopLevelOrder)) {
        auto entry = std::find_if(catalogue.levelDatas.begin(), catalogue.levelDatas.end(),
                                  [id](const LevelDataJSON& e) { return e.id == id; });
        ASSERT_NE(entry, catalogue.levelDatas.end()) << "LoopLevelOrder id " << id;
        // Loop entries get no check of time or difficulty here; an unknown layout name still shows
        // up in the final comparison.
        ordered.insert(entry->level);
    }
    // the starter layouts of one lot piece each are kept for the tests and benchmarks that play them
    for (const char* starter : {"Level6", "Level7", "Level9"}) {
        // erase returns how many it removed, so a starter missing from the folder fails here, and
        // one listed in an order fails the comparison below.
        EXPECT_TRUE(layouts.erase(starter)) << starter;
    }
    EXPECT_EQ(ordered, layouts) << "the ordered pass and the loop play every other shipped layout";
}

} // namespace
