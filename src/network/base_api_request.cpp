/*
 * Gives game actions their common values in two stages: Fill takes identity, clock and session key
 * at hand-over, and PrepareToSend adds the window just before writing. SetAsMulti undoes part of
 * Fill for batch entries.
 */
#include "network/base_api_request.h"

#include "network/request_context.h"

namespace network {

namespace {
// Turns an empty text into none, so that its key is left out.
std::optional<std::string> NonEmpty(const std::string& value) {
    return value.empty() ? std::nullopt : std::optional<std::string>(value);
}
} // namespace

void BaseApiRequest::Fill(const IRequestContext& context) {
    // Without a player the three identity members keep what they held.
    if (const std::optional<PlayerIdentity> player = context.Player()) {
        Uid = NonEmpty(player->Uid);
        Muid = NonEmpty(player->Muid);
        AuthKey = NonEmpty(player->AuthKey);
    }
    SocialNetwork = context.SocialNetwork();
    Time = context.UtcNowSeconds();
    ServerTime = context.ServerTime();
    Version = context.AppVersion();
    // This is a snapshot: a session key that changes later does not reach a request already
    // filled.
    Ssk = context.SessionKey();
}

void BaseApiRequest::PrepareToSend(const IRequestContext& context) {
    std::string window = context.LastWindow();
    if (!window.empty()) {
        LastWindow = std::move(window);
    }
}

void BaseApiRequest::SetAsMulti() {
    Version.reset();
    Uid.reset();
    AuthKey.reset();
    SocialNetwork.reset();
}

void BaseApiRequest::UpdateByAdOptions(const std::optional<AdOptions>& ad_options) {
    if (!ad_options) {
        return;
    }
    // With options present all three values are overwritten, so missing partner parameters clear
    // earlier ones.
    adp_id = ad_options->Adp_id;
    AdShowTime = ad_options->Stm;
    AdvertParams = ad_options->AdvertParams;
}

engine::json::Json BaseApiRequest::ToJson() const {
    return engine::json::Write(*this);
}

const engine::json::Fields<BaseApiRequest>& BaseApiRequest::JsonFields() {
    static const engine::json::Fields<BaseApiRequest> fields = [] {
        engine::json::Fields<BaseApiRequest> f;
        AddFields(f);
        return f;
    }();
    return fields;
}

} // namespace network
