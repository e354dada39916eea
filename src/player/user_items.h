#pragma once

#include "engine/disposable.h"
#include "engine/reactive_property.h"
#include "engine/subject.h"
#include "network/server_items.h"
#include "static_data/item_count.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace static_data {
class Item;
class StaticData;
} // namespace static_data

namespace player {

class PlayerContext;
class UserData;

// How many of every static item one player owns, each count a reactive 64-bit value created on first use. The
// counts come from the server; the game changes them locally only for display (rewards in flight) and for a few
// battle rewards until the next answer. The energy item is computed from the player's energy, never stored.
//
// The indexer of the original design is Get/Set. Counts of ids the static data lack are not kept (logged once per
// id): the static collection would answer them with its unknown record, which carries the id of "Money1".
class UserItems {
public:
    UserItems(UserData& user, PlayerContext& context, const static_data::StaticData& data);
    ~UserItems();
    UserItems(const UserItems&) = delete;
    UserItems& operator=(const UserItems&) = delete;

    // 0 when the player has none; the energy item reads the current energy.
    int64_t Get(int32_t id) const;
    int64_t Get(const static_data::Item* item) const;
    // By code; 0 when no item has it.
    int64_t Get(std::string_view model_id) const;
    // Ids of 0 or below and ids the static data lack are ignored. Writing the experience runs the current
    // player's level-up check, even when the value did not change.
    void Set(int32_t id, int64_t value);
    void Set(const static_data::Item* item, int64_t value);

    // Created at 0 on first request; null for no item. The energy item's follows the current energy every second.
    const engine::ReadOnlyReactiveProperty<int64_t>* GetReactiveProperty(const static_data::Item* item);

    float Exp() const;
    float Money1() const;
    float Money2() const;
    int64_t Scroll() const;
    int64_t QuestPoint() const;
    int64_t PassPoint() const;
    int64_t PassPaid() const;
    const engine::ReadOnlyReactiveProperty<int64_t>* ReactiveExp() { return GetReactiveProperty(m_exp); }
    const engine::ReadOnlyReactiveProperty<int64_t>* ReactiveMoney1() { return GetReactiveProperty(m_money1); }
    const engine::ReadOnlyReactiveProperty<int64_t>* ReactiveMoney2() { return GetReactiveProperty(m_money2); }
    const engine::ReadOnlyReactiveProperty<int64_t>* ReactiveScroll() { return GetReactiveProperty(m_scroll); }
    const engine::ReadOnlyReactiveProperty<int64_t>* ReactiveQuestPoint() { return GetReactiveProperty(m_quest_point); }
    const engine::ReadOnlyReactiveProperty<int64_t>* ReactivePassPoint() { return GetReactiveProperty(m_pass_point); }
    const engine::ReadOnlyReactiveProperty<int64_t>* ReactivePassPaid() { return GetReactiveProperty(m_pass_paid); }

    // "items" written as they stand, then "items_delta" added; an absent map changes nothing.
    void Update(const std::optional<network::ServerItems>& items,
                const std::optional<std::map<int32_t, int64_t>>& delta);

    // Adds to the item's own count (an item naming a time item whose code is missing adds nothing).
    void AddItems(const std::vector<static_data::ItemCount>& items);
    void AddItems(const static_data::ItemCount& item);
    void AddItems(const static_data::Item* item, int64_t count, bool need_log = false);
    // Subtracts; an item naming a time item subtracts "val" x count from that time item. Counts may go negative.
    bool RemoveItems(const std::vector<static_data::ItemCount>& items);
    bool RemoveItems(const static_data::ItemCount* items, std::size_t size);
    bool RemoveItems(const static_data::ItemCount& item);
    bool RemoveItems(int32_t item_id, int64_t count);
    bool RemoveItems(const static_data::Item* item, int64_t count, bool need_log = false);

    // The reward animation: the amount leaves the shown count when it starts flying and comes back on the same
    // item when it lands, so GetCount(id, true) is right throughout. The experience item is exempt.
    void OnDropStart(const static_data::ItemCount& item_count);
    void OnDropFinish(const static_data::ItemCount& item_count);
    int64_t GetDropedCount(int32_t item_id) const;
    float GetDropedCount(const static_data::Item* item) const;
    int64_t GetCount(int32_t item_id, bool real) const;
    int64_t GetCount(const static_data::Item* item, bool real) const;
    int64_t GetCountWithDroped(int32_t item_id) const { return GetCount(item_id, true); }

    // Every existing count back to 0.
    void Clear();
    void LogAllForDebug() const;

    const engine::Subject<static_data::ItemCount>& OnDropStartEvent() const { return m_drop_start; }
    const engine::Subject<static_data::ItemCount>& OnDropFinishEvent() const { return m_drop_finish; }
    const engine::Subject<engine::Unit>& OnAllDropFinishEvent() const { return m_all_drop_finish; }
    // The item whose count was last written, notified on every write.
    const engine::ReadOnlyReactiveProperty<const static_data::Item*>& Updated() const { return m_updated; }

private:
    engine::ReactiveProperty<int64_t>& Reactive(int32_t id);
    const static_data::Item* Known(int32_t id) const;
    int64_t StoredCount(int32_t id) const;
    int64_t CurrentEnergy() const;
    void ReportUnknown(int32_t id);

    UserData& m_user;
    PlayerContext& m_context;
    const static_data::StaticData& m_data;
    const static_data::Item* m_exp = nullptr;
    const static_data::Item* m_money1 = nullptr;
    const static_data::Item* m_money2 = nullptr;
    const static_data::Item* m_energy = nullptr;
    const static_data::Item* m_scroll = nullptr;
    const static_data::Item* m_quest_point = nullptr;
    const static_data::Item* m_pass_point = nullptr;
    const static_data::Item* m_pass_paid = nullptr;

    std::unordered_map<int32_t, std::unique_ptr<engine::ReactiveProperty<int64_t>>> m_items;
    std::map<int32_t, int64_t> m_droped;
    std::unordered_set<int32_t> m_reported_unknown;
    engine::Subject<static_data::ItemCount> m_drop_start;
    engine::Subject<static_data::ItemCount> m_drop_finish;
    engine::Subject<engine::Unit> m_all_drop_finish;
    engine::ReactiveProperty<const static_data::Item*> m_updated{nullptr};
    engine::ScopedDisposable m_energy_timer;
};

} // namespace player
