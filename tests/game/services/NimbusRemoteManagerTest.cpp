/*
 * Runs the experiment manager in a scene against a local test server and checks which experiment
 * it applies, what cohort it reports and which loading flag it sets. Run() creates the component
 * and steps frames until it has applied something; Cohorts() then reads the reports back from the
 * analytics file. A fresh answer, the cached one and the bundled one are told apart by their
 * origin and by the cohort reported.
 */
#include "game/services/NimbusRemoteManager.h"

#include "engine/net/AtomicFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/EventDataManager.h"
#include "game/services/LoadingFlags.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using engine::LogLevel;

// No test hands this to the manager; as a component it is found through the scene.
struct Flags : engine::Component, LoadingFlags {};

class NimbusRemoteManager : public testing_support::ServicesFixture {
protected:
    // The bundled experiment has an empty name, so falling back to it reports no cohort, unlike an
    // answer from the server or the cache.
    NimbusRemoteManager() { WriteBundledExperiment(R"({"experiment_name": "", "experiment_cohort": ""})"); }

    ::NimbusRemoteManager& Run(const std::string& url) {
        // Set before the component is created, because the component is built from these settings.
        settings.experimentUrl = url;
        auto& nimbus = runtime.scene().CreateObject("Nimbus").AddComponent<::NimbusRemoteManager>(settings);
        // Must be set before the first frame is stepped, or the cohort would have no reporter to
        // go through.
        nimbus.events = &events;
        EXPECT_TRUE(StepUntil([&] { return nimbus.IsApplied(); })) << "the experiment was never applied";
        return nimbus;
    }
    // The cohorts reported to analytics, as "name/cohort".
    std::vector<std::string> Cohorts() const {
        std::vector<std::string> cohorts;
        std::string text = engine::AtomicFile::Read(settings.AnalyticsFile()).value_or("");
        // Searching on from at + 1 steps past the match just handled, so each report is counted
        // once and the loop ends.
        for (size_t at = text.find("\"ab_cohort\""); at != std::string::npos;
             at = text.find("\"ab_cohort\"", at + 1)) {
            // 19 is the length of the searched text "experiment_name":" with its quotes and colon,
            // and 21 that of the cohort's, so both positions land on the first character of the
            // value. This relies on JSON written without spaces and on values without escaped
            // quotes. The two fields may come in either order.
            size_t name = text.find("\"experiment_name\":\"", at) + 19;
            size_t cohort = text.find("\"experiment_cohort\":\"", at) + 21;
            cohorts.push_back(text.substr(name, text.find('"', name) - name) + "/" +
                              text.substr(cohort, text.find('"', cohort) - cohort));
        }
        return cohorts;
    }

    Flags& flags = runtime.scene().CreateObject("Flags").AddComponent<Flags>();
    // Members are built in the order they are declared: analytics takes the store and events takes
    // analytics, so these three lines can't be swapped.
    engine::KeyValueStore store;
    AnalyticsManager analytics{settings, store, runtime};
    EventDataManager events{analytics};
};

TEST_F(NimbusRemoteManager, AFreshExperimentIsReportedAsTheCohortAndFlagged) {
    server.Answer("GET", "/experiment",
                  {200, R"({"experiment_name": "new_shop", "experiment_cohort": "B"})"});
    ::NimbusRemoteManager& nimbus = Run(server.Url("/experiment"));
    EXPECT_EQ(nimbus.AppliedOrigin(), RemoteOrigin::Remote);
    EXPECT_EQ(Cohorts(), (std::vector<std::string>{"new_shop/B"}));
    EXPECT_TRUE(flags.isNimbusLoaded);
    // LoadingFlags also holds the remote configuration's flag, which this manager must leave
    // alone.
    EXPECT_FALSE(flags.isRemoteLoaded);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Fetching data..."));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Remote data loaded and ready for use. Last fetch time"));
}

TEST_F(NimbusRemoteManager, AnEmptyExperimentNameSkipsTheCohortButStillFlags) {
    ::NimbusRemoteManager& nimbus = Run("");
    EXPECT_EQ(nimbus.AppliedOrigin(), RemoteOrigin::Default);
    EXPECT_TRUE(Cohorts().empty());
    EXPECT_TRUE(flags.isNimbusLoaded);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Experiment: applying the default values of"));
}

TEST_F(NimbusRemoteManager, AFetchThatTakesTooLongFallsBackToTheLastGoodExperiment) {
    server.Answer("GET", "/experiment",
                  {200, R"({"experiment_name": "new_shop", "experiment_cohort": "A"})"});
    Run(server.Url("/experiment"));
    // The first run has filled the cache with cohort A. This answer comes only after a delay of
    // 3.0, beyond what the manager waits.
    server.Answer("GET", "/experiment",
                  {200, R"({"experiment_name": "later", "experiment_cohort": "C"})", 3.0});
    ::NimbusRemoteManager& slow = Run(server.Url("/experiment"));
    EXPECT_EQ(slow.AppliedOrigin(), RemoteOrigin::Cached);
    // The second entry comes from the cache; a "later/C" here would mean the slow answer was used.
    EXPECT_EQ(Cohorts(), (std::vector<std::string>{"new_shop/A", "new_shop/A"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Retrieval hasn't finished."));
}

TEST_F(NimbusRemoteManager, AFailedFetchIsLoggedWithItsStatus) {
    server.Answer("GET", "/experiment", {500, "{}"});
    Run(server.Url("/experiment"));
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "FetchComplete was unsuccessful\nLastFetchStatus: Failure"));
    // Loading waits on this flag, so a failed fetch must set it too.
    EXPECT_TRUE(flags.isNimbusLoaded);
}

TEST_F(NimbusRemoteManager, AMalformedNameIsNamedAndCountsAsEmpty) {
    server.Answer("GET", "/experiment", {200, R"({"experiment_name": 5, "experiment_cohort": "B"})"});
    // The answer is a valid document with status 200; only the name has the wrong type. It then
    // counts as empty, so the valid cohort "B" is not reported either.
    Run(server.Url("/experiment"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "key \"experiment_name\""));
    EXPECT_TRUE(Cohorts().empty());
    EXPECT_TRUE(flags.isNimbusLoaded);
}

} // namespace
