#pragma once

#include "engine/json.h"
#include "server/game_catalogue.h"
#include "server/sequence_window.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace server {

// Parts of the server user record ("user"); an answer carries only the parts its action changed.
enum class UserPart : uint32_t {
    None = 0,
    Info = 1u << 0,
    Items = 1u << 1,
    Units = 1u << 2,
    Artifacts = 1u << 3,
    Settings = 1u << 4,
    Quests = 1u << 5,
    Pass = 1u << 6,
    Bank = 1u << 7,
    Offers = 1u << 8,
    Portraits = 1u << 9,
    Offline = 1u << 10,
    Messages = 1u << 11,
    Adverts = 1u << 12,
    All = (1u << 13) - 1,
};

constexpr UserPart operator|(UserPart a, UserPart b) {
    return static_cast<UserPart>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasPart(UserPart set, UserPart part) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(part)) != 0;
}

struct DailyQuest {
    int64_t current = 0; // -1 once collected
    int64_t required = 0;
    ItemAmount reward;
};

struct DailyStep {
    ItemAmount need;
    ItemList reward;
};

struct AchievementState {
    int level = 1;
    int64_t current = 0; // -1 once finished
    int64_t required = 0;
    ItemAmount reward;
};

struct BankPack {
    int id = 0;
    int group = 1;
    int sort = 0;
    ItemList items;
    ItemList price;
    std::optional<int> limit;
    std::optional<int> max_limit;
    int bank_pos = 0;
    int advert_id = 0;
    int64_t refresh_time = 0;
};

struct FirstPayOffer {
    int id = 0;
    int64_t end_time = 0;
    ItemAmount reward;
    bool reward_available = false;
};

// One player as the server keeps it, with the session state of the device playing it.
struct PlayerRecord {
    std::string uid;
    std::string auth_key;

    std::string first_name;
    std::string last_name;
    std::string nick;
    std::string lang;
    int avatar = 0;
    int frame = 0;
    int level = 1;
    int max_wave = 0;
    int wave_road_level = 0;
    int normal_clear = 0;
    int tutor = 0;
    bool tester = false;
    int64_t register_time = 0;
    std::string register_version;
    int64_t last_online = 0;

    int64_t energy_full_time = 0;
    int energy_max = 30;
    int64_t energy_seconds = 600;
    int energy_extra = 0;

    std::map<int, int64_t> items;
    std::map<int, int> units;
    std::map<int, int> artifacts;
    engine::json::Json settings = engine::json::Json::object();

    int64_t daily_reset_time = 0;
    std::map<int, DailyQuest> dailies;
    std::map<int, DailyStep> daily_steps;
    int daily_step_collected = 0;
    std::map<int, AchievementState> achievements;

    int64_t pass_reset_time = 0;
    std::map<int, int> pass_free_collected;
    std::map<int, int> pass_paid_collected;

    std::map<int, BankPack> bank_packs;
    int64_t daily_shop_time = 0;
    std::vector<FirstPayOffer> offers;
    std::map<int, std::pair<int, int>> portraits; // item id -> (current, required)

    ItemList offline_reward;
    std::vector<std::map<std::string, std::string>> messages;

    bool in_battle = false;
    // The last level-end reward, which "level_reward_double" may grant once more.
    ItemList last_level_reward;
    std::vector<std::string> payments; // transaction ids already credited
    std::vector<std::string> linked_networks;

    std::optional<int32_t> session_key;
    SequenceWindow sequence;

    int64_t Count(int item_id) const;
    void Add(int item_id, int64_t count);
    void Add(const ItemList& list);
    bool CanPay(const ItemList& price) const;
    void Pay(const ItemList& price);

    // Regenerated energy plus the bonus energy, at server time `now` (seconds).
    int Energy(int64_t now) const;
    // Takes `amount` energy, the bonus first; false (and nothing taken) when there is not enough.
    bool SpendEnergy(int amount, int64_t now);

    int PassLevel(int pass_point_item, const GameCatalogue& catalogue) const;

    // The server user record with the chosen parts.
    engine::json::Json ToServerUser(UserPart parts, const GameCatalogue& catalogue) const;
    // The short profile of another player, as "users" carries it for look-ups.
    engine::json::Json ToPublicUser() const;
};

} // namespace server
