#pragma once

#include "engine/json_fields.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace network {

// A JSON object read as a map that keeps the server's key order (the first entry of some maps matters, and lists
// built from a map follow it). Keys are text, or integers written as decimal text.
template <class V, class K = std::string> struct OrderedMap {
    std::vector<std::pair<K, V>> Entries;

    bool Empty() const { return Entries.empty(); }
    std::size_t Size() const { return Entries.size(); }
    template <class Q> const V* Find(const Q& key) const {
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

template <class V, class K>
requires engine::json::HasValueCodec<V>
struct engine::json::ValueCodec<network::OrderedMap<V, K>> {
    static void Read(const Json& json, network::OrderedMap<V, K>& out, const Path& path) {
        if (!json.is_object()) {
            ThrowTypeMismatch(path, "object", json);
        }
        network::OrderedMap<V, K> result;
        for (const auto& [key, item] : json.get_ref<const Json::object_t&>()) {
            const Path child = path.Key(key);
            K map_key = detail::ReadMapKey<K>(key, child);
            V value{};
            ReadValue(item, value, child);
            result.Entries.emplace_back(std::move(map_key), std::move(value));
        }
        out = std::move(result);
    }
    static Json Write(const network::OrderedMap<V, K>& map, const Path& path) {
        Json object = Json::object();
        for (const auto& [key, value] : map.Entries) {
            const std::string name = detail::WriteMapKey(key);
            object[name] = WriteValue(value, path.Key(name));
        }
        return object;
    }
    static bool IsZero(const network::OrderedMap<V, K>& map) { return map.Empty(); }
};
