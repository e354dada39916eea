#pragma once

#include "engine/json.h"
#include "network/base_response.h"
#include "network/ordered_map.h"
#include "network/server_drop.h"
#include "network/server_user.h"
#include "network/sn_user_info_response.h"
#include "static_data/item_count.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace network {

// The answer of every game action. Every key is left out when default.
class BaseApiResponse : public BaseResponse {
public:
    std::optional<bool> isSync;
    std::optional<bool> Tester;
    std::optional<bool> ResetMoves;
    std::optional<bool> DebugConsole;
    std::optional<ServerUser> User;
    // Changed user records by uid, in the server's order; a null record stays none (the answer applier skips it).
    std::optional<OrderedMap<std::optional<ServerUser>>> Users;
    std::optional<std::vector<ServerDrop>> Drop;
    // The answers of a batch, one per entry; an entry may be null.
    std::optional<std::vector<std::shared_ptr<const BaseApiResponse>>> Responses;
    std::optional<std::string> Message;
    std::optional<std::string> MessageKey;
    std::optional<bool> GDPR;
    // An advert the server asks to show (the advert state binds it).
    std::optional<engine::json::Json> ServerAdvert;
    std::optional<std::vector<static_data::ItemCount>> Payment;
    // Social-network code -> profile; the first entry counts.
    std::optional<OrderedMap<SnUserInfoResponse>> Profiles;

    // The items of every drop that has items, hidden drops included, in order; none when "drop" is missing.
    std::optional<std::vector<static_data::ItemCount>> GetDrop() const;

    static const engine::json::Fields<BaseApiResponse>& JsonFields();
    template <class T> static void AddFields(engine::json::Fields<T>& fields);

private:
    static engine::json::Opt<std::optional<std::vector<std::shared_ptr<const BaseApiResponse>>>> ResponsesOptions();
};

template <class T> void BaseApiResponse::AddFields(engine::json::Fields<T>& fields) {
    using JsonRules::Dv;
    using JsonRules::OptionalFlag;
    BaseResponse::AddFields(fields);
    fields.Field("sync", &BaseApiResponse::isSync, Dv<std::optional<bool>>())
        .Field("tester", &BaseApiResponse::Tester, OptionalFlag())
        .Field("reset_moves", &BaseApiResponse::ResetMoves, OptionalFlag())
        .Field("debug_console", &BaseApiResponse::DebugConsole, OptionalFlag())
        .Field("user", &BaseApiResponse::User, Dv<std::optional<ServerUser>>())
        .Field("users", &BaseApiResponse::Users, Dv<std::optional<OrderedMap<std::optional<ServerUser>>>>())
        .Field("drop", &BaseApiResponse::Drop, Dv<std::optional<std::vector<ServerDrop>>>())
        .Field("responses", &BaseApiResponse::Responses, ResponsesOptions())
        .Field("message", &BaseApiResponse::Message, Dv<std::optional<std::string>>())
        .Field("message_key", &BaseApiResponse::MessageKey, Dv<std::optional<std::string>>())
        .Field("gdpr", &BaseApiResponse::GDPR, OptionalFlag())
        .Field("show_adv", &BaseApiResponse::ServerAdvert, Dv<std::optional<engine::json::Json>>())
        .Field("payment", &BaseApiResponse::Payment, Dv<std::optional<std::vector<static_data::ItemCount>>>())
        .Field("profiles", &BaseApiResponse::Profiles, Dv<std::optional<OrderedMap<SnUserInfoResponse>>>());
}

} // namespace network
