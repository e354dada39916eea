/*
 * Creates and finds the devices, players and social links that the server holds in memory. A
 * device points to its player by uid, and so does a link, so both lead to the same record through
 * FindPlayer. The references and pointers handed out stay valid while entries are added, because
 * map nodes and heap-held players do not move. No method here takes the mutex: the caller must
 * already hold it.
 */
#include "server/player_store.h"

#include "engine/hash.h"

#include <algorithm>
#include <cstdio>

namespace server {

// Joins two 32-bit draws into one 64-bit seed. m_entropy must stay declared before m_random, since
// members are built in that order and the seed is drawn from it.
PlayerStore::PlayerStore(const GameCatalogue& catalogue, int new_player_tutor)
    : m_catalogue(catalogue), m_new_player_tutor(new_player_tutor),
      m_random((static_cast<uint64_t>(m_entropy()) << 32) ^ m_entropy()) {}

// Two 64-bit draws, each padded to 16 hex digits, make 32 characters; the 33rd byte of the buffer
// is for the terminator.
std::string PlayerStore::NewKey() {
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(m_random()),
                  static_cast<unsigned long long>(m_random()));
    return std::string(text, 32);
}

int32_t PlayerStore::NewSessionKey() {
    // The remainder is 0 to 2147483645, so the key is 1 to 2147483646: it fits int32_t and is
    // never zero or negative.
    return static_cast<int32_t>(m_random() % 2147483646u) + 1;
}

DeviceRegistration& PlayerStore::RegisterDevice() {
    DeviceRegistration device;
    auto next_muid = [this] {
        std::string muid = "m";
        muid += std::to_string(m_next_device++);
        return muid;
    };
    device.muid = next_muid();
    // AdoptDevice can have taken a name the counter has not reached yet; if "m7" was adopted, the
    // counter moves on to "m8".
    while (m_devices.count(device.muid) > 0) {
        device.muid = next_muid();
    }
    device.mauth_key = NewKey();
    auto [it, inserted] = m_devices.emplace(device.muid, device);
    (void)inserted;
    return it->second;
}

DeviceRegistration& PlayerStore::AdoptDevice(const std::string& muid, const std::string& mauth_key) {
    // A known muid keeps its uid, and so its player, while a new one starts without a player.
    auto& device = m_devices[muid];
    device.muid = muid;
    device.mauth_key = mauth_key;
    return device;
}

DeviceRegistration* PlayerStore::FindDevice(const std::string& muid) {
    auto it = m_devices.find(muid);
    return it == m_devices.end() ? nullptr : &it->second;
}

PlayerRecord& PlayerStore::CreatePlayer(int64_t now, const std::string& version) {
    auto player = std::make_unique<PlayerRecord>();
    player->uid = std::to_string(m_next_uid++);
    while (m_players.count(player->uid) > 0) {
        player->uid = std::to_string(m_next_uid++);
    }
    player->auth_key = NewKey();
    player->register_time = now;
    player->register_version = version;
    player->last_online = now;
    player->tutor = m_new_player_tutor;
    // A full time of now means the player starts with full energy.
    player->energy_full_time = now;

    const auto& c = m_catalogue;
    const int money1 = c.ItemId(MONEY1);
    const int money2 = c.ItemId(MONEY2);
    const int quest_point = c.ItemId(QUEST_POINT);
    player->Add(money1, 1000);
    player->Add(money2, 100);
    player->Add(c.ItemId(SCROLL), 3);
    size_t owned = 0;
    for (int unit : c.UnitIds()) {
        // Stops at the fourth unit, so the first three in catalogue order are owned, or fewer if
        // the catalogue has fewer.
        if (owned++ == 3) {
            break;
        }
        player->units[unit] = 1;
        player->Add(c.UnitCard(unit), 5);
    }
    if (!c.ArtifactIds().empty()) {
        player->artifacts[c.ArtifactIds().front()] = 1;
    }
    player->settings = {{"sound", 1}, {"music", 1}, {"notif", 1}, {"vibro", 1}};

    player->daily_reset_time = now + 86400;
    // Fields are given by position: progress, amount required, reward. This quest stands at 0 of 3
    // and pays 100 of money1.
    player->dailies[1] = {0, 3, {money1, 100}};
    player->dailies[2] = {0, 50, {money1, 150}};
    player->dailies[3] = {0, 1, {money2, 10}};
    player->daily_steps[1] = {{quest_point, 20}, {{money2, 10}}};
    player->daily_steps[2] = {{quest_point, 40}, {{money1, 300}}};
    player->daily_steps[3] = {{quest_point, 60}, {{c.ItemId(SCROLL), 1}}};
    player->achievements[1] = {1, 0, 5, {money2, 20}};
    player->achievements[2] = {1, 0, 100, {money1, 500}};
    player->achievements[3] = {1, 0, 3, {money2, 30}};

    player->pass_reset_time = now + 30 * 86400;
    player->daily_shop_time = now + 86400;
    // Also by position, as BankPack declares them: id, group, sort, items, price, limit,
    // max_limit, bank_pos, advert_id, refresh_time. Reordering that struct would silently change
    // these packs.
    player->bank_packs[1] = {1, 1, 1, {{money1, 1000}}, {{money2, 50}}, std::nullopt, std::nullopt, 0, 0, 0};
    player->bank_packs[2] = {2, 1, 2, {{c.ItemId(SCROLL), 1}}, {{money2, 100}}, 5, 5, 0, 0, 0};
    player->bank_packs[3] = {3, 2, 1, {{money1, 100}}, {}, 1, 1, 0, 0, 0};
    player->bank_packs[4] = {4, 3, 1, {{money2, 500}}, {}, std::nullopt, std::nullopt, 1, 0, 0};
    player->bank_packs[5] = {5, 2, 2, {{money1, 200}}, {}, std::nullopt, std::nullopt, 0, 1, 0};
    // The battle's speed-up: watched for at the reward advert point, it grants nothing but the fast time.
    player->bank_packs[109] = {109, 4, 1, {}, {}, std::nullopt, std::nullopt, 0, 1, 0};
    player->offers.push_back({1, now + 7 * 86400, {money2, 100}, false});
    if (!c.AvatarItems().empty()) {
        player->portraits[c.AvatarItems().back()] = {0, 10};
    }

    // Runs before the record is filed, so the map key below is the uid as the seed left it.
    if (m_seed) {
        m_seed(*player);
    }
    // The reference is taken before the move, after which the pointer is null; the record itself
    // stays where it is.
    auto& stored = *player;
    m_players.emplace(stored.uid, std::move(player));
    return stored;
}

PlayerRecord* PlayerStore::FindPlayer(const std::string& uid) {
    auto it = m_players.find(uid);
    return it == m_players.end() ? nullptr : it->second.get();
}

PlayerRecord& PlayerStore::PlayerOfDevice(DeviceRegistration& device, int64_t now, const std::string& version) {
    if (!device.uid.empty()) {
        // A uid that names no stored player falls through, and the device gets a new player and a
        // new uid.
        if (auto* player = FindPlayer(device.uid)) {
            return *player;
        }
    }
    auto& player = CreatePlayer(now, version);
    device.uid = player.uid;
    return player;
}

PlayerRecord* PlayerStore::FindLinked(const std::string& network, const std::string& account) {
    // The key must be built exactly as in Link, or no link would be found. Only a digest of the
    // account is kept.
    auto it = m_links.find(network + "\n" + engine::Md5Hex(account));
    return it == m_links.end() ? nullptr : FindPlayer(it->second);
}

void PlayerStore::Link(const std::string& network, const std::string& account, PlayerRecord& player) {
    // Linking an account again moves it to the given player, while the list below names each
    // network once.
    m_links[network + "\n" + engine::Md5Hex(account)] = player.uid;
    if (std::find(player.linked_networks.begin(), player.linked_networks.end(), network) ==
        player.linked_networks.end()) {
        player.linked_networks.push_back(network);
    }
}

} // namespace server
