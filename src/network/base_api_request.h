#pragma once

#include "engine/json_fields.h"
#include "network/ad_options.h"
#include "network/base_request.h"
#include "network/json_rules.h"

#include <cstdint>
#include <optional>
#include <string>

namespace network {

// The request of every game action sent to "api.php". Every key is left out when default.
class BaseApiRequest : public BaseRequest {
public:
    explicit BaseApiRequest(std::string action) : Action(std::move(action)) {}

    uint32_t Sequence = 0;
    std::optional<std::string> Uid;
    std::optional<std::string> Muid;
    std::optional<std::string> AuthKey;
    std::string Action;
    std::optional<std::string> SocialNetwork;
    int64_t Time = 0;
    int64_t ServerTime = 0;
    int64_t Group = 0;
    std::optional<std::string> Version;
    std::optional<std::string> LastWindow;
    int32_t adp_id = 0;
    int32_t AdShowTime = 0;
    std::optional<int32_t> Ssk;
    std::optional<engine::json::Json> AdvertParams;

    void PrepareToSend(const IRequestContext& context) override;
    // A batch entry leaves out "ver", "uid", "auth_key" and "sn" ("muid" stays).
    void SetAsMulti() override;
    // Copies the advert point, its show time and the partner's parameters; nothing for none.
    void UpdateByAdOptions(const std::optional<AdOptions>& ad_options);

    engine::json::Json ToJson() const override;
    static const engine::json::Fields<BaseApiRequest>& JsonFields();
    // The common keys, for the field tables of derived requests (which list their own keys after these).
    template <class T> static void AddFields(engine::json::Fields<T>& fields);

protected:
    void Fill(const IRequestContext& context) override;
};

template <class T> void BaseApiRequest::AddFields(engine::json::Fields<T>& fields) {
    using JsonRules::Dv;
    fields.Field("seq", &BaseApiRequest::Sequence, Dv<uint32_t>())
        .Field("uid", &BaseApiRequest::Uid, Dv<std::optional<std::string>>())
        .Field("muid", &BaseApiRequest::Muid, Dv<std::optional<std::string>>())
        .Field("auth_key", &BaseApiRequest::AuthKey, Dv<std::optional<std::string>>())
        .Field("action", &BaseApiRequest::Action)
        .Field("sn", &BaseApiRequest::SocialNetwork, Dv<std::optional<std::string>>())
        .Field("tm", &BaseApiRequest::Time, Dv<int64_t>())
        .Field("srv_tm", &BaseApiRequest::ServerTime, Dv<int64_t>())
        .Field("grp", &BaseApiRequest::Group, Dv<int64_t>())
        .Field("ver", &BaseApiRequest::Version, Dv<std::optional<std::string>>())
        .Field("win", &BaseApiRequest::LastWindow, Dv<std::optional<std::string>>())
        .Field("adp_id", &BaseApiRequest::adp_id, Dv<int32_t>())
        .Field("stm", &BaseApiRequest::AdShowTime, Dv<int32_t>())
        .Field("ssk", &BaseApiRequest::Ssk, Dv<std::optional<int32_t>>())
        .Field("ad_params", &BaseApiRequest::AdvertParams, Dv<std::optional<engine::json::Json>>());
}

// A game-action request with keys of its own.
template <class Derived> using ApiRequest = JsonRequest<Derived, BaseApiRequest>;

} // namespace network
