/*
 * Turns a level index into a catalogue entry. Resolve maps the index to a piece of one of the two
 * order lists, and Problem tests that piece by parsing its id, finding the entry and asking the
 * caller's check about the layout. On a fault, Nearest runs the same test on the pieces around it.
 * No result is kept, so each call judges the lists afresh.
 */
#include "game/flow/LevelCatalogue.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cassert>
#include <charconv>

LevelCatalogue::LevelCatalogue(const LevelJSON& catalogue)
    : levelDataList(catalogue.levelDatas), levelOrder(Split(catalogue.LevelOrder)),
      loopLevelOrder(Split(catalogue.LoopLevelOrder)) {}

std::vector<std::string> LevelCatalogue::Split(const std::string& order) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t comma = order.find(','); comma != std::string::npos; comma = order.find(',', start)) {
        pieces.push_back(order.substr(start, comma - start));
        start = comma + 1;
    }
    // The text after the last comma is pushed even when empty, so an empty order still gives one
    // piece.
    pieces.push_back(order.substr(start));
    return pieces;
}

std::optional<int> LevelCatalogue::ReadId(const std::string& piece) {
    const char* const blanks = " \t\r\n";
    size_t first = piece.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return std::nullopt;
    }
    size_t last = piece.find_last_not_of(blanks);
    const char* begin = piece.data() + first;
    const char* end = piece.data() + last + 1;
    // from_chars accepts a leading minus but no plus, so a plus is stepped over by hand.
    if (*begin == '+') {
        ++begin;
    }
    int id = 0;
    auto [stop, fault] = std::from_chars(begin, end, id);
    // Stopping before the end means trailing characters, as in "12a"; a number too large for int
    // comes back as a fault.
    if (fault != std::errc() || stop != end) {
        return std::nullopt;
    }
    return id;
}

std::optional<LevelDataJSON> LevelCatalogue::Resolve(int levelNo, const LayoutCheck& isShipped) const {
    assert(levelNo >= 0 && "level indices start at 0");
    // Where assert is compiled out, a negative index plays as level 0.
    levelNo = std::max(levelNo, 0);
    const LevelDataJSON* entry = nullptr;
    std::optional<Piece> wanted = PieceOf(levelNo);
    std::string problem = wanted ? Problem(*wanted, isShipped, entry) : "LoopLevelOrder has no piece";
    if (problem.empty()) {
        return *entry;
    }
    const int firstPass = static_cast<int>(levelOrder.size());
    std::optional<Piece> standIn;
    if (levelNo < firstPass) {
        standIn = Nearest(levelOrder, levelNo, false, isShipped);
        if (!standIn) {
            // Starting at -1 makes the upward candidates 0, 1, 2 and so on, while the downward
            // ones fall outside, so the first playable loop piece is found.
            standIn = Nearest(loopLevelOrder, -1, false, isShipped);
        }
    } else {
        // Going round takes a remainder by the loop's size, so it must not run on an empty loop; a
        // set piece proves there is at least one.
        standIn = wanted ? Nearest(loopLevelOrder, wanted->index, true, isShipped) : std::nullopt;
        if (!standIn) {
            // One past the end leaves only the downward candidates, so the last playable piece is
            // found first.
            standIn = Nearest(levelOrder, firstPass, false, isShipped);
        }
    }
    std::string where = wanted ? " (" + Describe(*wanted) + ")" : "";
    if (!standIn) {
        engine::Log::Error("Level catalogue: level {}{} cannot be played: {}; no piece of LevelOrder or "
                           "LoopLevelOrder can be played either",
                           levelNo + 1, where, problem);
        return std::nullopt;
    }
    // Nearest gives only the position, and entry may still point at the rejected entry, so the
    // test runs again to set it.
    Problem(*standIn, isShipped, entry);
    engine::Log::Error("Level catalogue: level {}{} cannot be played: {}; playing {} instead (id {}, \"{}\")",
                       levelNo + 1, where, problem, Describe(*standIn), entry->id, entry->level);
    return *entry;
}

std::optional<LevelCatalogue::Piece> LevelCatalogue::PieceOf(int levelNo) const {
    const int firstPass = static_cast<int>(levelOrder.size());
    if (levelNo < firstPass) {
        return Piece{&levelOrder, levelNo};
    }
    // Split always gives a piece, so the loop is empty only for a catalogue built by hand
    if (loopLevelOrder.empty()) {
        return std::nullopt;
    }
    const int loop = static_cast<int>(loopLevelOrder.size());
    // With a first pass of 10 and a loop of 4, index 15 gives (15 - 10) % 4 = 1, the second loop
    // piece.
    return Piece{&loopLevelOrder, (levelNo - firstPass) % loop};
}

std::string LevelCatalogue::Problem(const Piece& piece, const LayoutCheck& isShipped,
                                    const LevelDataJSON*& entry) const {
    const std::string& text = (*piece.order)[piece.index];
    std::optional<int> id = ReadId(text);
    if (!id) {
        return text.empty() ? "the piece is empty" : "\"" + text.substr(0, 20) + "\" is not a number";
    }
    // Written before the remaining checks, so the caller may rely on entry only when the returned
    // text is empty.
    entry = EntryWithId(*id);
    if (entry == nullptr) {
        return "no entry of levelDatas has id " + std::to_string(*id);
    }
    if (!isShipped(entry->level)) {
        return "id " + std::to_string(*id) + " names the layout \"" + entry->level +
               "\", which is not shipped";
    }
    return {};
}

std::optional<LevelCatalogue::Piece> LevelCatalogue::Nearest(const std::vector<std::string>& order, int index,
                                                             bool roundTheLoop,
                                                             const LayoutCheck& isShipped) const {
    const int size = static_cast<int>(order.size());
    const LevelDataJSON* entry = nullptr;
    for (int distance = 1; distance <= size + 1; ++distance) {
        // The higher index goes first and so wins a tie: around 3 the candidates are 4, 2, 5, 1.
        for (int candidate : {index + distance, index - distance}) {
            if (roundTheLoop) {
                // The remainder of a negative number is not positive in C++, so size is added: in
                // a loop of 5, -1 becomes 4.
                candidate = ((candidate % size) + size) % size;
            } else if (candidate < 0 || candidate >= size) {
                continue;
            }
            if (Problem(Piece{&order, candidate}, isShipped, entry).empty()) {
                return Piece{&order, candidate};
            }
        }
    }
    return std::nullopt;
}

// With duplicate ids the first entry wins. The pointer aims into levelDataList and holds only
// while that vector is unchanged.
const LevelDataJSON* LevelCatalogue::EntryWithId(int id) const {
    for (const LevelDataJSON& entry : levelDataList) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

std::string LevelCatalogue::Describe(const Piece& piece) const {
    // The list is told apart by address, so a piece must point at this object's own member, not at
    // a copy.
    const char* name = piece.order == &levelOrder ? "LevelOrder" : "LoopLevelOrder";
    return std::string(name) + " piece " + std::to_string(piece.index + 1);
}
