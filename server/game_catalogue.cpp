/*
 * Keeps the game data in memory and answers lookups on it. LoadBuiltIn runs first in both
 * constructors, so every table has values before the data folder is looked at. The constructor
 * with a folder then hands each table it could read to its reader, which parses into locals and
 * moves them into the members at the end; a table that throws while being parsed leaves the
 * earlier values standing. The readers for items, units and unit costs share the unit cards, so
 * the order in which they run matters.
 */
#include "server/game_catalogue.h"

#include <algorithm>
#include <stdexcept>

namespace server {

using engine::json::Json;

namespace {

// std::stoi stops at the first character that does not belong to the number, so the characters
// used are compared with the key's length: "12a" uses 2 of 3 and is refused. A key without digits,
// or one too large for an int, throws from stoi itself. Either way the whole table is given up,
// not just the one record.
int KeyId(const std::string& key) {
    size_t used = 0;
    const int id = std::stoi(key, &used);
    if (used != key.size()) {
        throw std::invalid_argument("record key \"" + key + "\" is not a number");
    }
    return id;
}

// A missing "id" or "cnt" becomes 0, and callers read id 0 as "no item": see UnitPrice and
// ReadWaves.
ItemAmount ReadAmount(const Json& value) {
    if (!value.is_object()) {
        throw std::invalid_argument("item count is not an object");
    }
    return {value.value("id", 0), value.value("cnt", int64_t{0})};
}

ItemList ReadAmounts(const Json& value) {
    ItemList list;
    // Null stands for an absent list and means nothing to pay or to grant; any other non-array is
    // an error.
    if (value.is_null()) {
        return list;
    }
    if (!value.is_array()) {
        throw std::invalid_argument("item count list is not an array");
    }
    for (const auto& entry : value) {
        list.push_back(ReadAmount(entry));
    }
    return list;
}

std::vector<ItemList> ReadCostLadder(const Json& value) {
    std::vector<ItemList> ladder;
    if (!value.is_array()) {
        throw std::invalid_argument("\"cost\" is not an array");
    }
    for (const auto& step : value) {
        ladder.push_back(ReadAmounts(step));
    }
    return ladder;
}

// A ladder starts with the price of reaching level 2, as level 1 is where a unit or artifact
// begins. With nine steps, next_level 2 reads index 0, 10 reads index 8, and 11 gives index 9,
// which is past the end and returns nullopt. Levels below 2 are turned away before the cast, since
// a negative difference would become a huge size_t.
std::optional<ItemList> LadderStep(const std::map<int, std::vector<ItemList>>& costs, int id, int next_level) {
    auto it = costs.find(id);
    if (it == costs.end() || next_level < 2) {
        return std::nullopt;
    }
    const size_t index = static_cast<size_t>(next_level - 2);
    if (index >= it->second.size()) {
        return std::nullopt;
    }
    return it->second[index];
}

} // namespace

Json ToJson(const ItemAmount& item) {
    return Json{{"id", item.id}, {"cnt", item.count}};
}

Json ToJson(const ItemList& items) {
    // Starts as an array so that an empty list is written as [] and not as null.
    Json list = Json::array();
    for (const auto& item : items) {
        list.push_back(ToJson(item));
    }
    return list;
}

GameCatalogue::GameCatalogue() {
    LoadBuiltIn();
}

GameCatalogue::GameCatalogue(const DataFolder& data) {
    LoadBuiltIn();
    // Without a folder the built-in set is the whole catalogue, and no problem is recorded.
    if (data.Path().empty()) {
        return;
    }
    // Units come after items, because ReadUnits drops the cards of units it does not list. Unit
    // costs come after both: ReadUnitCosts looks up the id of Money1 and fills in cards that are
    // still missing.
    const std::pair<const char*, void (GameCatalogue::*)(const Json&)> tables[] = {
        {"items", &GameCatalogue::ReadItems},
        {"units", &GameCatalogue::ReadUnits},
        {"unit_level_cost", &GameCatalogue::ReadUnitCosts},
        {"artifacts", &GameCatalogue::ReadArtifacts},
        {"user_levels", &GameCatalogue::ReadLevels},
        {"hunt_pass", &GameCatalogue::ReadPass},
        {"waves", &GameCatalogue::ReadWaves},
    };
    for (const auto& [name, reader] : tables) {
        std::string error;
        auto table = data.ReadJson(name, &error);
        if (!table) {
            m_problems.push_back(error + "; using built-in values");
            continue;
        }
        try {
            // An array or a plain value would have no record keys for the readers to turn into
            // ids, so it is refused here for all tables alike.
            if (!table->is_object()) {
                throw std::invalid_argument("not a JSON object");
            }
            (this->*reader)(*table);
        } catch (const std::exception& e) {
            m_problems.push_back(std::string("\"") + name + "\": " + e.what() + "; using built-in values");
        }
    }
}

void GameCatalogue::LoadBuiltIn() {
    const std::pair<const char*, int> codes[] = {
        {MONEY1, 1},
        {MONEY2, 2},
        {EXP, 3},
        {ENERGY, 4},
        {SCROLL, 5},
        {QUEST_POINT, 6},
        {PASS_POINT, 7},
        {PASS_PAID, 8},
        {"key_1", 9},
        {"wave_coin", 10},
        {"wave_special_coin", 11},
    };
    m_item_codes.clear();
    m_item_types.clear();
    for (const auto& [code, id] : codes) {
        m_item_codes[code] = id;
        m_item_types[id] = "Common";
    }
    m_avatars = {100, 101, 102};
    m_frames = {110, 111};
    // Avatar and frame codes are made from their ids, for example "avatar_100" for item 100.
    for (int id : m_avatars) {
        m_item_codes["avatar_" + std::to_string(id)] = id;
        m_item_types[id] = "avatar";
    }
    for (int id : m_frames) {
        m_item_codes["frame_" + std::to_string(id)] = id;
        m_item_types[id] = "frame";
    }
    m_unit_ids.clear();
    m_unit_prices.clear();
    m_unit_costs.clear();
    m_unit_cards.clear();
    // Unit 3 gets card item 203, coded "card_3". Its ladder has nine steps: level 2 costs 200 of
    // item 1 and 4 cards, level 10 costs 1000 and 20 cards.
    for (int unit = 1; unit <= 6; ++unit) {
        const int card = 200 + unit;
        m_unit_ids.push_back(unit);
        m_item_codes["card_" + std::to_string(unit)] = card;
        m_item_types[card] = "unit";
        m_unit_cards[unit] = card;
        m_unit_prices[unit] = {1, 500};
        std::vector<ItemList> ladder;
        for (int level = 2; level <= 10; ++level) {
            ladder.push_back({{1, int64_t{100} * level}, {card, int64_t{2} * level}});
        }
        m_unit_costs[unit] = ladder;
    }
    m_artifact_ids = {1, 2, 3};
    m_artifact_costs.clear();
    for (int artifact : m_artifact_ids) {
        std::vector<ItemList> ladder;
        // Level 2 costs 400 of item 1 and level 10 costs 2000, each step with one "key_1" (item 9)
        // on top.
        for (int level = 2; level <= 10; ++level) {
            ladder.push_back({{1, int64_t{200} * level}, {9, 1}});
        }
        m_artifact_costs[artifact] = ladder;
    }
    m_levels.clear();
    // The need grows with the square of the level: 100 at level 1, 900 at level 3. Level 10 has a
    // need as well, but ExpToNext does not report it because there is no level 11.
    for (int level = 1; level <= 10; ++level) {
        m_levels[level] = LevelInfo{int64_t{100} * level * level, {{2, 50}}};
    }
    m_pass.clear();
    for (int level = 1; level <= 10; ++level) {
        m_pass.push_back({level, int64_t{50} * level, {1, 100}, {2, 20}});
    }
    m_road.clear();
    // Gives six rewards, from 100 of item 1 at wave 5 to 600 at wave 30.
    for (int wave = 5; wave <= 30; wave += 5) {
        m_road.push_back({wave, {1, int64_t{20} * wave}});
    }
}

int GameCatalogue::ItemId(std::string_view code) const {
    // The map's transparent comparator lets a string_view be looked up without building a string.
    auto it = m_item_codes.find(code);
    return it == m_item_codes.end() ? 0 : it->second;
}

bool GameCatalogue::HasUnit(int id) const {
    return std::find(m_unit_ids.begin(), m_unit_ids.end(), id) != m_unit_ids.end();
}

std::optional<ItemList> GameCatalogue::UnitLevelCost(int unit_id, int next_level) const {
    return LadderStep(m_unit_costs, unit_id, next_level);
}

ItemAmount GameCatalogue::UnitPrice(int unit_id) const {
    auto it = m_unit_prices.find(unit_id);
    // The fallback also covers a price whose id is 0, which is what ReadAmount yields for a price
    // object without "id".
    if (it == m_unit_prices.end() || it->second.id == 0) {
        return {ItemId(MONEY1), 500};
    }
    return it->second;
}

int GameCatalogue::UnitCard(int unit_id) const {
    auto it = m_unit_cards.find(unit_id);
    return it == m_unit_cards.end() ? 0 : it->second;
}

bool GameCatalogue::HasArtifact(int id) const {
    return std::find(m_artifact_ids.begin(), m_artifact_ids.end(), id) != m_artifact_ids.end();
}

std::optional<ItemList> GameCatalogue::ArtifactLevelCost(int artifact_id, int next_level) const {
    return LadderStep(m_artifact_costs, artifact_id, next_level);
}

std::optional<int64_t> GameCatalogue::ExpToNext(int level) const {
    auto it = m_levels.find(level);
    // A level can be left only if the next one exists too, so a gap in the table ends the climb
    // just as the top level does.
    if (it == m_levels.end() || m_levels.count(level + 1) == 0) {
        return std::nullopt;
    }
    return it->second.need;
}

ItemList GameCatalogue::LevelReward(int level) const {
    auto it = m_levels.find(level);
    return it == m_levels.end() ? ItemList{} : it->second.reward;
}

void GameCatalogue::ReadItems(const Json& table) {
    std::map<std::string, int, std::less<>> codes;
    std::map<int, std::string> types;
    std::vector<int> avatars;
    std::vector<int> frames;
    std::map<int, int> cards;
    for (const auto& [key, record] : table.items()) {
        const int id = KeyId(key);
        const std::string type = record.value("type", std::string("Common"));
        types[id] = type;
        if (auto code = record.find("#id"); code != record.end() && code->is_string()) {
            // emplace keeps the first id met for a code; a later item with the same code still
            // gets its type but not the code.
            codes.emplace(code->get<std::string>(), id);
        }
        if (type == "avatar") {
            avatars.push_back(id);
        } else if (type == "frame") {
            frames.push_back(id);
        }
        if (const int unit = record.value("unit", 0); unit > 0) {
            cards.emplace(unit, id);
        }
    }
    m_item_codes = std::move(codes);
    m_item_types = std::move(types);
    m_avatars = std::move(avatars);
    m_frames = std::move(frames);
    // Cards are merged in, not replaced: a unit that no item names keeps its built-in card, until
    // ReadUnits drops it if the unit is not listed.
    for (const auto& [unit, card] : cards) {
        m_unit_cards[unit] = card;
    }
}

void GameCatalogue::ReadUnits(const Json& table) {
    std::vector<int> ids;
    std::map<int, ItemAmount> prices;
    for (const auto& [key, record] : table.items()) {
        const int id = KeyId(key);
        ids.push_back(id);
        if (auto price = record.find("price"); price != record.end() && price->is_object()) {
            prices[id] = ReadAmount(*price);
        }
    }
    m_unit_ids = std::move(ids);
    m_unit_prices = std::move(prices);
    // HasUnit reads m_unit_ids, so the new ids must be in place before this line. The cleanup
    // matters when the cost table is missing or broken: built-in costs then remain, but just for
    // units that exist.
    std::erase_if(m_unit_cards, [this](const auto& entry) { return !HasUnit(entry.first); });
    std::erase_if(m_unit_costs, [this](const auto& entry) { return !HasUnit(entry.first); });
}

void GameCatalogue::ReadUnitCosts(const Json& table) {
    std::map<int, std::vector<ItemList>> costs;
    for (const auto& [key, record] : table.items()) {
        // The key is checked for being a number and otherwise unused; the unit is named inside the
        // record.
        KeyId(key);
        const int unit = record.value("unit", 0);
        // The first record of a unit wins, and the ladder of a later one is not even parsed.
        if (costs.count(unit) > 0) {
            continue;
        }
        costs[unit] = ReadCostLadder(record.value("cost", Json::array()));
    }
    const int money1 = ItemId(MONEY1);
    for (const auto& [unit, ladder] : costs) {
        // For a unit still without a card, the first entry of its first step that is not Money1 is
        // taken as the card. With Money1 as item 1, a step of 200 of item 1 and 4 of item 204
        // makes 204 the card.
        if (!ladder.empty() && m_unit_cards.count(unit) == 0) {
            for (const auto& entry : ladder.front()) {
                if (entry.id != money1) {
                    m_unit_cards[unit] = entry.id;
                    break;
                }
            }
        }
    }
    m_unit_costs = std::move(costs);
}

void GameCatalogue::ReadArtifacts(const Json& table) {
    std::vector<int> ids;
    std::map<int, std::vector<ItemList>> costs;
    for (const auto& [key, record] : table.items()) {
        const int id = KeyId(key);
        ids.push_back(id);
        // An artifact without "cost" is still known to HasArtifact, but ArtifactLevelCost returns
        // nullopt for every level.
        if (record.contains("cost")) {
            costs[id] = ReadCostLadder(record["cost"]);
        }
    }
    m_artifact_ids = std::move(ids);
    m_artifact_costs = std::move(costs);
}

void GameCatalogue::ReadLevels(const Json& table) {
    std::map<int, LevelInfo> levels;
    for (const auto& [key, record] : table.items()) {
        LevelInfo info;
        if (auto need = record.find("need"); need != record.end() && need->is_object()) {
            // Just the count is kept; the item id in "need" is ignored.
            info.need = ReadAmount(*need).count;
        }
        info.reward = ReadAmounts(record.value("reward", Json()));
        levels[KeyId(key)] = std::move(info);
    }
    // An empty level table would leave HasLevel false for every level, so it is refused and the
    // built-in levels stay.
    if (levels.empty()) {
        throw std::invalid_argument("no levels");
    }
    m_levels = std::move(levels);
}

void GameCatalogue::ReadPass(const Json& table) {
    std::vector<PassLevelInfo> pass;
    for (const auto& [key, record] : table.items()) {
        // Any part that is missing keeps its zero default, so a level without "paid_reward" has a
        // paid reward with item id 0.
        PassLevelInfo level;
        level.id = KeyId(key);
        if (auto need = record.find("need"); need != record.end() && need->is_object()) {
            level.need_points = ReadAmount(*need).count;
        }
        if (auto free = record.find("free_reward"); free != record.end() && free->is_object()) {
            level.free_reward = ReadAmount(*free);
        }
        if (auto paid = record.find("paid_reward"); paid != record.end() && paid->is_object()) {
            level.paid_reward = ReadAmount(*paid);
        }
        pass.push_back(level);
    }
    m_pass = std::move(pass);
}

void GameCatalogue::ReadWaves(const Json& table) {
    std::vector<RoadRewardInfo> road;
    for (const auto& [key, record] : table.items()) {
        const int id = KeyId(key);
        if (auto reward = record.find("road_reward"); reward != record.end() && reward->is_object()) {
            const ItemAmount amount = ReadAmount(*reward);
            // Waves without a road reward, or with one that names no item, are left out, so each
            // entry of m_road has something to grant.
            if (amount.id != 0) {
                road.push_back({id, amount});
            }
        }
    }
    m_road = std::move(road);
}

} // namespace server
