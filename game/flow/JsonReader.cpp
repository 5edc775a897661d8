/*
 * Parses JSON text and copies its fields into typed variables, with error messages that name the
 * field at fault. ParseJsonObject reports bad text through its return value and `problem`, while
 * JsonReader throws JsonFieldError for a field of the wrong kind. During parsing, ParsePosition
 * follows the parser's events to know the current field; afterwards a reader builds the name from
 * its own path and the key. A Read leaves its variable alone when the key is absent, so defaults
 * are set before reading.
 */
#include "game/flow/JsonReader.h"

#include "engine/platform/Log.h"

#include <cfloat>
#include <climits>
#include <cmath>

namespace {

// A short picture of a JSON value for error lines: long values are cut, and bytes that would not show
// as text in a log are escaped.
std::string Describe(const nlohmann::json& value) {
    // Invalid UTF-8 is replaced, since by default dump throws on it and the error being reported
    // would be lost.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    constexpr size_t maxLength = 40;
    if (text.size() > maxLength) {
        text = text.substr(0, maxLength) + "...";
    }
    return engine::Log::Printable(text);
}

// Raised by the parse callback when a document nests deeper than kMaxJsonDepth.
struct TooDeep {};

// Where the parser is in the document, so that a number it cannot hold is reported with its field.
class ParsePosition {
public:
    // Called for each parser event. It returns true throughout, because false would make the
    // parser discard the value.
    bool Step(int depth, nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            // The outermost container starts at depth 0, so exactly kMaxJsonDepth levels pass. The
            // throw comes before the push, so Path names the place where the container too many
            // begins.
            if (depth >= kMaxJsonDepth) {
                throw TooDeep{};
            }
            frames.push_back({event == Event::array_start, 0, {}});
            break;
        case Event::key:
            if (!frames.empty()) {
                frames.back().key = parsed.is_string() ? parsed.get<std::string>() : std::string();
            }
            break;
        case Event::object_end:
        case Event::array_end:
            if (!frames.empty()) {
                frames.pop_back();
            }
            // The container is popped first, so that it counts as an element of the array around
            // it and not of itself.
            Counted();
            break;
        case Event::value:
            Counted();
            break;
        }
        return true;
    }

    // "levelDatas[2].time"; "" at the top level.
    std::string Path() const {
        // For the example, the frames are an object at key "levelDatas", an array with 2 elements
        // finished and an object at key "time".
        std::string path;
        for (const Frame& frame : frames) {
            if (frame.array) {
                path += "[" + std::to_string(frame.index) + "]";
            } else if (!frame.key.empty()) {
                path += (path.empty() ? "" : ".") + frame.key;
            }
        }
        return engine::Log::Printable(path);
    }

private:
    struct Frame {
        bool array = false;
        size_t index = 0; // elements of an array read so far
        std::string key;  // the key of an object being read
    };

    void Counted() {
        // Counts finished elements, which makes the count the index of the element being read:
        // after two it is 2. Values in an object are told apart by key and not counted.
        if (!frames.empty() && frames.back().array) {
            ++frames.back().index;
        }
    }

    std::vector<Frame> frames;
};

// The library's message without its own tag in brackets; the rest says where and what.
std::string Detail(const nlohmann::json::exception& fault) {
    std::string detail = fault.what();
    size_t tagEnd = detail.find("] ");
    return engine::Log::Printable(tagEnd == std::string::npos ? detail : detail.substr(tagEnd + 2));
}

} // namespace

bool ParseJsonObject(std::string_view text, nlohmann::json& document, std::string& problem) {
    // Declared outside the try block, so that the handlers can still ask where parsing stopped.
    ParsePosition position;
    try {
        document = nlohmann::json::parse(
            text, [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
                return position.Step(depth, event, parsed);
            });
    } catch (const TooDeep&) {
        problem = "expected JSON nested at most " + std::to_string(kMaxJsonDepth) +
                  " levels deep, got more at " +
                  (position.Path().empty() ? std::string("the top level") : position.Path());
        document = nullptr;
        return false;
    } catch (const nlohmann::json::out_of_range& fault) {
        // a number beyond what a double holds (1e999)
        std::string field = position.Path();
        problem = (field.empty() ? "" : field + ": ") + "expected a number within range: " + Detail(fault);
        document = nullptr;
        return false;
    } catch (const nlohmann::json::exception& fault) {
        problem = "expected valid JSON: " + Detail(fault);
        document = nullptr;
        return false;
    }
    // Valid JSON of another kind, such as a list, also fails, but stays in `document`; callers
    // must go by the return value.
    if (!document.is_object()) {
        problem = "expected a JSON object at the top level, got " + Describe(document);
        return false;
    }
    return true;
}

void FailField(const std::string& field, std::string expected, const nlohmann::json& got) {
    // Does not return, so callers can use the value after their check without an else.
    throw JsonFieldError{field, "expected " + std::move(expected) + ", got " + Describe(got)};
}

JsonReader::JsonReader(const nlohmann::json& object, std::string path)
    : object(object), path(std::move(path)) {}

std::string JsonReader::FieldPath(std::string_view key) const {
    // Path "levelDatas[2]" and key "time" give "levelDatas[2].time". An empty key names the object
    // itself, and an empty path leaves the key alone.
    if (path.empty()) {
        return std::string(key);
    }
    return key.empty() ? path : path + "." + std::string(key);
}

const nlohmann::json* JsonReader::Find(std::string_view key) const {
    auto found = object.find(key);
    // Null means the key is absent. A key with an explicit JSON null is found, and so fails the
    // type checks of the Read methods.
    return found == object.end() ? nullptr : &*found;
}

void JsonReader::Fail(std::string_view key, std::string problem) const {
    throw JsonFieldError{FieldPath(key), std::move(problem)};
}

namespace {

bool FitsInt(const nlohmann::json& item) {
    return (item.is_number_integer() && item.get<int64_t>() >= INT_MIN && item.get<int64_t>() <= INT_MAX) ||
           (item.is_number_unsigned() && item.get<uint64_t>() <= INT_MAX);
}

// A number a float holds without overflow (one beyond its range would turn infinite or worse).
bool FitsFloat(const nlohmann::json& item) {
    return item.is_number() && std::fabs(item.get<double>()) <= FLT_MAX;
}

} // namespace

void JsonReader::Read(std::string_view key, int& value) const {
    const nlohmann::json* item = Find(key);
    if (item == nullptr) {
        return;
    }
    // Checked before the assignment, so a refused field leaves `value` as it was.
    if (!FitsInt(*item)) {
        FailField(FieldPath(key), "a whole number", *item);
    }
    value = item->get<int>();
}

void JsonReader::Read(std::string_view key, float& value) const {
    if (const nlohmann::json* item = Find(key)) {
        if (!FitsFloat(*item)) {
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
    // The length must match exactly: [1, 2, 3] is refused for a vec2. Anything but an array ends
    // the check here, before an element is looked up by index.
    bool ok = item.is_array() && item.size() == size;
    for (int i = 0; ok && i < size; ++i) {
        ok = integers ? FitsInt(item[i]) : FitsFloat(item[i]);
    }
    if (!ok) {
        std::string kind = integers ? " whole numbers" : " numbers";
        FailField(field, "a list of " + std::to_string(size) + kind, item);
    }
    // Runs only after all elements have passed, so a bad second number does not leave the vector
    // half changed.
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
    // Tests presence only; the kind of value is checked by the Read that follows. Since Read skips
    // an absent key silently, this call is what makes a field mandatory.
    if (Find(key) == nullptr) {
        Fail(key, "missing: expected " + std::string(expected));
    }
}

void JsonReader::RejectUnknownKeys(std::initializer_list<std::string_view> known) const {
    // Finds misspelt keys, which the Read methods would pass over as absent. `known` must list the
    // optional fields too.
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
            // Throws at the first unknown key, so further ones show up only after this one is
            // gone.
            Fail(key, "unknown field: expected one of " + names);
        }
    }
}
