/*
 * Connects the game to OK's page over two routes: signed REST calls for friends and profiles, and
 * the page bridge for payments, requests, invites and adverts. A bridge operation parks its
 * promise in a slot, calls the page, and is completed later by the page callback bound to that
 * slot. Friend id lists are fetched once, cached, and then cut into pages whose profiles are
 * loaded by id. REST answers may arrive after the adapter has gone, so the continuations test an
 * alive check before they touch it.
 */
#include "social/adapters/ok_social_adapter.h"

#include "core/game_logger.h"
#include "engine/engine.h"
#include "social/adapters/json_fields.h"
#include "social/web/external_interface.h"

#include <algorithm>

namespace social {

using engine::json::Json;

namespace {

std::string VarText(const Json& vars, const char* key) {
    return TextOf(engine::json::Find(vars, key));
}

// A value as OK signs it: texts as they stand, numbers in decimal, bools as "True" or "False".
std::string SignedText(const Json& value) {
    if (value.is_boolean()) {
        return BoolText(value.get<bool>());
    }
    return TextOf(&value);
}

// Undoes backslash escapes ("\\x" becomes "x"); none when the text ends in a lone backslash.
std::optional<std::string> Unescape(const std::string& text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            // The character after a backslash is copied without being examined, so an escaped
            // backslash yields one backslash and an escaped "&" yields a plain "&".
            if (++i == text.size()) {
                return std::nullopt;
            }
        }
        plain += text[i];
    }
    return plain;
}

} // namespace

// The base class is initialized before _vars, so vars is still whole when the server and secret
// are read from it, although it is moved afterwards. Nothing is put between api_server and "api/",
// so the server text has to end in a slash.
OKAdapterNetworkManager::OKAdapterNetworkManager(engine::HttpClient& http, Json vars)
    : AbstractAdapterNetworkManager(http, VarText(vars, "api_server") + "api/", "", VarText(vars, "session_secret_key")),
      _vars(std::move(vars)) {}

void OKAdapterNetworkManager::AddSNArguments(Json& arguments) {
    // The result is built in a separate object, so the caller's arguments are not changed while
    // they are being walked. The fields set below replace caller arguments of the same name.
    Json texts = Json::object();
    for (const auto& [key, value] : arguments.items()) {
        texts[key] = SignedText(value);
    }
    texts["application_key"] = VarText(_vars, "application_key");
    // The counter is read and then raised: the first call carries "1", the next "2".
    texts["call_id"] = std::to_string(_callId++);
    texts["format"] = "JSON";
    texts["session_key"] = VarText(_vars, "session_key");
    // Signing comes last so that it covers the fields added above; a field added after it would be
    // sent unsigned. A "sig" passed in by the caller is kept. Every value is already text here,
    // which get<std::string>() needs to avoid throwing.
    if (!texts.contains("sig")) {
        QueryParams pairs;
        for (const auto& [key, value] : texts.items()) {
            pairs.emplace_back(key, value.get<std::string>());
        }
        texts["sig"] = Signature(pairs);
    }
    arguments = std::move(texts);
}

OKSocialAdapter::OKSocialAdapter(SocialAdapterParams parameters)
    : AbstractSocialAdapter("OKSocialAdapter", "vk", std::move(parameters)) {
    _isLoggedIn.SetValue(true);
    // Done before the client and the page callbacks exist, so both values are registered before
    // the code below can log anything.
    for (const char* secret : {"session_key", "session_secret_key"}) {
        if (std::optional<std::string> value = FrameVar(secret); value && !value->empty()) {
            RegisterSecret(*value);
        }
    }
    // Without a running engine _network stays null, and Api rejects each call instead of sending
    // it.
    if (engine::Engine* engine = engine::Engine::Current()) {
        _network = std::make_unique<OKAdapterNetworkManager>(engine->Http(), IframeVars());
    }
    if (ExternalInterface::IsAvailable()) {
        // No operation of the game starts a wall post, so a page confirming one finds nothing to complete.
        AddPageCallback("confirmStreamPublish", [this](const Json& data) -> std::optional<Json> {
            Log("resig = " + TextOf(&data));
            return std::nullopt;
        });
        AddSettlingPageCallback("confirmPayment", _paymentPromise);
        AddPageCallback("confirmMidroll", [this](const Json& data) -> std::optional<Json> {
            const bool exists = BoolField(data, "isExist").value_or(false);
            const std::string text = TextOf(engine::json::Find(data, "data"));
            // A missing advert is not an error here: the promise resolves with false, so callers
            // have to look at the value.
            if (_completeAdPromise) {
                Log(exists ? "ads is " + text : "ads is absent with err: " + text);
                Settle(_completeAdPromise, Json(exists));
            }
            return std::nullopt;
        });
        AddSettlingPageCallback("confirmRequest", _requestPromise);
        AddPageCallback("onFapiCallback", [this](const Json& data) -> std::optional<Json> {
            Log("apiCallback " + TextOf(&data));
            return std::nullopt;
        });
        // Shares its slot with "confirmRequest", so an invite and a request cannot wait side by
        // side: starting one supersedes the other, and either callback settles whichever is
        // pending.
        AddPageCallback("confirmInvite", [this](const Json& data) -> std::optional<Json> {
            Log("onInvite");
            Settle(_requestPromise, data);
            return std::nullopt;
        });
    }
    AddActionsHandlers({
        SocialActionHandler::Of<SocialRequest>([this](const SocialRequest& action) { return DoRequest(action); }),
        SocialActionHandler::Of<Payment>([this](const Payment& action) { return DoPayment(action); }),
        SocialActionHandler::Of<Advertising>([this](const Advertising& action) { return ShowAdvertising(action); }),
    });
    // Runs last, when the client, page callbacks and action handlers are all in place.
    AfterInit();
}

OKSocialAdapter::~OKSocialAdapter() = default;

engine::Promise<Json> OKSocialAdapter::Api(const std::string& method, Json args) {
    // Also the state after Free, so a late call gets a rejection and not a null dereference.
    if (_network == nullptr) {
        return engine::Promise<Json>::Rejected(engine::Error("OKSocialAdapter", "no HTTP client"));
    }
    return _network->SendToSN(method, std::move(args));
}

// Takes the user by value so that the default photo can be written into the copy before the fields
// are read. Anything but an object gives a blank profile.
SocialProfile OKSocialAdapter::ProfileOf(Json user) const {
    SocialProfile profile;
    if (!user.is_object()) {
        return profile;
    }
    if (TextOf(engine::json::Find(user, "pic_1")).empty()) {
        if (std::optional<std::string> photo = FrameVar("default_photo_50")) {
            user["pic_1"] = *photo;
        }
    }
    ReadProfileFields(user, profile, "uid", "pic_1");
    return profile;
}

ProfilesPromise OKSocialAdapter::ProfilesOf(const std::vector<std::string>& ids) {
    std::string joined;
    for (const std::string& id : ids) {
        joined += (joined.empty() ? "" : ",") + id;
    }
    Json args = {{"uids", joined}, {"fields", FIELDS}, {"emptyPictures", true}};
    // Taken now and called before any use of this in the continuation, since both Log and
    // ProfileOf need a living adapter.
    std::function<bool()> alive = AliveCheck();
    return Api("users/getInfo", std::move(args)).Then([this, alive](const Json& answer) {
        std::vector<SocialProfile> profiles;
        if (!alive()) {
            return profiles;
        }
        if (answer.is_null()) {
            // An empty list settles the page instead of leaving it pending.
            Log("getProfiles response is null");
            return profiles;
        }
        if (answer.is_array()) {
            for (const Json& user : answer) {
                profiles.push_back(ProfileOf(user));
            }
        }
        return profiles;
    });
}

// The first call for a list fetches all its ids and caches them; later calls cut their page from
// the cache. The page of ids is then turned into profiles by ProfilesOf.
ProfilesPromise OKSocialAdapter::FriendsPage(bool app_friends, int page) {
    auto paged = [this, app_friends, page]() -> ProfilesPromise {
        const std::vector<std::string>& ids = *(app_friends ? _appFriendList : _friendList);
        // The page size is at least 1, so a zero or negative setting still gives pages. With a
        // size of 100, page 2 covers indexes 200 to 299. A negative page fails the loop test at
        // once, and it resolves to an empty list just as a page past the end does.
        const size_t size = static_cast<size_t>(std::max(MaxCountFriendsFromNetwork(), 1));
        std::vector<std::string> slice;
        const size_t start = size * static_cast<size_t>(std::max(page, 0));
        for (size_t i = start; i < ids.size() && i < start + size && page >= 0; ++i) {
            slice.push_back(ids[i]);
        }
        if (slice.empty()) {
            return ProfilesPromise::Resolved({});
        }
        return ProfilesOf(slice);
    };
    // Tests whether the list was fetched, not whether it has entries, so a player without friends
    // is not looked up again.
    if (app_friends ? _appFriendList.has_value() : _friendList.has_value()) {
        return paged();
    }
    std::function<bool()> alive = AliveCheck();
    return Api(app_friends ? "friends/getAppUsers" : "friends/get")
        .Then([this, alive, app_friends, paged](const Json& answer) -> ProfilesPromise {
            if (!alive()) {
                return ProfilesPromise::Rejected(engine::Error("OKSocialAdapter", "the adapter is gone"));
            }
            // The two answers differ in shape: app users sit under "uids", while for friends the
            // answer itself is the list. A missing "uids" returns before anything is cached, so
            // the next call asks the server again.
            if (app_friends) {
                const Json* uids = answer.is_object() ? engine::json::Find(answer, "uids") : nullptr;
                if (uids == nullptr) {
                    Log("GetAppFriends No uids");
                    return ProfilesPromise::Resolved({});
                }
                _appFriendList = IdList(uids);
            } else {
                _friendList = IdList(&answer);
            }
            return paged();
        });
}

ProfilesPromise OKSocialAdapter::GetFriends(int cur_page) {
    return FriendsPage(false, cur_page);
}

ProfilesPromise OKSocialAdapter::GetAppFriends() {
    return FriendsPage(true, 0);
}

engine::Promise<SocialProfile> OKSocialAdapter::GetProfile() {
    Json args = {{"uids", Uid()}, {"fields", FIELDS}, {"emptyPictures", true}};
    std::function<bool()> alive = AliveCheck();
    return Api("users/getInfo", std::move(args)).Then([this, alive](const Json& answer) {
        // An empty or unexpected answer resolves with a blank profile, so callers should check its
        // fields before relying on them.
        if (alive() && answer.is_array() && !answer.empty()) {
            return ProfileOf(answer.front());
        }
        if (alive()) {
            Log("No User Profile");
        }
        return SocialProfile{};
    });
}

TransactionQueueData OKSocialAdapter::ParseTransactionQueue(const Json& data) {
    const Json* code = engine::json::Find(data, "product_code");
    int position = 0;
    if (code != nullptr && code->is_number_integer()) {
        position = code->get<int>();
    } else if (code != nullptr && code->is_string()) {
        // std::stoi reads leading digits and ignores the rest, so "12abc" gives 12. It throws when
        // there is no number or it does not fit an int, and the position then stays 0.
        try {
            position = std::stoi(code->get<std::string>());
        } catch (const std::exception&) {
            core::GameLogger::warning(TAG() + "a transaction whose product_code is no number");
        }
    }
    return TransactionQueueData(position, TextOf(engine::json::Find(data, "sig")));
}

ActionResult OKSocialAdapter::Invite(const std::string& message, const Json& parameters) {
    (void)parameters;
    // The slot is filled before the page is called, so an answer that comes during the call
    // already finds its promise.
    ActionResult promise = Pending(_requestPromise);
    ExternalInterface::CallFromIframe("FAPI.UI.showInvite", {Json(message), Json(""), Json("")});
    return promise;
}

ActionResult OKSocialAdapter::DoPayment(const Payment& action) {
    ActionResult promise = Pending(_paymentPromise);
    // The arguments are positional: the two nulls hold places so that the ones after them keep
    // theirs.
    ExternalInterface::CallFromIframe("FAPI.UI.showPayment", {Json(action.Pname), Json(action.Pdesc), Json(action.Pid),
                                                              Json(action.Amt), Json(), Json(), Json("ok"),
                                                              Json("true")});
    return promise;
}

ActionResult OKSocialAdapter::DoRequest(const SocialRequest& action) {
    ActionResult promise = Pending(_requestPromise);
    if (!action.Uid.empty()) {
        Log("try to send request " + action.Uid);
        std::string ids = action.Uid;
        // Callers separate ids with commas, while this page call is given semicolons: "1,2"
        // becomes "1;2".
        std::replace(ids.begin(), ids.end(), ',', ';');
        ExternalInterface::CallFromIframe("FAPI.UI.showNotification", {Json(action.Message), Json(""), Json(ids)});
    } else {
        ExternalInterface::CallFromIframe("FAPI.UI.showNotification", {Json(action.Message)});
    }
    return promise;
}

ActionResult OKSocialAdapter::ShowAdvertising(const Advertising& action) {
    Log("Adv Call");
    // All advert states share this slot, so a second call supersedes an open one even when their
    // states differ.
    ActionResult promise = Pending(_completeAdPromise);
    ExternalInterface::CallFromIframe("FAPI.invokeUIMethod", {Json(action.State)});
    return promise;
}

std::string OKSocialAdapter::Uid() const {
    return FrameVar("logged_user_id").value_or("");
}

bool OKSocialAdapter::AppUser() const {
    return FrameVar("authorized").value_or("") == "1";
}

std::optional<std::string> OKSocialAdapter::CommunityURL() const {
    std::optional<std::string> commun = FrameVar("commun");
    // The returned optional always holds a text, which is empty without a "commun" variable, so
    // callers must test for emptiness and not for a missing value.
    return commun ? std::string(OK_GROUP_PREFIX) + *commun : std::string();
}

std::string OKSocialAdapter::FlashVarsReferrer() const {
    return FrameVar("referer").value_or("");
}

Json OKSocialAdapter::WallParams() const {
    Log("flashVars.wp = " + FrameVar("wp").value_or(""));
    std::optional<std::string> custom = FrameVar("custom_args");
    // Escapes are undone before the split, so an escaped "&" separates pairs like a plain one. A
    // missing text, or one ending in a lone backslash, gives an empty object.
    std::optional<std::string> plain = custom ? Unescape(*custom) : std::nullopt;
    return plain ? ParsePairs(*plain, '&') : Json::object();
}

void OKSocialAdapter::Free() {
    _network.reset();
    AbstractSocialAdapter::Free();
}

} // namespace social
