/*
 * Implements the count of an item: resolving its id, comparing it with what the player holds,
 * showing it as text and mapping it to JSON. Most answers start at GetItem, which needs static
 * data from a constructor or Bind and yields null without it. Player amounts come through the
 * resolved item or straight from the PlayerState of the same static data. The time and float
 * variants have JSON tables of their own, and the float one stores no static data and takes it as
 * an argument.
 */
#include "static_data/item_count.h"

#include "static_data/player_state.h"
#include "static_data/static_data.h"

#include <fmt/format.h>

namespace static_data {

ItemCount::ItemCount(std::int32_t item_id, std::int64_t count, std::optional<std::string> replace_icon,
                     const StaticData* static_data)
    : ItemId(item_id), Count(count), ReplaceIconPath(std::move(replace_icon)), m_static(static_data) {}

ItemCount::ItemCount(const Item* item, std::int64_t count, std::optional<std::string> replace_icon)
    : ItemId(item != nullptr ? item->Id : 0), Count(count), ReplaceIconPath(std::move(replace_icon)),
      m_static(item != nullptr ? item->Static() : nullptr) {}

// Keeps the raw ItemId, even one the items table does not know, whereas Clone stores the id of the
// resolved item. The cached item is not carried over and is resolved again on demand.
ItemCount ItemCount::CopyOf(const ItemCount& other) {
    return ItemCount(other.ItemId, other.Count, other.ReplaceIconPath, other.m_static);
}

void ItemCount::Bind(const StaticData& static_data) {
    // A cached item belongs to the static data it came from, so it is dropped when the binding
    // moves to another one. Binding to the same data again keeps it.
    if (m_static != &static_data) {
        m_item = nullptr;
    }
    m_static = &static_data;
    if (AlternativeItemCount) {
        // The alternative is held by shared pointer, so copies of this count see the new binding
        // of their common alternative too.
        AlternativeItemCount->Bind(static_data);
    }
}

std::string ItemCount::ToString() const {
    const Item* item = GetItem();
    return fmt::format("{}({}) : {}", item != nullptr ? item->ModelId : std::string(), ItemId, Count);
}

// Resolves once and keeps the pointer. Set ItemId before the first call, because a later change
// does not reset the cache; just Bind with different static data does.
const Item* ItemCount::GetItem() const {
    if (ItemId == 0 || m_static == nullptr) {
        return nullptr;
    }
    if (m_item == nullptr) {
        m_item = m_static->Items().Get(ItemId, true);
    }
    return m_item;
}

bool ItemCount::EnoughInUser() const {
    const Item* item = GetItem();
    // A count without an item compares as an amount of 0, so it is enough when Count is 0 or
    // negative.
    return (item != nullptr ? item->UserAmount() : 0) >= Count;
}

double ItemCount::UserCount() const {
    const Item* item = GetItem();
    return item != nullptr ? static_cast<double>(item->UserAmount()) : 0.0;
}

bool ItemCount::PlayerHasEnough() const {
    const Item* item = GetItem();
    PlayerState* player = m_static != nullptr ? m_static->Player() : nullptr;
    if (item == nullptr || player == nullptr) {
        // With nobody to ask, a price of 0 or less is still affordable and a positive one is not.
        return Count <= 0;
    }
    return player->HasEnough(*item, Count, true);
}

bool ItemCount::PlayerHasEnoughJustCount() const {
    const Item* item = GetItem();
    PlayerState* player = m_static != nullptr ? m_static->Player() : nullptr;
    if (item == nullptr || player == nullptr) {
        return Count <= 0;
    }
    return player->HasEnough(*item, Count, false);
}

ItemCount ItemCount::Clone() const {
    const Item* item = GetItem();
    // An id missing from the items table becomes the id of the unknown item here. The alternative
    // is left behind.
    return ItemCount(item != nullptr ? item->Id : 0, Count, ReplaceIconPath, m_static);
}

ItemCount ItemCount::CheckAlternatives() const {
    if (!AlternativeItemCount) {
        return *this;
    }
    const Item* item = GetItem();
    const std::int64_t amount = item != nullptr ? item->UserAmount() : 0;
    bool has = amount > 0;
    if (item != nullptr && item->IsTimeItem()) {
        PlayerState* player = m_static != nullptr ? m_static->Player() : nullptr;
        has = player != nullptr && amount > player->ServerNowSeconds();
    }
    if (has) {
        return *AlternativeItemCount;
    }
    // The plain count also drops the replace icon, unlike the copy returned when there is no
    // alternative.
    return ItemCount(item != nullptr ? item->Id : 0, Count, std::nullopt, m_static);
}

std::string ItemCount::GetCountAsText(bool hide_if_one) const {
    return GetCountAsText(Count, GetItem(), hide_if_one);
}

std::string ItemCount::GetCountAsText(std::int64_t count, const Item* item, bool hide_if_one) {
    // This test comes before the Money1 case, so a single Money1 is hidden as well when
    // hide_if_one is set. Otherwise 5 of Money1 reads "5" and 5 of another item reads "x5".
    if (item == nullptr || (count == 1 && hide_if_one) || count == 0) {
        return {};
    }
    if (item->IsMoney1()) {
        return std::to_string(count);
    }
    return fmt::format("x{}", count);
}

namespace {

// An alternative is itself a full ItemCount and may carry its own "alt", so reading and writing
// recurse. The lambdas use the ItemCount field table when a value is converted, not while that
// table is being built, which keeps its static initialization from entering itself.
engine::json::Opt<std::shared_ptr<ItemCount>> AlternativeOptions() {
    using engine::json::Json;
    return engine::json::Opt<std::shared_ptr<ItemCount>>()
        .Converter(
            [](const Json& json) -> std::shared_ptr<ItemCount> {
                if (json.is_null()) {
                    return nullptr;
                }
                return std::make_shared<ItemCount>(engine::json::Read<ItemCount>(json));
            },
            [](const std::shared_ptr<ItemCount>& value) { return value ? engine::json::Write(*value) : Json(nullptr); })
        .SkipIfZero();
}

} // namespace

const engine::json::Fields<ItemCount>& ItemCount::JsonFields() {
    using engine::json::Opt;
    static const auto fields =
        engine::json::Fields<ItemCount>()
            .Field("id", &ItemCount::ItemId, Opt<std::int32_t>().SkipIfZero())
            .Field("cnt", &ItemCount::Count, Opt<std::int64_t>().SkipIfZero())
            .Field("icon", &ItemCount::ReplaceIconPath, Opt<std::optional<std::string>>().SkipIfZero())
            .Field("alt", &ItemCount::AlternativeItemCount, AlternativeOptions());
    return fields;
}

// The base keys are listed again because this table belongs to another type. A key added to
// ItemCount has to be added here too. The alternative is read as a plain ItemCount, so it carries
// no "tm".
const engine::json::Fields<ItemCountTime>& ItemCountTime::JsonFields() {
    using engine::json::Opt;
    static const auto fields =
        engine::json::Fields<ItemCountTime>()
            .Field("id", &ItemCount::ItemId, Opt<std::int32_t>().SkipIfZero())
            .Field("cnt", &ItemCount::Count, Opt<std::int64_t>().SkipIfZero())
            .Field("icon", &ItemCount::ReplaceIconPath, Opt<std::optional<std::string>>().SkipIfZero())
            .Field("alt", &ItemCount::AlternativeItemCount, AlternativeOptions())
            .Field("tm", &ItemCountTime::Time, Opt<std::int64_t>().SkipIfZero());
    return fields;
}

std::string ItemCountFloat::ToString() const {
    return fmt::format("{} : {}", ItemId, Count);
}

// Goes through the table's index operator on each call and caches nothing, as there is no bound
// static data to tie a cached pointer to.
const Item* ItemCountFloat::GetItem(const StaticData& static_data) const {
    return static_data.Items()[ItemId];
}

const engine::json::Fields<ItemCountFloat>& ItemCountFloat::JsonFields() {
    using engine::json::Opt;
    static const auto fields = engine::json::Fields<ItemCountFloat>()
                                   .Field("id", &ItemCountFloat::ItemId, Opt<std::int32_t>().SkipIfZero())
                                   .Field("cnt", &ItemCountFloat::Count, Opt<float>().SkipIfZero());
    return fields;
}

} // namespace static_data
