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

    DropItemType Type() const { return DropId != 0 ? DropItemType::Drop : DropItemType::Item; }
    const Item* GetItem() const;
    const Drop* GetDrop() const;

private:
    friend class Drop;
    const StaticData* m_static = nullptr;
};

// A random reward table (a value of "drops"). Nested tables are followed at most MAX_DEPTH levels deep, so a
// cycle in the data ends with an error log instead of endless recursion. Entries whose reference names neither an
// item nor a table are dropped with an error log when the table is read.
class Drop {
public:
    enum class DropCondition : std::int32_t { AND = 0, OR = 1 };
    static constexpr int MAX_DEPTH = 8;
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
    void BuildEntries();
    void AppendItems(std::vector<ItemCountFormula>& out, bool need_base, bool need_other, int depth) const;
    void AppendAllDropItems(std::vector<DropItem>& out, int depth) const;
    void Generate(std::vector<ItemCount>& out, const Uniform01& random, int depth) const;
    bool CheckDepth(int depth) const;

    const StaticData* m_static = nullptr;
    std::vector<DropItem> m_entries;
};

// The drop tables by id; a missing id gives null without a message.
class Drops {
public:
    Drops() = default;
    Drops(RecordTable<Drop> table, const StaticData* static_data);

    const Drop* GetDrop(std::int32_t id) const;
    const Drop* operator[](std::int32_t id) const { return GetDrop(id); }
    const std::vector<std::pair<std::int32_t, Drop>>& All() const { return m_all; }

private:
    std::vector<std::pair<std::int32_t, Drop>> m_all;
    std::unordered_map<std::int32_t, std::size_t> m_index;
};

} // namespace static_data
