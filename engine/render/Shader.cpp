/*
 * Interns property names in one process-wide table: PropertyToID hands out ids from 0 upwards in
 * order of first request, and PropertyName maps them back. Entries are never removed, so an id
 * keeps its name.
 */
#include "engine/render/Shader.h"

#include <deque>
#include <map>

namespace engine {

namespace {

struct PropertyTable {
    // The transparent std::less<> lets find take a string_view without building a string.
    std::map<std::string, int, std::less<>> ids;
    std::deque<std::string> names; // a deque keeps references to names valid as it grows
};

PropertyTable& Table() {
    static PropertyTable table;
    return table;
}

} // namespace

int Shader::PropertyToID(std::string_view name) {
    PropertyTable& table = Table();
    if (auto found = table.ids.find(name); found != table.ids.end()) {
        return found->second;
    }
    // Read before the append: the id is the index the name is about to take.
    const int id = static_cast<int>(table.names.size());
    table.names.emplace_back(name);
    table.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string none;
    const PropertyTable& table = Table();
    return id >= 0 && static_cast<size_t>(id) < table.names.size() ? table.names[static_cast<size_t>(id)]
                                                                   : none;
}

} // namespace engine
