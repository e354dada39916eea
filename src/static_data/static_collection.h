#pragma once

#include "static_data/record_table.h"
#include "static_data/static_collection_item.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace static_data {

class StaticData;

namespace detail {
void ReportMissingId(std::int32_t id, const std::string& collection);
void ReportMissingCode(const std::string& code, const std::string& collection);
} // namespace detail

// The records of one table, keyed by the member names of its file, in file order. Look-ups by id are single map
// look-ups; each missing positive id is reported once per collection.
template <class T> class StaticCollection {
public:
    using Row = std::pair<std::int32_t, T>;

    explicit StaticCollection(std::string class_name) : m_class_name(std::move(class_name)) {}
    StaticCollection(std::string class_name, RecordTable<T> table, const StaticData* static_data)
        : m_class_name(std::move(class_name)) {
        FileRows(std::move(table), m_all, m_index, m_duplicate_ids);
        if (static_data != nullptr) {
            for (auto& row : m_all) {
                row.second.Bind(*static_data);
            }
        }
    }

    // Every record in file order, with the id it is filed under.
    const std::vector<Row>& All() const { return m_all; }
    std::size_t Size() const { return m_all.size(); }
    bool Empty() const { return m_all.empty(); }
    bool Contains(std::int32_t id) const { return m_index.count(id) != 0; }
    const std::string& ClassName() const { return m_class_name; }
    // Ids the file lists more than once, once for each later record (which replaced the earlier one).
    const std::vector<std::int32_t>& DuplicateIds() const { return m_duplicate_ids; }

    // The record filed under id. Otherwise: null without a message for ids 0 and below or with errors disabled;
    // else the not-found error (once per id) and the unknown item, null for most collections.
    const T* Get(std::int32_t id, bool error_enabled = true) const {
        if (auto it = m_index.find(id); it != m_index.end()) {
            return &m_all[it->second].second;
        }
        if (id <= 0 || !error_enabled) {
            return nullptr;
        }
        if (m_reported_ids.insert(id).second) {
            detail::ReportMissingId(id, m_class_name);
        }
        return UnknownItem();
    }
    const T* operator[](std::int32_t id) const { return Get(id, true); }

    const T* UnknownItem() const { return m_unknown ? &*m_unknown : nullptr; }

protected:
    void SetUnknownItem(T item) { m_unknown = std::move(item); }
    std::vector<Row>& MutableAll() { return m_all; }

private:
    std::string m_class_name;
    std::vector<Row> m_all;
    std::unordered_map<std::int32_t, std::size_t> m_index;
    std::vector<std::int32_t> m_duplicate_ids;
    std::optional<T> m_unknown;
    mutable std::unordered_set<std::int32_t> m_reported_ids;
};

} // namespace static_data
