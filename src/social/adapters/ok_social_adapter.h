#pragma once

#include "social/adapters/abstract_social_adapter.h"
#include "social/network/abstract_adapter_network_manager.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace social {

// The OK REST client of the web adapter: every call is signed with the session's secret and numbered.
class OKAdapterNetworkManager : public AbstractAdapterNetworkManager {
public:
    // The server, keys and secret come from the frame variables.
    OKAdapterNetworkManager(engine::HttpClient& http, engine::json::Json vars);

    // Adds the application and session keys, the call number and the signature; every value is sent and signed as
    // text (a bool as "True" or "False").
    void AddSNArguments(engine::json::Json& arguments) override;

    int CallId() const { return _callId; }

private:
    int _callId = 1;
    engine::json::Json _vars;
};

// The OK web adapter: the game inside OK's page. Friends and profiles come from OK's REST server; payments, invites,
// notifications and the host's adverts go through the page bridge.
//
// A second payment, request or advert while one is pending rejects the pending one with "superseded".
class OKSocialAdapter : public AbstractSocialAdapter {
public:
    static constexpr const char* FIELDS = "uid,first_name,last_name,gender,pic_1,pic_2,pic_3,pic_4,url_profile,birthday";
    static constexpr const char* OK_GROUP_PREFIX = "https://ok.ru/group/";

    explicit OKSocialAdapter(SocialAdapterParams parameters);
    ~OKSocialAdapter() override;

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

    // A signed REST call; rejects without an HTTP client.
    engine::Promise<engine::json::Json> Api(const std::string& method,
                                            engine::json::Json args = engine::json::Json::object());
    // A profile of an OK user object (the default photo from the frame variables for a missing one).
    SocialProfile ProfileOf(engine::json::Json user) const;

private:
    ProfilesPromise FriendsPage(bool app_friends, int page);
    ProfilesPromise ProfilesOf(const std::vector<std::string>& ids);
    ActionResult DoPayment(const Payment& action);
    ActionResult DoRequest(const SocialRequest& action);
    ActionResult ShowAdvertising(const Advertising& action);

    std::unique_ptr<OKAdapterNetworkManager> _network;
    std::optional<std::vector<std::string>> _friendList;
    std::optional<std::vector<std::string>> _appFriendList;
    std::optional<ActionResult> _paymentPromise;
    std::optional<ActionResult> _requestPromise;
    std::optional<ActionResult> _completeAdPromise;
};

} // namespace social
