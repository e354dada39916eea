/*
 * Maps a remote user to JSON; the members are named exactly like their keys, and the table is
 * built once.
 */
#include "network/server_remote_user.h"

#include "network/json_rules.h"

namespace network {

const engine::json::Fields<ServerRemoteUser>& ServerRemoteUser::JsonFields() {
    using JsonRules::Dv;
    using Text = std::optional<std::string>;
    // The four text keys are optional and carry the Dv rule. "level", "rt", "exp" and "money" are
    // registered without it, so adding Dv there would change the format.
    static const engine::json::Fields<ServerRemoteUser> fields =
        engine::json::Fields<ServerRemoteUser>()
            .Field("uid", &ServerRemoteUser::uid, Dv<Text>())
            .Field("auth_key", &ServerRemoteUser::auth_key, Dv<Text>())
            .Field("level", &ServerRemoteUser::level)
            .Field("fn", &ServerRemoteUser::fn, Dv<Text>())
            .Field("rt", &ServerRemoteUser::rt)
            .Field("exp", &ServerRemoteUser::exp)
            .Field("avatar", &ServerRemoteUser::avatar, Dv<Text>())
            .Field("money", &ServerRemoteUser::money);
    return fields;
}

} // namespace network
