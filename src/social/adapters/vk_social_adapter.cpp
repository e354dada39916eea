/*
 * Connects the game to VK's page, with API calls, payments, requests and adverts all going through
 * the page bridge. An API call is opened under a numeric id and matched to its answer in
 * ApiCallback, while the other operations wait in a slot or list that a named page callback
 * settles. Friend ids are fetched once, cached and cut into pages, and ProfilesOf turns a page of
 * ids into profiles. Continuations that use the adapter first test an alive check, because answers
 * come later.
 */
#include "social/adapters/vk_social_adapter.h"

#include "core/game_logger.h"
#include "social/adapters/json_fields.h"
#include "social/web/external_interface.h"

#include <algorithm>

namespace social {

using engine::json::Json;

VKSocialAdapter::VKSocialAdapter(SocialAdapterParams parameters)
    : AbstractSocialAdapter("VKSocialAdapter", "vk", std::move(parameters)) {
    _isLoggedIn.SetValue(true);
    if (ExternalInterface::IsAvailable()) {
        AddPageCallback("apiCallback", [this](const Json& data) { return ApiCallback(data); });
        AddSettlingPageCallback("onPayment", _paymentPromise);
        AddSettlingPageCallback("onRequest", _requestPromise);
        AddSettlingPageCallback("onSubscription", _subscriptionPromise);
        AddPageCallback("onMidrollReadyState", [this](const Json& data) -> std::optional<Json> {
            const bool available = BoolField(data, "available").value_or(false);
            Log(std::string("Adv is ") + BoolText(available) + " with data: " + TextOf(engine::json::Find(data, "data")));
            // The list is emptied before any promise is resolved, so a handler that asks for
            // another advert adds to a fresh list and does not disturb this loop. The clear() is
            // needed because a moved-from vector has no guaranteed content.
            std::vector<ActionResult> waiting = std::move(_prepareAdList);
            _prepareAdList.clear();
            for (const ActionResult& promise : waiting) {
                if (promise.IsPending()) {
                    promise.Resolve(Json(available));
                }
            }
            return std::nullopt;
        });
        AddPageCallback("onMidrollCompleteState", [this](const Json& data) -> std::optional<Json> {
            const bool rewarded = BoolField(data, "rewarded").value_or(false);
            const std::string text = TextOf(engine::json::Find(data, "data"));
            Log(std::string("Adv complete ") + BoolText(rewarded) + " with data: " + text);
            if (_completeAdPromise) {
                // The promise is taken out of the slot before it is settled. Otherwise a handler
                // that starts the next advert would supersede this one, or have its own promise
                // cleared by the reset.
                ActionResult promise = *_completeAdPromise;
                _completeAdPromise.reset();
                if (rewarded) {
                    promise.Resolve(Json(true));
                } else {
                    // Unlike the ready state, which resolves with false, an advert that ends
                    // without a reward rejects.
                    promise.Reject(engine::Error("Advertising", "Adv error: " + text));
                }
            }
            return std::nullopt;
        });
        AddPageCallback("onPrerollCompleteState", [this](const Json& data) -> std::optional<Json> {
            const bool completed = BoolField(data, "completed").value_or(false);
            const std::string text = TextOf(engine::json::Find(data, "data"));
            Log(std::string("Preroll complete ") + BoolText(completed) + " with data: " + text);
            if (_prerollPromise) {
                // The slot is freed before settling, as for the advert above, so a handler may
                // start another preroll.
                ActionResult promise = *_prerollPromise;
                _prerollPromise.reset();
                if (completed) {
                    promise.Resolve(Json(true));
                } else {
                    promise.Reject(engine::Error("AdvertisingPreroll", "Preroll Error: " + text));
                }
            }
            return std::nullopt;
        });
    }
    // Payments and subscriptions run the same code with separate slots, so one can be pending
    // without superseding the other.
    AddActionsHandlers({
        SocialActionHandler::Of<SocialRequest>([this](const SocialRequest& action) { return DoRequest(action); }),
        SocialActionHandler::Of<Payment>(
            [this](const Payment& action) { return DoPayment(action, "payment", _paymentPromise); }),
        SocialActionHandler::Of<Subscription>(
            [this](const Subscription& action) { return DoPayment(action, "subscription", _subscriptionPromise); }),
        SocialActionHandler::Of<Advertising>([this](const Advertising& action) { return ShowAdvertising(action); }),
        SocialActionHandler::Of<AdvertisingPreroll>(
            [this](const AdvertisingPreroll& action) { return DoPreroll(action); }),
    });
    AfterInit();
}

ActionResult VKSocialAdapter::Api(const std::string& method, const Json& params) {
    ActionResult promise;
    // The call is opened before the page hears of it, and its id travels as the last argument so
    // that the answer can be matched to this promise.
    const int id = OpenPageCall(promise);
    if (ExternalInterface::IsAvailable()) {
        ExternalInterface::CallFromIframe("api", {Json(method), Json(engine::json::DumpPretty(params, 2)), Json(id)});
    }
    return promise;
}

std::optional<Json> VKSocialAdapter::ApiCallback(const Json& data) {
    // An answer that matches no open call is dropped.
    std::optional<std::pair<ActionResult, Json>> answer = TakePageAnswer(data);
    if (!answer) {
        return std::nullopt;
    }
    const Json& payload = answer->second;
    // Only the content of "response" reaches the caller: {"response": [5]} resolves with [5],
    // while a payload such as {"error": 1} rejects.
    const Json* response = payload.is_object() ? engine::json::Find(payload, "response") : nullptr;
    if (response == nullptr) {
        answer->first.Reject(engine::Error("VKSocialAdapter", "response is null"));
        return std::nullopt;
    }
    answer->first.Resolve(*response);
    return std::nullopt;
}

SocialProfile VKSocialAdapter::ProfileOf(Json user) const {
    SocialProfile profile;
    if (!user.is_object()) {
        return profile;
    }
    // The address in photo_rec decides for all three sizes, and the avatar is later read from
    // photo_medium_rec, so the fields must be replaced together. A "camera_" address is replaced
    // even when no default exists, which leaves the avatar empty; a "deactivated_" one is kept
    // unless a default photo is given.
    const std::string photo = TextOf(engine::json::Find(user, "photo_rec"));
    const bool no_photo = photo.find("camera_") != std::string::npos;
    const bool deactivated = photo.find("deactivated_") != std::string::npos && FrameVar("default_photo_50");
    if (no_photo || deactivated) {
        user["photo_rec"] = FrameVar("default_photo_50").value_or("");
        user["photo_medium_rec"] = FrameVar("default_photo_100").value_or("");
        user["photo_big"] = FrameVar("default_photo_200").value_or("");
    }
    if (const Json* id = engine::json::Find(user, "id")) {
        profile.Uid = TextOf(id);
    }
    profile.FirstName = TextOf(engine::json::Find(user, "first_name"));
    profile.LastName = TextOf(engine::json::Find(user, "last_name"));
    profile.Avatar = TextOf(engine::json::Find(user, "photo_medium_rec"));
    return profile;
}

ProfilesPromise VKSocialAdapter::ProfilesOf(const std::vector<std::string>& ids) {
    std::string joined;
    for (const std::string& id : ids) {
        if (!joined.empty()) {
            joined += ',';
        }
        joined += id;
    }
    Json params = Json::object();
    params["user_ids"] = joined;
    params["fields"] = FIELDS;
    // Taken before the call, because the answer may come when the adapter no longer exists.
    std::function<bool()> alive = AliveCheck();
    return Api("getProfiles", params).Then([this, alive](const Json& answer) {
        std::vector<SocialProfile> profiles;
        if (!alive()) {
            return profiles;
        }
        // Ends in an empty list, not a rejection; GetProfile relies on this and turns the empty
        // list into its own error.
        if (!answer.is_array()) {
            Log("getProfiles response is null");
            return profiles;
        }
        for (const Json& user : answer) {
            profiles.push_back(ProfileOf(user));
        }
        return profiles;
    });
}

ProfilesPromise VKSocialAdapter::FriendsPage(bool app_friends, int page) {
    std::optional<std::vector<std::string>>& list = app_friends ? _appFriendList : _friendList;
    // Picks the list again by flag when it runs, because after a fetch it runs long after this
    // method has returned. It dereferences the optional, so it may be called only once that list
    // has been filled.
    auto paged = [this, app_friends, page]() -> ProfilesPromise {
        const std::vector<std::string>& ids = *(app_friends ? _appFriendList : _friendList);
        const int size = MaxCountFriendsFromNetwork();
        std::vector<std::string> slice;
        // A size of zero or less turns paging off: any page from 0 up then gives the whole list.
        if (size <= 0) {
            slice = ids;
        } else {
            // With 7 ids and a size of 3, page 2 starts at index 6 and holds one id, while page 3
            // starts at 9 and is rejected as wrong. Both factors are widened before multiplying,
            // so the product is not computed in int.
            const size_t start = static_cast<size_t>(size) * static_cast<size_t>(std::max(page, 0));
            for (size_t i = start; i < ids.size() && i < start + static_cast<size_t>(size); ++i) {
                slice.push_back(ids[i]);
            }
        }
        // Having no friends is a valid first page; without this test the empty slice below would
        // reject it.
        if (ids.empty() && page == 0) {
            return ProfilesPromise::Resolved({});
        }
        if (slice.empty() || page < 0) {
            return ProfilesPromise::Rejected(engine::Error("VKSocialAdapter", "Wrong page"));
        }
        return ProfilesOf(slice);
    };
    if (list) {
        return paged();
    }
    Json params = Json::object();
    params["user_id"] = Uid();
    std::function<bool()> alive = AliveCheck();
    return Api(app_friends ? "friends.getAppUsers" : "friends.get", params)
        .Then([this, alive, app_friends, paged](const Json& answer) -> ProfilesPromise {
            if (!alive()) {
                return ProfilesPromise::Rejected(engine::Error("VKSocialAdapter", "the adapter is gone"));
            }
            // App users arrive as the answer itself, friends under "items". The list is stored
            // before paged() runs, and it is stored even for an unusable answer, so later calls
            // work from the cache and do not ask the page again.
            if (app_friends) {
                if (answer.is_null()) {
                    Log("friends.getAppUsers response is null");
                }
                _appFriendList = IdList(&answer);
            } else {
                _friendList = IdList(answer.is_object() ? engine::json::Find(answer, "items") : nullptr);
            }
            return paged();
        });
}

ProfilesPromise VKSocialAdapter::GetFriends(int cur_page) {
    return FriendsPage(false, cur_page);
}

ProfilesPromise VKSocialAdapter::GetAppFriends() {
    // Asks for page 0 only, so with a positive page size the result is limited to the first page
    // of app users.
    return FriendsPage(true, 0);
}

engine::Promise<SocialProfile> VKSocialAdapter::GetProfile() {
    // The continuation captures nothing, so it needs no alive check of its own. If the adapter has
    // gone, ProfilesOf yields an empty list and this ends as "no profile".
    return ProfilesOf({Uid()}).Then([](const std::vector<SocialProfile>& profiles) {
        if (profiles.empty()) {
            return engine::Promise<SocialProfile>::Rejected(engine::Error("VKSocialAdapter", "no profile"));
        }
        return engine::Promise<SocialProfile>::Resolved(profiles.front());
    });
}

TransactionQueueData VKSocialAdapter::ParseTransactionQueue(const Json& data) {
    const Json* item = engine::json::Find(data, "item_id");
    // The position stays 0 when item_id is missing, is of another type, or is a text from which no
    // int can be read. A text such as "7" gives 7.
    int position = 0;
    if (item != nullptr && item->is_number_integer()) {
        position = item->get<int>();
    } else if (item != nullptr && item->is_string()) {
        try {
            position = std::stoi(item->get<std::string>());
        } catch (const std::exception&) {
            core::GameLogger::warning(TAG() + "a transaction whose item_id is no number");
        }
    }
    return TransactionQueueData(position, TextOf(engine::json::Find(data, "sig")));
}

ActionResult VKSocialAdapter::Invite(const std::string& message, const Json& parameters) {
    (void)message;
    (void)parameters;
    ExternalInterface::CallFromIframe("VK.callMethod", {Json("showInviteBox")});
    // Resolves at once without waiting for the page, so success here says nothing about whether
    // anyone was invited.
    return ActionResult::Resolved(Json::array({""}));
}

std::string VKSocialAdapter::Uid() const {
    return FrameVar("viewer_id").value_or("");
}

bool VKSocialAdapter::AppUser() const {
    return FrameVar("is_app_user").value_or("") == "1";
}

std::optional<std::string> VKSocialAdapter::CommunityURL() const {
    std::optional<std::string> commun = FrameVar("commun");
    // Without "commun" this is an empty text inside a filled optional, so has_value() does not
    // tell whether there is a community.
    return commun ? std::string(VK_COMMUNITY_PREFIX) + *commun : std::string();
}

std::string VKSocialAdapter::FlashVarsReferrer() const {
    return FrameVar("request_key").value_or("");
}

Json VKSocialAdapter::WallParams() const {
    return WallParamsFromFrame();
}

ActionResult VKSocialAdapter::DoPayment(const PaymentAction& action, const char* function,
                                        std::optional<ActionResult>& slot) {
    // The caller chooses the slot, which has to be the one that the page callback for this
    // function settles. It is filled before the page is called, so an immediate answer is not
    // lost.
    ActionResult promise = Pending(slot);
    ExternalInterface::CallFromIframe(function, {Json(action.Pid), Json(action.Amt), Json(action.Pname)});
    return promise;
}

ActionResult VKSocialAdapter::DoRequest(const SocialRequest& action) {
    ActionResult promise = Pending(_requestPromise);
    ExternalInterface::CallFromIframe(
        "VK.callMethod", {Json("showRequestBox"), Json(action.Uid), Json(action.Message), Json(action.RequestKey)});
    return promise;
}

ActionResult VKSocialAdapter::ShowAdvertising(const Advertising& action) {
    Log("Adv Call");
    ActionResult promise;
    // Promise copies share one state, so the copy in the list settles the one returned.
    // Preparations pile up and are all answered by one ready state, whereas a second show
    // supersedes the first.
    if (action.State == Advertising::PREPARE) {
        _prepareAdList.push_back(promise);
    } else if (action.State == Advertising::SHOW) {
        promise = Pending(_completeAdPromise);
    } else {
        promise.Reject(engine::Error("Advertising", "unknown advert state " + action.State));
    }
    ExternalInterface::CallFromIframe("invokeAd", {Json(action.State)});
    return promise;
}

ActionResult VKSocialAdapter::DoPreroll(const AdvertisingPreroll& action) {
    (void)action;
    Log("Preroll Call");
    // Has its own slot, so a preroll and a shown advert can be pending together.
    ActionResult promise = Pending(_prerollPromise);
    ExternalInterface::CallFromIframe("invokePreroll");
    return promise;
}

void VKSocialAdapter::Free() {
    AbstractSocialAdapter::Free();
}

} // namespace social
