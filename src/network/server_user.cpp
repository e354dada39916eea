/*
 * Builds, copies and maps the player record. OfUserData makes a small one from a uid and two
 * names, CopyForLog makes a reduced one, and JsonFields ties the members to their JSON keys, with
 * nested types such as ServerUserInfo as the value of a single key. Nothing here changes an
 * existing record.
 */
#include "network/server_user.h"

#include "network/json_rules.h"

namespace network {

ServerUser ServerUser::OfUserData(const std::string& uid, const std::string& first_name, const std::string& last_name) {
    ServerUser user;
    ServerUserInfo info;
    info.Uid = uid;
    info.FirstName = first_name;
    info.LastName = last_name;
    // Info is null until this line, which moves the finished part in. Empty names are set, not
    // null: with "" as first name, FirstName holds an empty string.
    user.Info = std::move(info);
    return user;
}

ServerUser ServerUser::CopyForLog() const {
    ServerUser copy = *this;
    // Only the copy loses its adverts; null, unlike an empty map, also leaves the "adverts" key
    // out.
    copy.Ads.reset();
    return copy;
}

const engine::json::Fields<ServerUser>& ServerUser::JsonFields() {
    using engine::json::Json;
    using JsonRules::Dv;
    using S = ServerUser;
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    // Keys and member names differ in places: "avatar" is Portraits and "action" is Offers.
    // DailyQuestsData needs its namespace because the bare name means the member inside this
    // class. RegisterTime has no null state and is 0 until set.
    static const engine::json::Fields<S> fields =
        engine::json::Fields<S>()
            .Field("crash_log", &S::CrashLog, Dv<std::optional<bool>>())
            .Field("info", &S::Info, Dv<std::optional<ServerUserInfo>>())
            .Field("items", &S::Items, Dv<std::optional<ServerItems>>())
            .Field("adverts", &S::Ads, Dv<std::optional<std::map<int32_t, ServerAd>>>())
            .Field("settings", &S::Settings, Dv<std::optional<Json>>())
            .Field("tester", &S::Tester, JsonRules::OptionalFlag())
            .Field("adv_partners", &S::AdvertisingPartners,
                   Dv<std::optional<std::map<std::string, std::map<std::string, std::string>>>>())
            .Field("bank_packs", &S::BankPacks, Dv<std::optional<std::map<int32_t, ServerBankPack>>>())
            .Field("reg_tm", &S::RegisterTime, Dv<int64_t>())
            .Field("reg_ver", &S::RegisterVersion, Dv<std::optional<std::string>>())
            .Field("channels", &S::SocketChannels, Dv<std::optional<OrderedMap<ServerSocketChannel>>>())
            .Field("iron_source", &S::IronSourceSegment, Dv<std::optional<Json>>())
            .Field("units", &S::Units, Dv<std::optional<std::map<int32_t, int32_t>>>())
            .Field("artifacts", &S::Artifacts, Dv<std::optional<std::map<int32_t, int32_t>>>())
            .Field("achievements", &S::Achievements, Dv<std::optional<OrderedMap<Achievement, int32_t>>>())
            .Field("daily_quests", &S::DailyQuestsData, Dv<std::optional<network::DailyQuestsData>>())
            .Field("items_delta", &S::ItemsDelta, Dv<std::optional<std::map<int32_t, int64_t>>>())
            .Field("avatar", &S::Portraits, Dv<std::optional<PortraitProgress>>())
            .Field("bank_data", &S::BankData, Dv<std::optional<ServerBankData>>())
            .Field("hunt_pass", &S::Pass, Dv<std::optional<PassData>>())
            .Field("offline", &S::OfflineEarnings, Dv<std::optional<Json>>())
            .Field("msg", &S::ServerMessages, Dv<std::optional<std::vector<std::map<std::string, std::string>>>>())
            .Field("action", &S::Offers, Dv<std::optional<ServerOffers>>());
    return fields;
}

} // namespace network
