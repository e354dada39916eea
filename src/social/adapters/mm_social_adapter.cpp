#include "social/adapters/mm_social_adapter.h"

#include "social/adapters/json_fields.h"
#include "social/web/external_interface.h"

namespace social {

using engine::json::Json;

MMSocialAdapter::MMSocialAdapter(SocialAdapterParams parameters)
    : AbstractSocialAdapter("MMSocialAdapter", "vk", std::move(parameters)) {
    _isLoggedIn.SetValue(true);
    if (ExternalInterface::IsAvailable()) {
        AddPageCallback("apiCallback", [this](const Json& data) { return ApiCallback(data); });
        AddSettlingPageCallback("onPayment", _paymentPromise);
        AddSettlingPageCallback("onRequest", _requestPromise);
        // No operation of the game opens an invite or a publish box that waits for these.
        AddPageCallback("onPublish", [](const Json&) -> std::optional<Json> { return std::nullopt; });
        AddPageCallback("onInvite", [](const Json&) -> std::optional<Json> { return std::nullopt; });
    }
    AddActionsHandlers({
        SocialActionHandler::Of<SocialRequest>([this](const SocialRequest& action) { return DoRequest(action); }),
        SocialActionHandler::Of<Payment>([this](const Payment& action) { return DoPayment(action); }),
    });
    AfterInit();
}

ActionResult MMSocialAdapter::Api(const std::string& method, const Json& params) {
    ActionResult promise;
    const int id = OpenPageCall(promise);
    std::string text;
    if (params.is_string()) {
        text = params.get<std::string>();
    } else if (params.is_boolean()) {
        text = BoolText(params.get<bool>());
    } else {
        text = engine::json::DumpPretty(params, 2);
    }
    ExternalInterface::CallFromIframe("api", {Json(method), Json(text), Json(id)});
    return promise;
}

std::optional<Json> MMSocialAdapter::ApiCallback(const Json& data) {
    if (std::optional<std::pair<ActionResult, Json>> answer = TakePageAnswer(data)) {
        answer->first.Resolve(answer->second);
    }
    return std::nullopt;
}

SocialProfile MMSocialAdapter::ProfileOf(const Json& user) {
    SocialProfile profile;
    if (!user.is_object()) {
        return profile;
    }
    ReadProfileFields(user, profile, "uid", "pic");
    return profile;
}

ProfilesPromise MMSocialAdapter::ProfilesOfArray(ActionResult call, const char* null_log) {
    std::function<bool()> alive = AliveCheck();
    return call.Then([this, alive, null_log](const Json& answer) {
        std::vector<SocialProfile> profiles;
        if (!alive()) {
            return profiles;
        }
        if (!answer.is_array()) {
            if (null_log != nullptr) {
                Log(null_log);
            }
            return profiles;
        }
        for (const Json& user : answer) {
            profiles.push_back(ProfileOf(user));
        }
        return profiles;
    });
}

ProfilesPromise MMSocialAdapter::GetFriends(int cur_page) {
    (void)cur_page;
    return ProfilesOfArray(Api("common.friends.getExtended", Json::object()), nullptr);
}

ProfilesPromise MMSocialAdapter::GetAppFriends() {
    return ProfilesOfArray(Api("common.friends.getAppUsers", Json(true)), "common.friends.getAppUsers response is null");
}

engine::Promise<SocialProfile> MMSocialAdapter::GetProfile() {
    return Api("common.users.getInfo", Json(Uid())).Then([](const Json& answer) {
        return answer.is_array() && !answer.empty() ? ProfileOf(answer.front()) : SocialProfile{};
    });
}

ActionResult MMSocialAdapter::Invite(const std::string& message, const Json& parameters) {
    (void)message;
    (void)parameters;
    Api("app.friends.invite", Json::object());
    return ActionResult::Resolved(Json::array({""}));
}

ActionResult MMSocialAdapter::DoPayment(const Payment& action) {
    ActionResult promise = Pending(_paymentPromise);
    Api("app.payments.showDialog",
        Json{{"service_id", action.Pid}, {"service_name", action.Pname}, {"mailiki_price", action.Amt}});
    return promise;
}

ActionResult MMSocialAdapter::DoRequest(const SocialRequest& action) {
    ActionResult promise = Pending(_requestPromise);
    Api("app.friends.request",
        Json{{"friends", Json::array({action.Uid})}, {"text", action.Message}, {"img_url", action.Url}});
    return promise;
}

std::string MMSocialAdapter::Uid() const {
    return FrameVar("vid").value_or("");
}

bool MMSocialAdapter::AppUser() const {
    return FrameVar("is_app_user").value_or("") == "1";
}

std::optional<std::string> MMSocialAdapter::CommunityURL() const {
    std::optional<std::string> commun = FrameVar("commun");
    return commun ? std::string(MM_COMMUNITY_PREFIX) + *commun : std::string();
}

std::string MMSocialAdapter::FlashVarsReferrer() const {
    return FrameVar("referer_id").value_or("");
}

} // namespace social
