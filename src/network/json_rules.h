#pragma once

#include "engine/json_fields.h"

#include <memory>
#include <optional>

// Field options shared by the server records: the 0/1 flags and nested records held by pointer.
namespace network::JsonRules {

using engine::json::Json;

// True exactly when the value's text is "1" (the number 1 or the string "1"); true, 0 and anything else read
// false. JSON null reads as absent.
std::optional<bool> ReadFlag(const Json& json);
Json WriteFlag(const std::optional<bool>& value);

// An optional 0/1 flag, left out while absent.
engine::json::Opt<std::optional<bool>> OptionalFlag();
// A plain 0/1 flag, left out while false.
engine::json::Opt<bool> Flag();

// A record that may contain itself, held as a shared immutable value; null reads as none and none is left out.
template <class T> engine::json::Opt<std::shared_ptr<const T>> SharedRecord() {
    engine::json::Opt<std::shared_ptr<const T>> options;
    options.SkipIfZero().Converter(
        [](const Json& json) -> std::shared_ptr<const T> {
            if (json.is_null()) {
                return nullptr;
            }
            auto value = std::make_shared<T>();
            engine::json::ReadValue(json, *value, engine::json::Path());
            return value;
        },
        [](const std::shared_ptr<const T>& value) -> Json {
            return value ? engine::json::Write(*value) : Json(nullptr);
        });
    return options;
}

// "Left out when default": null, 0, false or an absent optional is not written (empty text and lists are).
template <class M> engine::json::Opt<M> Dv() {
    engine::json::Opt<M> options;
    options.SkipIfZero();
    return options;
}

} // namespace network::JsonRules
