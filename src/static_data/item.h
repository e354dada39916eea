#pragma once

#include "engine/json_fields.h"
#include "engine/reactive_property.h"
#include "static_data/item_count.h"
#include "static_data/static_collection_item.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace static_data {

class Artifact;
class Drop;
class ItemCount;
class ItemCountFormula;
class Unit;

// The kinds of items ("type").
namespace ItemType {
inline constexpr std::string_view COMMON = "Common";
inline constexpr std::string_view UNIT = "unit";
inline constexpr std::string_view AVATAR = "avatar";
inline constexpr std::string_view FRAME = "frame";
inline constexpr std::string_view ARTIFACT = "artifact";
} // namespace ItemType

// Anything the player can own or spend (record of "items"). Accessors whose name is also a type carry a Get
// prefix: GetUnit, GetArtifact, GetDrop, GetItemCountFormula.
class Item : public StaticCollectionItemCode {
public:
    static constexpr std::string_view MONEY1 = "Money1";
    static constexpr std::string_view MONEY2 = "Money2";
    static constexpr std::string_view SCROLL = "scroll";
    static constexpr std::string_view MYTHIC = "mythic";
    static constexpr std::string_view QUEST_POINT = "quest_point";
    static constexpr std::string_view PASS_PAID = "hunt_pass_paid";
    static constexpr std::string_view PASS_POINT = "hunt_pass_point";
    static constexpr std::string_view ENERGY = "energy";
    static constexpr std::string_view WAVE_COIN = "wave_coin";
    static constexpr std::string_view WAVE_SPECIAL_COIN = "wave_special_coin";
    static constexpr std::string_view EXP = "Exp";
    static constexpr std::string_view NOADS = "noads";
    static constexpr std::string_view NULL_ITEM = "Null";
    static constexpr std::string_view ARTIFACT_KEY = "key_1";

    // Codes counted as time items. Nothing fills it, so IsTimeItem and IsEternalBoostAdd are false.
    static const std::vector<std::string>& TimeItems();

    std::string Type = std::string(ItemType::COMMON);
    float Value = 0.0f;
    std::int32_t NeedLevel = 0;
    std::optional<std::string> IconReplace;
    std::optional<std::string> TimeItemId;
    std::int32_t NeedLocatedInOtherResourcePanelLevel = 0;
    std::int32_t UnitId = 0;
    std::int32_t ArtifactId = 0;
    std::int32_t DropId = 0;
    std::optional<std::string> Formula;

    bool IsUnitCard() const { return Type == ItemType::UNIT; }
    bool IsArtifactCard() const { return Type == ItemType::ARTIFACT; }
    const Unit* GetUnit() const;
    const Artifact* GetArtifact() const;
    const Drop* GetDrop() const;
    // Same object as the static data's Money1 (the unknown item is a different object).
    bool IsMoney1() const;
    bool IsBase() const { return IsMoney1(); }
    bool IsMythicStone() const;
    bool HasTimeItem() const { return TimeItemId && !TimeItemId->empty(); }
    const Item* TimeItem() const;
    bool IsTimeItem() const;
    bool IsEternalBoostAdd() const;
    // The stored count holds an end time that has not passed yet.
    bool IsTimerActive() const;
    float ValueToTime() const { return Value; }
    std::string Name() const;
    std::string GetDescription(const std::vector<std::string>& parameters = {}) const;
    std::string IconPath() const;
    // Null without a formula text; built on first use.
    const ItemCountFormula* GetItemCountFormula() const;
    ItemCount CreateItemCount(std::int64_t count) const;
    std::int64_t UserAmount() const;
    ItemCount UserItemCount() const;
    const engine::ReadOnlyReactiveProperty<std::int64_t>* UserReactive() const;
    bool UserHas() const { return UserAmount() > 0; }
    std::string ToString() const;

    static const engine::json::Fields<Item>& JsonFields();

private:
    mutable const Unit* m_unit = nullptr;
    mutable const Artifact* m_artifact = nullptr;
    mutable std::shared_ptr<ItemCountFormula> m_formula;
};

} // namespace static_data
