#pragma once

#include "game/flow/LevelData.h"

#include <deque>
#include <filesystem>
#include <optional>
#include <string>

// The layouts of the game by asset name, in file-name order. A layout listed from a folder is read from
// its file when it is first asked for and kept: a session builds one or two levels of many, and reads
// only those. A malformed file is logged, as one error, when it is asked for, and is then no layout.
class LayoutList {
public:
    LayoutList() = default;
    // Every layout file directly in the folder (LevelLoader::ListLayouts), none read yet; a missing folder
    // is logged as an error and gives an empty list.
    static LayoutList FromFolder(const std::filesystem::path& folder);

    // Adds a layout already read, after the others.
    void push_back(LevelData layout);
    // The first layout with exactly that asset name that reads; null when there is none.
    const LevelData* Find(const std::string& name) const;
    // The first layout that reads; null when none does.
    const LevelData* First() const;
    bool empty() const { return First() == nullptr; }

private:
    struct Entry {
        std::string name;
        std::filesystem::path file;              // empty for a layout added whole
        mutable std::optional<LevelData> layout; // once read
        mutable bool unreadable = false;
    };
    // The entry's layout, read now if it was not yet; null when its file does not read.
    const LevelData* Read(const Entry& entry) const;

    std::deque<Entry> entries; // a deque keeps the layouts handed out in place as entries are added
};
