#include "game/flow/JsonReader.h"

#include <climits>

namespace {

// A short picture of a JSON value for error lines: long values are cut.
std::string Describe(const nlohmann::json& value) {
    std::string text = value.dump();
    constexpr size_t maxLength = 40;
    if (text.size() > maxLength) {
        text = text.substr(0, maxLength) + "...";
    }
    return text;
}

} // namespace

bool ParseJsonObject(std::string_view text, nlohmann::json& document, std::string& problem) {
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& fault) {
        // the library's text starts with its own tag in brackets; the rest says where and what
        std::string detail = fault.what();
        size_t tagEnd = detail.find("] ");
        problem =
            "expected valid JSON: " + (tagEnd == std::string::npos ? detail : detail.substr(tagEnd + 2));
        return false;
    }
    if (!document.is_object()) {
        problem = "expected a JSON object at the top level, got " + Describe(document);
        return false;
    }
    return true;
}

void FailField(const std::string& field, std::string expected, const nlohmann::json& got) {
    throw JsonFieldError{field, "expected " + std::move(expected) + ", got " + Describe(got)};
}

JsonReader::JsonReader(const nlohmann::json& object, std::string path)
    : object(object), path(std::move(path)) {}

std::string JsonReader::FieldPath(std::string_view key) const {
    if (path.empty()) {
        return std::string(key);
    }
    return key.empty() ? path : path + "." + std::string(key);
}

const nlohmann::json* JsonReader::Find(std::string_view key) const {
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

void JsonReader::Fail(std::string_view key, std::string problem) const {
    throw JsonFieldError{FieldPath(key), std::move(problem)};
}

void JsonReader::Read(std::string_view key, int& value) const {
    const nlohmann::json* item = Find(key);
    if (item == nullptr) {
        return;
    }
    bool fits =
        (item->is_number_integer() && item->get<int64_t>() >= INT_MIN && item->get<int64_t>() <= INT_MAX) ||
        (item->is_number_unsigned() && item->get<uint64_t>() <= INT_MAX);
    if (!fits) {
        FailField(FieldPath(key), "a whole number", *item);
    }
    value = item->get<int>();
}

void JsonReader::Read(std::string_view key, float& value) const {
    if (const nlohmann::json* item = Find(key)) {
        if (!item->is_number()) {
            FailField(FieldPath(key), "a number", *item);
        }
        value = item->get<float>();
    }
}

void JsonReader::Read(std::string_view key, bool& value) const {
    if (const nlohmann::json* item = Find(key)) {
        if (!item->is_boolean()) {
            FailField(FieldPath(key), "true or false", *item);
        }
        value = item->get<bool>();
    }
}

void JsonReader::Read(std::string_view key, std::string& value) const {
    if (const nlohmann::json* item = Find(key)) {
        if (!item->is_string()) {
            FailField(FieldPath(key), "a string", *item);
        }
        value = item->get<std::string>();
    }
}

namespace {

// Numbers of a fixed-size array such as [x, y]; `integers` asks for whole numbers.
template <typename Vector>
void ReadNumbers(const nlohmann::json& item, const std::string& field, Vector& value, bool integers) {
    constexpr int size = Vector::length();
    bool ok = item.is_array() && item.size() == size;
    for (int i = 0; ok && i < size; ++i) {
        ok = integers ? item[i].is_number_integer() : item[i].is_number();
    }
    if (!ok) {
        std::string kind = integers ? " whole numbers" : " numbers";
        FailField(field, "a list of " + std::to_string(size) + kind, item);
    }
    for (int i = 0; i < size; ++i) {
        value[i] = item[i].template get<typename Vector::value_type>();
    }
}

} // namespace

void JsonReader::Read(std::string_view key, glm::vec2& value) const {
    if (const nlohmann::json* item = Find(key)) {
        ReadNumbers(*item, FieldPath(key), value, false);
    }
}

void JsonReader::Read(std::string_view key, glm::ivec2& value) const {
    if (const nlohmann::json* item = Find(key)) {
        ReadNumbers(*item, FieldPath(key), value, true);
    }
}

void JsonReader::Read(std::string_view key, glm::vec3& value) const {
    if (const nlohmann::json* item = Find(key)) {
        ReadNumbers(*item, FieldPath(key), value, false);
    }
}

void JsonReader::Require(std::string_view key, std::string_view expected) const {
    if (Find(key) == nullptr) {
        Fail(key, "missing: expected " + std::string(expected));
    }
}

void JsonReader::RejectUnknownKeys(std::initializer_list<std::string_view> known) const {
    for (const auto& [key, item] : object.items()) {
        bool isKnown = false;
        for (std::string_view name : known) {
            isKnown = isKnown || name == key;
        }
        if (!isKnown) {
            std::string names;
            for (std::string_view name : known) {
                names += (names.empty() ? "" : ", ") + std::string(name);
            }
            Fail(key, "unknown field: expected one of " + names);
        }
    }
}
