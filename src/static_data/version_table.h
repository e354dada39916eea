#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace static_data {

// A version table ("files_crc"): file name to version, in file order.
class VersionTable {
public:
    using Entry = std::pair<std::string, std::int64_t>;

    // 0 when the name is absent.
    std::int64_t Get(std::string_view name) const;
    bool Contains(std::string_view name) const;
    void Set(std::string_view name, std::int64_t version);
    void Remove(std::string_view name);
    const std::vector<Entry>& Entries() const { return m_entries; }
    bool Empty() const { return m_entries.empty(); }

    // Throws engine::json::JsonError when the text is no object of whole numbers.
    static VersionTable FromText(std::string_view text);
    // Compact JSON object.
    std::string ToText() const;

    bool operator==(const VersionTable&) const = default;

private:
    std::vector<Entry> m_entries;
};

} // namespace static_data
