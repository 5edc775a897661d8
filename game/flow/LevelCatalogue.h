#pragma once

#include "game/flow/LevelJSON.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The remote level catalogue as the level sequence reads it: which entry each level index plays, first
// along the ordered pass, then round the loop for ever. Where the catalogue cannot serve an index (an
// order piece that is not a number, an empty loop, an id without an entry, a layout that is not shipped)
// the nearest playable piece stands in for it, and the fault is logged once per resolve.
class LevelCatalogue {
public:
    std::vector<LevelDataJSON> levelDataList; // the entries
    std::vector<std::string> levelOrder;      // LevelOrder split at every ',' (empty pieces kept)
    std::vector<std::string> loopLevelOrder;  // LoopLevelOrder split the same way

    // Whether a layout of that asset name is shipped.
    using LayoutCheck = std::function<bool(const std::string& layoutName)>;

    LevelCatalogue() = default;
    explicit LevelCatalogue(const LevelJSON& catalogue);

    // The text split at every comma, nothing else removed: "1,2," gives "1", "2", "".
    static std::vector<std::string> Split(const std::string& order);
    // A piece read as a decimal integer with blanks around it allowed; nothing for anything else.
    static std::optional<int> ReadId(const std::string& piece);

    // The entry level index `levelNo` (0-based) plays: levelOrder[levelNo] within the first pass, else
    // loopLevelOrder[(levelNo - first pass length) mod loop length]. An unplayable piece is logged and
    // replaced by the nearest playable one: within the first pass the closest playable piece of the
    // pass (the later one on a tie), else the first playable loop piece; within the loop the closest
    // playable loop piece round the loop, else the last playable piece of the first pass. Nothing (and an
    // error) when no piece at all can be played.
    std::optional<LevelDataJSON> Resolve(int levelNo, const LayoutCheck& isShipped) const;

private:
    struct Piece {
        const std::vector<std::string>* order = nullptr;
        int index = 0;
    };
    // The piece an index plays, or none when the loop is empty past the first pass.
    std::optional<Piece> PieceOf(int levelNo) const;
    // Why the piece cannot be played; empty when it can, with `entry` set.
    std::string Problem(const Piece& piece, const LayoutCheck& isShipped, const LevelDataJSON*& entry) const;
    // The closest playable piece of one order around `index`, or none.
    std::optional<Piece> Nearest(const std::vector<std::string>& order, int index, bool roundTheLoop,
                                 const LayoutCheck& isShipped) const;
    const LevelDataJSON* EntryWithId(int id) const;
    std::string Describe(const Piece& piece) const;
};
