/*
 * Gives the social-network user its JSON table, which starts with a call to AddFields and goes on
 * with the members of this class.
 */
#include "network/sn_user_info_response.h"

namespace network {

const engine::json::Fields<SnUserInfoResponse>& SnUserInfoResponse::JsonFields() {
    // Filling the table takes several statements, so a lambda run once hands it over finished.
    static const engine::json::Fields<SnUserInfoResponse> fields = [] {
        engine::json::Fields<SnUserInfoResponse> f;
        AddFields(f);
        f.Field("uid", &SnUserInfoResponse::uid)
            .Field("auth_key", &SnUserInfoResponse::auth_key)
            .Field("fn", &SnUserInfoResponse::fn)
            .Field("level", &SnUserInfoResponse::level)
            .Field("rt", &SnUserInfoResponse::rt)
            .Field("exp", &SnUserInfoResponse::exp)
            .Field("money", &SnUserInfoResponse::money)
            .Field("avatar", &SnUserInfoResponse::avatar);
        return f;
    }();
    return fields;
}

} // namespace network
