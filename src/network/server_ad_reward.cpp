/*
 * Lists the JSON keys of an advert reward in one table that is built once and returned by
 * reference.
 */
#include "network/server_ad_reward.h"

#include "network/json_rules.h"

namespace network {

const engine::json::Fields<ServerAdReward>& ServerAdReward::JsonFields() {
    using JsonRules::Dv;
    // An optional list keeps an absent key apart from an empty array.
    static const engine::json::Fields<ServerAdReward> fields =
        engine::json::Fields<ServerAdReward>()
            .Field("items", &ServerAdReward::Items, Dv<std::optional<std::vector<static_data::ItemCount>>>())
            .Field("transl_key", &ServerAdReward::TranslKey, Dv<std::optional<std::string>>())
            .Field("transl_args", &ServerAdReward::TranslArgs, Dv<std::optional<std::vector<std::string>>>());
    return fields;
}

} // namespace network
