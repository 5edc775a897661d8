#pragma once

// Reads the fields of one JSON object by exact name for the level formats. Included by their sources
// only: it brings in the JSON library.

#include "game/core/GameTypes.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// A field that does not hold what it should: its path ("Items[2].busType") and the problem, which says
// what was expected ("expected one of Short, Long, ..., got \"Bus\"").
struct JsonFieldError {
    std::string field;
    std::string problem;
};

// Reads fields into records over their defaults; a missing key leaves the record's value as it is.
// A present key of the wrong kind throws JsonFieldError.
class JsonReader {
public:
    // `path` is the path of the object itself, "" for the top level.
    JsonReader(const nlohmann::json& object, std::string path);

    void Read(std::string_view key, int& value) const;
    void Read(std::string_view key, float& value) const;
    void Read(std::string_view key, bool& value) const;
    void Read(std::string_view key, std::string& value) const;
    void Read(std::string_view key, glm::vec2& value) const;
    void Read(std::string_view key, glm::ivec2& value) const;
    void Read(std::string_view key, glm::vec3& value) const;
    // An enum written by name.
    template <typename E> void ReadEnum(std::string_view key, E& value) const;
    // A list of enums written by name.
    template <typename E> void ReadEnums(std::string_view key, std::vector<E>& values) const;
    // A list of objects, each read by `readOne` from its own reader over a default record.
    template <typename T>
    void ReadObjects(std::string_view key, std::vector<T>& values,
                     const std::function<void(const JsonReader&, T&)>& readOne) const;

    // Throws when the key is missing; `expected` says what should be there ("a whole number").
    void Require(std::string_view key, std::string_view expected) const;
    // Throws at the first key that is not one of `known`.
    void RejectUnknownKeys(std::initializer_list<std::string_view> known) const;

    // Throws a JsonFieldError for `key` of this object ("" for the object itself).
    [[noreturn]] void Fail(std::string_view key, std::string problem) const;

    // Path of a field of this object.
    std::string FieldPath(std::string_view key) const;

private:
    const nlohmann::json* Find(std::string_view key) const;
    template <typename E> E EnumValue(const nlohmann::json& item, const std::string& field) const;

    const nlohmann::json& object;
    std::string path;
};

// Deepest nesting of objects and arrays a document may have; real documents stay far below it, and a
// deeper one could exhaust the stack of whoever walks it.
constexpr int kMaxJsonDepth = 64;

// Parses a document that must be one JSON object; false with the problem otherwise: "expected valid JSON:
// syntax error ... at line 3, column 7", a number too large for a double with its field, or nesting
// deeper than kMaxJsonDepth. Never throws; the problem's text is safe to log.
bool ParseJsonObject(std::string_view text, nlohmann::json& document, std::string& problem);

// Throws a JsonFieldError naming `field`: "expected <expected>, got <the value, briefly>".
[[noreturn]] void FailField(const std::string& field, std::string expected, const nlohmann::json& got);

template <typename E> E JsonReader::EnumValue(const nlohmann::json& item, const std::string& field) const {
    E value{};
    if (!item.is_string() || !EnumFromName(item.get_ref<const std::string&>(), value)) {
        FailField(field, "one of " + EnumNames<E>(), item);
    }
    return value;
}

template <typename E> void JsonReader::ReadEnum(std::string_view key, E& value) const {
    if (const nlohmann::json* item = Find(key)) {
        value = EnumValue<E>(*item, FieldPath(key));
    }
}

template <typename E> void JsonReader::ReadEnums(std::string_view key, std::vector<E>& values) const {
    const nlohmann::json* list = Find(key);
    if (list == nullptr) {
        return;
    }
    if (!list->is_array()) {
        FailField(FieldPath(key), "a list of " + EnumNames<E>(), *list);
    }
    values.clear();
    for (size_t i = 0; i < list->size(); ++i) {
        values.push_back(EnumValue<E>((*list)[i], FieldPath(key) + "[" + std::to_string(i) + "]"));
    }
}

template <typename T>
void JsonReader::ReadObjects(std::string_view key, std::vector<T>& values,
                             const std::function<void(const JsonReader&, T&)>& readOne) const {
    const nlohmann::json* list = Find(key);
    if (list == nullptr) {
        return;
    }
    if (!list->is_array()) {
        FailField(FieldPath(key), "a list of objects", *list);
    }
    values.clear();
    for (size_t i = 0; i < list->size(); ++i) {
        std::string itemPath = FieldPath(key) + "[" + std::to_string(i) + "]";
        if (!(*list)[i].is_object()) {
            FailField(itemPath, "an object", (*list)[i]);
        }
        T record{};
        readOne(JsonReader((*list)[i], itemPath), record);
        values.push_back(std::move(record));
    }
}
