/*
 * Applies one named client action to a player's record and collects what the answer must carry.
 * Run looks the action up in a table, calls its handler with a Call that bundles request, player,
 * store, time and result, and then settles the result. Handlers make their checks before changing
 * the player, because an error clears the answer but undoes nothing in the record. Rewards go
 * through Grant, which adds them to the player and lists them under "drop". State kept in the
 * player links actions across requests: level_start permits level_end, which stores the reward
 * that level_reward_double pays again.
 */
#include "server/game_actions.h"

#include <algorithm>
#include <limits>

namespace server {

using engine::json::Json;

namespace {

// A whole number under `key`, also when sent as decimal text; nullopt when absent or of another kind.
std::optional<int64_t> IntField(const Json& request, const char* key) {
    auto it = request.find(key);
    if (it == request.end()) {
        return std::nullopt;
    }
    if (it->is_number_integer()) {
        return it->get<int64_t>();
    }
    if (it->is_string()) {
        const auto& text = it->get_ref<const std::string&>();
        // stoll stops at the first character that is no digit, so the used length must cover the
        // whole text: "12" gives 12, "12x" gives nullopt. Empty text and numbers out of range
        // throw and end as nullopt too.
        try {
            size_t used = 0;
            const long long value = std::stoll(text, &used);
            if (used == text.size()) {
                return value;
            }
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

// An absent key, a value of another kind and an empty text all give the same empty string; a
// caller that must tell them apart checks for the key itself, as UserName does.
std::string StringField(const Json& request, const char* key) {
    auto it = request.find(key);
    return it != request.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Whole numbers count as true unless 0. Text is not parsed here, so "1" gives false, unlike in
// IntField.
bool BoolField(const Json& request, const char* key) {
    auto it = request.find(key);
    if (it == request.end()) {
        return false;
    }
    if (it->is_boolean()) {
        return it->get<bool>();
    }
    if (it->is_number_integer()) {
        return it->get<int64_t>() != 0;
    }
    return false;
}

int64_t Clamp(int64_t value, int64_t low, int64_t high) {
    return std::max(low, std::min(value, high));
}

constexpr size_t MAX_SETTINGS = 64;
constexpr size_t MAX_SETTING_TEXT = 256;
// Counted in bytes, so a name in a multi-byte encoding reaches the limit with fewer characters.
constexpr size_t MAX_NAME = 32;
constexpr int MAX_RECRUITS = 10;
// Each recruit shows, beside the card it grants, this many cards it throws away; every tenth recruit of a request
// earns a free one after the paid ones.
constexpr int LOST_SPAWNS = 2;
// Equal to MAX_RECRUITS, so a request earns one free recruit at most, and only when it asks for
// the full 10.
constexpr int RECRUITS_PER_FREE = 10;
// The reward collected at this level is an achievement's last; below it, goal and reward double
// each time.
constexpr int ACHIEVEMENT_LEVELS = 5;

} // namespace

// A new action needs an entry here, since a name without one is answered with an error. Names that
// need no work of their own share Accept.
GameActions::GameActions(const GameCatalogue& catalogue) : m_catalogue(catalogue) {
    m_handlers = {
        {"info", &GameActions::Info},
        {"level_start", &GameActions::LevelStart},
        {"level_end", &GameActions::LevelEnd},
        {"level_reward_double", &GameActions::LevelRewardDouble},
        {"user_levelup", &GameActions::LevelUp},
        {"unit_buy", &GameActions::UnitBuy},
        {"unit_upgrade", &GameActions::UnitUpgrade},
        {"unit_recruit", &GameActions::UnitRecruit},
        {"artifact_upgrade", &GameActions::ArtifactUpgrade},
        {"wave_road_reward", &GameActions::WaveRoadReward},
        {"achievements_reward", &GameActions::AchievementReward},
        {"daily_quests_reward", &GameActions::DailyQuestReward},
        {"daily_quests_step_reward", &GameActions::DailyStepReward},
        {"daily_quests_info", &GameActions::DailyQuestInfo},
        {"hunt_pass_reward", &GameActions::PassReward},
        {"hunt_pass_info", &GameActions::PassInfo},
        {"offline_reward", &GameActions::OfflineReward},
        {"item_buy", &GameActions::ItemBuy},
        {"bank_show", &GameActions::BankShow},
        {"bank_payment", &GameActions::Payment},
        {"check_payment", &GameActions::CheckPayment},
        {"actions_reward_get", &GameActions::OfferReward},
        {"user_set", &GameActions::UserSet},
        {"uname", &GameActions::UserName},
        {"settings_set", &GameActions::SettingsSet},
        {"adshow", &GameActions::AdShow},
        {"fllogs", &GameActions::Accept},
        {"fllogs2", &GameActions::Accept},
        {"online", &GameActions::Accept},
        {"showbankpos", &GameActions::Accept},
        {"remove_local", &GameActions::Accept},
        {"fb_delete", &GameActions::Accept},
        {"frndinfo", &GameActions::FriendInfo},
        {"getuids", &GameActions::Uids},
        {"getsnuids", &GameActions::Uids},
        {"unlink", &GameActions::Unlink},
        {"test_get", &GameActions::TestAddItem},
    };
}

ActionResult GameActions::Run(const std::string& action, const Json& request, PlayerRecord& player, PlayerStore& store,
                              int64_t now) const {
    ActionResult result;
    auto it = m_handlers.find(action);
    if (it == m_handlers.end()) {
        result.error = "Unknown action " + action;
        return result;
    }
    Call call{request, player, store, now, result};
    // Must run before last_online moves, because Info measures the time away from the old value.
    it->second(*this, call);
    if (!result.error.empty()) {
        result.parts = UserPart::None;
        result.extra = Json::object();
    } else if (action != "fllogs" && action != "fllogs2" && action != "uname") {
        // Log uploads and the name the client sends while it loads, before "info", are no play: the time away
        // that "info" measures runs on across them.
        player.last_online = now;
    }
    return result;
}

// Entries whose id or count is 0 or less are left out, so callers may pass amounts that come to
// nothing, such as the pass points of wave 0. The Items flag is added to parts here; a handler
// that goes on to set parts must therefore extend it with `|`, as a plain assignment would lose
// the flag.
void GameActions::Grant(Call& call, const std::string& action, const ItemList& items) const {
    ItemList granted;
    for (const auto& item : items) {
        if (item.id > 0 && item.count > 0) {
            call.player.Add(item.id, item.count);
            granted.push_back(item);
        }
    }
    if (granted.empty()) {
        return;
    }
    if (!call.result.extra.contains("drop")) {
        call.result.extra["drop"] = Json::array();
    }
    call.result.extra["drop"].push_back({{"action", action}, {"drop", ToJson(granted)}});
    call.result.parts = call.result.parts | UserPart::Items;
}

// A negative `current` marks an entry whose last reward has been taken, and it must stay negative.
// Otherwise progress stops at the goal: 48 of 50 plus 5 gives 50. Ids the player does not have are
// passed over.
void GameActions::CountQuest(PlayerRecord& player, int daily, int achievement, int64_t amount) const {
    if (auto it = player.dailies.find(daily); it != player.dailies.end() && it->second.current >= 0) {
        it->second.current = std::min(it->second.current + amount, it->second.required);
    }
    if (auto it = player.achievements.find(achievement); it != player.achievements.end() && it->second.current >= 0) {
        it->second.current = std::min(it->second.current + amount, it->second.required);
    }
}

void GameActions::Info(Call& call) const {
    auto& player = call.player;
    const int64_t away = call.now - player.last_online;
    // A reward not yet collected blocks a new one, so several absences do not add up. Only whole
    // hours count, 12 at most: 9000 s away gives 2 hours and 50 MONEY1, 20 hours give 300.
    if (away >= 3600 && player.offline_reward.empty()) {
        const int64_t hours = std::min<int64_t>(away / 3600, 12);
        player.offline_reward.push_back({m_catalogue.ItemId(MONEY1), 25 * hours});
    }
    int32_t key = call.store.NewSessionKey();
    // Draws again until the key differs from the present one, so each "info" really changes the
    // session key.
    while (player.session_key && key == *player.session_key) {
        key = call.store.NewSessionKey();
    }
    player.session_key = key;
    call.result.extra["fstssk"] = key;
    call.result.parts = UserPart::All;
}

// Picks the first other player, in the store's order, who owns a unit. When there is none it makes
// up a partner, so that level_start has one to send either way.
Json GameActions::Partner(Call& call) const {
    for (const auto& [uid, other] : call.store.Players()) {
        if (uid != call.player.uid && !other->units.empty()) {
            return other->ToPublicUser();
        }
    }
    Json units = Json::object();
    size_t count = 0;
    for (int unit : m_catalogue.UnitIds()) {
        // Five units are taken; the sixth ends the loop.
        if (count++ == 5) {
            break;
        }
        units[std::to_string(unit)] = 2;
    }
    Json artifacts = Json::object();
    for (int artifact : m_catalogue.ArtifactIds()) {
        artifacts[std::to_string(artifact)] = 1;
    }
    Json info = {{"uid", "900001"}, {"fn", "Partner"}, {"nick", "Partner"}, {"level", 3}, {"max_wave", 10}};
    if (!m_catalogue.AvatarItems().empty()) {
        info["avatar"] = m_catalogue.AvatarItems().front();
    }
    return {{"info", std::move(info)}, {"units", std::move(units)}, {"artifacts", std::move(artifacts)}};
}

void GameActions::LevelStart(Call& call) const {
    auto& player = call.player;
    // While `tutor` is not 0 the battle costs nothing. SpendEnergy has to stay the second operand,
    // since calling it is what takes the energy.
    if (player.tutor == 0 && !player.SpendEnergy(BATTLE_ENERGY, call.now)) {
        call.result.error = "Not enough energy";
        return;
    }
    player.in_battle = true;
    call.result.extra["coop"] = Partner(call);
    call.result.parts = UserPart::Info;
}

void GameActions::LevelEnd(Call& call) const {
    auto& player = call.player;
    // The flag makes each reward need a level_start of its own. It is cleared only after the stats
    // are accepted, so a request with bad stats can be followed by a good one.
    if (!player.in_battle) {
        call.result.error = "No battle started";
        return;
    }
    auto stats = call.request.find("stats");
    if (stats == call.request.end() || !stats->is_object()) {
        call.result.error = "Bad stats";
        return;
    }
    // A missing or unreadable number counts as 0. Clamping the client's numbers keeps the products
    // below small and lets the wave fit the int of max_wave.
    const int64_t wave = Clamp(IntField(*stats, "wave").value_or(0), 0, 10000);
    const int64_t kills = Clamp(IntField(*stats, "monster_killed").value_or(0), 0, 1000000) +
                          Clamp(IntField(*stats, "boss_killed").value_or(0), 0, 1000000);
    player.in_battle = false;
    player.max_wave = std::max<int>(player.max_wave, static_cast<int>(wave));
    if (player.tutor > 0) {
        // 1 goes to 2, 2 to 3 and 3 to 0, after which level_start charges energy.
        player.tutor = player.tutor < 3 ? player.tutor + 1 : 0;
    }
    // Id 1 counts finished battles and id 2 counts kills, for daily quests and achievements alike.
    CountQuest(player, 1, 1, 1);
    CountQuest(player, 2, 2, kills);
    // Wave 12 with 80 monsters and 5 bosses gives 205 MONEY1, 61 EXP and 12 PASS_POINT. The added
    // 1 makes even wave 0 worth some experience.
    const ItemList reward = {{m_catalogue.ItemId(MONEY1), 10 * wave + kills},
                             {m_catalogue.ItemId(EXP), 5 * wave + 1},
                             {m_catalogue.ItemId(PASS_POINT), wave}};
    // Replaces whatever was there, so only the latest battle's reward can be doubled.
    player.last_level_reward = reward;
    Grant(call, "level_end", reward);
    call.result.parts = call.result.parts | UserPart::Info | UserPart::Items | UserPart::Quests | UserPart::Pass;
}

void GameActions::LevelRewardDouble(Call& call) const {
    auto& player = call.player;
    if (player.last_level_reward.empty()) {
        call.result.error = "No reward to double";
        return;
    }
    // Copied because the stored list is emptied before the grant; the empty list then refuses a
    // second doubling until the next level_end. Granting the same amounts once more is what makes
    // the double.
    const ItemList reward = player.last_level_reward;
    player.last_level_reward.clear();
    Grant(call, "level_reward_double", reward);
    call.result.parts = call.result.parts | UserPart::Pass;
}

void GameActions::LevelUp(Call& call) const {
    auto& player = call.player;
    const auto need = m_catalogue.ExpToNext(player.level);
    if (!need) {
        call.result.error = "Top level reached";
        return;
    }
    // Experience is compared but not paid, so the player's count stays as it is after the
    // level-up. Each request raises one level.
    if (player.Count(m_catalogue.ItemId(EXP)) < *need) {
        call.result.error = "Not enough experience";
        return;
    }
    ++player.level;
    // The level has already been raised, so going from 4 to 5 grants the reward of level 5.
    Grant(call, "user_levelup", m_catalogue.LevelReward(player.level));
    call.result.parts = call.result.parts | UserPart::Info;
}

void GameActions::UnitBuy(Call& call) const {
    auto& player = call.player;
    // A missing or unreadable id becomes 0 and is looked up like any other; the upgrade handlers
    // do the same.
    const int id = static_cast<int>(IntField(call.request, "id").value_or(0));
    if (!m_catalogue.HasUnit(id)) {
        call.result.error = "Unknown unit";
        return;
    }
    // Without this check a second purchase would set an upgraded unit back to level 1.
    if (player.units.count(id) > 0) {
        call.result.error = "Unit already owned";
        return;
    }
    const ItemList price = {m_catalogue.UnitPrice(id)};
    if (!player.CanPay(price)) {
        call.result.error = "Not enough items";
        return;
    }
    player.Pay(price);
    player.units[id] = 1;
    call.result.parts = UserPart::Items | UserPart::Units;
}

void GameActions::UnitUpgrade(Call& call) const {
    auto& player = call.player;
    const int id = static_cast<int>(IntField(call.request, "id").value_or(0));
    auto unit = player.units.find(id);
    if (unit == player.units.end()) {
        call.result.error = "Unit not owned";
        return;
    }
    // Asks for the cost of the next level, so a unit at 4 pays the cost of 5; no cost there means
    // the unit is at the top.
    const auto cost = m_catalogue.UnitLevelCost(id, unit->second + 1);
    if (!cost) {
        call.result.error = "Top level reached";
        return;
    }
    if (!player.CanPay(*cost)) {
        call.result.error = "Not enough items";
        return;
    }
    player.Pay(*cost);
    ++unit->second;
    CountQuest(player, 3, 3, 1);
    Grant(call, "unit_upgrade", {{m_catalogue.ItemId(EXP), 10}});
    call.result.parts = call.result.parts | UserPart::Items | UserPart::Units | UserPart::Quests;
}

void GameActions::UnitRecruit(Call& call) const {
    auto& player = call.player;
    const int64_t count = IntField(call.request, "cnt").value_or(0);
    if (count < 1 || count > MAX_RECRUITS) {
        call.result.error = "Bad recruit count";
        return;
    }
    const ItemList price = {{m_catalogue.ItemId(SCROLL), count}};
    // An id of 0 stands for a catalogue without that item; without the test the price would name
    // item 0.
    if (m_catalogue.ItemId(SCROLL) == 0 || !player.CanPay(price)) {
        call.result.error = "Not enough items";
        return;
    }
    // Has to come before Pay, or the scrolls would be spent for nothing. It also keeps the `%
    // units.size()` below from dividing by zero.
    if (m_catalogue.UnitIds().empty()) {
        call.result.error = "No units to recruit";
        return;
    }
    player.Pay(price);
    const auto& units = m_catalogue.UnitIds();
    // Three cards of the unit, or 100 MONEY1 for a unit that has no card.
    auto unit_card = [&](int unit) {
        const int card = m_catalogue.UnitCard(unit);
        return card > 0 ? ItemAmount{card, 3} : ItemAmount{m_catalogue.ItemId(MONEY1), 100};
    };
    Json recruits = Json::array();
    ItemList granted;
    auto recruit = [&](bool free) {
        const int unit = units[call.store.NextRandom() % units.size()];
        const ItemAmount item = unit_card(unit);
        granted.push_back(item);
        // A new unit joins at level 1 on top of its cards; one already owned keeps its level.
        if (player.units.count(unit) == 0) {
            player.units[unit] = 1;
        }
        Json spawns = Json::array();
        // Places the granted card at 0, 1 or 2 among the three shown. The two others are drawn for
        // display, never reach `granted` and may repeat the same unit. Each recruit thus takes
        // four random numbers: unit, place and two lost cards.
        const size_t given_at = call.store.NextRandom() % (LOST_SPAWNS + 1);
        for (size_t i = 0; i <= static_cast<size_t>(LOST_SPAWNS); ++i) {
            if (i == given_at) {
                spawns.push_back({{"give", true}, {"item", ToJson(item)}});
            } else {
                const ItemAmount lost = unit_card(units[call.store.NextRandom() % units.size()]);
                spawns.push_back({{"give", false}, {"item", ToJson(lost)}});
            }
        }
        recruits.push_back({{"spawn", std::move(spawns)}, {"free", free}});
    };
    for (int64_t i = 0; i < count; ++i) {
        recruit(false);
    }
    // Ten paid recruits add one free, so 10 scrolls give 11 recruits; nine add none.
    for (int64_t i = 0; i < count / RECRUITS_PER_FREE; ++i) {
        recruit(true);
    }
    // Granted in one call, so the whole request makes a single "drop" entry.
    Grant(call, "unit_recruit", granted);
    call.result.extra["recruit"] = std::move(recruits);
    call.result.parts = call.result.parts | UserPart::Items | UserPart::Units;
}

void GameActions::ArtifactUpgrade(Call& call) const {
    auto& player = call.player;
    const int id = static_cast<int>(IntField(call.request, "id").value_or(0));
    if (!m_catalogue.HasArtifact(id)) {
        call.result.error = "Unknown artifact";
        return;
    }
    // Looks with count first, because operator[] alone would add an entry for an artifact the
    // player lacks.
    const int level = player.artifacts.count(id) > 0 ? player.artifacts[id] : 0;
    if (level == 0) {
        call.result.error = "Artifact not owned";
        return;
    }
    const auto cost = m_catalogue.ArtifactLevelCost(id, level + 1);
    if (!cost) {
        call.result.error = "Top level reached";
        return;
    }
    if (!player.CanPay(*cost)) {
        call.result.error = "Not enough items";
        return;
    }
    player.Pay(*cost);
    player.artifacts[id] = level + 1;
    call.result.parts = UserPart::Items | UserPart::Artifacts;
}

void GameActions::WaveRoadReward(Call& call) const {
    auto& player = call.player;
    // Relies on rising waves, since the loop stops at the first one out of reach. With 5
    // collected, a max_wave of 12 and rewards at 5, 10 and 15, the first request pays 10 and the
    // next stops at 15 with an error.
    for (const auto& road : m_catalogue.RoadRewards()) {
        if (road.wave <= player.wave_road_level) {
            continue;
        }
        // The wave must be passed, not just equalled: the reward at 10 needs a max_wave of 11.
        if (road.wave >= player.max_wave) {
            break;
        }
        player.wave_road_level = road.wave;
        Grant(call, "wave_road_reward", {road.reward});
        call.result.parts = call.result.parts | UserPart::Info;
        return;
    }
    call.result.error = "No road reward to collect";
}

void GameActions::AchievementReward(Call& call) const {
    auto& player = call.player;
    auto it = player.achievements.find(static_cast<int>(IntField(call.request, "id").value_or(0)));
    if (it == player.achievements.end()) {
        call.result.error = "Unknown achievement";
        return;
    }
    auto& state = it->second;
    // After the last reward both numbers are -1, and -1 < -1 is false, so only the test for a
    // negative value refuses another claim.
    if (state.current < 0 || state.current < state.required) {
        call.result.error = "Achievement not completed";
        return;
    }
    // Copied before the state moves on, because the branch below doubles the stored reward.
    const ItemAmount reward = state.reward;
    if (state.level >= ACHIEVEMENT_LEVELS) {
        state.current = -1;
        state.required = -1;
    } else {
        // Progress is kept while the goal grows: 10 of 10 with a reward of 50 becomes 10 of 20
        // with a reward of 100.
        ++state.level;
        state.required *= 2;
        state.reward.count *= 2;
    }
    Grant(call, "achievements_reward", {reward});
    call.result.parts = call.result.parts | UserPart::Quests;
}

void GameActions::DailyQuestReward(Call& call) const {
    auto& player = call.player;
    auto it = player.dailies.find(static_cast<int>(IntField(call.request, "id").value_or(0)));
    if (it == player.dailies.end()) {
        call.result.error = "Unknown daily quest";
        return;
    }
    auto& quest = it->second;
    if (quest.current < 0 || quest.current < quest.required) {
        call.result.error = "Daily quest not completed";
        return;
    }
    const ItemAmount reward = quest.reward;
    // The negative values stop both CountQuest and further claims until DailyQuestInfo begins a
    // new day.
    quest.current = -1;
    quest.required = -1;
    Grant(call, "daily_quests_reward", {reward, {m_catalogue.ItemId(QUEST_POINT), 20}});
    call.result.parts = call.result.parts | UserPart::Quests;
}

void GameActions::DailyStepReward(Call& call) const {
    auto& player = call.player;
    const int id = static_cast<int>(IntField(call.request, "id").value_or(0));
    auto it = player.daily_steps.find(id);
    if (it == player.daily_steps.end()) {
        call.result.error = "Unknown daily step";
        return;
    }
    // Only the highest collected id is stored, so steps must be taken in rising order: after 3,
    // steps 1 and 2 are refused.
    if (id <= player.daily_step_collected) {
        call.result.error = "Daily step already collected";
        return;
    }
    // The needed items are compared but not spent, so they still count towards later steps.
    if (player.Count(it->second.need.id) < it->second.need.count) {
        call.result.error = "Daily step not reached";
        return;
    }
    player.daily_step_collected = id;
    Grant(call, "daily_quests_step_reward", it->second.reward);
    call.result.parts = call.result.parts | UserPart::Quests;
}

void GameActions::DailyQuestInfo(Call& call) const {
    auto& player = call.player;
    // The day changes only when this action is requested, and the next one is due 86400 s after
    // that request, not at a fixed hour.
    if (call.now >= player.daily_reset_time) {
        player.daily_reset_time = call.now + 86400;
        for (auto& [id, quest] : player.dailies) {
            // A claimed quest holds -1 here and gets a default goal back: 3 for id 1, 50 for id 2,
            // otherwise 1. An unclaimed one keeps its goal and only loses its progress.
            const int64_t required = quest.required > 0 ? quest.required : (id == 2 ? 50 : id == 1 ? 3 : 1);
            quest = {0, required, quest.reward};
        }
        player.daily_step_collected = 0;
        player.items[m_catalogue.ItemId(QUEST_POINT)] = 0;
        call.result.parts = UserPart::Items;
    }
    call.result.parts = call.result.parts | UserPart::Quests;
}

void GameActions::PassReward(Call& call) const {
    auto& player = call.player;
    const int id = static_cast<int>(IntField(call.request, "level").value_or(0));
    const bool paid = BoolField(call.request, "paid");
    const PassLevelInfo* level = nullptr;
    int max_id = 0;
    for (const auto& entry : m_catalogue.PassLevels()) {
        max_id = std::max(max_id, entry.id);
        if (entry.id == id) {
            level = &entry;
        }
    }
    if (level == nullptr) {
        call.result.error = "Unknown pass level";
        return;
    }
    const int current = player.PassLevel(m_catalogue.ItemId(PASS_POINT), m_catalogue);
    // A level can be claimed once the player is beyond it: at current level 4, level 3 is open and
    // level 4 is refused.
    if (id >= current && current <= max_id) {
        call.result.error = "Pass level not reached";
        return;
    }
    // Owning the item is enough; it is not spent, so one opens the paid side of each level
    // reached.
    if (paid && player.Count(m_catalogue.ItemId(PASS_PAID)) <= 0) {
        call.result.error = "Paid pass not owned";
        return;
    }
    // Free and paid claims are kept apart, so a level can pay once on each side.
    auto& collected = paid ? player.pass_paid_collected : player.pass_free_collected;
    if (collected.count(id) > 0) {
        call.result.error = "Pass reward already collected";
        return;
    }
    collected[id] = 1;
    Grant(call, "hunt_pass_reward", {paid ? level->paid_reward : level->free_reward});
    call.result.parts = call.result.parts | UserPart::Pass;
}

void GameActions::PassInfo(Call& call) const {
    auto& player = call.player;
    // The next season ends 30 days after this request. Points and both claim lists are cleared
    // together; points left over would open levels of the new season at once.
    if (call.now >= player.pass_reset_time) {
        player.pass_reset_time = call.now + 30 * 86400;
        player.pass_free_collected.clear();
        player.pass_paid_collected.clear();
        player.items[m_catalogue.ItemId(PASS_POINT)] = 0;
        call.result.parts = UserPart::Items;
    }
    call.result.parts = call.result.parts | UserPart::Pass;
}

void GameActions::OfflineReward(Call& call) const {
    auto& player = call.player;
    if (player.offline_reward.empty()) {
        call.result.error = "No offline reward";
        return;
    }
    // Works on a copy, so that the stored reward can be emptied before the grant. Once it is
    // empty, Info may set a new one.
    ItemList reward = player.offline_reward;
    // A positive advert id under either key doubles the reward, such as 50 to 100.
    if (IntField(call.request, "adp_id").value_or(0) > 0 || IntField(call.request, "advert_id").value_or(0) > 0) {
        for (auto& item : reward) {
            item.count *= 2;
        }
    }
    player.offline_reward.clear();
    Grant(call, "offline_reward", reward);
    call.result.parts = call.result.parts | UserPart::Offline;
}

void GameActions::ItemBuy(Call& call) const {
    auto& player = call.player;
    auto it = player.bank_packs.find(static_cast<int>(IntField(call.request, "pack_id").value_or(0)));
    if (it == player.bank_packs.end()) {
        call.result.error = "Unknown pack";
        return;
    }
    auto& pack = it->second;
    // These packs are granted by Payment, which records the transaction.
    if (pack.bank_pos > 0) {
        call.result.error = "Pack is sold through the store";
        return;
    }
    // A pack without a limit is not counted; one with a limit is sold out at 0.
    if (call.now < pack.refresh_time || (pack.limit && *pack.limit <= 0)) {
        call.result.error = "Pack not available";
        return;
    }
    if (pack.advert_id > 0 && IntField(call.request, "adp_id").value_or(0) != pack.advert_id) {
        call.result.error = "Advert not watched";
        return;
    }
    if (!player.CanPay(pack.price)) {
        call.result.error = "Not enough items";
        return;
    }
    player.Pay(pack.price);
    if (pack.limit) {
        --*pack.limit;
    }
    // A pack that costs neither items nor an advert would otherwise be free to take again at once,
    // so it pauses for 86400 s.
    if (pack.price.empty() && pack.advert_id == 0) {
        pack.refresh_time = call.now + 86400;
    }
    Grant(call, "item_buy", pack.items);
    call.result.parts = call.result.parts | UserPart::Items | UserPart::Bank;
}

void GameActions::BankShow(Call& call) const {
    auto& player = call.player;
    // Refills limits and lifts the pauses of all packs together, so a free pack can return before
    // its own 86400 s are over.
    if (call.now >= player.daily_shop_time) {
        player.daily_shop_time = call.now + 86400;
        for (auto& [id, pack] : player.bank_packs) {
            if (pack.max_limit) {
                pack.limit = pack.max_limit;
            }
            pack.refresh_time = 0;
        }
    }
    call.result.parts = UserPart::Bank;
}

void GameActions::Payment(Call& call) const {
    auto& player = call.player;
    // transaction_id goes first and orderId is the fallback. CheckPayment chooses in the same way,
    // and must, to find what is recorded here.
    const std::string transaction = StringField(call.request, "transaction_id").empty()
                                        ? StringField(call.request, "orderId")
                                        : StringField(call.request, "transaction_id");
    if (transaction.empty()) {
        call.result.error = "Missing transaction";
        return;
    }
    if (std::find(player.payments.begin(), player.payments.end(), transaction) != player.payments.end()) {
        // Credited before: answered without error so the store closes its transaction, and nothing is granted.
        return;
    }
    auto pack = player.bank_packs.find(static_cast<int>(IntField(call.request, "pack_id").value_or(0)));
    ItemList items;
    // A pack that is unknown or not sold through the store is credited as 100 MONEY2 instead of
    // being refused.
    if (pack != player.bank_packs.end() && pack->second.bank_pos > 0) {
        items = pack->second.items;
    } else {
        items = {{m_catalogue.ItemId(MONEY2), 100}};
    }
    player.payments.push_back(transaction);
    // Each new payment opens the reward of every offer; OfferReward closes them one at a time.
    for (auto& offer : player.offers) {
        offer.reward_available = true;
    }
    Grant(call, "bank_payment", items);
    call.result.extra["payment"] = ToJson(items);
    call.result.parts = call.result.parts | UserPart::Offers | UserPart::Bank;
}

void GameActions::CheckPayment(Call& call) const {
    const std::string transaction = StringField(call.request, "transaction_id").empty()
                                        ? StringField(call.request, "orderId")
                                        : StringField(call.request, "transaction_id");
    const auto& payments = call.player.payments;
    // An unknown or missing transaction is no error; the answer just lacks "was_pay".
    if (!transaction.empty() && std::find(payments.begin(), payments.end(), transaction) != payments.end()) {
        call.result.extra["was_pay"] = true;
    }
}

void GameActions::OfferReward(Call& call) const {
    auto& offers = call.player.offers;
    const int id = static_cast<int>(IntField(call.request, "id").value_or(0));
    auto it = std::find_if(offers.begin(), offers.end(), [id](const FirstPayOffer& offer) { return offer.id == id; });
    if (it == offers.end()) {
        call.result.error = "Unknown offer";
        return;
    }
    if (!it->reward_available) {
        call.result.error = "Offer reward not available";
        return;
    }
    const ItemAmount reward = it->reward;
    it->reward_available = false;
    it->end_time = call.now;
    Grant(call, "actions_reward_get", {reward});
    call.result.parts = call.result.parts | UserPart::Offers;
}

void GameActions::UserSet(Call& call) const {
    auto& player = call.player;
    auto vars = call.request.find("vars");
    if (vars == call.request.end() || !vars->is_object()) {
        call.result.error = "Bad vars";
        return;
    }
    const std::string nick = StringField(*vars, "nick");
    if (nick.size() > MAX_NAME) {
        call.result.error = "Nick too long";
        return;
    }
    const auto avatar = IntField(*vars, "avatar");
    const auto frame = IntField(*vars, "frame");
    const auto& avatars = m_catalogue.AvatarItems();
    const auto& frames = m_catalogue.FrameItems();
    // All checks come before the first assignment, so a bad frame does not leave a new nick or
    // avatar behind.
    if (avatar && std::find(avatars.begin(), avatars.end(), *avatar) == avatars.end()) {
        call.result.error = "Unknown avatar";
        return;
    }
    if (frame && std::find(frames.begin(), frames.end(), *frame) == frames.end()) {
        call.result.error = "Unknown frame";
        return;
    }
    // An empty nick is treated as not sent, so this action cannot clear it.
    if (!nick.empty()) {
        player.nick = nick;
    }
    if (avatar) {
        player.avatar = static_cast<int>(*avatar);
    }
    if (frame) {
        player.frame = static_cast<int>(*frame);
    }
    call.result.parts = UserPart::Info;
}

void GameActions::UserName(Call& call) const {
    auto& player = call.player;
    const std::string first = StringField(call.request, "fn");
    const std::string last = StringField(call.request, "ln");
    if (first.size() > MAX_NAME || last.size() > MAX_NAME) {
        call.result.error = "Name too long";
        return;
    }
    // Asks for the key, not the text: an empty "fn" clears the name, while an absent one leaves it
    // alone.
    if (call.request.contains("fn")) {
        player.first_name = first;
    }
    if (call.request.contains("ln")) {
        player.last_name = last;
    }
    // A language that is empty or longer than 16 bytes is ignored without an error.
    if (auto lang = StringField(call.request, "lang"); !lang.empty() && lang.size() <= 16) {
        player.lang = lang;
    }
    call.result.parts = UserPart::Info;
}

void GameActions::SettingsSet(Call& call) const {
    auto& player = call.player;
    auto vars = call.request.find("vars");
    if (vars == call.request.end() || !vars->is_object()) {
        call.result.error = "Bad vars";
        return;
    }
    // This pass only checks and the next one writes, so a single bad entry leaves all settings as
    // they were.
    for (const auto& [key, value] : vars->items()) {
        const bool scalar = value.is_number() || value.is_boolean() ||
                            (value.is_string() && value.get_ref<const std::string&>().size() <= MAX_SETTING_TEXT);
        if (!scalar || key.empty() || key.size() > 64) {
            call.result.error = "Bad setting " + key.substr(0, 64);
            return;
        }
        // Keys already stored can still be changed when the limit is reached.
        if (!player.settings.contains(key) && player.settings.size() >= MAX_SETTINGS) {
            call.result.error = "Too many settings";
            return;
        }
    }
    for (const auto& [key, value] : vars->items()) {
        player.settings[key] = value;
    }
    call.result.parts = UserPart::Settings;
}

void GameActions::AdShow(Call& call) const {
    if (BoolField(call.request, "needInfo")) {
        call.result.parts = UserPart::Adverts;
    }
}

// Success without data. The one effect comes from Run, which moves last_online for these actions
// except the log uploads.
void GameActions::Accept(Call&) const {}

void GameActions::FriendInfo(Call& call) const {
    const std::string fid = StringField(call.request, "fid");
    Json users = Json::object();
    // An unknown id gives an empty "users" object, not an error.
    if (auto* other = call.store.FindPlayer(fid)) {
        users[fid] = other->ToPublicUser();
    }
    call.result.extra["users"] = std::move(users);
}

void GameActions::Uids(Call& call) const {
    Json users = Json::object();
    auto list = call.request.find("fuids");
    if (list != call.request.end() && list->is_array()) {
        size_t looked_up = 0;
        for (const auto& entry : *list) {
            // Entries that are not text are skipped before the counter grows, so only texts use up
            // the 100 lookups.
            if (!entry.is_string() || ++looked_up > 100) {
                continue;
            }
            if (auto* other = call.store.FindPlayer(entry.get<std::string>())) {
                // Keyed by uid, so an id listed twice appears once.
                users[other->uid] = other->ToPublicUser();
            }
        }
    }
    call.result.extra["users"] = std::move(users);
}

void GameActions::Unlink(Call& call) const {
    call.player.linked_networks.clear();
    call.result.extra["success"] = true;
}

void GameActions::TestAddItem(Call& call) const {
    const int id = static_cast<int>(IntField(call.request, "id").value_or(0));
    const int64_t count = IntField(call.request, "cnt").value_or(0);
    if (!call.player.tester) {
        call.result.error = "Not a tester";
        return;
    }
    if (id <= 0 || count == 0 || count > std::numeric_limits<int32_t>::max()) {
        call.result.error = "Bad item";
        return;
    }
    // Added directly and not through Grant, so the answer has no "drop" entry.
    call.player.Add(id, count);
    call.result.parts = UserPart::Items;
}

} // namespace server
