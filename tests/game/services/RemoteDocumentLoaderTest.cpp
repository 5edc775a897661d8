/*
 * Checks where a document comes from when a game starts: a fresh answer first, then the cached
 * copy of the last good one, then the bundled file and at last an empty object. Load() runs one
 * loader against a local test server and steps frames until its callback delivers. The tests
 * compare the origin, the text, the log and the cache file left behind. A second fixture adds a
 * content check, which decides whether an answer may be cached and whether a cached copy may be
 * used.
 */
#include "game/services/RemoteDocumentLoader.h"

#include "engine/net/AtomicFile.h"
#include "game/services/RemoteConfigValues.h"
#include "tests/game/services/ServicesFixture.h"

#include <optional>

namespace {

using engine::LogLevel;
using testing_support::LoopbackServer;

// Each text names its source, so comparing the delivered text shows which one was used.
const char* const kBundled = R"({"from": "bundle"})";
const char* const kCached = R"({"from": "cache"})";
const char* const kFresh = R"({"from": "server"})";

// This fixture too hides the class under test, which is written ::RemoteDocumentLoader.
class RemoteDocumentLoader : public testing_support::ServicesFixture {
protected:
    RemoteDocumentLoader() { WriteBundledConfig(kBundled); }

    // The limit for a fetch is 0.3, far below the 3.0 that the slow server case takes. LoadChecked
    // starts from these sources and adds its check.
    RemoteDocumentSources Sources(const std::string& url) const {
        return {"Remote configuration",         url, {}, 0.3, settings.RemoteConfigCache(),
                settings.BundledRemoteConfig(), {}};
    }
    // Loads and steps frames until the document comes.
    RemoteDocument Load(const std::string& url) {
        ::RemoteDocumentLoader loader(Sources(url));
        // The callback writes into this local, so the function must not return while the loader
        // could still deliver; the loader is destroyed on return.
        std::optional<RemoteDocument> got;
        loader.Load([&](const RemoteDocument& document) { got = document; });
        EXPECT_TRUE(StepUntil([&] { return got.has_value(); })) << "the document never came";
        // If nothing came, a default document lets the caller's own checks fail without reading an
        // empty optional.
        return got.value_or(RemoteDocument{});
    }
    // The path must be the one that settings.RemoteConfigCache() gives, or the loader wouldn't see
    // the file.
    void WriteCache(const char* text) { folder.Write("data/remote/config.json", text); }
    std::string CacheText() const {
        return engine::AtomicFile::Read(settings.RemoteConfigCache()).value_or("(no cache)");
    }
};

TEST_F(RemoteDocumentLoader, FreshAnswerIsDeliveredAndCachedForTheNextStart) {
    WriteCache(kCached);
    server.Answer("GET", "/config", {200, kFresh});
    RemoteDocument document = Load(server.Url("/config?key=secret"));
    EXPECT_EQ(document.origin, RemoteOrigin::Remote);
    EXPECT_EQ(document.text, kFresh);
    // The full address is fetched, but the reported source ends before the question mark.
    EXPECT_EQ(document.source, server.Url("/config")) << "the query may hold a key and is not shown";
    EXPECT_EQ(CacheText(), kFresh);
}

TEST_F(RemoteDocumentLoader, WithoutAUrlNothingIsFetchedAndTheCacheComesBeforeTheBundle) {
    RemoteDocument first = Load("");
    EXPECT_EQ(first.origin, RemoteOrigin::Default);
    EXPECT_EQ(first.text, kBundled);
    // Tells a start without a URL from one whose fetch failed, since both end with the same
    // origin.
    EXPECT_FALSE(first.fetched);
    WriteCache(kCached);
    RemoteDocument second = Load("");
    EXPECT_EQ(second.origin, RemoteOrigin::Cached);
    EXPECT_EQ(second.text, kCached);
    EXPECT_EQ(server.RequestCount("/config"), 0);
}

// One way for a fetch to go wrong, with the answer that causes it and the signs it must leave.
struct FailedFetch {
    const char* name;
    LoopbackServer::Reply reply;
    bool deadServer;    // nothing listens at the URL
    // An empty reason is part of any text, so for NobodyListens only the general warning counts.
    const char* reason; // in the warning
    bool timedOut;
};

void PrintTo(const FailedFetch& c, std::ostream* os) {
    *os << c.name;
}

class RemoteDocumentLoaderFailure : public RemoteDocumentLoader,
                                    public ::testing::WithParamInterface<FailedFetch> {};

// The same fault is met twice, first without a cache and then with one, so both steps of the
// fallback are seen.
TEST_P(RemoteDocumentLoaderFailure, FallsBackToTheCacheThenTheBundleAndKeepsTheCache) {
    const FailedFetch& fault = GetParam();
    server.Answer("GET", "/config", fault.reply);
    const std::string url = fault.deadServer ? DeadUrl() : server.Url("/config");

    // Must come before WriteCache, as this load needs an empty cache to reach the bundle.
    RemoteDocument withoutCache = Load(url);
    EXPECT_EQ(withoutCache.origin, RemoteOrigin::Default);
    EXPECT_EQ(withoutCache.text, kBundled);
    EXPECT_TRUE(withoutCache.fetched);
    EXPECT_EQ(withoutCache.timedOut, fault.timedOut);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Remote configuration: the fetch from")) << fault.name;
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, fault.reason)) << fault.name;

    WriteCache(kCached);
    RemoteDocument withCache = Load(url);
    EXPECT_EQ(withCache.origin, RemoteOrigin::Cached);
    EXPECT_EQ(withCache.text, kCached);
    EXPECT_EQ(CacheText(), kCached) << "a failed fetch leaves the last good answer in place";
}

// ServerError and NotFound carry bodies that are valid documents, so the status alone must refuse
// them. NotAnObject and CutShort have status 200, so there the body must. TooSlow is the one case
// that counts as timed out.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteDocumentLoaderFailure,
    ::testing::Values(
        FailedFetch{"ServerError", {500, kFresh}, false, "answered with status 500", false},
        FailedFetch{"NotFound", {404, "{}"}, false, "answered with status 404", false},
        FailedFetch{"NotAnObject", {200, "[1, 2]"}, false, "something else than a document", false},
        FailedFetch{"CutShort", {200, R"({"from": )"}, false, "something else than a document", false},
        FailedFetch{"TooSlow", {200, kFresh, 3.0}, false, "0.3", true},
        FailedFetch{"NobodyListens", {}, true, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteDocumentLoader, ACacheThatIsNotADocumentIsNamedAndSkipped) {
    WriteCache("not json");
    RemoteDocument document = Load("");
    EXPECT_EQ(document.origin, RemoteOrigin::Default);
    EXPECT_EQ(document.text, kBundled);
    // The error gives the path of the file, so the bad copy can be found.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, settings.RemoteConfigCache().string()));
}

TEST_F(RemoteDocumentLoader, WithoutABundledDocumentAnEmptyOneKeepsStartUpGoing) {
    // The bundled file exists but doesn't parse, which leaves no source at all; the loader still
    // delivers, with "{}" as the text.
    WriteBundledConfig("{ broken");
    RemoteDocument document = Load("");
    EXPECT_EQ(document.origin, RemoteOrigin::Default);
    EXPECT_EQ(document.text, "{}");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, settings.BundledRemoteConfig().string()));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "using an empty one"));
}

TEST_F(RemoteDocumentLoader, ALoaderDroppedDuringItsFetchNeverDelivers) {
    server.Answer("GET", "/config", {200, kFresh, 0.5});
    // Declared outside the block, so a late callback would still write to a live variable.
    bool delivered = false;
    {
        ::RemoteDocumentLoader loader(Sources(server.Url("/config")));
        loader.Load([&](const RemoteDocument&) { delivered = true; });
        // The block ends only once the server has the request, so the loader is dropped while its
        // answer is still due.
        ASSERT_TRUE(StepUntil([&] { return server.RequestCount("/config") == 1; }));
    }
    runtime.StepFrames(5);
    EXPECT_FALSE(delivered);
}

} // namespace

namespace {

// The configuration's own check: every key must be usable as it stands.
class CheckedRemoteDocumentLoader : public RemoteDocumentLoader {
protected:
    // Works like Load, but with the check that the configuration uses.
    RemoteDocument LoadChecked(const std::string& url) {
        RemoteDocumentSources sources = Sources(url);
        // Set before the loader is built from these sources.
        sources.check = [](std::string_view text) { return RemoteConfigValues::Problems(text); };
        ::RemoteDocumentLoader loader(sources);
        std::optional<RemoteDocument> got;
        loader.Load([&](const RemoteDocument& document) { got = document; });
        EXPECT_TRUE(StepUntil([&] { return got.has_value(); })) << "the document never came";
        return got.value_or(RemoteDocument{});
    }
};

TEST_F(CheckedRemoteDocumentLoader, AnAnswerThatFailsItsCheckIsNotCached) {
    // Each answer is a JSON object, so the fetch itself succeeds and only the check can object.
    // The faults are a number in place of a payload, a time of 1e999, which is beyond the largest
    // double of about 1.8e308, and a text of deeply nested lists that never close.
    const char* const answers[] = {
        R"({"level_data": 5})",
        R"({"level_data": "{\"levelDatas\": [{\"time\": 1e999}]}"})",
        R"({"shop_data": ")"
        "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
        R"("})",
    };
    WriteCache(kCached);
    for (const char* answer : answers) {
        server.Answer("GET", "/config", {200, answer});
        RemoteDocument document = LoadChecked(server.Url("/config"));
        EXPECT_EQ(document.origin, RemoteOrigin::Remote) << "its usable keys still count this run";
        // The copy from before the loop must outlast every answer, so one partly bad answer can't
        // replace a good cache.
        EXPECT_EQ(CacheText(), kCached) << answer;
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "is not cached: key ")) << answer;
    }
}

TEST_F(CheckedRemoteDocumentLoader, ACachedDocumentThatFailsItsCheckIsSetAsideAndTheBundleUsed) {
    const char* const bad = R"({"level_data": "{\"levelDatas\": 1e999}"})";
    WriteCache(bad);
    // The fetch has to fail here, as a fresh answer would be taken before the cache is looked at.
    RemoteDocument first = LoadChecked(DeadUrl());
    EXPECT_EQ(first.origin, RemoteOrigin::Default);
    EXPECT_EQ(first.text, kBundled);
    EXPECT_FALSE(std::filesystem::exists(settings.RemoteConfigCache()));
    std::filesystem::path aside = settings.RemoteConfigCache();
    // += adds to the file name without a separator, so config.json becomes config.json.rejected.
    aside += ".rejected";
    EXPECT_EQ(engine::AtomicFile::Read(aside), std::string(bad)) << "kept for a look";
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "key \"level_data\": levelDatas: expected a number within"));

    // Drops the errors of the first load, so the count below is that of the second start alone.
    capture.Clear();
    EXPECT_EQ(LoadChecked("").origin, RemoteOrigin::Default);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << "the next start no longer meets it";
}

} // namespace
