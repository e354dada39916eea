#pragma once

#include "engine/json_fields.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace network {

// A JSON object read as a map that keeps the server's key order (the first entry of some maps matters).
template <class V> struct OrderedMap {
    std::vector<std::pair<std::string, V>> Entries;

    bool Empty() const { return Entries.empty(); }
    std::size_t Size() const { return Entries.size(); }
    const V* Find(std::string_view key) const {
        for (const auto& [name, value] : Entries) {
            if (name == key) {
                return &value;
            }
        }
        return nullptr;
    }
    bool operator==(const OrderedMap&) const = default;
};

} // namespace network

template <class V>
requires engine::json::HasValueCodec<V>
struct engine::json::ValueCodec<network::OrderedMap<V>> {
    static void Read(const Json& json, network::OrderedMap<V>& out, const Path& path) {
        if (!json.is_object()) {
            ThrowTypeMismatch(path, "object", json);
        }
        network::OrderedMap<V> result;
        for (const auto& [key, item] : json.get_ref<const Json::object_t&>()) {
            V value{};
            ReadValue(item, value, path.Key(key));
            result.Entries.emplace_back(key, std::move(value));
        }
        out = std::move(result);
    }
    static Json Write(const network::OrderedMap<V>& map, const Path& path) {
        Json object = Json::object();
        for (const auto& [key, value] : map.Entries) {
            object[key] = WriteValue(value, path.Key(key));
        }
        return object;
    }
    static bool IsZero(const network::OrderedMap<V>& map) { return map.Empty(); }
};
