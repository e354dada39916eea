#pragma once

#include "social/adapters/abstract_social_adapter.h"

#include <optional>
#include <string>

namespace social {

// The Facebook canvas adapter ("fb", "fb_2"): Graph calls, dialogs and payments go through the page bridge and are
// answered by the page's "apiCallback", "onPayment" and "onSubscription".
//
// A second payment or subscription while one is pending rejects the pending one with "superseded".
class FBSocialAdapter : public AbstractSocialAdapter {
public:
    static constexpr const char* FIELDS =
        "id,first_name,last_name,gender,picture.width(128).height(128),email,link,birthday,third_party_id,currency";
    static constexpr const char* FB_PAGES_PREFIX = "https://www.facebook.com/";

    explicit FBSocialAdapter(SocialAdapterParams parameters);

    ProfilesPromise GetFriends(int cur_page) override;
    ProfilesPromise GetAppFriends() override;
    engine::Promise<SocialProfile> GetProfile() override;
    ActionResult Invite(const std::string& message, const engine::json::Json& parameters) override;
    std::string Uid() const override;
    bool AppUser() const override { return true; }
    std::optional<std::string> CommunityURL() const override;
    std::string FlashVarsReferrer() const override;
    engine::json::Json WallParams() const override { return WallParamsFromFrame(); }

    // The frame variable "access_token", else "".
    std::string FlashVarsAccessToken() const;
    // Calls "api"; resolves with the answer's "data" object.
    ActionResult Api(const std::string& method);
    // Opens a dialog ("ui"), answered like an API call.
    ActionResult Ui(const engine::json::Json& object);
    // The page address of an Open Graph action; names and values are percent-encoded.
    std::string OpengraphUrl(const FBViralGraph& action) const;
    // A profile of a Facebook user object (a lone "name" split into first and last name).
    static SocialProfile ProfileOf(engine::json::Json user);

private:
    std::optional<engine::json::Json> ApiCallback(const engine::json::Json& data);
    ProfilesPromise ProfilesOfData(ActionResult call, const char* null_log);
    ActionResult DoPayment(const PaymentAction& action, const char* function, std::optional<ActionResult>& slot);
    ActionResult DoRequest(const SocialRequest& action);
    ActionResult Opengraph(const FBViralGraph& action);

    std::optional<ActionResult> _paymentPromise;
    std::optional<ActionResult> _subscriptionPromise;
};

} // namespace social
