/*
 * Installs the built tree into a temporary folder, runs the game from there and checks by the
 * number of layouts it finds that it reads the installed levels.
 */
#include "tests/app/CommandRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using app_test::Quoted;

// An installed game reads the levels installed beside it, not the source tree's.
TEST(Install, TheInstalledGameReadsItsOwnShippedData) {
    testing_support::TempFolder prefix;
    // Only the installer's standard output is dropped; its error messages still reach the test
    // log.
    const std::string install = Quoted(CURBSIDE_CMAKE) + " --install " + Quoted(CURBSIDE_BUILD_DIR) +
                                " --prefix " + Quoted(prefix.Path()) + " > /dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0);
    const std::filesystem::path levels = prefix.Path() / "share" / "curbside" / "assets" / "levels";
    ASSERT_TRUE(std::filesystem::exists(levels / "Level1.json"));
    std::filesystem::remove(levels / "Level5.json"); // so the installed copy tells itself apart

    const std::string game = Quoted(prefix.Path() / "bin" / "curbside");
    const app_test::CommandResult validate = app_test::RunCurbside("validate", false, game);
    EXPECT_EQ(validate.exitCode, 0);
    ASSERT_FALSE(validate.lines.empty());
    // With one layout removed, a game still reading the full set would count one more and fail
    // here.
    EXPECT_EQ(validate.lines.back(),
              std::to_string(app_test::ShippedLayoutCount() - 1) + " layouts checked, 0 with problems");
}

} // namespace
