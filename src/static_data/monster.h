/*
 * Declares the monster record and its collection; resource paths and hit points are computed on
 * each call from the loaded fields.
 */
#pragma once

#include "engine/json_fields.h"
#include "static_data/item_count.h"
#include "static_data/static_collection_code.h"

#include <optional>
#include <string>

namespace static_data {

// A monster kind (record of "monsters").
class Monster : public StaticCollectionItemCode {
public:
    float HP = 0.0f;
    // Added once per level by HPAtLevel: with HP 100 and PlusHP 20, level 0 gives 100 and level 3
    // gives 160.
    float PlusHP = 0.0f;
    float MoveSpeed = 0.0f;
    std::string Prefab;
    std::optional<ItemCount> Reward;

    void Bind(const StaticData& static_data);

    // One Prefab name serves both paths: "wolf" gives "Monsters/wolf" here and "img/icons/wolf" in
    // IconPath.
    std::string TemplatePath() const { return "Monsters/" + Prefab; }
    std::string IconPath() const { return "img/icons/" + Prefab; }
    std::string Name() const;
    std::string Desc() const;
    // Hit points of a monster of a wave of that level.
    float HPAtLevel(std::int32_t level) const { return HP + PlusHP * static_cast<float>(level); }

    static const engine::json::Fields<Monster>& JsonFields();
};

class Monsters : public StaticCollectionCode<Monster> {
public:
    Monsters() : StaticCollectionCode("Monsters") {}
    Monsters(RecordTable<Monster> table, const StaticData* static_data)
        : StaticCollectionCode("Monsters", std::move(table), static_data) {}
};

} // namespace static_data
