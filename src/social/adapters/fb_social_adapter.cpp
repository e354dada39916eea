#include "social/adapters/fb_social_adapter.h"

#include "social/adapters/json_fields.h"
#include "social/web/external_interface.h"
#include "network/url_escape.h"

#include <sstream>

namespace social {

using engine::json::Json;

FBSocialAdapter::FBSocialAdapter(SocialAdapterParams parameters)
    : AbstractSocialAdapter("FBSocialAdapter", "vk", std::move(parameters)) {
    _isLoggedIn.SetValue(true);
    if (const std::string token = FlashVarsAccessToken(); !token.empty()) {
        RegisterSecret(token);
    }
    if (ExternalInterface::IsAvailable()) {
        AddPageCallback("apiCallback", [this](const Json& data) { return ApiCallback(data); });
        AddSettlingPageCallback("onPayment", _paymentPromise);
        AddSettlingPageCallback("onSubscription", _subscriptionPromise);
    }
    AddActionsHandlers({
        SocialActionHandler::Of<SocialRequest>([this](const SocialRequest& action) { return DoRequest(action); }),
        SocialActionHandler::Of<Payment>(
            [this](const Payment& action) { return DoPayment(action, "payment", _paymentPromise); }),
        SocialActionHandler::Of<Subscription>(
            [this](const Subscription& action) { return DoPayment(action, "subscription", _subscriptionPromise); }),
        SocialActionHandler::Of<FBViralGraph>([this](const FBViralGraph& action) { return Opengraph(action); }),
    });
    AfterInit();
}

ActionResult FBSocialAdapter::Api(const std::string& method) {
    ActionResult promise;
    const int id = OpenPageCall(promise);
    ExternalInterface::CallFromIframe("api", {Json(method), Json(id)});
    return promise;
}

ActionResult FBSocialAdapter::Ui(const Json& object) {
    Log("Ui call: " + engine::json::Dump(object));
    ActionResult promise;
    const int id = OpenPageCall(promise);
    ExternalInterface::CallFromIframe("ui", {object, Json(id)});
    return promise;
}

std::optional<Json> FBSocialAdapter::ApiCallback(const Json& data) {
    std::optional<std::pair<ActionResult, Json>> answer = TakePageAnswer(data);
    if (!answer) {
        return std::nullopt;
    }
    if (!answer->second.is_object()) {
        answer->first.Reject(engine::Error("FBSocialAdapter", "data is no object"));
        return std::nullopt;
    }
    answer->first.Resolve(answer->second);
    return std::nullopt;
}

SocialProfile FBSocialAdapter::ProfileOf(Json user) {
    SocialProfile profile;
    if (!user.is_object()) {
        return profile;
    }
    const Json* picture = engine::json::Find(user, "picture");
    if (picture != nullptr && picture->is_object()) {
        const Json* data = engine::json::Find(*picture, "data");
        profile.Avatar = data != nullptr && data->is_object() ? TextOf(engine::json::Find(*data, "url")) : "";
    }
    if (engine::json::Find(user, "first_name") == nullptr && engine::json::Find(user, "name") != nullptr) {
        std::istringstream words(TextOf(engine::json::Find(user, "name")));
        std::string first;
        std::string last;
        words >> first >> last;
        user["first_name"] = first;
        user["last_name"] = last;
    }
    ReadProfileFields(user, profile, "id", nullptr);
    return profile;
}

ProfilesPromise FBSocialAdapter::ProfilesOfData(ActionResult call, const char* null_log) {
    std::function<bool()> alive = AliveCheck();
    return call.Then([this, alive, null_log](const Json& answer) {
        std::vector<SocialProfile> profiles;
        if (!alive()) {
            return profiles;
        }
        if (answer.is_null() && null_log != nullptr) {
            Log(null_log);
        }
        const Json* data = answer.is_object() ? engine::json::Find(answer, "data") : nullptr;
        if (data != nullptr && data->is_array()) {
            for (const Json& user : *data) {
                profiles.push_back(ProfileOf(user));
            }
        }
        return profiles;
    });
}

ProfilesPromise FBSocialAdapter::GetFriends(int cur_page) {
    (void)cur_page;
    return ProfilesOfData(Api("me/invitable_friends?limit=10000"), nullptr);
}

ProfilesPromise FBSocialAdapter::GetAppFriends() {
    return ProfilesOfData(Api(std::string("me/friends?limit=10000&fields=") + FIELDS), "me/friends response is null");
}

engine::Promise<SocialProfile> FBSocialAdapter::GetProfile() {
    return Api(std::string("me?fields=") + FIELDS).Then([](const Json& answer) { return ProfileOf(answer); });
}

ActionResult FBSocialAdapter::Invite(const std::string& message, const Json& parameters) {
    Json dialog = {{"method", "apprequests"},
                   {"message", message},
                   {"data", parameters.is_object() ? TextOf(engine::json::Find(parameters, "request_key")) : ""},
                   {"filters", Json::array({"app_non_users"})}};
    if (const Json* to = parameters.is_object() ? engine::json::Find(parameters, "to") : nullptr) {
        dialog["to"] = *to;
    }
    std::function<bool()> alive = AliveCheck();
    return Ui(dialog).Then([this, alive](const Json& answer) {
        if (alive() && !answer.is_null()) {
            Log("Invited :" + engine::json::Dump(answer));
        }
        return answer;
    });
}

ActionResult FBSocialAdapter::DoRequest(const SocialRequest& action) {
    Json dialog = {{"method", "apprequests"}, {"message", action.Message}, {"data", action.RequestKey}, {"to", action.Uid}};
    std::function<bool()> alive = AliveCheck();
    ActionResult answer = Ui(dialog);
    answer.Done(
        [this, alive](const Json& result) {
            if (alive()) {
                Log(std::string("Request was") + (result.is_null() ? "n't" : "") + " sent");
            }
        },
        [this, alive](const engine::Error&) {
            if (alive()) {
                Log("Request wasn't sent");
            }
        });
    return answer;
}

ActionResult FBSocialAdapter::DoPayment(const PaymentAction& action, const char* function,
                                        std::optional<ActionResult>& slot) {
    ActionResult promise = Pending(slot);
    ExternalInterface::CallFromIframe(function, {Json(action.Pid), Json(action.Amt), Json(action.Pname),
                                                 action.Xbank ? Json(*action.Xbank) : Json(), Json(action.Pdesc)});
    return promise;
}

std::string FBSocialAdapter::OpengraphUrl(const FBViralGraph& action) const {
    auto pair = [](const std::string& key, const std::string& value) {
        return network::EscapeDataString(key) + "=" + network::EscapeDataString(value);
    };
    std::string url = FrameVar("ogurl").value_or("") + "?" + pair("obj", action.Obj) + "&" +
                      pair("id", std::to_string(action.Id)) + "&" + pair("action", action.Action);
    if (action.ExtraParams.is_object()) {
        for (const auto& [name, value] : action.ExtraParams.items()) {
            url += "&" + pair(name, TextOf(&value));
        }
    }
    return url;
}

ActionResult FBSocialAdapter::Opengraph(const FBViralGraph& action) {
    ExternalInterface::CallFromIframe(
        "opengraph", {Json(action.Action), Json(action.Obj), Json(OpengraphUrl(action)), Json(action.Mess)});
    return ActionResult::Resolved(Json());
}

std::string FBSocialAdapter::FlashVarsAccessToken() const {
    return FrameVar("access_token").value_or("");
}

std::string FBSocialAdapter::Uid() const {
    return FrameVar("viewer_id").value_or("");
}

std::optional<std::string> FBSocialAdapter::CommunityURL() const {
    std::optional<std::string> commun = FrameVar("commun");
    if (!commun) {
        return std::string();
    }
    return std::string(FB_PAGES_PREFIX) + FrameVar("communpage").value_or("") + "/" + *commun;
}

std::string FBSocialAdapter::FlashVarsReferrer() const {
    return FrameVar("owner_id").value_or("");
}

} // namespace social
