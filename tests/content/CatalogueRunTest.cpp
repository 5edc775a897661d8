#include "content/CatalogueRun.h"
#include "content/PlaySession.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The bot plays well into the endless loop, where layouts with side queues are followed by others that
// take their passengers from the pool: every level comes and is won.
TEST(CatalogueRun, TheBotPlaysFortyLevelsIntoTheEndlessLoop) {
    constexpr int kLevels = 40;
    PlaySession session(1);
    CatalogueRun run(session, GameStartOptions{});
    ASSERT_TRUE(run.Start());
    ASSERT_EQ(run.FirstLevel(), 0) << "no save: from the first level";
    ASSERT_LT(run.FirstPassLength(), kLevels / 4) << "most of the run is in the loop";
    for (int index = 0; index < kLevels; ++index) {
        const std::optional<CatalogueRun::PlayedLevel> level = run.Play(index);
        ASSERT_TRUE(level.has_value()) << "level " << index + 1 << " was not built";
        EXPECT_TRUE(level->result.won) << "level " << index + 1 << " (" << level->name << ")\n"
                                       << session.SnapshotText();
    }
    EXPECT_EQ(session.events().Count("OnLevelCompleted"), kLevels);
}

} // namespace
