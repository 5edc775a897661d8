/*
 * Lists layouts by file stem without parsing them, then loads each one when a lookup first reaches
 * it. Both lookups go through Read, which stores the outcome in the entry's mutable fields, so
 * const calls change state and a file is tried once.
 */
#include "game/flow/LayoutList.h"

#include "engine/platform/Log.h"
#include "game/flow/LevelLoader.h"

LayoutList LayoutList::FromFolder(const std::filesystem::path& folder) {
    LayoutList list;
    if (!std::filesystem::is_directory(folder)) {
        engine::Log::Error("Level folder not found: {}", folder.string());
        return list;
    }
    for (const std::filesystem::path& file : LevelLoader::ListLayouts(folder)) {
        list.entries.push_back(Entry{file.stem().string(), file, std::nullopt, false});
    }
    return list;
}

void LayoutList::push_back(LevelData layout) {
    std::string name = layout.name;
    entries.push_back(Entry{std::move(name), {}, std::move(layout), false});
}

const LevelData* LayoutList::Find(const std::string& name) const {
    for (const Entry& entry : entries) {
        // A match that fails to load does not end the search; a later entry of the same name can
        // still serve.
        if (entry.name == name) {
            if (const LevelData* layout = Read(entry)) {
                return layout;
            }
        }
    }
    return nullptr;
}

const LevelData* LayoutList::First() const {
    for (const Entry& entry : entries) {
        if (const LevelData* layout = Read(entry)) {
            return layout;
        }
    }
    return nullptr;
}

const LevelData* LayoutList::Read(const Entry& entry) const {
    // A layout added whole is already present, so its empty path is not opened.
    if (!entry.layout && !entry.unreadable) {
        std::string error;
        entry.layout = LevelLoader::LoadFile(entry.file, &error);
        if (!entry.layout) {
            entry.unreadable = true;
            engine::Log::Error(error);
        }
    }
    return entry.layout ? &*entry.layout : nullptr;
}
