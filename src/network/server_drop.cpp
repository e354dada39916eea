/*
 * Maps a granted reward to its JSON keys in one table shared by all callers.
 */
#include "network/server_drop.h"

#include "network/json_rules.h"

namespace network {

const engine::json::Fields<ServerDrop>& ServerDrop::JsonFields() {
    using JsonRules::Dv;
    // "drop" holds the item list, and "add" sets NeedAddToUserItems, which is false unless the
    // server says otherwise.
    static const engine::json::Fields<ServerDrop> fields =
        engine::json::Fields<ServerDrop>()
            .Field("action", &ServerDrop::Action, Dv<std::optional<std::string>>())
            .Field("drop", &ServerDrop::Items, Dv<std::optional<std::vector<static_data::ItemCount>>>())
            .Field("hide", &ServerDrop::IsHidden, Dv<bool>())
            .Field("add", &ServerDrop::NeedAddToUserItems, Dv<bool>());
    return fields;
}

} // namespace network
