/*
 * Turns the remote text into failure offers: ReadPayload parses it and the lambda reads the
 * elements of "failValues" through ReadOption.
 */
#include "game/services/LevelFailedValues.h"

#include "game/services/PayloadReader.h"

namespace {

void ReadOption(const JsonReader& reader, LevelFailedOptions& option) {
    reader.Read("failCount", option.failCount);
    reader.Read("amountValue", option.amountValue);
    reader.Read("addTimeValue", option.addTimeValue);
}

} // namespace

std::optional<LevelFailedValues> LevelFailedValues::FromJson(std::string_view text, std::string* error) {
    return ReadPayload<LevelFailedValues>(
        text, error, [](const nlohmann::json& document, LevelFailedValues& values) {
            // Unlike the feature schedule, the offers are not sorted here, so ascending failCount
            // is not guaranteed.
            JsonReader(document, "")
                .ReadObjects<LevelFailedOptions>("failValues", values.failValues, ReadOption);
        });
}
