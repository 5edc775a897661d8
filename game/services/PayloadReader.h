#pragma once

// Shared steps of the remote payload readers. Included by their sources only: it brings in the JSON
// library.

#include "game/flow/JsonReader.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Parses text that must be one JSON object and fills a default T from it with `fill`, which throws
// JsonFieldError at a bad field. Nothing on a fault, with `error` naming the field and what was expected.
template <typename T>
std::optional<T> ReadPayload(std::string_view text, std::string* error,
                             const std::function<void(const nlohmann::json&, T&)>& fill) {
    nlohmann::json document;
    std::string problem;
    if (!ParseJsonObject(text, document, problem)) {
        if (error != nullptr) {
            *error = problem;
        }
        return std::nullopt;
    }
    T payload{};
    try {
        fill(document, payload);
    } catch (const JsonFieldError& fault) {
        if (error != nullptr) {
            *error = fault.field + ": " + fault.problem;
        }
        return std::nullopt;
    }
    return payload;
}

// A list of whole numbers under `key` of the object; a missing key leaves `values` as they are.
void ReadWholeNumbers(const nlohmann::json& object, std::string_view key, std::vector<int>& values);
