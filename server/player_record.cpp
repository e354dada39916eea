/*
 * Keeps the arithmetic of one player's items, energy and pass level, and turns the record into the
 * JSON the client reads. Prices are handled in two steps, a check that changes nothing and a
 * payment that checks nothing, so callers must run them in that order. Energy is not stored as a
 * number: it is worked out from the time at which it will be full. The JSON side only reads the
 * record, and takes item ids and pass levels from the catalogue.
 */
#include "server/player_record.h"

#include <algorithm>

namespace server {

using engine::json::Json;

// Looks the id up with find rather than operator[], which would insert a zero entry and could not
// be used in a const method. An item the player never had counts as 0.
int64_t PlayerRecord::Count(int item_id) const {
    auto it = items.find(item_id);
    return it == items.end() ? 0 : it->second;
}

// A negative count takes items away, with no check against going below zero. An entry that reaches
// 0 stays in the map and is still sent with the items.
void PlayerRecord::Add(int item_id, int64_t count) {
    if (item_id > 0 && count != 0) {
        items[item_id] += count;
    }
}

void PlayerRecord::Add(const ItemList& list) {
    for (const auto& item : list) {
        Add(item.id, item.count);
    }
}

// Adds up the lines of the same item before comparing. With 5 of an item, a price listing it as 3
// and 4 needs 7 and is refused, though each line alone could be paid. Lines without a positive id
// and count are ignored, so an empty price can always be paid.
bool PlayerRecord::CanPay(const ItemList& price) const {
    std::map<int, int64_t> total;
    for (const auto& item : price) {
        if (item.id > 0 && item.count > 0) {
            total[item.id] += item.count;
        }
    }
    return std::all_of(total.begin(), total.end(),
                       [this](const auto& entry) { return Count(entry.first) >= entry.second; });
}

// Call only after CanPay returned true for the same price: nothing is checked here and counts
// would go negative. It skips the same lines as CanPay, so what was checked is what is taken.
void PlayerRecord::Pay(const ItemList& price) {
    for (const auto& item : price) {
        if (item.id > 0 && item.count > 0) {
            items[item.id] -= item.count;
        }
    }
}

int PlayerRecord::Energy(int64_t now) const {
    int64_t regenerated = 0;
    if (energy_seconds > 0) {
        // Counts the whole intervals already regenerated. With a maximum of 30, 600 seconds per
        // point and the full time 1500 seconds ahead, (18000 - 1500) / 600 gives 27. A full time
        // in the past is capped at the maximum, and one too far ahead gives a negative number that
        // the return line raises to 0.
        regenerated =
            std::min<int64_t>((now + energy_max * energy_seconds - energy_full_time) / energy_seconds, energy_max);
    }
    return static_cast<int>(std::max<int64_t>(regenerated, 0) + energy_extra);
}

bool PlayerRecord::SpendEnergy(int amount, int64_t now) {
    if (amount <= 0) {
        return true;
    }
    if (Energy(now) < amount) {
        return false;
    }
    // The bonus goes first, and if it covers the whole amount the regeneration clock is left
    // alone.
    const int from_extra = std::min(energy_extra, amount);
    energy_extra -= from_extra;
    const int rest = amount - from_extra;
    if (rest == 0) {
        return true;
    }
    // When energy is full the debt starts from now; adding it to an old full time would hand back
    // points at once. Spending 5 at 600 seconds each sets the full time to now + 3000, which
    // Energy reads as 25 of 30. Otherwise the debt is added to the remaining wait, so the part of
    // an interval already waited is kept.
    if (energy_full_time <= now) {
        energy_full_time = now + rest * energy_seconds;
    } else {
        energy_full_time += rest * energy_seconds;
    }
    return true;
}

// Gives the id of the first level, in catalogue order, that needs more points than the player has.
// If levels 1, 2 and 3 needed 10, 20 and 30 points, 20 points would give 3, and 30 would give one
// past the highest id, 4. An empty catalogue gives 1.
int PlayerRecord::PassLevel(int pass_point_item, const GameCatalogue& catalogue) const {
    const int64_t points = Count(pass_point_item);
    int max_id = 0;
    for (const auto& pass_level : catalogue.PassLevels()) {
        max_id = std::max(max_id, pass_level.id);
    }
    for (const auto& pass_level : catalogue.PassLevels()) {
        if (pass_level.need_points > points) {
            return pass_level.id;
        }
    }
    return max_id + 1;
}

namespace {

Json IdMap(const std::map<int, int>& map) {
    Json out = Json::object();
    for (const auto& [id, value] : map) {
        out[std::to_string(id)] = value;
    }
    return out;
}

} // namespace

// Each chosen part fills its own keys, and keys of parts not asked for are absent rather than
// empty. The record's auth_key, session_key and payments are not written by any part.
Json PlayerRecord::ToServerUser(UserPart parts, const GameCatalogue& catalogue) const {
    Json user = Json::object();
    if (HasPart(parts, UserPart::Info)) {
        Json info = Json::object();
        info["uid"] = uid;
        info["register"] = true;
        if (avatar > 0) {
            info["avatar"] = avatar;
        }
        if (frame > 0) {
            info["frame"] = frame;
        }
        info["normal_clear"] = normal_clear;
        if (!first_name.empty()) {
            info["fn"] = first_name;
        }
        if (!last_name.empty()) {
            info["ln"] = last_name;
        }
        if (!nick.empty()) {
            info["nick"] = nick;
        }
        info["level"] = level;
        info["rt"] = last_online;
        info["max_wave"] = max_wave;
        info["wave_road_level"] = wave_road_level;
        info["tutor"] = tutor;
        // This is the time at which energy is full, not the current amount. With the three values
        // after it, the reader has all that Energy() uses and can count up without asking again.
        info["energy"] = energy_full_time;
        info["energy_max"] = energy_max;
        info["energy_time"] = energy_seconds;
        info["energy_extra"] = energy_extra;
        user["info"] = std::move(info);
        user["tester"] = tester ? 1 : 0;
        if (register_time != 0) {
            user["reg_tm"] = register_time;
        }
        if (!register_version.empty()) {
            user["reg_ver"] = register_version;
        }
    }
    if (HasPart(parts, UserPart::Items)) {
        Json list = Json::object();
        for (const auto& [id, count] : items) {
            list[std::to_string(id)] = count;
        }
        user["items"] = std::move(list);
    }
    if (HasPart(parts, UserPart::Adverts)) {
        user["adverts"] =
            Json{{"1",
                  {{"type", "reward"},
                   {"tm", 0},
                   {"partners",
                    Json::array({{{"id", 1},
                                  {"partner", "test_ad"},
                                  {"available", true},
                                  {"reward", {{"items", ToJson(ItemList{{catalogue.ItemId(MONEY2), 5}})}}}}})}}}};
        // The headless game's test partner serves both kinds of full-screen advert.
        user["adv_partners"] = Json{{"test_ad", {{"is_rwrd", "test_rewarded"}, {"is_int", "test_interstitial"}}}};
    }
    if (HasPart(parts, UserPart::Settings)) {
        user["settings"] = settings;
    }
    if (HasPart(parts, UserPart::Units)) {
        user["units"] = IdMap(units);
    }
    if (HasPart(parts, UserPart::Artifacts)) {
        user["artifacts"] = IdMap(artifacts);
    }
    if (HasPart(parts, UserPart::Quests)) {
        Json achievements_json = Json::object();
        for (const auto& [id, state] : achievements) {
            achievements_json[std::to_string(id)] = {
                {"l", state.level}, {"c", state.current}, {"nc", state.required}, {"r", ToJson(state.reward)}};
        }
        user["achievements"] = std::move(achievements_json);
        // One quest is spread over three objects under the same id, so they must be filled
        // together. A quest at 0 of 50 under id 2 gives cnt["2"] = 0 and points["2"] = 50.
        Json cnt = Json::object();
        Json points = Json::object();
        Json reward = Json::object();
        for (const auto& [id, quest] : dailies) {
            const std::string key = std::to_string(id);
            cnt[key] = quest.current;
            points[key] = quest.required;
            reward[key] = ToJson(quest.reward);
        }
        Json steps = Json::object();
        for (const auto& [id, step] : daily_steps) {
            steps[std::to_string(id)] = {{"need", ToJson(step.need)}, {"reward", ToJson(step.reward)}};
        }
        user["daily_quests"] = {{"tm", daily_reset_time},      {"cnt", std::move(cnt)},
                                {"points", std::move(points)}, {"reward", std::move(reward)},
                                {"steps", std::move(steps)},   {"step", daily_step_collected}};
    }
    if (HasPart(parts, UserPart::Portraits)) {
        Json progress = Json::object();
        for (const auto& [id, value] : portraits) {
            progress[std::to_string(id)] = {{"c", value.first}, {"n", value.second}};
        }
        user["avatar"] = {{"progress", std::move(progress)}};
    }
    if (HasPart(parts, UserPart::Bank)) {
        Json packs = Json::object();
        for (const auto& [id, pack] : bank_packs) {
            Json record = {{"id", pack.id},
                           {"icon", ""},
                           {"unite", 0},
                           {"items", ToJson(pack.items)},
                           {"bonus_items", Json::array()},
                           {"it_in", ToJson(pack.price)},
                           {"bank_pos", pack.bank_pos},
                           {"bookmark", 1},
                           {"sale", 0},
                           {"sale_key", ""},
                           {"advert_id", pack.advert_id},
                           {"color", ""},
                           {"time", pack.refresh_time},
                           {"sort", pack.sort},
                           {"group", pack.group},
                           {"group_sort", pack.group}};
            // An unset limit leaves the key out, which differs from a limit of 0, which is sent.
            if (pack.limit) {
                record["limit"] = *pack.limit;
            }
            if (pack.max_limit) {
                record["max_limit"] = *pack.max_limit;
            }
            packs[std::to_string(id)] = std::move(record);
        }
        user["bank_packs"] = std::move(packs);
        user["bank_data"] = {{"daily_shop", {{"tm", daily_shop_time}}}};
    }
    if (HasPart(parts, UserPart::Pass)) {
        Json free_get = Json::object();
        for (const auto& [id, value] : pass_free_collected) {
            free_get[std::to_string(id)] = value;
        }
        Json paid_get = Json::object();
        for (const auto& [id, value] : pass_paid_collected) {
            paid_get[std::to_string(id)] = value;
        }
        user["hunt_pass"] = {{"tm", pass_reset_time},
                             {"level", PassLevel(catalogue.ItemId(PASS_POINT), catalogue)},
                             {"free_get", std::move(free_get)},
                             {"paid_get", std::move(paid_get)}};
    }
    if (HasPart(parts, UserPart::Offline)) {
        user["offline"] = {{"stats", Json::array()}, {"reward", ToJson(offline_reward)}};
    }
    if (HasPart(parts, UserPart::Messages)) {
        Json list = Json::array();
        for (const auto& message : messages) {
            Json entry = Json::object();
            for (const auto& [key, value] : message) {
                entry[key] = value;
            }
            list.push_back(std::move(entry));
        }
        user["msg"] = std::move(list);
    }
    if (HasPart(parts, UserPart::Offers)) {
        Json offers_json = Json::object();
        for (const auto& offer : offers) {
            offers_json[std::to_string(offer.id)] = {{"id", offer.id},
                                                     {"tm", offer.end_time},
                                                     {"type", "first_pay"},
                                                     {"reward", ToJson(offer.reward)},
                                                     {"rewardAvailable", offer.reward_available}};
        }
        user["action"] = std::move(offers_json);
    }
    return user;
}

// Other players see this, so it leaves out the last name, items, energy and settings that
// ToServerUser can send.
Json PlayerRecord::ToPublicUser() const {
    Json info = {{"uid", uid}, {"level", level}, {"max_wave", max_wave}, {"rt", last_online}};
    if (!first_name.empty()) {
        info["fn"] = first_name;
    }
    if (!nick.empty()) {
        info["nick"] = nick;
    }
    if (avatar > 0) {
        info["avatar"] = avatar;
    }
    if (frame > 0) {
        info["frame"] = frame;
    }
    Json units_json = Json::object();
    for (const auto& [id, value] : units) {
        units_json[std::to_string(id)] = value;
    }
    Json artifacts_json = Json::object();
    for (const auto& [id, value] : artifacts) {
        artifacts_json[std::to_string(id)] = value;
    }
    return {{"info", std::move(info)}, {"units", std::move(units_json)}, {"artifacts", std::move(artifacts_json)}};
}

} // namespace server
