/*
 * Feeds broken and oversized JSON to the shared parser and to the loaders built on it. A refusal
 * has to come back as a false or empty result with a problem text that names the field, and not as
 * an exception. The later tests check what survives a refusal: the other keys of a remote
 * configuration, or the settings held before a file was loaded. Since problem texts quote foreign
 * bytes, the escaping done by the log is tested here too.
 */
#include "game/flow/JsonReader.h"

#include "engine/platform/Log.h"
#include "game/flow/LevelJSON.h"
#include "game/flow/LevelLoader.h"
#include "game/services/FeatureJSON.h"
#include "game/services/LevelFailedValues.h"
#include "game/services/RemoteConfigValues.h"
#include "game/services/ServicesSettings.h"
#include "game/services/ShopJSON.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The object around the arrays is a level of its own, so the document is depth + 1 levels deep:
// Nested(2) is {"a": [[]]}, three levels.
std::string Nested(size_t depth) {
    return "{\"a\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
}

TEST(JsonReader, NumberBeyondADoubleIsAProblemNamingItsField) {
    nlohmann::json document;
    std::string problem;
    // 1e999 is valid JSON grammar, but a double ends near 1.8e308. The first entry is fine, so the
    // index in the path, counted from 0, has to be 1.
    EXPECT_FALSE(
        ParseJsonObject(R"({"levelDatas": [{"id": 1}, {"id": 2, "time": -1e999}]})", document, problem));
    EXPECT_EQ(problem,
              "levelDatas[1].time: expected a number within range: number overflow parsing '-1e999'");
}

TEST(JsonReader, NestingDeeperThanTheBoundIsAProblem) {
    nlohmann::json document;
    std::string problem;
    // 63 arrays and the object make 64 levels, exactly the bound, which is still accepted.
    EXPECT_TRUE(ParseJsonObject(Nested(kMaxJsonDepth - 1), document, problem)) << problem;
    EXPECT_FALSE(ParseJsonObject(Nested(200000), document, problem));
    // rfind with position 0 tests for a prefix; the path that follows in the message is left open.
    EXPECT_EQ(problem.rfind("expected JSON nested at most 64 levels deep, got more at a", 0), 0u) << problem;
}

// The byte 0xff cannot occur in UTF-8, and 0x1b starts a terminal control sequence. The problem
// text may hold neither as a raw byte; 0xff has to show up as the four characters \xff.
TEST(JsonReader, BytesOfABrokenDocumentAreEscapedInTheProblem) {
    nlohmann::json document;
    std::string problem;
    EXPECT_FALSE(ParseJsonObject("{\"a\": \"\xff\x1b[2J\"}", document, problem));
    EXPECT_EQ(problem.find('\xff'), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\x1b'), std::string::npos) << problem;
    EXPECT_NE(problem.find("\\xff"), std::string::npos) << problem;
}

// Valid UTF-8 beyond ASCII stays as it is. Control bytes are escaped, the newline among them, so a
// quoted value cannot begin a log line of its own.
TEST(LogPrintable, KeepsTextAndEscapesOtherBytes) {
    EXPECT_EQ(engine::Log::Printable("plain text, caf\xc3\xa9"), "plain text, caf\xc3\xa9");
    EXPECT_EQ(engine::Log::Printable("a\nb\x1b[0m\x7f"), "a\\x0a"
                                                         "b\\x1b[0m\\x7f");
    // 0xc3 announces a second byte, but "(" is no continuation byte, so 0xc3 alone is escaped and
    // the bracket stays. ED A0 80 would encode U+D800, a surrogate, which UTF-8 forbids.
    EXPECT_EQ(engine::Log::Printable("\xc3(\xed\xa0\x80\xff"), "\\xc3(\\xed\\xa0\\x80\\xff")
        << "a broken sequence, a surrogate and a byte no UTF-8 has";
}

// Every loader of outside text, reduced to: the text in, the problem out (empty when it was read).
struct Loader {
    const char* name;
    std::function<std::string(const std::string&)> read;
};

// An empty result has to mean that the text was read, so a refusal without a reason gets a
// placeholder.
std::string ProblemOf(bool read, const std::string& error) {
    return read ? "" : error.empty() ? "(no reason given)" : error;
}

// Each lambda gives its loader a fresh error string and hides the differences between them, such
// as the file name that the layout and configuration loaders also take.
std::vector<Loader> Loaders() {
    return {
        {"layout",
         [](const std::string& text) {
             std::string error;
             return ProblemOf(LevelLoader::Parse(text, "bad.json", &error).has_value(), error);
         }},
        {"catalogue",
         [](const std::string& text) {
             std::string error;
             return ProblemOf(LevelJSON::FromJson(text, &error).has_value(), error);
         }},
        {"shop",
         [](const std::string& text) {
             std::string error;
             return ProblemOf(ShopJSON::FromJson(text, &error).has_value(), error);
         }},
        {"features",
         [](const std::string& text) {
             std::string error;
             return ProblemOf(FeatureJSON::FromJson(text, &error).has_value(), error);
         }},
        {"failure offers",
         [](const std::string& text) {
             std::string error;
             return ProblemOf(LevelFailedValues::FromJson(text, &error).has_value(), error);
         }},
        {"remote configuration",
         [](const std::string& text) {
             std::string error;
             return ProblemOf(RemoteConfigValues::Read(text, "config.json", &error).has_value(), error);
         }},
    };
}

TEST(JsonReader, EveryLoaderRefusesHostileDocumentsWithAReason) {
    // A number out of range at the top and inside an array, nesting far past the bound, and a byte
    // that is not UTF-8. Each loader gets all four, even where its format has no such key, so the
    // refusal cannot depend on a field it knows.
    const std::vector<std::string> documents = {
        R"({"graphWidth": 1e999})",
        R"({"levelDatas": [{"time": 1e999}]})",
        Nested(200000),
        "{\"x\": \"\xff\"}",
    };
    for (const Loader& loader : Loaders()) {
        for (const std::string& document : documents) {
            std::string problem;
            // The message shows 40 characters at most, as the nested document is over 400,000
            // long.
            ASSERT_NO_THROW(problem = loader.read(document)) << loader.name << ": " << document.substr(0, 40);
            EXPECT_FALSE(problem.empty()) << loader.name << ": " << document.substr(0, 40);
        }
    }
}

TEST(JsonReader, PayloadGivenAsAStringWithAHostileDocumentFallsBackForThatKey) {
    engine::LogCapture capture;
    // The outer document is valid and shallow, because the hostile parts sit inside string values.
    // They come to light when the string of a key is parsed as JSON in its turn, so the damage
    // stays with that key: level_data ends up empty while combo_bus_count is still read as 4.
    const std::string document = R"({"level_data": "{\"levelDatas\": [{\"time\": 1e999}]}", "shop_data": ")" +
                                 std::string(100000, '[') + R"(", "combo_bus_count": 4})";
    std::optional<RemoteConfigValues> values;
    ASSERT_NO_THROW(values = RemoteConfigValues::Read(document, "config.json"));
    ASSERT_TRUE(values);
    EXPECT_EQ(values->MinComboCount, 4);
    EXPECT_TRUE(values->LevelData.levelDatas.empty());
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error,
                         "config.json: key \"level_data\": levelDatas[0].time: expected a number within "
                         "range"));
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "config.json: key \"shop_data\": expected JSON nested"));
}

TEST(JsonReader, SettingsFileWithAHostileNumberKeepsTheSettings) {
    engine::LogCapture capture;
    testing_support::TempFolder folder;
    // The address in this file is well formed, yet it is not taken over: one bad value refuses the
    // whole file, so the settings are not left half changed.
    std::filesystem::path file = folder.Write(
        "settings.json", R"({"analytics-url": "http://127.0.0.1:1/a", "timeout-seconds": 1e999})");
    ServicesSettings settings;
    settings.analyticsUrl = "http://127.0.0.1:2/kept";
    ASSERT_NO_THROW(settings.LoadFile(file));
    EXPECT_EQ(settings.analyticsUrl, "http://127.0.0.1:2/kept");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "settings.json: timeout-seconds: expected a number within range"));
}

} // namespace
