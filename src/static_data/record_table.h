#pragma once

#include "engine/json_fields.h"
#include "engine/json_stream.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace static_data {

// A table file as read: each member name is a record id, each member value one record, in file order.
template <class T> struct RecordTable { std::vector<std::pair<std::int32_t, T>> rows; };

namespace detail {
std::int32_t ParseRecordId(std::string_view key);
} // namespace detail

// Files the rows of a table in file order, indexed by id. A row whose id is already filed replaces the earlier
// record in place, and its id is added to `duplicates` (for the load-time checks).
template <class T>
void FileRows(RecordTable<T>&& table, std::vector<std::pair<std::int32_t, T>>& all,
              std::unordered_map<std::int32_t, std::size_t>& index, std::vector<std::int32_t>& duplicates) {
    all.reserve(all.size() + table.rows.size());
    for (auto& [id, record] : table.rows) {
        if (auto it = index.find(id); it != index.end()) {
            duplicates.push_back(id);
            all[it->second].second = std::move(record);
            continue;
        }
        index.emplace(id, all.size());
        all.emplace_back(id, std::move(record));
    }
}

// Streams the members one at a time (design tables have thousands of them). Throws engine::json::JsonError with the
// record's id in the message when a member name is no 32-bit id or a record does not bind.
template <class T> RecordTable<T> ReadRecordTable(std::string_view text) {
    RecordTable<T> table;
    engine::json::ForEachMember(text, [&](std::string_view key, engine::json::Json&& value) {
        const std::int32_t id = detail::ParseRecordId(key);
        T record{};
        try {
            engine::json::ReadValue(value, record, engine::json::Path().Key(key));
        } catch (const engine::json::JsonError& e) {
            throw engine::json::JsonError(std::string("record ") + std::string(key) + ": " + e.what());
        }
        table.rows.emplace_back(id, std::move(record));
    });
    return table;
}

// How a data file's text becomes a value: record tables stream, everything else reads as one JSON value.
template <class T> struct JsonTextReader {
    static T Read(std::string_view text) { return engine::json::ReadText<T>(text); }
};
template <class T> struct JsonTextReader<RecordTable<T>> {
    static RecordTable<T> Read(std::string_view text) { return ReadRecordTable<T>(text); }
};

} // namespace static_data

template <class T> struct engine::json::ValueCodec<static_data::RecordTable<T>> {
    static void Read(const Json& json, static_data::RecordTable<T>& out, const Path& path) {
        if (!json.is_object()) {
            ThrowTypeMismatch(path, "object", json);
        }
        static_data::RecordTable<T> table;
        for (const auto& [key, item] : json.items()) {
            const Path child = path.Key(key);
            T record{};
            ReadValue(item, record, child);
            table.rows.emplace_back(static_data::detail::ParseRecordId(key), std::move(record));
        }
        out = std::move(table);
    }
    static Json Write(const static_data::RecordTable<T>& table, const Path& path) {
        Json object = Json::object();
        for (const auto& [id, record] : table.rows) {
            const std::string key = std::to_string(id);
            object[key] = WriteValue(record, path.Key(key));
        }
        return object;
    }
};
