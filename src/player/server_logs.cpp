/*
 * Turns game events into log operations for the server. Nearly all methods build a small JSON
 * object and pass it with an action name to SendLog, which checks that a player and a request
 * service exist and queues the operation. The window methods also write to the local log and
 * remember the last opened window. The action names and JSON keys are what the server receives, so
 * changing one changes the data sent.
 */
#include "player/server_logs.h"

#include "core/game_logger.h"
#include "network/operations/log_operation.h"
#include "network/query_manager.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "static_data/static_bank_item.h"

#include <fmt/format.h>
#include <utility>

namespace player {

using engine::json::Json;

namespace {

// Single-precision values keep their own shortest text (0.1f is 0.1, not 0.10000000149011612).
Json SingleNumber(float value) {
    // Formatting and reparsing gives the double nearest to the short text, where a direct
    // conversion would carry the float's rounding error along.
    return Json(std::stod(fmt::format("{}", value)));
}

} // namespace

// Returns false and drops the event, without keeping it for later, when there is no player, no
// query manager or no valid uid. True means the operation was handed to the query manager, not
// that the server received it.
bool ServerLogs::SendLog(const std::string& action, const std::optional<Json>& post_data) {
    const UserData* user = m_context.CurrentUser();
    network::QueryManager* queries = m_context.Queries();
    if (user == nullptr || queries == nullptr || !user->RegisterData().HasValidUid()) {
        return false;
    }
    queries->MultiRequest(std::make_shared<network::LogOperation>(action, post_data));
    return true;
}

bool ServerLogs::SendLog(const std::string& action, const ServerLogsParams& post_data) {
    // Wrapping the parameters in an optional selects the overload above, so its checks apply here
    // too.
    return SendLog(action, std::optional<Json>(post_data.Params()));
}

void ServerLogs::OnWindowOpen(std::shared_ptr<const IServerLogsClip> win) {
    if (!win) {
        return;
    }
    const std::optional<ServerLogsParams> params = win->LogParams();
    // A window without log parameters is not remembered either, so GetLastWindow goes on naming
    // the earlier one.
    if (!params) {
        return;
    }
    // The pointer is moved away here, so the parameters had to be read before this line.
    m_last_window = std::move(win);
    core::GameLogger::info("[winOpen] " + engine::json::Dump(params->Params()));
    SendLog(WIN_OPEN, *params);
    const Json& map = params->Params();
    // Parameters with "val" but no "pos" send a second event: {"val": 3} gives WIN_OPEN and
    // WIN_SHOW, while {"pos": 1, "val": 3} gives WIN_OPEN alone.
    if (!map.contains("pos") && map.contains("val")) {
        SendLog(WIN_SHOW, *params);
    }
}

// Closing does not clear the remembered window; GetLastWindow finds out through Exists whether it
// is still there.
void ServerLogs::OnWindowClose(const IServerLogsClip* win) {
    if (win == nullptr || !win->Exists()) {
        return;
    }
    const std::optional<ServerLogsParams> params = win->LogParams();
    if (!params) {
        return;
    }
    core::GameLogger::info("[winClose] " + engine::json::Dump(params->Params()));
    SendLog(WIN_CLOSE, *params);
}

std::optional<std::string> ServerLogs::GetLastWindow() const {
    // The stored pointer can outlast the window it describes, so a non-null pointer is not enough.
    if (m_last_window && m_last_window->Exists()) {
        return m_last_window->ClassName();
    }
    return std::nullopt;
}

// For a player registered from the server, "gl" becomes "gl_reg"; otherwise, and without a player,
// the code stays as it is.
std::string ServerLogs::WithRegistration(const std::string& code) const {
    const UserData* user = m_context.CurrentUser();
    return user != nullptr && user->WasRegisterFromServer() ? code + "_reg" : code;
}

void ServerLogs::LoadGame() {
    SendLog(WithRegistration("gl"));
}

void ServerLogs::SocketConnect() {
    SendLog(WithRegistration("sr1"));
}

// Type -1 sends "sr0" and type 3 sends "sr0_3". For a player registered from the server the type
// is left out and "sr0_reg" is sent.
void ServerLogs::SocketDisconnect(int disconnect_type) {
    const UserData* user = m_context.CurrentUser();
    if (user != nullptr && user->WasRegisterFromServer()) {
        SendLog("sr0_reg");
    } else if (disconnect_type < 0) {
        SendLog("sr0");
    } else {
        SendLog("sr0_" + std::to_string(disconnect_type));
    }
}

// Text that is not JSON sends nothing and returns no value. Otherwise the caller gets the map that
// was built, even if SendLog dropped the event.
std::optional<Json> ServerLogs::SendAppsFlyerConversionData(const std::string& data, const std::string& partner_uid) {
    std::string error;
    std::optional<Json> parsed = engine::json::TryParse(data, &error);
    if (!parsed) {
        core::GameLogger::warning("[ServerLogs] The attribution partner's conversion data is not JSON: " + error);
        return std::nullopt;
    }
    // The data is nested as parsed JSON, not as quoted text: {"a": 1} with uid "p" becomes
    // {"data": {"a": 1}, "uid": "p"}.
    Json map = Json{{"data", std::move(*parsed)}, {"uid", partner_uid}};
    SendLog("af", map);
    return map;
}

void ServerLogs::PaymentErrorFromAne(const std::string& failure, const std::string& product_id) {
    // Both texts share one value: failure "x" and product "p" give "x; last orderId = p".
    SendLog("pay_error", Json{{"val", failure + "; last orderId = " + product_id}});
}

// This event and the three FromServer ones below send the same two keys and differ in the action
// name. The FromLocal events carry no bank id.
void ServerLogs::PaymentBefore(const std::string& product_id, int32_t bank_id) {
    SendLog("pay_before", Json{{"val", product_id}, {"bank", bank_id}});
}

void ServerLogs::PaymentGotAlreadyProvidedFromServer(const std::string& product_id, int32_t bank_id) {
    SendLog("pay_doublet", Json{{"val", product_id}, {"bank", bank_id}});
}

void ServerLogs::PaymentGotGoodAnswerFromServer(const std::string& product_id, int32_t bank_id) {
    SendLog("pay_success", Json{{"val", product_id}, {"bank", bank_id}});
}

void ServerLogs::PaymentGotBadAnswerFromServer(const std::string& product_id, int32_t bank_id) {
    SendLog("pay_fail", Json{{"val", product_id}, {"bank", bank_id}});
}

void ServerLogs::PaymentGotGoodAnswerFromLocal(const std::string& product_id) {
    SendLog("pay_success_local", Json{{"val", product_id}});
}

void ServerLogs::PaymentGotBadAnswerFromLocal(const std::string& product_id) {
    SendLog("pay_fail_local", Json{{"val", product_id}});
}

void ServerLogs::SocialConnect(const std::string& sn) {
    SendLog("sc", Json{{"val", sn}});
}

void ServerLogs::GDPRClick(const std::string& val) {
    SendLog("gdpr", Json{{"val", val}});
}

void ServerLogs::AnalyticsInitEvent(const std::string& val) {
    // The "action" key belongs to the post data; the event's own action name is "analytics".
    // LoadGameProgress follows the same pattern.
    SendLog("analytics", Json{{"action", val}});
}

void ServerLogs::LoadGameProgress(const std::string& step) {
    SendLog(LOAD_GAME_PROGRESS, Json{{"action", step}});
}

void ServerLogs::AppOpenAdLoadingStarted() {
    SendLog(APP_OPEN_AD_LOADING_STARTED);
}

void ServerLogs::AppOpenAdLoadingFinished() {
    SendLog(APP_OPEN_AD_LOADING_FINISHED);
}

void ServerLogs::AppOpenAdShowingStarted() {
    SendLog(APP_OPEN_AD_SHOWING_STARTED);
}

void ServerLogs::AppOpenAdShowingFinished(const AdValue& ad_value, int32_t ad_point) {
    SendLog(APP_OPEN_AD_SHOWING_FINISHED, Json{{"currencyCode", ad_value.CurrencyCode},
                                               {"precision", ad_value.Precision},
                                               {"value", ad_value.Value},
                                               {"adPoint", ad_point}});
}

// The type becomes part of the action name and no post data is given. Text "x" gives "show_int:x",
// the number 2 gives "show_int:2", and a missing "type_ads" gives "show_int:" with nothing after
// the colon.
void ServerLogs::OnShowInterstitial(const Json& obj) {
    std::string type;
    if (const Json* found = engine::json::Find(obj, "type_ads")) {
        type = found->is_string() ? found->get<std::string>() : engine::json::Dump(*found);
    }
    SendLog("show_int:" + type);
}

void ServerLogs::SendFPS(int32_t fps) {
    SendLog("fps", Json{{"val", fps}});
}

void ServerLogs::SendActivate() {
    SendLog("OnActivate");
}

void ServerLogs::SendDeactivate() {
    SendLog("OnDeactivate");
}

void ServerLogs::OnFriendsLoadError(const std::string& message) {
    SendLog("fr_error", Json{{"msg", message}});
}

void ServerLogs::StartBuy(const static_data::StaticBankItem& bank_item) {
    // AddBankItems takes a list of pointers, so the single item is passed as a list of one.
    SendLog(START_BUY, ServerLogsParams().AddBankItems({&bank_item}));
}

void ServerLogs::OnChangeArea(int32_t area_id, const std::string& user_id) {
    SendLog("area", Json{{"val", area_id}, {"uid", user_id}});
}

void ServerLogs::BankShowPos(bool show_all) {
    // Sent as a JSON true or false, not as 1 or 0.
    SendLog("bank_show_pos", Json{{"val", show_all}});
}

void ServerLogs::Feedback(int32_t stars, const std::string& email, const std::string& message) {
    SendLog("feedback", Json{{"star", stars}, {"email", email}, {"message", message}});
}

void ServerLogs::InviteSuccessFromLocation(const std::string& val) {
    SendLog("invite_success", Json{{"val", val}});
}

void ServerLogs::LevelTutor(int32_t level_id, int32_t step_id) {
    SendLog("tut", Json{{"lvl", level_id}, {"stp", step_id}});
}

// The level-click events use the keys "lvl" and "btn" and are told apart by their action;
// ZonesClick has no button and sends the level alone.
void ServerLogs::WinLevelClick(int32_t level_id, const std::string& button) {
    SendLog("bravo", Json{{"lvl", level_id}, {"btn", button}});
}

void ServerLogs::StarsClick(int32_t level_id, const std::string& button) {
    SendLog("stars", Json{{"lvl", level_id}, {"btn", button}});
}

void ServerLogs::StartLevelClick(int32_t level_id, const std::string& button) {
    SendLog("st_lvl", Json{{"lvl", level_id}, {"btn", button}});
}

void ServerLogs::ZonesClick(int32_t level_id) {
    SendLog("zn", Json{{"lvl", level_id}});
}

void ServerLogs::TasksClick(int32_t level_id, const std::string& button) {
    SendLog("tasks", Json{{"lvl", level_id}, {"btn", button}});
}

void ServerLogs::QuestClick(int32_t quest_id) {
    SendLog("qst", Json{{"id", quest_id}});
}

void ServerLogs::QuestAdditionalStart(int32_t quest_id, int32_t add_stars) {
    SendLog("qst_stars", Json{{"id", quest_id}, {"strs", add_stars}});
}

void ServerLogs::SkipSuperBoomClick(int32_t level_id) {
    SendLog("sbm", Json{{"lvl", level_id}});
}

void ServerLogs::MenuSliderClick(int32_t button) {
    SendLog("menu", Json{{"btn", button}});
}

void ServerLogs::FieldMove(int32_t move_num, int32_t chip, const std::string& combination) {
    SendLog("move", Json{{"mv_step", move_num}, {"chip", chip}, {"cmb", combination}});
}

void ServerLogs::StartLoadingProfile(const std::string& path) {
    SendLog("load_udata", Json{{"path", path}});
}

void ServerLogs::CantLoadProfile(const std::string& error) {
    SendLog("no_udata", Json{{"error", error}});
}

void ServerLogs::ShareSuccess() {
    // Passes an explicit empty object, where SendActivate leaves the post data argument out.
    SendLog("share_success", Json::object());
}

void ServerLogs::SendRatingsTab(const std::string& tab, const std::vector<std::string>& values) {
    Json map = Json{{"tab", tab}};
    // Without values the "params" key is left out, not sent as an empty array: tab "a" alone gives
    // {"tab": "a"}.
    if (!values.empty()) {
        map["params"] = values;
    }
    SendLog("ratings_screen", map);
}

void ServerLogs::EventItemReceived(int32_t id, int32_t event_id, float items_received, float total_amount) {
    // The two amounts are floats and go through SingleNumber, so 0.1f reaches the server as 0.1.
    SendLog("event_item_received", Json{{"id", id},
                                        {"eventId", event_id},
                                        {"itemsReceived", SingleNumber(items_received)},
                                        {"totalAmount", SingleNumber(total_amount)}});
}

} // namespace player
