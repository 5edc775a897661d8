/*
 * Checks which addresses UrlOpener::Open accepts, what it records and what it warns about, and how
 * SchemeOf reads a scheme. The list of opened addresses is static, so the fixture clears it before
 * and after each test, and an accepted address must then be its one entry. A refused address must
 * leave the list empty and log a warning with the scheme in quotes, or (none) where no scheme is
 * found.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

using namespace engine;

namespace {

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override { UrlOpener::ClearOpened(); }
    void TearDown() override { UrlOpener::ClearOpened(); }
    // Built with the fixture, before the test body runs, so it sees each line that Open logs.
    LogCapture capture;
};

struct UrlCase {
    std::string url;
    bool opens;
    std::string schemeInWarning; // empty when accepted
};

void PrintTo(const UrlCase& c, std::ostream* os) {
    *os << c.url;
}

// The address's letters and digits, each run of anything else as one underscore.
std::string TestName(const std::string& url) {
    std::string name;
    for (char c : url) {
        // isalnum is undefined for negative values, which a plain char can have.
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += c;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_') {
        name.pop_back();
    }
    // The empty address and "{}" both end up with no letters; separate names keep them from
    // clashing.
    if (name.empty()) {
        return url.empty() ? "Empty" : "NoLetters";
    }
    return name;
}

class UrlOpenerSchemes : public UrlOpenerTest, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(UrlOpenerSchemes, OpensOnlyWebAddresses) {
    const UrlCase& c = GetParam();
    EXPECT_EQ(UrlOpener::Open(c.url), c.opens);
    if (c.opens) {
        // Stops here when nothing was recorded, as front() on an empty list is undefined.
        ASSERT_EQ(UrlOpener::opened().size(), 1u);
        EXPECT_EQ(UrlOpener::opened().front(), c.url);
        EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
    } else {
        EXPECT_TRUE(UrlOpener::opened().empty());
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "\"" + c.schemeInWarning + "\""))
            << "the warning names the scheme " << c.schemeInWarning;
    }
}

// The last four have an accepted scheme and are refused all the same: no slashes after the colon,
// nothing after the slashes, a space, a line break.
INSTANTIATE_TEST_SUITE_P(
    UrlOpener, UrlOpenerSchemes,
    ::testing::Values(
        UrlCase{"https://example.org/privacy", true, ""}, UrlCase{"http://example.org", true, ""},
        UrlCase{"HTTPS://Example.org/Policy", true, ""}, UrlCase{"file:///etc/passwd", false, "file"},
        UrlCase{"javascript:alert(1)", false, "javascript"},
        UrlCase{"mailto:someone@example.org", false, "mailto"}, UrlCase{"ftp://example.org", false, "ftp"},
        UrlCase{"intent://scan/#Intent;end", false, "intent"}, UrlCase{"{}", false, "(none)"},
        UrlCase{"", false, "(none)"}, UrlCase{"example.org/privacy", false, "(none)"},
        UrlCase{"https:example.org", false, "https"}, UrlCase{"https://", false, "https"},
        UrlCase{"https://example.org/a b", false, "https"},
        UrlCase{"https://example.org/\nrm", false, "https"}),
    [](const ::testing::TestParamInfo<UrlCase>& info) { return TestName(info.param.url); });

TEST(UrlOpenerScheme, IsReadUpToTheFirstColonInLowerCase) {
    EXPECT_EQ(UrlOpener::SchemeOf("HtTp://x"), "http");
    EXPECT_EQ(UrlOpener::SchemeOf("svn+ssh://x"), "svn+ssh");
    EXPECT_EQ(UrlOpener::SchemeOf("1http://x"), "") << "a scheme starts with a letter";
    EXPECT_EQ(UrlOpener::SchemeOf("/path:with/colon"), "");
    EXPECT_EQ(UrlOpener::SchemeOf("no-colon"), "");
}

} // namespace
