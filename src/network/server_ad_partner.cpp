/*
 * Ties the short JSON keys of an advert partner to its members in one shared table.
 */
#include "network/server_ad_partner.h"

#include "network/json_rules.h"

namespace network {

const engine::json::Fields<ServerAdPartner>& ServerAdPartner::JsonFields() {
    using JsonRules::Dv;
    // "id" fills PointId and "partner" fills Name; a missing reward stays distinct from an empty
    // one.
    static const engine::json::Fields<ServerAdPartner> fields =
        engine::json::Fields<ServerAdPartner>()
            .Field("id", &ServerAdPartner::PointId, Dv<int32_t>())
            .Field("partner", &ServerAdPartner::Name, Dv<std::optional<std::string>>())
            .Field("available", &ServerAdPartner::Available, Dv<bool>())
            .Field("reward", &ServerAdPartner::Reward, Dv<std::optional<ServerAdReward>>());
    return fields;
}

} // namespace network
