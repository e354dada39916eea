/*
 * Gives typed access to the item collection: named accessors for items the code refers to
 * directly, and a filter by type. The accessors share one path, Cached, which looks an item up by
 * its code on first use and keeps the pointer in that accessor's own slot. Later calls skip the
 * lookup, so a slot is right only while the records stay where they are.
 */
#pragma once

#include "static_data/item.h"
#include "static_data/static_collection_code.h"

#include <string_view>
#include <vector>

namespace static_data {

// The items table. Its unknown item is a copy of "Money1" with only the id and code (a different object from the
// real one). Building it without a "Money1" item throws.
class Items : public StaticCollectionCode<Item> {
public:
    Items();
    Items(RecordTable<Item> table, const StaticData* static_data);

    const Item* Money1() const { return Cached(m_money1, Item::MONEY1); }
    const Item* Money2() const { return Cached(m_money2, Item::MONEY2); }
    const Item* ArtifactKey() const { return Cached(m_artifact_key, Item::ARTIFACT_KEY); }
    const Item* Energy() const { return Cached(m_energy, Item::ENERGY); }
    const Item* Scroll() const { return Cached(m_scroll, Item::SCROLL); }
    const Item* Mythic() const { return Cached(m_mythic, Item::MYTHIC); }
    const Item* PassPaid() const { return Cached(m_pass_paid, Item::PASS_PAID); }
    const Item* PassPoint() const { return Cached(m_pass_point, Item::PASS_POINT); }
    const Item* WaveCoin() const { return Cached(m_wave_coin, Item::WAVE_COIN); }
    const Item* WaveSpecialCoin() const { return Cached(m_wave_special_coin, Item::WAVE_SPECIAL_COIN); }
    const Item* Exp() const { return Cached(m_exp, Item::EXP); }
    const Item* QuestPoint() const { return Cached(m_quest_point, Item::QUEST_POINT); }

    std::vector<const Item*> GetAllByType(std::string_view type) const;

private:
    // The slot is taken by reference so that the result of Get lands in the member itself. Null
    // means "not looked up yet", so a lookup that gave null would be repeated on the next call.
    const Item* Cached(const Item*& slot, std::string_view code) const {
        if (slot == nullptr) {
            slot = Get(code, true);
        }
        return slot;
    }

    // The slots are mutable because the const accessors fill them. A new accessor needs a slot of
    // its own: sharing one would return whichever item was asked for first.
    mutable const Item* m_money1 = nullptr;
    mutable const Item* m_money2 = nullptr;
    mutable const Item* m_artifact_key = nullptr;
    mutable const Item* m_energy = nullptr;
    mutable const Item* m_scroll = nullptr;
    mutable const Item* m_mythic = nullptr;
    mutable const Item* m_pass_paid = nullptr;
    mutable const Item* m_pass_point = nullptr;
    mutable const Item* m_wave_coin = nullptr;
    mutable const Item* m_wave_special_coin = nullptr;
    mutable const Item* m_exp = nullptr;
    mutable const Item* m_quest_point = nullptr;
};

} // namespace static_data
