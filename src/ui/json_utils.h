#pragma once

#include "engine/json.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace ui::JsonUtils {

// Passes the entry under `key` of the JSON object, converted to T, to the setter; nothing when the token is not an
// object, has no such entry, or there is no setter. An entry that does not convert throws engine::json::JsonError
// naming the key.
template <class T>
void SetValue(const engine::json::Json& token, std::string_view key, const std::function<void(T)>& setter) {
    if (!setter) {
        return;
    }
    const engine::json::Json* entry = engine::json::Find(token, key);
    if (entry == nullptr) {
        return;
    }
    std::optional<T> value;
    try {
        value.emplace(entry->get<T>());
    } catch (const engine::json::Json::exception& e) {
        throw engine::json::JsonError("\"" + std::string(key) + "\": cannot read " + engine::json::Preview(*entry) +
                                      " (" + engine::json::TypeName(*entry) + "): " + e.what());
    }
    setter(std::move(*value));
}

} // namespace ui::JsonUtils
