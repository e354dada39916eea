#pragma once

#include "engine/json.h"
#include "engine/json_fields.h"
#include "network/achievement.h"
#include "network/daily_quests_data.h"
#include "network/ordered_map.h"
#include "network/pass_data.h"
#include "network/portrait_progress.h"
#include "network/server_ad.h"
#include "network/server_bank_data.h"
#include "network/server_bank_pack.h"
#include "network/server_items.h"
#include "network/server_offers.h"
#include "network/server_socket_channel.h"
#include "network/server_user_info.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace network {

// A player as the server describes them; every part is optional because the server sends only what changed.
// Null members are left out when written. The settings, the push channels, the advert segment and the offline
// earnings stay raw JSON: their records belong to the parts that read them.
struct ServerUser {
    std::optional<bool> CrashLog;
    std::optional<ServerUserInfo> Info;
    std::optional<ServerItems> Items;
    std::optional<std::map<int32_t, ServerAd>> Ads;
    // Setting name -> any value (an object).
    std::optional<engine::json::Json> Settings;
    std::optional<bool> Tester;
    std::optional<std::map<std::string, std::map<std::string, std::string>>> AdvertisingPartners;
    // Pack id -> shop pack.
    std::optional<std::map<int32_t, ServerBankPack>> BankPacks;
    int64_t RegisterTime = 0;
    std::optional<std::string> RegisterVersion;
    // The push channels, in the server's order (the keys mean nothing).
    std::optional<OrderedMap<ServerSocketChannel>> SocketChannels;
    std::optional<engine::json::Json> IronSourceSegment;
    std::optional<std::map<int32_t, int32_t>> Units;
    std::optional<std::map<int32_t, int32_t>> Artifacts;
    // Achievement id -> achievement, in the server's order.
    std::optional<OrderedMap<Achievement, int32_t>> Achievements;
    std::optional<network::DailyQuestsData> DailyQuestsData;
    std::optional<std::map<int32_t, int64_t>> ItemsDelta;
    std::optional<PortraitProgress> Portraits;
    std::optional<ServerBankData> BankData;
    std::optional<PassData> Pass;
    std::optional<engine::json::Json> OfflineEarnings;
    std::optional<std::vector<std::map<std::string, std::string>>> ServerMessages;
    std::optional<ServerOffers> Offers;

    // A record for a local player: only "info" with the uid and the names.
    static ServerUser OfUserData(const std::string& uid, const std::string& first_name, const std::string& last_name);
    // A copy for log output, without the advert points.
    ServerUser CopyForLog() const;

    static const engine::json::Fields<ServerUser>& JsonFields();
};

} // namespace network
