/*
 * Binds a monster record and its optional reward to the static data, builds the keys of its
 * localized texts, and maps its JSON members to fields.
 */
#include "static_data/monster.h"

#include "foundation/game_hooks.h"

namespace static_data {

void Monster::Bind(const StaticData& static_data) {
    StaticCollectionItem::Bind(static_data);
    if (Reward) {
        Reward->Bind(static_data);
    }
}

// Name and description share the numeric id but differ in prefix: id 12 gives "monster_12" here
// and "monster_desc_12" in Desc.
std::string Monster::Name() const {
    return foundation::Localize("monster_" + std::to_string(Id));
}

std::string Monster::Desc() const {
    return foundation::Localize("monster_desc_" + std::to_string(Id));
}

// The short member names "php" and "ms" fill PlusHP and MoveSpeed.
const engine::json::Fields<Monster>& Monster::JsonFields() {
    static const auto fields = engine::json::Fields<Monster>()
                                   .Field("id", &Monster::Id)
                                   .Field("#id", &Monster::ModelId)
                                   .Field("hp", &Monster::HP)
                                   .Field("php", &Monster::PlusHP)
                                   .Field("ms", &Monster::MoveSpeed)
                                   .Field("prefab", &Monster::Prefab)
                                   .Field("reward", &Monster::Reward);
    return fields;
}

} // namespace static_data
