/*
 * Turns layout text into LevelData and LevelData back into layout text. LoadAll lists a folder's
 * files and hands each to LoadFile, which checks that the file opens and is not too large, passes
 * its text to Parse and adds the name. Parse works in three stages: JSON syntax, then the fields
 * through ReadLevel and the record readers, then LevelLimits. A failure in any stage ends the load
 * with no value and a single error line. ToJson writes the same keys the readers accept, so a
 * change to a field has to be made on both sides.
 */
#include "game/flow/LevelLoader.h"

#include "engine/platform/Log.h"
#include "game/core/AssetsFolder.h"
#include "game/flow/JsonReader.h"
#include "game/flow/LevelLimits.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

using ordered_json = nlohmann::ordered_json;

// Fills an entry for two lists, the layout's "passangers" and each queue's "passengers". Both
// spellings are keys of the format, so neither can be changed to match the other without changing
// the files too.
void ReadPassangers(const JsonReader& reader, PassangerClass& record) {
    // A key must be listed here as well as read below; one that is only read would count as
    // unknown.
    reader.RejectUnknownKeys({"color", "count"});
    reader.ReadEnum("color", record.color);
    reader.Read("count", record.count);
}

void ReadItem(const JsonReader& reader, ItemSpecs& record) {
    reader.RejectUnknownKeys(
        {"position", "direction", "busType", "BusLockType", "numberOfPassanger", "ColorList"});
    reader.Read("position", record.position);
    reader.ReadEnum("direction", record.direction);
    reader.ReadEnum("busType", record.busType);
    reader.ReadEnum("BusLockType", record.BusLockType);
    reader.Read("numberOfPassanger", record.numberOfPassanger);
    reader.ReadEnums("ColorList", record.ColorList);
}

void ReadSpawner(const JsonReader& reader, SpawnerSpecs& record) {
    reader.RejectUnknownKeys({"position", "colors", "direction", "busType"});
    reader.Read("position", record.position);
    reader.ReadEnums("colors", record.colors);
    reader.ReadEnum("direction", record.direction);
    reader.ReadEnum("busType", record.busType);
}

void ReadObstacle(const JsonReader& reader, ObstacleSpecs& record) {
    reader.RejectUnknownKeys({"position", "isGroundObstacle", "obstacleId"});
    reader.Read("position", record.position);
    reader.Read("isGroundObstacle", record.isGroundObstacle);
    reader.Read("obstacleId", record.obstacleId);
}

// This record's keys start with capitals, unlike "position" and "color" in the other records. JSON
// keys are case-sensitive, so "position" would be a different key here, and one that is not
// listed.
void ReadPeopleArea(const JsonReader& reader, PeopleAreaSpecs& record) {
    reader.RejectUnknownKeys({"Position", "Color"});
    reader.Read("Position", record.Position);
    reader.ReadEnum("Color", record.Color);
}

// The one record that holds a list of objects itself: its passengers go through ReadPassangers,
// one call per entry.
void ReadQueue(const JsonReader& reader, QueueInfo& record) {
    reader.RejectUnknownKeys({"queueColor", "position", "direction", "passengers"});
    reader.ReadEnum("queueColor", record.queueColor);
    reader.Read("position", record.position);
    reader.ReadEnum("direction", record.direction);
    reader.ReadObjects<PassangerClass>("passengers", record.passengers, ReadPassangers);
}

void ReadCheck(const JsonReader& reader, PassangerCheckClass& record) {
    reader.RejectUnknownKeys({"color", "currentNumber", "targetNumber"});
    reader.ReadEnum("color", record.color);
    reader.Read("currentNumber", record.currentNumber);
    reader.Read("targetNumber", record.targetNumber);
}

// Fills `level` in place, so a JsonFieldError thrown halfway leaves it partly filled. Parse
// catches the error and drops the object, so a partial layout does not get out.
void ReadLevel(const JsonReader& reader, LevelData& level) {
    reader.RejectUnknownKeys({"graphWidth", "graphHeight", "Items", "Spawners", "Obstacles", "PeopleAreas",
                              "queues", "passangers", "passangerChecks", "cameraPos", "cameraAngle",
                              "cameraSize"});
    // Only the two grid sides are passed to Require: everything else in a layout is placed
    // relative to a grid of that size.
    reader.Require("graphWidth", "the number of columns");
    reader.Require("graphHeight", "the number of rows");
    reader.Read("graphWidth", level.graphWidth);
    reader.Read("graphHeight", level.graphHeight);
    // Each list pairs its record type with the function that fills one record. A new list needs
    // such a function, its key in the list above, a line here and its counterpart in ToJson.
    reader.ReadObjects<ItemSpecs>("Items", level.Items, ReadItem);
    reader.ReadObjects<SpawnerSpecs>("Spawners", level.Spawners, ReadSpawner);
    reader.ReadObjects<ObstacleSpecs>("Obstacles", level.Obstacles, ReadObstacle);
    reader.ReadObjects<PeopleAreaSpecs>("PeopleAreas", level.PeopleAreas, ReadPeopleArea);
    reader.ReadObjects<QueueInfo>("queues", level.queues, ReadQueue);
    reader.ReadObjects<PassangerClass>("passangers", level.passangers, ReadPassangers);
    reader.ReadObjects<PassangerCheckClass>("passangerChecks", level.passangerChecks, ReadCheck);
    reader.Read("cameraPos", level.cameraPos);
    reader.Read("cameraAngle", level.cameraAngle);
    reader.Read("cameraSize", level.cameraSize);
}

// EnumName is picked by the enum type E, so one template serves the lists of different enums, in
// their given order.
template <typename E> ordered_json Names(const std::vector<E>& values) {
    ordered_json list = ordered_json::array();
    for (E value : values) {
        list.push_back(EnumName(value));
    }
    return list;
}

ordered_json Passangers(const std::vector<PassangerClass>& passangers) {
    // Starting from array() makes an empty vector come out as [] and not as null, which a
    // default-constructed value would give.
    ordered_json list = ordered_json::array();
    for (const PassangerClass& entry : passangers) {
        // Two braced pairs that each start with a string become one JSON object, so an entry of
        // three reads {"color": ..., "count": 3}.
        list.push_back({{"color", EnumName(entry.color)}, {"count", entry.count}});
    }
    return list;
}

// `write` turns one record into its JSON object; the records keep their order, and an empty vector
// gives an empty array.
template <typename Record, typename Write>
ordered_json Objects(const std::vector<Record>& records, Write write) {
    ordered_json list = ordered_json::array();
    for (const Record& record : records) {
        list.push_back(write(record));
    }
    return list;
}

// Two numbers in braces become the array [x, y]. They are stored as doubles, so 0.1f is printed as
// 0.10000000149011612, which converts back to the same float.
ordered_json Pair(glm::vec2 v) {
    return {v.x, v.y};
}
ordered_json Triple(glm::vec3 v) {
    return {v.x, v.y, v.z};
}

} // namespace

std::filesystem::path LevelLoader::DefaultFolder() {
    return AssetsFolder() / "levels";
}

std::vector<std::filesystem::path> LevelLoader::ListLayouts(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code failure;
    // With an error code the iterator for a missing folder equals the end iterator and does not
    // throw, so the loop is skipped and the list stays empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
        // The comparison is case-sensitive, so "a.JSON" is left out. Subfolders are not entered.
        if (entry.is_regular_file(failure) && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified, so sorting gives the same order on each run. Names compare
    // as text: "level10.json" comes before "level2.json".
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
    return files;
}

std::optional<LevelData> LevelLoader::LoadFile(const std::filesystem::path& file, std::string* error) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        if (error != nullptr) {
            *error = file.string() + ": expected a readable layout file";
        }
        return std::nullopt;
    }
    // The size is checked before the text is read, so an oversized file does not reach memory. A
    // file of exactly 4194304 bytes still passes; if the size cannot be found, the limit is not
    // applied here.
    std::error_code unknownSize;
    if (uintmax_t bytes = std::filesystem::file_size(file, unknownSize);
        !unknownSize && bytes > kMaxFileBytes) {
        if (error != nullptr) {
            *error = file.string() + ": expected a layout file of at most " + std::to_string(kMaxFileBytes) +
                     " bytes, got " + std::to_string(bytes);
        }
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    std::optional<LevelData> level = Parse(text.str(), file.string(), error);
    if (level) {
        // Parse leaves the name empty because the text does not carry it. stem() drops the folder
        // and the last extension only: "levels/a.b.json" becomes "a.b".
        level->name = file.stem().string();
    }
    return level;
}

std::optional<LevelData> LevelLoader::Parse(std::string_view text, std::string_view source,
                                            std::string* error) {
    nlohmann::json document;
    std::string problem;
    if (!ParseJsonObject(text, document, problem)) {
        if (error != nullptr) {
            *error = std::string(source) + ": " + problem;
        }
        return std::nullopt;
    }
    LevelData level;
    // The record readers have no return value for failure; a bad field comes up through all of
    // them as one JsonFieldError, which carries the field and the problem for the error line.
    try {
        ReadLevel(JsonReader(document, ""), level);
    } catch (const JsonFieldError& fault) {
        if (error != nullptr) {
            *error = std::string(source) + ": " + fault.field + ": " + fault.problem;
        }
        return std::nullopt;
    }
    // Runs after the whole layout is read, since a bound such as the passenger total spans several
    // lists. Check may return several lines, but only the first goes into the one-line error.
    if (std::vector<std::string> beyond = LevelLimits::Check(level); !beyond.empty()) {
        if (error != nullptr) {
            *error = std::string(source) + ": " + beyond.front();
        }
        return std::nullopt;
    }
    return level;
}

std::vector<LevelData> LevelLoader::LoadAll(const std::filesystem::path& folder) {
    std::vector<LevelData> levels;
    // ListLayouts returns an empty list both for a missing folder and for one without layouts;
    // this check gives the missing folder its own error line.
    if (!std::filesystem::is_directory(folder)) {
        engine::Log::Error("Level folder not found: {}", folder.string());
        return levels;
    }
    // A file that fails is logged and the loop goes on, so one bad layout does not cost the
    // others. The result keeps the sorted file order.
    for (const std::filesystem::path& file : ListLayouts(folder)) {
        std::string error;
        if (std::optional<LevelData> level = LoadFile(file, &error)) {
            levels.push_back(std::move(*level));
        } else {
            engine::Log::Error(error);
        }
    }
    return levels;
}

std::string LevelLoader::ToJson(const LevelData& level) {
    // ordered_json keeps keys in the order they are inserted, where plain nlohmann::json would
    // sort them by name. The assignments below therefore set the order of the fields in the file.
    ordered_json document;
    document["graphWidth"] = level.graphWidth;
    document["graphHeight"] = level.graphHeight;
    document["Items"] = Objects(level.Items, [](const ItemSpecs& item) {
        return ordered_json{{"position", Pair(item.position)},
                            {"direction", EnumName(item.direction)},
                            {"busType", EnumName(item.busType)},
                            {"BusLockType", EnumName(item.BusLockType)},
                            {"numberOfPassanger", item.numberOfPassanger},
                            {"ColorList", Names(item.ColorList)}};
    });
    document["Spawners"] = Objects(level.Spawners, [](const SpawnerSpecs& spawner) {
        return ordered_json{{"position", Pair(spawner.position)},
                            {"colors", Names(spawner.colors)},
                            {"direction", EnumName(spawner.direction)},
                            {"busType", EnumName(spawner.busType)}};
    });
    document["Obstacles"] = Objects(level.Obstacles, [](const ObstacleSpecs& obstacle) {
        return ordered_json{{"position", Pair(obstacle.position)},
                            {"isGroundObstacle", obstacle.isGroundObstacle},
                            {"obstacleId", obstacle.obstacleId}};
    });
    document["PeopleAreas"] = Objects(level.PeopleAreas, [](const PeopleAreaSpecs& area) {
        return ordered_json{{"Position", {area.Position.x, area.Position.y}},
                            {"Color", EnumName(area.Color)}};
    });
    document["queues"] = Objects(level.queues, [](const QueueInfo& queue) {
        return ordered_json{{"queueColor", EnumName(queue.queueColor)},
                            {"position", Pair(queue.position)},
                            {"direction", EnumName(queue.direction)},
                            {"passengers", Passangers(queue.passengers)}};
    });
    document["passangers"] = Passangers(level.passangers);
    document["passangerChecks"] = Objects(level.passangerChecks, [](const PassangerCheckClass& check) {
        return ordered_json{{"color", EnumName(check.color)},
                            {"currentNumber", check.currentNumber},
                            {"targetNumber", check.targetNumber}};
    });
    document["cameraPos"] = Triple(level.cameraPos);
    document["cameraAngle"] = Triple(level.cameraAngle);
    document["cameraSize"] = level.cameraSize;
    return document.dump(2);
}
