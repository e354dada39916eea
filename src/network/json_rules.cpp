/*
 * Converts flags between JSON and bool, and packs the converters into field options that records
 * attach to their members.
 */
#include "network/json_rules.h"

namespace network::JsonRules {

std::optional<bool> ReadFlag(const Json& json) {
    if (json.is_null()) {
        return std::nullopt;
    }
    if (json.is_string()) {
        return json.get_ref<const std::string&>() == "1";
    }
    if (json.is_number_integer()) {
        // Non-negative parsed numbers are stored unsigned, so each kind is compared in its own
        // type. A fractional type such as 1.0 is no integer and falls through to false.
        return json.is_number_unsigned() ? json.get<uint64_t>() == 1 : json.get<int64_t>() == 1;
    }
    return false;
}

Json WriteFlag(const std::optional<bool>& value) {
    return value ? Json(*value) : Json(nullptr);
}

engine::json::Opt<std::optional<bool>> OptionalFlag() {
    engine::json::Opt<std::optional<bool>> options;
    options.SkipIfZero().Converter(ReadFlag, WriteFlag);
    return options;
}

engine::json::Opt<bool> Flag() {
    engine::json::Opt<bool> options;
    // A plain bool cannot be absent, so null collapses to false here.
    options.SkipIfZero().Converter([](const Json& json) { return ReadFlag(json).value_or(false); },
                                   [](const bool& value) { return Json(value); });
    return options;
}

} // namespace network::JsonRules
