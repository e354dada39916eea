/*
 * Maps an advert point to its JSON keys through one table, built on the first call and shared
 * afterwards.
 */
#include "network/server_ad.h"

#include "network/json_rules.h"

namespace network {

const engine::json::Fields<ServerAd>& ServerAd::JsonFields() {
    using JsonRules::Dv;
    // The members are optional, so a count of 0 can be told from no count.
    static const engine::json::Fields<ServerAd> fields =
        engine::json::Fields<ServerAd>()
            .Field("tm", &ServerAd::Time, Dv<std::optional<int32_t>>())
            .Field("cnt", &ServerAd::Count, Dv<std::optional<int32_t>>())
            .Field("partners", &ServerAd::Partners, Dv<std::optional<std::vector<ServerAdPartner>>>())
            .Field("type", &ServerAd::AdvertType, Dv<std::optional<std::string>>());
    return fields;
}

} // namespace network
