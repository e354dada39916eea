/*
 * Maps an item amount, including its nested alternative, to the short keys the server uses.
 */
#include "network/server_item_count.h"

#include "network/json_rules.h"

namespace network {

const engine::json::Fields<ServerItemCount>& ServerItemCount::JsonFields() {
    using JsonRules::Dv;
    // "alt" holds another record of this same type; it sits behind a shared pointer because a
    // struct cannot contain itself by value.
    static const engine::json::Fields<ServerItemCount> fields =
        engine::json::Fields<ServerItemCount>()
            .Field("id", &ServerItemCount::ItemId, Dv<int32_t>())
            .Field("cnt", &ServerItemCount::Count, Dv<int64_t>())
            .Field("icon", &ServerItemCount::ReplaceIconPath, Dv<std::optional<std::string>>())
            .Field("alt", &ServerItemCount::AlternativeItemCount, JsonRules::SharedRecord<ServerItemCount>());
    return fields;
}

} // namespace network
