/*
 * Keeps names and versions in a plain vector, so that entries stay in the order they were added,
 * at the price of a linear search per lookup. FromText fills a table through Set, which keeps each
 * name unique, and ToText writes it back.
 */
#include "static_data/version_table.h"

#include "engine/json.h"
#include "engine/json_fields.h"
#include "engine/json_stream.h"

#include <algorithm>

namespace static_data {

std::int64_t VersionTable::Get(std::string_view name) const {
    for (const auto& [key, version] : m_entries) {
        if (key == name) {
            return version;
        }
    }
    // A stored version of 0 looks the same as a missing name; Contains tells them apart.
    return 0;
}

bool VersionTable::Contains(std::string_view name) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.first == name; });
}

void VersionTable::Set(std::string_view name, std::int64_t version) {
    for (auto& [key, value] : m_entries) {
        if (key == name) {
            // Overwriting in place keeps the entry's position: with a=1, b=2, setting a to 5 gives
            // a=5, b=2.
            value = version;
            return;
        }
    }
    m_entries.emplace_back(std::string(name), version);
}

void VersionTable::Remove(std::string_view name) {
    std::erase_if(m_entries, [&](const Entry& e) { return e.first == name; });
}

VersionTable VersionTable::FromText(std::string_view text) {
    VersionTable table;
    engine::json::ForEachMember(text, [&](std::string_view key, engine::json::Json&& value) {
        std::int64_t version = 0;
        engine::json::ReadValue(value, version, engine::json::Path().Key(key));
        table.Set(key, version);
    });
    return table;
}

std::string VersionTable::ToText() const {
    engine::json::Json object = engine::json::Json::object();
    for (const auto& [key, version] : m_entries) {
        object[key] = version;
    }
    return engine::json::Dump(object);
}

} // namespace static_data
