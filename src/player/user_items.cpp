/*
 * Keeps one player's item counts as reactive values by item id. Server answers, rewards, costs and
 * reward animations write them through Set, which drops unknown ids and announces the item.
 * Amounts still flying to a counter are held apart in m_droped, so the shown count plus the flying
 * amount gives the real one. Energy differs: with a UserEnergy present, its count is computed on
 * reading. OnDropStart and OnDropFinish must come in pairs with equal amounts, or shown and real
 * counts drift apart.
 */
#include "player/user_items.h"

#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/frame_streams.h"
#include "foundation/game_time.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "player/user_energy.h"
#include "static_data/item.h"
#include "static_data/static_data.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace player {

namespace {

// a + b, held at the 64-bit limits instead of overflowing.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        // A sum overflows only when both operands have the same sign, so the sign of b alone tells
        // which limit was passed.
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return sum;
}

// a - b, held at the 64-bit limits. A negative b can only push the result past the upper one: 0
// minus the smallest int64_t gives the largest.
int64_t SaturatingSub(int64_t a, int64_t b) {
    int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) {
        return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return difference;
}

// A well-known item by code, or null when the table lacks it (the collection would give its unknown record).
const static_data::Item* WellKnown(const static_data::Items& items, std::string_view code) {
    const static_data::Item* item = items.GetByCode(code, false);
    return item == items.UnknownItem() ? nullptr : item;
}

} // namespace

UserItems::UserItems(UserData& user, PlayerContext& context, const static_data::StaticData& data)
    : m_user(user), m_context(context), m_data(data) {
    const auto& items = data.Items();
    m_exp = WellKnown(items, static_data::Item::EXP);
    m_money1 = WellKnown(items, static_data::Item::MONEY1);
    m_money2 = WellKnown(items, static_data::Item::MONEY2);
    m_energy = WellKnown(items, static_data::Item::ENERGY);
    m_scroll = WellKnown(items, static_data::Item::SCROLL);
    m_quest_point = WellKnown(items, static_data::Item::QUEST_POINT);
    m_pass_point = WellKnown(items, static_data::Item::PASS_POINT);
    m_pass_paid = WellKnown(items, static_data::Item::PASS_PAID);
}

UserItems::~UserItems() = default;

const static_data::Item* UserItems::Known(int32_t id) const {
    return id > 0 ? m_data.Items().Get(id, false) : nullptr;
}

int64_t UserItems::StoredCount(int32_t id) const {
    auto it = m_items.find(id);
    return it == m_items.end() ? 0 : it->second->Value();
}

// m_energy must not be null here, because the fallback to the stored count reads its id; callers
// compare against m_energy first.
int64_t UserItems::CurrentEnergy() const {
    const UserEnergy* energy = m_user.Energy();
    return energy != nullptr ? energy->Energy() : StoredCount(m_energy->Id);
}

int64_t UserItems::Get(int32_t id) const {
    if (m_energy != nullptr && id == m_energy->Id) {
        return CurrentEnergy();
    }
    return StoredCount(id);
}

int64_t UserItems::Get(const static_data::Item* item) const {
    return item != nullptr && item != m_data.Items().UnknownItem() ? Get(item->Id) : 0;
}

int64_t UserItems::Get(std::string_view model_id) const {
    const static_data::Item* item = m_data.Items().GetByCode(model_id, false);
    return item != nullptr && item != m_data.Items().UnknownItem() ? Get(item->Id) : 0;
}

engine::ReactiveProperty<int64_t>& UserItems::Reactive(int32_t id) {
    auto& slot = m_items[id];
    // Creates a counter for whatever id it is given, so callers check the id first. The counter
    // has its own allocation and keeps its address while the map grows, which the pointers from
    // GetReactiveProperty rely on.
    if (!slot) {
        slot = std::make_unique<engine::ReactiveProperty<int64_t>>(0);
    }
    return *slot;
}

void UserItems::ReportUnknown(int32_t id) {
    if (m_reported_unknown.insert(id).second) {
        core::GameLogger::error(
            fmt::format("[UserItems] item {} is not in the static data; its count is not kept", id));
    }
}

void UserItems::Set(int32_t id, int64_t value) {
    if (id <= 0) {
        return;
    }
    const static_data::Item* item = Known(id);
    if (item == nullptr) {
        ReportUnknown(id);
        return;
    }
    // The energy counter shows the computed energy, whatever count the server wrote.
    Reactive(id).SetValue(item == m_energy && m_user.Energy() != nullptr ? CurrentEnergy() : value);
    // Runs after the new count is stored, so that the level check finds the new experience.
    // Without a current user the check is skipped.
    if (item == m_exp) {
        if (UserData* current = m_context.CurrentUser()) {
            current->CheckLevelUp();
        }
    }
    // Forced, because writing the same item twice in a row leaves this value unchanged and would
    // otherwise not notify.
    m_updated.SetValueAndForceNotify(item);
}

void UserItems::Set(const static_data::Item* item, int64_t value) {
    if (item != nullptr && item != m_data.Items().UnknownItem()) {
        Set(item->Id, value);
    }
}

const engine::ReadOnlyReactiveProperty<int64_t>* UserItems::GetReactiveProperty(const static_data::Item* item) {
    // Looking the id up again must give the very same record. This turns away the unknown record,
    // whose id would otherwise hand out another item's counter.
    if (item == nullptr || Known(item->Id) != item) {
        return nullptr;
    }
    engine::ReactiveProperty<int64_t>& property = Reactive(item->Id);
    // The refresh starts with the first request for energy, and later requests find it running
    // instead of subscribing again. The callback holds this; m_energy_timer is declared last and
    // so is destroyed before the counters it writes.
    if (item == m_energy && m_energy_timer.Get().IsDisposed()) {
        property.SetValue(CurrentEnergy());
        auto refresh = [this] { Reactive(m_energy->Id).SetValue(CurrentEnergy()); };
        if (foundation::GameTime* time = m_context.GameTime()) {
            m_energy_timer.Reset(time->Subscribe(refresh, 1000));
        } else {
            m_energy_timer.Reset(
                m_context.Engine().Streams().Interval(1.0).Subscribe([refresh](long long) { refresh(); }));
        }
    }
    return &property;
}

float UserItems::Exp() const {
    // A float holds every whole number only up to 16777216, so 16777217 reads as 16777216 here;
    // Get keeps the exact count.
    return static_cast<float>(Get(m_exp));
}
float UserItems::Money1() const {
    return static_cast<float>(Get(m_money1));
}
float UserItems::Money2() const {
    return static_cast<float>(Get(m_money2));
}
int64_t UserItems::Scroll() const {
    return Get(m_scroll);
}
int64_t UserItems::QuestPoint() const {
    return Get(m_quest_point);
}
int64_t UserItems::PassPoint() const {
    return Get(m_pass_point);
}
int64_t UserItems::PassPaid() const {
    return Get(m_pass_paid);
}

void UserItems::Update(const std::optional<network::ServerItems>& items,
                       const std::optional<std::map<int32_t, int64_t>>& delta) {
    if (items) {
        // With 30 flying, a server count of 100 is stored as 70, and the landing brings it back to
        // 100.
        for (const auto& [id, count] : items->Counts) {
            if (count < 0) {
                core::GameLogger::warning(fmt::format("[UserItems] the server sets item {} to {}, below 0", id, count));
            }
            // The server's count already holds what is still flying to the counter; the landing adds it back.
            Set(id, SaturatingSub(count, GetDropedCount(id)));
        }
    }
    if (delta) {
        for (const auto& [id, change] : *delta) {
            const int64_t held = Get(id);
            int64_t unused = 0;
            const bool past_range = __builtin_add_overflow(held, change, &unused);
            const int64_t sum = SaturatingAdd(held, change);
            if (past_range) {
                core::GameLogger::warning(
                    fmt::format("[UserItems] item {}: {} plus the change {} is past the 64-bit range; held at {}", id,
                                held, change, sum));
            } else if (sum < 0 && held >= 0) {
                // Only the step from 0 or above to below 0 is reported: 5 with a change of -8
                // warns and stores -3, and a further -1 stores -4 silently.
                core::GameLogger::warning(
                    fmt::format("[UserItems] the server's change {} takes item {} below 0 ({})", change, id, sum));
            }
            Set(id, sum);
        }
    }
}

void UserItems::AddItems(const std::vector<static_data::ItemCount>& items) {
    for (const auto& entry : items) {
        AddItems(entry);
    }
}

void UserItems::AddItems(const static_data::ItemCount& item) {
    if (item.ItemId <= 0) {
        return;
    }
    const static_data::Item* known = Known(item.ItemId);
    if (known == nullptr) {
        ReportUnknown(item.ItemId);
        return;
    }
    AddItems(known, item.Count);
}

void UserItems::AddItems(const static_data::Item* item, int64_t count, bool) {
    if (item == nullptr || item == m_data.Items().UnknownItem()) {
        return;
    }
    if (item->HasTimeItem()) {
        const static_data::Item* time_item = item->TimeItem();
        if (time_item == nullptr || time_item == m_data.Items().UnknownItem()) {
            return;
        }
        // The time item's count is an end time: time still running is extended, time run out
        // starts from now. With a value of 3600, a count of 2 and now at 10000, an end of 9000
        // becomes 17200 and one of 12000 becomes 19200. If the named item is not a time item, the
        // original item's own count grows below.
        if (time_item->IsTimeItem()) {
            const int64_t amount = count * static_cast<int64_t>(std::trunc(item->Value));
            const int64_t now = m_context.Now();
            const int64_t end = Get(time_item);
            Set(time_item, end <= now ? SaturatingAdd(now, amount) : SaturatingAdd(end, amount));
            return;
        }
    }
    Set(item, SaturatingAdd(Get(item), count));
}

// The result is true on every path, also for skipped entries, so it does not tell whether the
// player had enough: 5 less 8 is stored as -3.
bool UserItems::RemoveItems(const std::vector<static_data::ItemCount>& items) {
    for (const auto& entry : items) {
        RemoveItems(entry);
    }
    return true;
}

bool UserItems::RemoveItems(const static_data::ItemCount* items, std::size_t size) {
    for (std::size_t i = 0; items != nullptr && i < size; ++i) {
        RemoveItems(items[i]);
    }
    return true;
}

bool UserItems::RemoveItems(const static_data::ItemCount& item) {
    return RemoveItems(item.ItemId, item.Count);
}

bool UserItems::RemoveItems(int32_t item_id, int64_t count) {
    if (item_id <= 0) {
        return true;
    }
    const static_data::Item* item = Known(item_id);
    if (item == nullptr) {
        ReportUnknown(item_id);
        return true;
    }
    return RemoveItems(item, count);
}

bool UserItems::RemoveItems(const static_data::Item* item, int64_t count, bool) {
    if (item == nullptr || item == m_data.Items().UnknownItem()) {
        return true;
    }
    int64_t amount = count;
    if (item->HasTimeItem()) {
        const static_data::Item* time_item = item->TimeItem();
        if (time_item == nullptr || time_item == m_data.Items().UnknownItem()) {
            return true;
        }
        // Multiplied first and truncated after: a value of 1.5 with a count of 3 takes 4. From
        // here on item is the time item, so the original item's own count stays as it is.
        amount = static_cast<int64_t>(std::trunc(item->Value * static_cast<float>(count)));
        item = time_item;
    }
    Set(item, SaturatingSub(Get(item), amount));
    return true;
}

void UserItems::OnDropStart(const static_data::ItemCount& item_count) {
    if (m_exp != nullptr && item_count.ItemId == m_exp->Id) {
        return;
    }
    // Recorded before the count is lowered, so that an observer of the count already gets the
    // right real total: 100 with 30 flying shows 70, and 70 + 30 is 100.
    m_droped[item_count.ItemId] = SaturatingAdd(GetDropedCount(item_count.ItemId), item_count.Count);
    Set(item_count.ItemId, SaturatingSub(Get(item_count.ItemId), item_count.Count));
    m_drop_start.OnNext(item_count);
}

void UserItems::OnDropFinish(const static_data::ItemCount& item_count) {
    if (m_exp != nullptr && item_count.ItemId == m_exp->Id) {
        return;
    }
    int64_t& in_flight = m_droped[item_count.ItemId];
    in_flight = SaturatingSub(in_flight, item_count.Count);
    // An entry is erased once nothing is left, so an empty m_droped means nothing is flying, which
    // the last event depends on. in_flight refers into the map and must not be used after the
    // erase.
    if (in_flight <= 0) {
        m_droped.erase(item_count.ItemId);
    }
    Set(item_count.ItemId, SaturatingAdd(Get(item_count.ItemId), item_count.Count));
    m_drop_finish.OnNext(item_count);
    if (m_droped.empty()) {
        m_all_drop_finish.OnNext();
    }
}

int64_t UserItems::GetDropedCount(int32_t item_id) const {
    auto it = m_droped.find(item_id);
    return it == m_droped.end() ? 0 : it->second;
}

float UserItems::GetDropedCount(const static_data::Item* item) const {
    return item != nullptr ? static_cast<float>(GetDropedCount(item->Id)) : 0.0f;
}

int64_t UserItems::GetCount(int32_t item_id, bool real) const {
    return real ? SaturatingAdd(Get(item_id), GetDropedCount(item_id)) : Get(item_id);
}

int64_t UserItems::GetCount(const static_data::Item* item, bool real) const {
    return item != nullptr && item != m_data.Items().UnknownItem() ? GetCount(item->Id, real) : 0;
}

void UserItems::Clear() {
    // Sets the counters to 0 in place, since pointers to them were given out. Going around Set
    // means no level check and no Updated notice.
    for (auto& [id, count] : m_items) {
        count->SetValue(0);
    }
}

void UserItems::LogAllForDebug() const {
    if (m_droped.empty()) {
        core::GameLogger::debug("CurrentDrop is null");
        return;
    }
    std::string text;
    for (const auto& [id, amount] : m_droped) {
        if (!text.empty()) {
            text += ", ";
        }
        text += fmt::format("item_{} = {}", id, amount);
    }
    core::GameLogger::debug("CurrentDrop = " + text);
}

} // namespace player
