/*
 * Turns the running level into JSON and plain text: the grid's cells, the buses on it, and its
 * tunnels, people areas, obstacles and toll gates. Buses are named by their index in `numbered`,
 * which NumberBuses and Number extend and the const reports only look up, so a bus has to be
 * numbered before a report can name it. The bus and feature texts are formatted from the JSON of
 * Buses and Features, while GridText reads the grid itself.
 */
#include "content/LevelReport.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/buses/Bus.h"
#include "game/buses/Obstacle.h"
#include "game/buses/SpawnerTunnel.h"
#include "game/buses/Toolgate.h"
#include "game/core/GameTypes.h"
#include "game/grid/GridManager.h"
#include "game/grid/Node.h"
#include "game/passengers/PeopleArea.h"

#include <algorithm>
#include <sstream>

namespace {

nlohmann::json Colors(const auto& colors) {
    nlohmann::json names = nlohmann::json::array();
    for (ColorsEnum color : colors) {
        names.push_back(EnumName(color));
    }
    return names;
}

// Two plain numbers in braces become a JSON array, so cell (2, 3) is written as [2,3].
nlohmann::json Cell(int x, int y) {
    return {x, y};
}

// The active pieces of a kind in the running scene, in creation order.
template <typename T> std::vector<T*> Active() {
    // Without a current runtime there is no scene to search; the empty list makes Features report
    // empty arrays.
    if (!engine::Runtime::HasCurrent()) {
        return {};
    }
    return engine::Runtime::Current().scene().FindObjectsOfType<T>();
}

// Goes column by column, upwards in y within each, and skips positions without a node. NumberBuses
// takes its order of ids from this walk: on a grid two high, (0, 0), (0, 1), then (1, 0).
template <typename Visit> void ForEachCell(Visit visit) {
    for (int x = 0; x < GridManager::gridWidth(); ++x) {
        for (int y = 0; y < GridManager::gridHeight(); ++y) {
            if (const Node* node = GridManager::GetNode(x, y)) {
                visit(*node);
            }
        }
    }
}

// A node's `currentBus` counts only while the tile type says Bus; on any other type the pointer is
// ignored.
const Bus* BusOn(const Node& node) {
    return node.tileType == TileType::Bus ? node.currentBus : nullptr;
}

// The default also takes in TileType::Bus, so a bus that has no number yet shows as '.' in
// GridText.
char CellMark(TileType type) {
    switch (type) {
    case TileType::Obstacle:
        return '#';
    case TileType::Spawner:
        return 'T';
    case TileType::PeopleArea:
        return 'P';
    case TileType::GroundObstacle:
        return '_';
    default:
        return '.';
    }
}

} // namespace

// Can be called again at any time: known buses keep their ids and new ones are appended. The IdOf
// test also gives a bus that covers several cells a single id, taken at the first of its cells the
// walk meets.
void LevelReport::NumberBuses() {
    ForEachCell([this](const Node& node) {
        const Bus* bus = BusOn(node);
        if (bus != nullptr && IdOf(bus) < 0) {
            numbered.push_back(bus);
        }
    });
}

// The id is the position in the list, so removing or reordering entries would rename buses already
// reported. It compares addresses without reading the bus; null gives -1 because neither numbering
// method stores a null.
int LevelReport::IdOf(const Bus* bus) const {
    auto found = std::find(numbered.begin(), numbered.end(), bus);
    return found == numbered.end() ? -1 : static_cast<int>(found - numbered.begin());
}

// Gives a bus an id on demand, without looking for it on the grid. Null is turned away before the
// append, since Buses reads through every stored pointer.
int LevelReport::Number(const Bus* bus) {
    if (bus == nullptr) {
        return -1;
    }
    if (IdOf(bus) < 0) {
        numbered.push_back(bus);
    }
    return IdOf(bus);
}

nlohmann::json LevelReport::Grid() const {
    nlohmann::json cells = nlohmann::json::array();
    ForEachCell([&](const Node& node) {
        // -1 covers both a cell without a bus and a bus not yet numbered; both are written as
        // null.
        const int id = IdOf(BusOn(node));
        cells.push_back({{"x", node.Position.x},
                         {"y", node.Position.y},
                         {"type", EnumName(node.tileType)},
                         {"bus", id >= 0 ? nlohmann::json(id) : nlohmann::json(nullptr)}});
    });
    return {{"width", GridManager::gridWidth()}, {"height", GridManager::gridHeight()}, {"cells", cells}};
}

// Ids are not positions in the returned array: when bus 1 of three has left, the array holds ids 0
// and 2. Every entry of `numbered` is dereferenced here, so the buses must still exist as objects.
nlohmann::json LevelReport::Buses() const {
    nlohmann::json buses = nlohmann::json::array();
    for (size_t id = 0; id < numbered.size(); ++id) {
        const Bus* bus = numbered[id];
        const Node* anchor = bus->GetCurrentNode();
        // The link has to hold both ways: the bus names an anchor node, and that node still holds
        // this same bus.
        if (anchor == nullptr || BusOn(*anchor) != bus) {
            continue; // driven off, or gone with its level
        }
        nlohmann::json colors = nlohmann::json::array();
        for (ColorsEnum color : bus->ColorList) {
            colors.push_back(EnumName(color));
        }
        buses.push_back({{"id", id},
                         {"kind", EnumName(bus->BusType)},
                         {"anchor", {anchor->Position.x, anchor->Position.y}},
                         {"direction", EnumName(bus->direction)},
                         {"color", EnumName(bus->CurrentColor())},
                         {"colors", colors},
                         {"lock", EnumName(bus->busLockType())},
                         {"passengers", bus->numberOfPassanger},
                         {"full", bus->IsBusFull()}});
    }
    return buses;
}

std::string LevelReport::GridText() const {
    std::ostringstream out;
    // Starts at the highest y so that y grows upwards on the page, as text is written from the top
    // line down.
    for (int y = GridManager::gridHeight() - 1; y >= 0; --y) {
        for (int x = 0; x < GridManager::gridWidth(); ++x) {
            const Node* node = GridManager::GetNode(x, y);
            const int id = node ? IdOf(BusOn(*node)) : -1;
            std::string mark =
                id >= 0 ? std::to_string(id) : std::string(1, node ? CellMark(node->tileType) : '?');
            // Pads each mark to two characters to keep columns aligned: id 7 becomes " 7" and id
            // 12 stays "12".
            out << (x == 0 ? "" : " ") << std::string(mark.size() < 2 ? 2 - mark.size() : 0, ' ') << mark;
        }
        out << '\n';
    }
    return out.str();
}

std::string LevelReport::BusesText() const {
    std::ostringstream out;
    for (const nlohmann::json& bus : Buses()) {
        // Numbers can be streamed straight from JSON, but strings would come out in quotes, hence
        // get<std::string>() for the names.
        out << "bus " << bus["id"] << ": " << bus["kind"].get<std::string>() << " at " << bus["anchor"][0]
            << "," << bus["anchor"][1] << " " << bus["direction"].get<std::string>() << " "
            << bus["color"].get<std::string>() << " lock " << bus["lock"].get<std::string>() << ", "
            << bus["passengers"] << " passengers" << (bus["full"].get<bool>() ? ", full" : "") << '\n';
    }
    return out.str();
}

nlohmann::json LevelReport::Features() const {
    nlohmann::json tunnels = nlohmann::json::array();
    for (const SpawnerTunnel* tunnel : Active<SpawnerTunnel>()) {
        // The tunnel's bus is only looked up, so one that was never numbered reads as null, the
        // same as an empty tunnel.
        const int inside = IdOf(tunnel->currentBus());
        tunnels.push_back({{"cell", Cell(tunnel->X(), tunnel->Y())},
                           {"direction", EnumName(tunnel->Direction)},
                           {"left", Colors(tunnel->queue())},
                           {"count", tunnel->Count()},
                           {"bus", inside >= 0 ? nlohmann::json(inside) : nlohmann::json(nullptr)}});
    }
    nlohmann::json areas = nlohmann::json::array();
    for (const PeopleArea* area : Active<PeopleArea>()) {
        areas.push_back({{"cell", Cell(area->X(), area->Y())},
                         {"color", EnumName(area->Color)},
                         {"waiting", area->WaitingCount()},
                         {"walking", area->WalkingCount()}});
    }
    nlohmann::json obstacles = nlohmann::json::array();
    for (const Obstacle* obstacle : Active<Obstacle>()) {
        nlohmann::json sidewalks = nlohmann::json::object();
        // Must follow the order of Obstacle::sidewalks, which the obstacle prefab fills as +z, -z,
        // +x, -x. A fifth sidewalk would need a fifth name, as the loop runs over the obstacle's
        // array.
        const char* sides[] = {"top", "bottom", "right", "left"};
        for (size_t i = 0; i < obstacle->sidewalks.size(); ++i) {
            sidewalks[sides[i]] = obstacle->sidewalks[i] != nullptr && obstacle->sidewalks[i]->activeSelf();
        }
        // Whether an obstacle is a ground one is decided by the grid's tile type at its cell; a
        // cell without a node counts as not ground.
        const Node* node = GridManager::GetNode(obstacle->X(), obstacle->Y());
        obstacles.push_back({{"cell", Cell(obstacle->X(), obstacle->Y())},
                             {"ground", node != nullptr && node->tileType == TileType::GroundObstacle},
                             {"look", obstacle->ShownLook()},
                             {"sidewalks", sidewalks}});
    }
    nlohmann::json gates = nlohmann::json::array();
    for (const Toolgate* gate : Active<Toolgate>()) {
        gates.push_back({{"open", gate->IsOpen()}});
    }
    return {{"tunnels", tunnels}, {"peopleAreas", areas}, {"obstacles", obstacles}, {"tollgates", gates}};
}

std::string LevelReport::FeaturesText() const {
    std::ostringstream out;
    // The keys read below must match those written by Features: looking up a missing key in a
    // const JSON object is undefined behaviour.
    const nlohmann::json features = Features();
    for (const nlohmann::json& tunnel : features["tunnels"]) {
        out << "tunnel at " << tunnel["cell"][0] << "," << tunnel["cell"][1] << " "
            << tunnel["direction"].get<std::string>() << ": shows " << tunnel["count"] << ", ";
        // dump() turns the numeric id into text that can be joined, giving "bus 5 inside".
        out << (tunnel["bus"].is_null() ? std::string("empty") : "bus " + tunnel["bus"].dump() + " inside");
        out << ", then " << (tunnel["left"].empty() ? std::string("nothing") : "");
        for (size_t i = 0; i < tunnel["left"].size(); ++i) {
            out << (i == 0 ? "" : " ") << tunnel["left"][i].get<std::string>();
        }
        out << '\n';
    }
    for (const nlohmann::json& obstacle : features["obstacles"]) {
        out << (obstacle["ground"].get<bool>() ? "ground obstacle" : "obstacle") << " at "
            << obstacle["cell"][0] << "," << obstacle["cell"][1] << ": look " << obstacle["look"];
        if (obstacle["ground"].get<bool>()) {
            out << ", sidewalk";
            // A JSON object keeps its keys sorted, so the shown sides print as bottom, left,
            // right, top, whatever order Features added them in.
            for (const auto& [side, shown] : obstacle["sidewalks"].items()) {
                if (shown.get<bool>()) {
                    out << " " << side;
                }
            }
        }
        out << '\n';
    }
    for (const nlohmann::json& gate : features["tollgates"]) {
        out << "toll gate " << (gate["open"].get<bool>() ? "open" : "closed") << '\n';
    }
    for (const nlohmann::json& area : features["peopleAreas"]) {
        out << "people area at " << area["cell"][0] << "," << area["cell"][1] << " "
            << area["color"].get<std::string>() << ": " << area["waiting"] << " waiting, " << area["walking"]
            << " walking\n";
    }
    return out.str();
}
