/*
 * Checks how a level number is turned into a catalogue entry. Numbers count from 0 through the
 * pieces of LevelOrder and then go round LoopLevelOrder without end. A piece can be played if it
 * reads as a number, has an entry and names a layout that the caller's predicate accepts.
 * Otherwise one error is logged and the nearest playable piece stands in, or nothing is returned
 * when there is none.
 */
#include "game/flow/LevelCatalogue.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using engine::LogLevel;

// Ten ordered ids and four loop ids; the entries name layouts "L<id>", of which "L99" is not shipped.
LevelCatalogue Catalogue(const std::string& order, const std::string& loop) {
    // Time and difficulty follow from the id, so a result shows which entry it came from: id 5 has
    // time 35 and difficulty 5 % 3 = 2.
    LevelJSON json;
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}) {
        json.levelDatas.push_back({id, "L" + std::to_string(id), 30 + id, id % 3});
    }
    json.levelDatas.push_back({50, "L99", 60, 0});
    json.levelDatas.push_back({3, "L3-second-entry", 99, 0}); // the first entry of an id counts
    json.LevelOrder = order;
    json.LoopLevelOrder = loop;
    return LevelCatalogue(json);
}

bool Shipped(const std::string& name) {
    return name != "L99";
}

// Turns an empty result into "(none)", so that it can be compared and printed like a layout name.
std::string LayoutOf(const LevelCatalogue& catalogue, int levelNo) {
    std::optional<LevelDataJSON> entry = catalogue.Resolve(levelNo, Shipped);
    return entry ? entry->level : "(none)";
}

TEST(LevelCatalogue, PlaysTheOrderedPassThenTheLoopForEver) {
    engine::LogCapture capture;
    LevelCatalogue catalogue = Catalogue("1,2,3,4,5,6,7,8,9,10", "11,12,13,14");
    EXPECT_EQ(LayoutOf(catalogue, 0), "L1");
    EXPECT_EQ(LayoutOf(catalogue, 2), "L3");
    EXPECT_EQ(LayoutOf(catalogue, 9), "L10") << "the tenth ordered id";
    EXPECT_EQ(LayoutOf(catalogue, 10), "L11") << "the first loop id";
    EXPECT_EQ(LayoutOf(catalogue, 13), "L14") << "the fourth loop id";
    EXPECT_EQ(LayoutOf(catalogue, 14), "L11") << "and round again";
    // Less the 10 ordered levels this is 4002, and 4002 % 4 = 2 picks the third loop id, 13.
    EXPECT_EQ(LayoutOf(catalogue, 10 + 4 * 1000 + 2), "L13");
    std::optional<LevelDataJSON> entry = catalogue.Resolve(4, Shipped);
    EXPECT_EQ(entry->time, 35);
    EXPECT_EQ(entry->difficulty, 2);
    // Going round the loop is normal play and logs nothing.
    EXPECT_EQ(capture.Lines().size(), 0u);
}

TEST(LevelCatalogue, OrderPiecesAreSplitAtEveryCommaAndReadWithBlanksAround) {
    // A trailing comma makes an empty last piece, and an empty string is one empty piece rather
    // than none. Blanks stay in the piece and are dropped when ReadId reads it.
    EXPECT_EQ(LevelCatalogue::Split("1,2,"), (std::vector<std::string>{"1", "2", ""}));
    EXPECT_EQ(LevelCatalogue::Split(""), (std::vector<std::string>{""}));
    EXPECT_EQ(LevelCatalogue::Split(" 4 ,5"), (std::vector<std::string>{" 4 ", "5"}));
    EXPECT_EQ(LevelCatalogue::ReadId(" 4 "), 4);
    EXPECT_EQ(LevelCatalogue::ReadId("-2"), -2);
    EXPECT_EQ(LevelCatalogue::ReadId("+7"), 7);
    // The whole piece has to be one number: a rest such as the x of "4x" refuses it, and so does a
    // value too large for an int.
    for (const char* bad : {"", "  ", "4x", "x4", "4 5", "1.5", "99999999999"}) {
        EXPECT_FALSE(LevelCatalogue::ReadId(bad)) << '"' << bad << '"';
    }
}

struct Unservable {
    const char* name;
    const char* order;
    const char* loop;
    // Counted from 0, while the log counts levels and pieces from 1: levelNo 1 is logged as level
    // 2.
    int levelNo;
    const char* plays;  // the stand-in's layout
    const char* logged; // in the one error line
};

// GoogleTest finds this through the parameter's type, so it has to stand in the same namespace; it
// makes failures show the case's name.
void PrintTo(const Unservable& c, std::ostream* os) {
    *os << c.name;
}

class LevelCatalogueStandIn : public ::testing::TestWithParam<Unservable> {};

TEST_P(LevelCatalogueStandIn, LogsTheFaultOnceAndPlaysTheNearestPlayablePiece) {
    engine::LogCapture capture;
    const Unservable& c = GetParam();
    EXPECT_EQ(LayoutOf(Catalogue(c.order, c.loop), c.levelNo), c.plays);
    ASSERT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, c.logged)) << capture.Lines().at(0).text;
}

// At equal distance the later piece wins: in "1,x,3" both neighbours are one away and 3 plays. In
// "1,2,x,x,x,x,9" level number 3 is two pieces from 2 and three from 9, so 2 plays. Within the
// loop the search goes round the end, so after "11,12,x" comes 11. If the loop has nothing
// playable, the last playable ordered piece is taken; if the order has nothing, the loop is.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelCatalogueStandIn,
    ::testing::Values(
        Unservable{"NotANumber", "1,x,3", "4", 1, "L3",
                   "level 2 (LevelOrder piece 2) cannot be played: \"x\" is not a number; playing LevelOrder "
                   "piece 3 instead (id 3, \"L3\")"},
        Unservable{"TrailingComma", "1,2,", "4", 2, "L2", "the piece is empty"},
        Unservable{"EmptyOrder", "", "4,5", 0, "L4", "playing LoopLevelOrder piece 1"},
        Unservable{"UnknownId", "1,77,3,4", "5", 1, "L3", "no entry of levelDatas has id 77"},
        Unservable{"LayoutNotShipped", "1,2,50,4", "5", 2, "L4",
                   "names the layout \"L99\", which is not shipped"},
        Unservable{"EarlierWhenCloser", "1,2,x,x,x,x,9", "", 3, "L2", "LevelOrder piece 2"},
        Unservable{"BadLoopPiece", "1,2", "11,x,13", 3, "L13", "level 4 (LoopLevelOrder piece 2)"},
        Unservable{"LoopRoundsForItsStandIn", "1,2", "11,12,x", 4, "L11", "LoopLevelOrder piece 1"},
        Unservable{"EmptyLoop", "1,2,3", "", 5, "L3", "playing LevelOrder piece 3"},
        Unservable{"LoopOfNothingPlayable", "1,2,x", "x,77,50", 7, "L2", "playing LevelOrder piece 2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelCatalogue, NothingWhenNoPieceCanBePlayed) {
    engine::LogCapture capture;
    EXPECT_EQ(LayoutOf(Catalogue("x,77", "50,"), 0), "(none)");
    EXPECT_EQ(LayoutOf(LevelCatalogue(LevelJSON{}), 3), "(none)") << "the empty catalogue of \"{}\"";
    // One error for each of the two lookups, however many pieces were tried.
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no piece of LevelOrder or LoopLevelOrder can be played"));
}

} // namespace
