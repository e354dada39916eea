#include "social/adapters/abstract_social_adapter.h"

#include "core/game_logger.h"
#include "core/not_implemented_error.h"
#include "core/png_codec.h"
#include "engine/engine.h"
#include "engine/hash.h"
#include "engine/sdk/screen_capture.h"
#include "engine/widgets/texture.h"
#include "foundation/utils_timing.h"
#include "social/web/external_interface.h"

#include <cstddef>

namespace social {

using engine::json::Json;

AbstractSocialAdapter::AbstractSocialAdapter(std::string class_name, std::optional<std::string> sn,
                                             SocialAdapterParams parameters)
    : m_tag("[" + std::move(class_name) + "] ") {
    Log("Create");
    if (sn) {
        _sn = *sn;
    }
    _params = std::move(parameters);
    if (ExternalInterface::IsAvailable()) {
        AddPageCallback("getUserName", [this](const Json&) -> std::optional<Json> {
            const SocialProfile* profile = GetProfileCached();
            return Json(profile != nullptr ? profile->FirstName + " " + profile->LastName : std::string());
        });
        AddPageCallback("getLogString", [this](const Json&) -> std::optional<Json> {
            return Json(_params.Sdk.current_log ? _params.Sdk.current_log() : std::string());
        });
        AddPageCallback("enableDisableKeyboardCapture", [](const Json& data) -> std::optional<Json> {
            (void)(data.is_boolean() && data.get<bool>());
            return std::nullopt;
        });
        AddPageCallback("getScreenshot", [this](const Json&) -> std::optional<Json> {
            GetScreenshot().Done([](const std::string&) {}, [](const engine::Error&) {});
            return Json(true);
        });
    }
}

AbstractSocialAdapter::~AbstractSocialAdapter() {
    *m_alive = false;
    ExternalInterface::RemoveCallbacksOf(this);
}

ProfilesPromise AbstractSocialAdapter::GetFriends(int cur_page) {
    (void)cur_page;
    return ProfilesPromise::Resolved({});
}

ProfilesPromise AbstractSocialAdapter::GetAppFriends() {
    return ProfilesPromise::Resolved({});
}

engine::Promise<SocialProfile> AbstractSocialAdapter::GetProfile() {
    return engine::Promise<SocialProfile>::Resolved(SocialProfile{});
}

engine::Promise<AbstractSocialAdapter*> AbstractSocialAdapter::ChangeAdapter(const std::string& sn) {
    (void)sn;
    return engine::Promise<AbstractSocialAdapter*>::Resolved(nullptr);
}

TransactionQueueData AbstractSocialAdapter::ParseTransactionQueue(const Json& data) {
    (void)data;
    throw core::NotImplementedError(TAG() + "ParseTransactionQueue");
}

ActionResult AbstractSocialAdapter::Invite(const std::string& message, const Json& parameters) {
    (void)message;
    (void)parameters;
    Log(TAG() + " has no implementation for Invite");
    return ActionResult::Resolved(Json());
}

engine::Promise<void> AbstractSocialAdapter::Share(const std::string& link) {
    (void)link;
    const std::string text = "Share is not available on " + SN() + " adapter";
    core::GameLogger::error(text);
    return engine::Promise<void>::Rejected(engine::Error("Share", text));
}

std::optional<std::string> AbstractSocialAdapter::FrameVar(const std::string& key) const {
    const Json* value = engine::json::Find(_params.IframeVars, key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    if (value->is_string()) {
        return value->get<std::string>();
    }
    return engine::json::Dump(*value);
}

std::optional<bool> AbstractSocialAdapter::FrameVarBool(const std::string& key) const {
    const Json* value = engine::json::Find(_params.IframeVars, key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    if (value->is_boolean()) {
        return value->get<bool>();
    }
    if (value->is_number()) {
        return value->get<double>() != 0.0;
    }
    if (value->is_string()) {
        const std::string text = value->get<std::string>();
        return text == "true" || text == "True" || text == "1";
    }
    return false;
}

std::string AbstractSocialAdapter::Locale() const {
    return FrameVar("locale").value_or(_params.Locale);
}

std::string AbstractSocialAdapter::Uid() const {
    return FrameVar("uid").value_or("");
}

std::string AbstractSocialAdapter::AuthKey() const {
    return FrameVar("auth_key").value_or("");
}

std::string AbstractSocialAdapter::Pm8Uid() const {
    return FrameVar("multi_uid").value_or(Uid());
}

std::string AbstractSocialAdapter::Pm8AuthKey() const {
    return FrameVar("multi_auth_key").value_or(AuthKey());
}

bool AbstractSocialAdapter::AppUser() const {
    return FrameVarBool("app_user").value_or(true);
}

std::optional<std::string> AbstractSocialAdapter::CommunityURL() const {
    return FrameVar("commun");
}

bool AbstractSocialAdapter::IsDirectGames() const {
    return FrameVarBool("is_direct_games").value_or(false);
}

void AbstractSocialAdapter::Free() {
    m_freed = true;
    *m_alive = false;
    ExternalInterface::RemoveCallbacksOf(this);
}

void AbstractSocialAdapter::Log(const std::string& text) const {
    core::GameLogger::debug(TAG() + text);
}

void AbstractSocialAdapter::AddActionsHandlers(std::vector<SocialActionHandler> handlers) {
    for (SocialActionHandler& handler : handlers) {
        _snActionsHandlers.push_back(std::move(handler));
    }
}

ActionResult AbstractSocialAdapter::Request(const ISocialAction& action) {
    for (const SocialActionHandler& handler : _snActionsHandlers) {
        if (handler.Action && handler.Action(action)) {
            return handler.Handler(action);
        }
    }
    return ActionResult::Rejected(engine::Error("SocialAction", TAG() + "no handler for the social action"));
}

ActionResult AbstractSocialAdapter::ReloadPage() {
    if (ExternalInterface::IsAvailable()) {
        ExternalInterface::CallFromIframe("reloadPage");
        Json result = Json::object();
        result["result"] = true;
        return ActionResult::Resolved(std::move(result));
    }
    return ActionResult::Rejected(engine::Error("ReloadPage", "reload error"));
}

std::function<bool()> AbstractSocialAdapter::AliveCheck() const {
    std::weak_ptr<bool> alive = m_alive;
    return [alive] {
        auto flag = alive.lock();
        return flag && *flag;
    };
}

void AbstractSocialAdapter::AfterInit() {
    std::function<bool()> alive = AliveCheck();
    foundation::Utils::NextFrame().Done([this, alive] {
        if (!alive()) {
            return;
        }
        if (_params.InitCallback) {
            // A copy: the callback may replace the params' callback (a change of child adapter does).
            SocialAdapterParams::InitCallbackFn callback = _params.InitCallback;
            callback(this);
        }
        if (alive() && ExternalInterface::IsAvailable()) {
            ExternalInterface::CallFromIframe("onAdapterInit");
        }
    });
}

engine::Promise<std::string> AbstractSocialAdapter::GetScreenshot() {
    engine::Promise<std::string> promise;
    engine::Engine* engine = engine::Engine::Current();
    engine::sdk::IScreenCapture* screen = _params.Sdk.screen;
    if (engine == nullptr || screen == nullptr) {
        promise.Reject(engine::Error("Screenshot", "no screen to capture"));
        return promise;
    }
    auto callback_id = std::make_shared<int>(0);
    std::function<bool()> alive = AliveCheck();
    *callback_id = engine->AddStageCallback(engine::FrameStage::EndOfFrame, [engine, screen, promise, callback_id,
                                                                             alive] {
        engine->RemoveStageCallback(*callback_id);
        if (!alive()) {
            foundation::Utils::RejectOnce(promise, engine::Error("Screenshot", "the adapter is gone"));
            return;
        }
        const engine::DeviceInfo& device = engine->Device();
        engine::sdk::ScreenPixels pixels = screen->Capture(0, 0, device.screen_width, device.screen_height);
        const std::size_t count = static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height);
        if (count == 0 || pixels.rgb.size() != count * 3u) {
            foundation::Utils::RejectOnce(promise, engine::Error("Screenshot", "the screen gave no picture"));
            return;
        }
        std::vector<uint8_t> rgba(count * 4u);
        for (std::size_t i = 0; i < count; ++i) {
            rgba[i * 4] = pixels.rgb[i * 3];
            rgba[i * 4 + 1] = pixels.rgb[i * 3 + 1];
            rgba[i * 4 + 2] = pixels.rgb[i * 3 + 2];
            rgba[i * 4 + 3] = 255;
        }
        engine::Texture texture("Screenshot", pixels.width, pixels.height);
        texture.SetPixels(std::move(rgba));
        std::string png = core::PngCodec::Encode(texture);
        if (png.empty()) {
            foundation::Utils::RejectOnce(promise, engine::Error("Screenshot", "PNG encoding failed"));
            return;
        }
        foundation::Utils::ResolveOnce(promise, engine::Base64Encode(png));
    });
    return promise;
}

Json AbstractSocialAdapter::WallParamsFromFrame() const {
    std::optional<std::string> wp = FrameVar("wp");
    Log("flashVars.wp = " + wp.value_or(""));
    return ParseWallParams(wp.value_or(""));
}

Json AbstractSocialAdapter::ParseWallParams(const std::string& wp) {
    return ParsePairs(wp, '_');
}

Json AbstractSocialAdapter::ParsePairs(const std::string& wp, char separator) {
    Json params = Json::object();
    size_t start = 0;
    while (start < wp.size()) {
        size_t end = wp.find(separator, start);
        if (end == std::string::npos) {
            end = wp.size();
        }
        const std::string part = wp.substr(start, end - start);
        const size_t eq = part.find('=');
        if (eq == std::string::npos) {
            // A part that is no pair spoils the whole text.
            return Json::object();
        }
        params[part.substr(0, eq)] = part.substr(eq + 1);
        start = end + 1;
    }
    return params;
}

void AbstractSocialAdapter::Supersede(std::optional<ActionResult>& slot) {
    if (slot && slot->IsPending()) {
        slot->Reject(engine::Error("SocialAction", "superseded"));
    }
    slot.reset();
}

ActionResult AbstractSocialAdapter::Pending(std::optional<ActionResult>& slot) {
    Supersede(slot);
    slot = ActionResult();
    return *slot;
}

void AbstractSocialAdapter::Settle(std::optional<ActionResult>& slot, const Json& data) {
    if (!slot) {
        return;
    }
    ActionResult promise = *slot;
    slot.reset();
    promise.Resolve(data);
}

int AbstractSocialAdapter::OpenPageCall(const ActionResult& promise) {
    const int id = static_cast<int>(_actions.size());
    _actions.push_back(promise);
    m_answered.push_back(false);
    return id;
}

std::optional<std::pair<ActionResult, Json>> AbstractSocialAdapter::TakePageAnswer(const Json& data) {
    Log("apiCallback " + engine::json::Dump(data));
    if (!data.is_object()) {
        return std::nullopt;
    }
    const Json* id_value = engine::json::Find(data, "id");
    if (id_value == nullptr || !id_value->is_number_integer()) {
        return std::nullopt;
    }
    const int64_t id = id_value->get<int64_t>();
    const Json* payload = engine::json::Find(data, "data");
    const bool missing = payload == nullptr || payload->is_null();
    if (missing) {
        Log("apiCallback " + std::to_string(id) + " is null");
    }
    if (id < 0 || id >= static_cast<int64_t>(_actions.size()) || m_answered.size() != _actions.size() ||
        m_answered[static_cast<size_t>(id)]) {
        return std::nullopt;
    }
    const size_t slot = static_cast<size_t>(id);
    ActionResult promise = _actions[slot];
    m_answered[slot] = true;
    // The slot is answered: drop the promise so nothing holds it.
    _actions[slot] = ActionResult::Resolved(Json());
    if (missing) {
        promise.Reject(engine::Error("SocialAdapter", "data is null"));
        return std::nullopt;
    }
    return std::make_pair(promise, *payload);
}

void AbstractSocialAdapter::RegisterSecret(const std::string& value) {
    core::GameLogger::Redactor().AddSecretValue(value);
}

void AbstractSocialAdapter::AddPageCallback(
    const std::string& name, std::function<std::optional<engine::json::Json>(const engine::json::Json&)> function) {
    ExternalInterface::AddCallback(name, std::move(function), this);
}

void AbstractSocialAdapter::AddSettlingPageCallback(const std::string& name, std::optional<ActionResult>& slot) {
    AddPageCallback(name, [&slot](const engine::json::Json& data) -> std::optional<engine::json::Json> {
        Settle(slot, data);
        return std::nullopt;
    });
}

} // namespace social
