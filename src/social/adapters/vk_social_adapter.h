#pragma once

#include "social/adapters/abstract_social_adapter.h"

#include <optional>
#include <string>
#include <vector>

namespace social {

// The VK web adapter: the game inside VK's page. VK API calls, payments, request boxes and the host's adverts go
// through the page bridge; every page answer is outside input and type-checked.
//
// A second payment (or subscription, request, shown advert, pre-roll) while one is pending rejects the pending one
// with "superseded" instead of leaving it unsettled.
class VKSocialAdapter : public AbstractSocialAdapter {
public:
    static constexpr const char* FIELDS = "uid,first_name,last_name,sex,photo_medium_rec,photo_rec,photo_big,bdate";
    static constexpr const char* VK_COMMUNITY_PREFIX = "https://vk.com/";

    explicit VKSocialAdapter(SocialAdapterParams parameters);

    ProfilesPromise GetFriends(int cur_page) override;
    ProfilesPromise GetAppFriends() override;
    engine::Promise<SocialProfile> GetProfile() override;
    TransactionQueueData ParseTransactionQueue(const engine::json::Json& data) override;
    ActionResult Invite(const std::string& message, const engine::json::Json& parameters) override;
    std::string Uid() const override;
    bool AppUser() const override;
    std::optional<std::string> CommunityURL() const override;
    std::string FlashVarsReferrer() const override;
    engine::json::Json WallParams() const override;
    void Free() override;

    // Calls "api"; resolves with the answer's "response".
    ActionResult Api(const std::string& method, const engine::json::Json& params);
    // A profile of a VK user object (default photos from the frame variables for a missing one).
    SocialProfile ProfileOf(engine::json::Json user) const;

private:
    std::optional<engine::json::Json> ApiCallback(const engine::json::Json& data);
    ProfilesPromise FriendsPage(bool app_friends, int page);
    ProfilesPromise ProfilesOf(const std::vector<std::string>& ids);

    ActionResult DoPayment(const PaymentAction& action, const char* function, std::optional<ActionResult>& slot);
    ActionResult DoRequest(const SocialRequest& action);
    ActionResult ShowAdvertising(const Advertising& action);
    ActionResult DoPreroll(const AdvertisingPreroll& action);

    std::optional<std::vector<std::string>> _friendList;
    std::optional<std::vector<std::string>> _appFriendList;
    std::optional<ActionResult> _paymentPromise;
    std::optional<ActionResult> _subscriptionPromise;
    std::optional<ActionResult> _requestPromise;
    std::optional<ActionResult> _prerollPromise;
    std::optional<ActionResult> _completeAdPromise;
    std::vector<ActionResult> _prepareAdList;
};

} // namespace social
