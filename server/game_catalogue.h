#pragma once

#include "engine/json.h"
#include "server/data_folder.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

struct ItemAmount {
    int id = 0;
    int64_t count = 0;

    bool operator==(const ItemAmount&) const = default;
};

using ItemList = std::vector<ItemAmount>;

engine::json::Json ToJson(const ItemAmount& item);
engine::json::Json ToJson(const ItemList& items);

struct PassLevelInfo {
    int id = 0;
    int64_t need_points = 0;
    ItemAmount free_reward;
    ItemAmount paid_reward;
};

struct RoadRewardInfo {
    int wave = 0;
    ItemAmount reward;
};

// What the server needs to know of the game data to keep its players plausible: item ids by code, units and
// artifacts with their prices, player and pass levels, wave-road rewards. Read from the data folder's tables
// where they are present and well formed; a small built-in set stands in for every table that is not, so the
// server also runs without data (tests, a fresh checkout).
class GameCatalogue {
public:
    // The built-in set only.
    GameCatalogue();
    explicit GameCatalogue(const DataFolder& data);

    // 0 when the code is unknown.
    int ItemId(std::string_view code) const;
    bool HasItem(int id) const { return m_item_types.count(id) > 0; }
    const std::vector<int>& AvatarItems() const { return m_avatars; }
    const std::vector<int>& FrameItems() const { return m_frames; }

    const std::vector<int>& UnitIds() const { return m_unit_ids; }
    bool HasUnit(int id) const;
    // The price of raising a unit to `next_level`; nullopt past its last level.
    std::optional<ItemList> UnitLevelCost(int unit_id, int next_level) const;
    ItemAmount UnitPrice(int unit_id) const;
    // The card item of a unit; 0 when it has none.
    int UnitCard(int unit_id) const;

    const std::vector<int>& ArtifactIds() const { return m_artifact_ids; }
    bool HasArtifact(int id) const;
    std::optional<ItemList> ArtifactLevelCost(int artifact_id, int next_level) const;

    // Experience at which `level` rises to the next; nullopt for the top level or an unknown one.
    std::optional<int64_t> ExpToNext(int level) const;
    ItemList LevelReward(int level) const;
    bool HasLevel(int level) const { return m_levels.count(level) > 0; }

    const std::vector<PassLevelInfo>& PassLevels() const { return m_pass; }
    const std::vector<RoadRewardInfo>& RoadRewards() const { return m_road; }

    // Problems met while reading the tables (each fell back to the built-in set).
    const std::vector<std::string>& Problems() const { return m_problems; }

private:
    struct LevelInfo {
        int64_t need = 0;
        ItemList reward;
    };

    void LoadBuiltIn();
    void ReadItems(const engine::json::Json& table);
    void ReadUnits(const engine::json::Json& table);
    void ReadUnitCosts(const engine::json::Json& table);
    void ReadArtifacts(const engine::json::Json& table);
    void ReadLevels(const engine::json::Json& table);
    void ReadPass(const engine::json::Json& table);
    void ReadWaves(const engine::json::Json& table);

    std::map<std::string, int, std::less<>> m_item_codes;
    std::map<int, std::string> m_item_types;
    std::vector<int> m_avatars;
    std::vector<int> m_frames;
    std::vector<int> m_unit_ids;
    std::map<int, ItemAmount> m_unit_prices;
    std::map<int, std::vector<ItemList>> m_unit_costs;
    std::map<int, int> m_unit_cards;
    std::vector<int> m_artifact_ids;
    std::map<int, std::vector<ItemList>> m_artifact_costs;
    std::map<int, LevelInfo> m_levels;
    std::vector<PassLevelInfo> m_pass;
    std::vector<RoadRewardInfo> m_road;
    std::vector<std::string> m_problems;
};

// Item codes the server grants or charges.
inline constexpr const char* MONEY1 = "Money1";
inline constexpr const char* MONEY2 = "Money2";
inline constexpr const char* EXP = "Exp";
inline constexpr const char* SCROLL = "scroll";
inline constexpr const char* QUEST_POINT = "quest_point";
inline constexpr const char* PASS_POINT = "hunt_pass_point";
inline constexpr const char* PASS_PAID = "hunt_pass_paid";
inline constexpr const char* ENERGY = "energy";

} // namespace server
