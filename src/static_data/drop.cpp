/*
 * Turns reward tables from JSON into entries, then lists or rolls their contents through nested
 * tables. Reading fills three maps keyed by entry index, which BuildEntries joins into one list.
 * Drops then files the tables by id, cuts cycles and binds the static data, in that order. Until a
 * table is bound, its entries resolve to null. The recursive methods keep no record of visited
 * tables, so they end only because the cycles were cut.
 */
#include "static_data/drop.h"

#include "core/game_logger.h"
#include "engine/engine.h"
#include "static_data/static_data.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <functional>

namespace static_data {

namespace {

using engine::json::Json;

// Accepts only text that is a number from end to end: "12" and "-5" pass, while "", "12a", "+12",
// " 12" and values beyond 32 bits fail. On failure, out may still have been written, as "12a"
// leaves 12 in it.
bool ParseId(std::string_view text, std::int32_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Null counts as no references. The pairs keep the order in which the JSON object yields them, and
// that order later decides which entry comes first in a table.
std::vector<std::pair<std::int32_t, std::string>> ReadReferences(const Json& json) {
    std::vector<std::pair<std::int32_t, std::string>> references;
    if (json.is_null()) {
        return references;
    }
    if (!json.is_object()) {
        throw engine::json::JsonError("expected an object of references, found " + engine::json::TypeName(json));
    }
    for (const auto& [key, value] : json.items()) {
        std::int32_t index = 0;
        if (!ParseId(key, index)) {
            throw engine::json::JsonError(fmt::format("entry index \"{}\" is not a 32-bit integer", key));
        }
        if (!value.is_string()) {
            throw engine::json::JsonError(fmt::format("reference {} is not a string", key));
        }
        references.emplace_back(index, value.get<std::string>());
    }
    return references;
}

Json WriteReferences(const std::vector<std::pair<std::int32_t, std::string>>& references) {
    Json object = Json::object();
    for (const auto& [index, reference] : references) {
        object[std::to_string(index)] = reference;
    }
    return object;
}

} // namespace

// Ids of 0 or less mean that the entry has no item. Null also results before Bind.
const Item* DropItem::GetItem() const {
    if (ItemId <= 0 || m_static == nullptr) {
        return nullptr;
    }
    return m_static->Items()[ItemId];
}

// Here only 0 means no table. Null can also mean that the table id is unknown, so callers check
// the result even when DropId is set.
const Drop* DropItem::GetDrop() const {
    if (DropId == 0 || m_static == nullptr) {
        return nullptr;
    }
    return m_static->Drops().GetDrop(DropId);
}

// Joins the three maps by index: "it" {"1": "items:5"}, "cnt" {"1": 10} and "prc" {"1": 50} become
// one entry with ItemId 5, Count 10 and Percent 50. It must run once per read, because it empties
// its own input and a second call would leave the table without entries.
void Drop::BuildEntries() {
    m_entries.clear();
    for (const auto& [index, reference] : References) {
        const auto count_it = Counts.find(index);
        const auto percent_it = Percents.find(index);
        // Checked before the reference is parsed, so even an entry that would be skipped below
        // needs both keys.
        if (count_it == Counts.end() || percent_it == Percents.end()) {
            throw engine::json::JsonError(fmt::format("drop {}: entry {} has no {}", Id, index,
                                                      count_it == Counts.end() ? "\"cnt\"" : "\"prc\""));
        }
        DropItem entry;
        entry.Id = Id + ":" + reference;
        entry.EntryIndex = index;
        // The "cnt" key must exist, but its value may be null, which counts as 0.
        entry.Count = count_it->second.value_or(0);
        entry.Percent = percent_it->second;
        const auto colon = reference.find(':');
        const std::string_view kind = std::string_view(reference).substr(0, colon);
        // Without a colon the number is empty, and ParseId rejects that for "items" and "drops".
        const std::string_view number =
            colon == std::string::npos ? std::string_view() : std::string_view(reference).substr(colon + 1);
        if (kind == "items" || kind == "drops") {
            std::int32_t id = 0;
            if (!ParseId(number, id)) {
                throw engine::json::JsonError(
                    fmt::format("drop {}: entry {}: reference \"{}\" has no decimal id", Id, index, reference));
            }
            (kind == "items" ? entry.ItemId : entry.DropId) = id;
        }
        // An unknown kind or an id of 0 ends here and costs only this entry, whereas "items:abc"
        // has already thrown above.
        if (entry.ItemId == 0 && entry.DropId == 0) {
            core::GameLogger::error(fmt::format(
                "[Drops] drop {}: entry {} skipped: reference \"{}\" names neither an item nor a drop table", Id, index,
                reference));
            continue;
        }
        m_entries.push_back(std::move(entry));
    }
    References.clear();
    Counts.clear();
}

// Stores the table's own address in its entries, so it must run once the table is in its final
// place; Drops calls it after m_all is filled.
void Drop::Bind(const StaticData& static_data) {
    m_static = &static_data;
    for (auto& entry : m_entries) {
        entry.m_static = &static_data;
        entry.ParentDrop = this;
    }
}

// An entry whose item is not found is still listed, with a null item.
std::vector<ItemCount> Drop::GetItems() const {
    std::vector<ItemCount> result;
    for (const auto& entry : m_entries) {
        if (entry.DropId == 0) {
            result.emplace_back(entry.GetItem(), entry.Count);
        }
    }
    return result;
}

// Appends to the caller's list so that the whole recursion shares one result. With both flags
// false nothing is added.
void Drop::AppendItems(std::vector<ItemCountFormula>& out, bool need_base, bool need_other) const {
    for (const auto& entry : m_entries) {
        const Item* item = entry.GetItem();
        if (item == nullptr) {
            // Only the nested table's own entries count; the Count of the entry leading to it is
            // not applied.
            if (const Drop* nested = entry.GetDrop()) {
                nested->AppendItems(out, need_base, need_other);
            }
            continue;
        }
        if (entry.DropId != 0) {
            continue;
        }
        const bool base = item->IsBase();
        if ((need_base && base) || (need_other && !base)) {
            out.emplace_back(item, static_cast<std::int64_t>(entry.Count));
        }
    }
}

std::vector<ItemCountFormula> Drop::GetItems(bool need_base, bool need_other) const {
    std::vector<ItemCountFormula> result;
    AppendItems(result, need_base, need_other);
    return result;
}

// Collects copies of the item entries. Each copy keeps its ParentDrop, which tells which table its
// Percent belongs to. An entry whose nested table is not found adds nothing.
void Drop::AppendAllDropItems(std::vector<DropItem>& out) const {
    for (const auto& entry : m_entries) {
        const Drop* nested = entry.GetDrop();
        if (nested != nullptr) {
            nested->AppendAllDropItems(out);
        } else if (entry.DropId == 0) {
            out.push_back(entry);
        }
    }
}

std::vector<DropItem> Drop::GetAllDropItems() const {
    std::vector<DropItem> result;
    AppendAllDropItems(result);
    return result;
}

std::vector<const Item*> Drop::GetAllItems() const {
    std::vector<const Item*> result;
    for (const auto& entry : GetAllDropItems()) {
        const Item* item = entry.GetItem();
        // Keeps the first occurrence of each item, compared by pointer, so the result follows
        // table order.
        if (item != nullptr && std::find(result.begin(), result.end(), item) == result.end()) {
            result.push_back(item);
        }
    }
    return result;
}

// Looks only at this table's direct entries and returns the first match, without summing or
// entering nested tables.
std::int32_t Drop::GetMoney1() const {
    for (const auto& entry : m_entries) {
        const Item* item = entry.GetItem();
        if (item != nullptr && item->IsMoney1()) {
            return entry.Count;
        }
    }
    return 0;
}

// Without a current engine there is no random source, and the result is empty.
std::vector<ItemCount> Drop::GenerateForUser() const {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        return {};
    }
    return GenerateForUser([engine] { return engine->GetRandom().Value01(); });
}

std::vector<ItemCount> Drop::GenerateForUser(const Uniform01& random) const {
    std::vector<ItemCount> result;
    Generate(result, random);
    return result;
}

void Drop::Generate(std::vector<ItemCount>& out, const Uniform01& random) const {
    // A nested table makes its own roll under its own condition and adds to the same list.
    auto give = [&](const DropItem& entry) {
        if (entry.DropId != 0) {
            if (const Drop* nested = entry.GetDrop()) {
                nested->Generate(out, random);
            }
        } else {
            out.emplace_back(entry.GetItem(), static_cast<std::int64_t>(entry.Count));
        }
    };
    // All entries share one roll, so their chances are not independent. With a roll of 30, entries
    // of 20, 50 and 100 percent yield the last two; the 20 percent entry comes only when the other
    // two do.
    if (Condition == DropCondition::AND) {
        const double roll = random() * 100.0;
        for (const auto& entry : m_entries) {
            if (static_cast<double>(entry.Percent) >= roll) {
                give(entry);
            }
        }
        return;
    }
    // Picks one entry by weight, and the weights need not add up to 100. Weights 1, 3 and 4 total
    // 8; a random value of 0.25 gives a roll of 2, and the running bounds 1 and 4 select the
    // second entry. If all weights are 0, the first entry is given. The sums are 64-bit so that
    // large weights cannot overflow.
    if (Condition == DropCondition::OR) {
        std::int64_t total = 0;
        for (const auto& entry : m_entries) {
            total += entry.Percent;
        }
        const double roll = random() * static_cast<double>(total);
        std::int64_t bound = 0;
        for (const auto& entry : m_entries) {
            bound += entry.Percent;
            if (static_cast<double>(bound) >= roll) {
                give(entry);
                return;
            }
        }
    }
}

const engine::json::Fields<Drop>& Drop::JsonFields() {
    using engine::json::Opt;
    using References = std::vector<std::pair<std::int32_t, std::string>>;
    // BuildEntries is hooked in after the read because it needs "it", "cnt" and "prc" together.
    static const auto fields =
        engine::json::Fields<Drop>()
            .Field("id", &Drop::Id, Opt<std::string>().SkipIfZero())
            .Field("cmltv", &Drop::IsCumulativeProbability, Opt<bool>().SkipIfZero())
            .Field("type", &Drop::SeasonType, Opt<std::string>().SkipIfZero())
            .Field("it", &Drop::References, Opt<References>().Converter(ReadReferences, WriteReferences).SkipIfZero())
            .Field("cnt", &Drop::Counts, Opt<std::map<std::int32_t, std::optional<std::int32_t>>>().SkipIfZero())
            .Field("prc", &Drop::Percents, Opt<std::map<std::int32_t, std::int32_t>>().SkipIfZero())
            .Field("condition", &Drop::Condition, Opt<DropCondition>().SkipIfZero())
            .AfterRead([](Drop& drop) { drop.BuildEntries(); });
    return fields;
}

// The cycle search needs the index that FileRows fills. With null static data the tables are still
// filed and cut, but stay unbound.
Drops::Drops(RecordTable<Drop> table, const StaticData* static_data) {
    FileRows(std::move(table), m_all, m_index, m_duplicate_ids);
    LeaveOutCycles();
    if (static_data != nullptr) {
        for (auto& [id, drop] : m_all) {
            drop.Bind(*static_data);
        }
    }
}

// For tables 1 to 2 to 3 and back to 1, the path is 1, 2, 3 when table 3's entry is met. That
// entry is removed from table 3 and the cycle is recorded as 1, 2, 3, 1. A table that names
// itself, say 5, is recorded as 5, 5.
void Drops::LeaveOutCycles() {
    // Depth-first from every table in file order; an entry that leads to a table still on the path closes a cycle.
    enum class Mark { New, OnPath, Done };
    std::vector<Mark> marks(m_all.size(), Mark::New);
    std::vector<std::int32_t> path;
    const std::function<void(std::size_t)> visit = [&](std::size_t index) {
        marks[index] = Mark::OnPath;
        path.push_back(m_all[index].first);
        // This reference survives the recursion: m_all is not resized here, and a nested visit
        // only enters tables marked New, so it never erases from this list.
        std::vector<DropItem>& entries = m_all[index].second.m_entries;
        for (std::size_t e = 0; e < entries.size();) {
            const auto nested = entries[e].DropId != 0 ? m_index.find(entries[e].DropId) : m_index.end();
            // Item entries and references to unknown tables cannot close a cycle and are kept.
            if (nested == m_index.end()) {
                ++e;
                continue;
            }
            if (marks[nested->second] == Mark::OnPath) {
                const auto start = std::find(path.begin(), path.end(), entries[e].DropId);
                Cycle cycle{std::vector<std::int32_t>(start, path.end()), entries[e].EntryIndex};
                cycle.Tables.push_back(entries[e].DropId);
                m_cycles.push_back(std::move(cycle));
                // The next entry slides into position e, so e must not advance here.
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(e));
                continue;
            }
            // A table marked Done is not walked again: everything reachable from it has been
            // explored and its closing entries removed.
            if (marks[nested->second] == Mark::New) {
                visit(nested->second);
            }
            ++e;
        }
        path.pop_back();
        marks[index] = Mark::Done;
    };
    // Every table serves as a start, since some may not be reachable from others. The order
    // decides which entry is cut: if 1 and 2 name each other, starting at 1 cuts the entry in 2.
    for (std::size_t i = 0; i < m_all.size(); ++i) {
        if (marks[i] == Mark::New) {
            visit(i);
        }
    }
}

// The index holds positions in m_all, so the returned pointer is valid only while this collection
// keeps its tables.
const Drop* Drops::GetDrop(std::int32_t id) const {
    auto it = m_index.find(id);
    return it == m_index.end() ? nullptr : &m_all[it->second].second;
}

} // namespace static_data
