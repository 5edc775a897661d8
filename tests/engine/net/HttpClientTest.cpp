#include "engine/net/HttpClient.h"

#include "engine/core/Runtime.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

using testing_support::LoopbackServer;

namespace {

class HttpClient : public ::testing::Test {
protected:
    // Runs frames until the answer is in; a short sleep per frame gives the worker wall-clock time.
    void StepUntilAnswered(int maxFrames = 20000) {
        for (int frame = 0; frame < maxFrames && !answer; ++frame) {
            runtime.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(answer.has_value()) << "no answer after " << maxFrames << " frames";
    }
    engine::HttpClient::Callback Keep() {
        return [this](const engine::HttpResponse& response) {
            answer = response;
            answerThread = std::this_thread::get_id();
        };
    }

    engine::Runtime runtime;
    LoopbackServer server;
    engine::HttpClient client;
    std::optional<engine::HttpResponse> answer;
    std::thread::id answerThread;
};

TEST_F(HttpClient, GetAnswerArrivesOnTheMainThreadInALaterFrame) {
    server.Answer("GET", "/config", {200, R"({"combo_active":true})"});
    client.Get(server.Url("/config?key=1"), 3.0, Keep());
    EXPECT_FALSE(answer.has_value()) << "never inside Get";
    EXPECT_EQ(client.PendingCount(), 1u);
    EXPECT_EQ(engine::HttpClient::PendingEverywhere(), 1u);

    StepUntilAnswered();
    EXPECT_TRUE(answer->Succeeded());
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, R"({"combo_active":true})");
    EXPECT_TRUE(answer->error.empty());
    EXPECT_EQ(answerThread, std::this_thread::get_id());
    EXPECT_EQ(client.PendingCount(), 0u);
    EXPECT_EQ(engine::HttpClient::PendingEverywhere(), 0u);
}

TEST_F(HttpClient, PostSendsItsBodyWithTheContentType) {
    std::string received;
    server.Handle("POST", "/events", [&](const std::string& body) {
        received = body;
        return LoopbackServer::Reply{202, ""};
    });
    client.Post(server.Url("/events"), R"([{"id":"a"}])", "application/json", 3.0, Keep());
    StepUntilAnswered();
    EXPECT_EQ(answer->status, 202);
    EXPECT_TRUE(answer->Succeeded());
    EXPECT_EQ(received, R"([{"id":"a"}])");
}

struct FailureCase {
    const char* name;
    LoopbackServer::Reply reply;
    bool useServer;     // false: a port nobody listens on
    const char* scheme; // replaces "http"
    int status;
    bool timedOut;
    const char* errorPart;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class HttpClientFailures : public HttpClient, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpClientFailures, AreReportedAsAnswersThatDidNotSucceed) {
    const FailureCase& c = GetParam();
    server.Answer("GET", "/doc", c.reply);
    std::string url = server.Url("/doc");
    if (!c.useServer) {
        LoopbackServer closed;
        url = closed.Url("/doc"); // the port is free again once `closed` is gone
    }
    url = c.scheme + url.substr(url.find("://"));
    client.Get(url, 0.5, Keep());
    StepUntilAnswered();
    EXPECT_FALSE(answer->Succeeded());
    EXPECT_EQ(answer->status, c.status);
    EXPECT_EQ(answer->timedOut, c.timedOut);
    EXPECT_NE(answer->error.find(c.errorPart), std::string::npos) << answer->error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HttpClientFailures,
    ::testing::Values(
        FailureCase{"ServerError", {500, "oops"}, true, "http", 500, false, ""},
        FailureCase{"NotFound", {404, ""}, true, "http", 404, false, ""},
        FailureCase{"PastTheTimeout", {200, "{}", 5.0}, true, "http", 0, true, "no answer within"},
        FailureCase{"NobodyListening", {}, false, "http", 0, false, "Connection"},
        FailureCase{"NotHttp", {}, true, "ftp", 0, false, "expected a URL starting with http://"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClient, DestroyedClientStopsItsRequestsAndNeverCallsBack) {
    server.Answer("GET", "/slow", {200, "{}", 30.0});
    bool called = false;
    {
        engine::HttpClient shortLived;
        shortLived.Get(server.Url("/slow"), 20.0, [&](const engine::HttpResponse&) { called = true; });
        while (server.RequestCount("/slow") == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(engine::HttpClient::PendingEverywhere(), 1u);
    }
    EXPECT_EQ(engine::HttpClient::PendingEverywhere(), 0u)
        << "the destroyed client's request is no longer waited on";
    runtime.StepFrames(10);
    EXPECT_FALSE(called);
}

TEST_F(HttpClient, CallbackMayStartTheNextRequest) {
    server.Answer("GET", "/a", {200, "first"});
    server.Answer("GET", "/b", {200, "second"});
    client.Get(server.Url("/a"), 3.0,
               [&](const engine::HttpResponse&) { client.Get(server.Url("/b"), 3.0, Keep()); });
    StepUntilAnswered();
    EXPECT_EQ(answer->body, "second");
}

TEST(HttpClientRedact, KeepsOnlySchemeHostPortAndPath) {
    struct Case {
        const char* url;
        const char* logged;
    };
    for (const Case& c : {Case{"http://user:secret@example.test:8080/v1/config?key=abc#top",
                               "http://example.test:8080/v1/config"},
                          Case{"https://example.test?token=abc", "https://example.test/"},
                          Case{"HTTP://127.0.0.1:9/", "http://127.0.0.1:9/"},
                          Case{"ftp://user:secret@example.test/x", "ftp://..."},
                          Case{"user:secret@example.test", "(not a URL)"}}) {
        EXPECT_EQ(engine::HttpClient::Redact(c.url), c.logged) << c.url;
    }
}

} // namespace
