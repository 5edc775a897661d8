#pragma once

#include "game/flow/LevelData.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads and writes layout files: one JSON object per layout, fields under their exact names, enums by
// name, positions as [x, y] lists. The file name without ".json" is the layout's asset name.
class LevelLoader {
public:
    // Largest layout file read; real ones are a few kilobytes.
    static constexpr uintmax_t kMaxFileBytes = 4 * 1024 * 1024;

    // The folder of the shipped layouts.
    static std::filesystem::path DefaultFolder();
    // Every *.json file directly in `folder`, sorted by file name; empty when the folder is missing.
    static std::vector<std::filesystem::path> ListLayouts(const std::filesystem::path& folder);

    // Reads one layout file. On a malformed file, or one past LevelLimits: nothing, and `error` holds one
    // line naming the file, the field and what was expected.
    static std::optional<LevelData> LoadFile(const std::filesystem::path& file, std::string* error = nullptr);
    // Reads layout text; `source` names it in the error line. The result's name is left empty.
    static std::optional<LevelData> Parse(std::string_view text, std::string_view source,
                                          std::string* error = nullptr);
    // Loads every layout of `folder`; each malformed file is logged as one error and left out.
    static std::vector<LevelData> LoadAll(const std::filesystem::path& folder);

    // The layout in the file format (its name is the file's, not written inside).
    static std::string ToJson(const LevelData& level);
};
