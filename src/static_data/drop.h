#pragma once

#include "engine/json_fields.h"
#include "static_data/item_count_formula.h"
#include "static_data/record_table.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace static_data {

class Drop;
class Item;

// One entry of a drop table: an item with a count or a nested table.
class DropItem {
public:
    enum class DropItemType { Item = 0, Drop = 1 };

    std::string Id;
    std::int32_t ItemId = 0;
    std::int32_t DropId = 0;
    std::int32_t Percent = 0;
    std::int32_t Count = 0;
    const Drop* ParentDrop = nullptr;
    // The entry's key in the file's "it", "cnt" and "prc" maps.
    std::int32_t EntryIndex = 0;

    DropItemType Type() const { return DropId != 0 ? DropItemType::Drop : DropItemType::Item; }
    const Item* GetItem() const;
    const Drop* GetDrop() const;

private:
    friend class Drop;
    const StaticData* m_static = nullptr;
};

// A random reward table (a value of "drops"). Entries whose reference names neither an item nor a table are dropped
// with an error log when the table is read; an entry that would close a cycle of nested tables is left out when
// the tables are built (Drops), so flattening and rolls always end.
class Drop {
public:
    enum class DropCondition : std::int32_t { AND = 0, OR = 1 };
    // A uniform random number in [0, 1).
    using Uniform01 = std::function<double()>;

    std::string Id;
    bool IsCumulativeProbability = false;
    std::string SeasonType;
    std::vector<std::pair<std::int32_t, std::string>> References;
    std::map<std::int32_t, std::optional<std::int32_t>> Counts;
    std::map<std::int32_t, std::int32_t> Percents;
    DropCondition Condition = DropCondition::AND;

    void Bind(const StaticData& static_data);

    const std::vector<DropItem>& DropItems() const { return m_entries; }
    // The item entries as counts; nested tables are not expanded.
    std::vector<ItemCount> GetItems() const;
    std::vector<ItemCountFormula> GetItems(bool need_base, bool need_other) const;
    std::vector<DropItem> GetAllDropItems() const;
    std::vector<const Item*> GetAllItems() const;
    std::int32_t GetMoney1() const;
    // One roll: every entry takes part, items and nested tables alike. Uses the engine's random source.
    std::vector<ItemCount> GenerateForUser() const;
    std::vector<ItemCount> GenerateForUser(const Uniform01& random) const;

    static const engine::json::Fields<Drop>& JsonFields();

private:
    friend class Drops;
    void BuildEntries();
    void AppendItems(std::vector<ItemCountFormula>& out, bool need_base, bool need_other) const;
    void AppendAllDropItems(std::vector<DropItem>& out) const;
    void Generate(std::vector<ItemCount>& out, const Uniform01& random) const;

    const StaticData* m_static = nullptr;
    std::vector<DropItem> m_entries;
};

// The drop tables by id; a missing id gives null without a message. Nested tables must form no cycle: building
// the tables finds every entry that would close one, leaves it out and keeps it in Cycles for the load-time checks.
class Drops {
public:
    // Nested tables that lead back to one of them: the tables in order, the first repeated at the end, and the
    // key of the entry of the last but one that closes the cycle (left out).
    struct Cycle {
        std::vector<std::int32_t> Tables;
        std::int32_t EntryIndex = 0;
    };

    Drops() = default;
    Drops(RecordTable<Drop> table, const StaticData* static_data);

    const Drop* GetDrop(std::int32_t id) const;
    const Drop* operator[](std::int32_t id) const { return GetDrop(id); }
    const std::vector<std::pair<std::int32_t, Drop>>& All() const { return m_all; }
    const std::vector<Cycle>& Cycles() const { return m_cycles; }
    // Ids the file lists more than once, once for each later table (which replaced the earlier one).
    const std::vector<std::int32_t>& DuplicateIds() const { return m_duplicate_ids; }

private:
    void LeaveOutCycles();

    std::vector<std::pair<std::int32_t, Drop>> m_all;
    std::unordered_map<std::int32_t, std::size_t> m_index;
    std::vector<Cycle> m_cycles;
    std::vector<std::int32_t> m_duplicate_ids;
};

} // namespace static_data
