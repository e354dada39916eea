#pragma once

#include "social/adapters/abstract_social_adapter.h"

#include <optional>
#include <string>

namespace social {

// The Mail.ru web adapter ("mm"): API calls, payments and requests go through the page bridge and are answered by
// the page's "apiCallback", "onPayment" and "onRequest".
//
// A second payment or request while one is pending rejects the pending one with "superseded".
class MMSocialAdapter : public AbstractSocialAdapter {
public:
    static constexpr const char* MM_COMMUNITY_PREFIX = "https://my.mail.ru/community/";

    explicit MMSocialAdapter(SocialAdapterParams parameters);

    ProfilesPromise GetFriends(int cur_page) override;
    ProfilesPromise GetAppFriends() override;
    engine::Promise<SocialProfile> GetProfile() override;
    ActionResult Invite(const std::string& message, const engine::json::Json& parameters) override;
    std::string Uid() const override;
    bool AppUser() const override;
    std::optional<std::string> CommunityURL() const override;
    std::string FlashVarsReferrer() const override;
    engine::json::Json WallParams() const override { return WallParamsFromFrame(); }

    // Calls "api" with the params' text (an object as its JSON text indented by 2, a text as it stands, a bool as
    // "True" or "False"); resolves with the answer's "data", whatever it holds.
    ActionResult Api(const std::string& method, const engine::json::Json& params);
    static SocialProfile ProfileOf(const engine::json::Json& user);

private:
    std::optional<engine::json::Json> ApiCallback(const engine::json::Json& data);
    ProfilesPromise ProfilesOfArray(ActionResult call, const char* null_log);
    ActionResult DoPayment(const Payment& action);
    ActionResult DoRequest(const SocialRequest& action);

    std::optional<ActionResult> _paymentPromise;
    std::optional<ActionResult> _requestPromise;
};

} // namespace social
