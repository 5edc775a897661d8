/*
 * Reads a JSON array of whole numbers into a vector of int, taking the whole list or nothing.
 */
#include "game/services/PayloadReader.h"

#include <climits>

void ReadWholeNumbers(const nlohmann::json& object, std::string_view key, std::vector<int>& values) {
    auto list = object.find(key);
    if (list == object.end()) {
        return;
    }
    if (!list->is_array()) {
        FailField(std::string(key), "a list of whole numbers", *list);
    }
    // Collected apart from `values`, so a bad item leaves the caller's list untouched.
    std::vector<int> read;
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& item = (*list)[i];
        bool fits =
            (item.is_number_integer() && item.get<int64_t>() >= INT_MIN && item.get<int64_t>() <= INT_MAX) ||
            (item.is_number_unsigned() && item.get<uint64_t>() <= INT_MAX);
        // 2.0 and true are refused, as neither is stored as an integer. A bad second item of
        // "list" is reported as "list[1]".
        if (!fits) {
            FailField(std::string(key) + "[" + std::to_string(i) + "]", "a whole number", item);
        }
        read.push_back(item.get<int>());
    }
    values = std::move(read);
}
