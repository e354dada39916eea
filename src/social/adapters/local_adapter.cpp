#include "social/adapters/local_adapter.h"

namespace social {

using engine::json::Json;

LocalAdapter::LocalAdapter(SocialAdapterParams parameters)
    : AbstractSocialAdapter("LocalAdapter", "local", std::move(parameters)) {
    _isLoggedIn.SetValue(true);
    AddActionsHandlers({
        SocialActionHandler::Of<SocialRequest>([](const SocialRequest&) { return ActionResult::Resolved(Json(true)); }),
        SocialActionHandler::Of<Payment>([](const Payment&) { return ActionResult::Resolved(Json()); }),
        SocialActionHandler::Of<Subscription>([](const Subscription&) { return ActionResult::Resolved(Json()); }),
        SocialActionHandler::Of<Advertising>([](const Advertising&) { return ActionResult::Resolved(Json(false)); }),
        SocialActionHandler::Of<AdvertisingPreroll>(
            [](const AdvertisingPreroll&) { return ActionResult::Resolved(Json(true)); }),
    });
    AfterInit();
}

ProfilesPromise LocalAdapter::GetFriends(int cur_page) {
    (void)cur_page;
    return ProfilesPromise::Resolved({});
}

ProfilesPromise LocalAdapter::GetAppFriends() {
    return ProfilesPromise::Resolved({});
}

engine::Promise<SocialProfile> LocalAdapter::GetProfile() {
    if (!_localProfile) {
        _localProfile = std::make_unique<SocialProfile>();
        _localProfile->FirstName = Uid();
        _localProfile->LastName = Uid();
    }
    return engine::Promise<SocialProfile>::Resolved(*_localProfile);
}

ActionResult LocalAdapter::Invite(const std::string& message, const Json& parameters) {
    (void)message;
    (void)parameters;
    return ActionResult::Resolved(Json::array({""}));
}

std::string LocalAdapter::Uid() const {
    return FrameVar("viewer_id").value_or("");
}

bool LocalAdapter::AppUser() const {
    return FrameVar("is_app_user").value_or("") == "1";
}

std::optional<std::string> LocalAdapter::CommunityURL() const {
    std::optional<std::string> commun = FrameVar("commun");
    return commun ? std::string(VK_COMMUNITY_PREFIX) + *commun : std::string();
}

std::string LocalAdapter::FlashVarsReferrer() const {
    return FrameVar("request_key").value_or("");
}

Json LocalAdapter::WallParams() const {
    return WallParamsFromFrame();
}

} // namespace social
