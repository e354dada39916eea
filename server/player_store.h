#pragma once

#include "server/game_catalogue.h"
#include "server/player_record.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>

namespace server {

struct DeviceRegistration {
    std::string muid;
    std::string mauth_key;
    std::string uid; // empty until the profile request names a player
};

// Every device and player the server knows, in memory. Callers hold Lock() around every use: the HTTP
// handlers run on a thread pool and one request may touch a device, a player and a social link together.
class PlayerStore {
public:
    PlayerStore(const GameCatalogue& catalogue, int new_player_tutor);

    std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(m_mutex); }

    DeviceRegistration& RegisterDevice();
    // Adds a device under the given credentials (for clients whose registration outlived the server).
    DeviceRegistration& AdoptDevice(const std::string& muid, const std::string& mauth_key);
    DeviceRegistration* FindDevice(const std::string& muid);

    PlayerRecord& CreatePlayer(int64_t now, const std::string& version);
    // Run on every player CreatePlayer makes, after its defaults.
    void SetNewPlayerSeed(std::function<void(PlayerRecord&)> seed) { m_seed = std::move(seed); }
    PlayerRecord* FindPlayer(const std::string& uid);
    // The player the device plays, created on first use.
    PlayerRecord& PlayerOfDevice(DeviceRegistration& device, int64_t now, const std::string& version);

    // The player linked to a social-network account, if any.
    PlayerRecord* FindLinked(const std::string& network, const std::string& account);
    void Link(const std::string& network, const std::string& account, PlayerRecord& player);

    const std::map<std::string, std::unique_ptr<PlayerRecord>>& Players() const { return m_players; }

    int32_t NewSessionKey();
    // A draw for the game's own choices (recruits), not for anything secret.
    uint64_t NextRandom() { return m_random(); }
    std::string NewKey();

private:
    const GameCatalogue& m_catalogue;
    int m_new_player_tutor;
    std::function<void(PlayerRecord&)> m_seed;
    std::mutex m_mutex;
    std::random_device m_entropy;
    std::mt19937_64 m_random;
    int64_t m_next_uid = 100001;
    int64_t m_next_device = 1;
    std::map<std::string, DeviceRegistration> m_devices;
    std::map<std::string, std::unique_ptr<PlayerRecord>> m_players;
    std::map<std::string, std::string> m_links; // network + "\n" + account digest -> uid
};

} // namespace server
