#pragma once

#include "engine/json.h"
#include "player/server_logs_params.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace static_data {
class StaticBankItem;
}

namespace player {

class PlayerContext;

// The server's event log: each event is a code and an optional parameter map, sent as a fire-and-forget "fllogs"
// action in the request service's next batch. Events are sent only while the current player holds a valid uid and
// are dropped silently otherwise; the caller never waits for one or hears of its failure. It also logs the
// windows opened and closed (the root passes them in) and remembers the one opened last. One per process, owned by
// the root. Main thread.
class ServerLogs {
public:
    static constexpr const char* WIN_OPEN = "winOpen";
    static constexpr const char* WIN_CLOSE = "winClose";
    static constexpr const char* WIN_SHOW = "w_show";
    static constexpr const char* START_BUY = "startBuy";
    static constexpr const char* LOAD_GAME_PROGRESS = "ldpr";
    static constexpr const char* APP_OPEN_AD_LOADING_STARTED = "app_open_ad_loading_started";
    static constexpr const char* APP_OPEN_AD_LOADING_FINISHED = "app_open_ad_loading_finished";
    static constexpr const char* APP_OPEN_AD_SHOWING_STARTED = "app_open_ad_showing_started";
    static constexpr const char* APP_OPEN_AD_SHOWING_FINISHED = "app_open_ad_showing_finished";
    static constexpr const char* ANALYTICS_START_INIT_ACTION = "start init";
    static constexpr const char* ANALYTICS_END_INIT_ACTION = "end init";

    // The revenue of one advert as the advert SDK reports it.
    struct AdValue {
        std::string CurrencyCode;
        // 0 none given, 1 estimated, 2 publisher provided, 3 precise.
        int32_t Precision = 0;
        int64_t Value = 0;
    };

    explicit ServerLogs(PlayerContext& context) : m_context(context) {}
    ServerLogs(const ServerLogs&) = delete;
    ServerLogs& operator=(const ServerLogs&) = delete;

    // False when it was dropped (no player with a valid uid, no request service).
    bool SendLog(const std::string& action, const std::optional<engine::json::Json>& post_data = std::nullopt);
    bool SendLog(const std::string& action, const ServerLogsParams& post_data);

    // "winOpen", then "w_show" when the parameters hold "val" and no "pos"; the window becomes the last one.
    void OnWindowOpen(std::shared_ptr<const IServerLogsClip> win);
    void OnWindowClose(const IServerLogsClip* win);
    // The ClassName of the window opened last while that window exists.
    std::optional<std::string> GetLastWindow() const;

    // --- the senders in use ---
    void LoadGame();
    void SocketConnect();
    void SocketDisconnect(int disconnect_type);
    // "af" with the parsed conversion data and the partner's device id; the map it sent (also for the partner to
    // keep as its conversion data), none when the text is not JSON.
    std::optional<engine::json::Json> SendAppsFlyerConversionData(const std::string& data,
                                                                  const std::string& partner_uid);
    void PaymentErrorFromAne(const std::string& failure, const std::string& product_id);
    void PaymentBefore(const std::string& product_id, int32_t bank_id);
    void PaymentGotAlreadyProvidedFromServer(const std::string& product_id, int32_t bank_id);
    void PaymentGotGoodAnswerFromServer(const std::string& product_id, int32_t bank_id);
    void PaymentGotBadAnswerFromServer(const std::string& product_id, int32_t bank_id);
    void PaymentGotGoodAnswerFromLocal(const std::string& product_id);
    void PaymentGotBadAnswerFromLocal(const std::string& product_id);
    void SocialConnect(const std::string& sn);
    void GDPRClick(const std::string& val);
    // val: the partner's tag followed by ANALYTICS_START_INIT_ACTION or ANALYTICS_END_INIT_ACTION.
    void AnalyticsInitEvent(const std::string& val);
    void LoadGameProgress(const std::string& step);
    void AppOpenAdLoadingStarted();
    void AppOpenAdLoadingFinished();
    void AppOpenAdShowingStarted();
    void AppOpenAdShowingFinished(const AdValue& ad_value, int32_t ad_point);

    // --- further senders with fixed codes and keys ---
    void OnShowInterstitial(const engine::json::Json& obj);
    void SendFPS(int32_t fps);
    void SendActivate();
    void SendDeactivate();
    void OnFriendsLoadError(const std::string& message);
    void StartBuy(const static_data::StaticBankItem& bank_item);
    void OnChangeArea(int32_t area_id, const std::string& user_id);
    void BankShowPos(bool show_all);
    void Feedback(int32_t stars, const std::string& email, const std::string& message);
    void InviteSuccessFromLocation(const std::string& val);
    void LevelTutor(int32_t level_id, int32_t step_id);
    void WinLevelClick(int32_t level_id, const std::string& button);
    void StarsClick(int32_t level_id, const std::string& button);
    void StartLevelClick(int32_t level_id, const std::string& button);
    void ZonesClick(int32_t level_id);
    void TasksClick(int32_t level_id, const std::string& button);
    void QuestClick(int32_t quest_id);
    void QuestAdditionalStart(int32_t quest_id, int32_t add_stars);
    void SkipSuperBoomClick(int32_t level_id);
    void MenuSliderClick(int32_t button);
    void FieldMove(int32_t move_num, int32_t chip, const std::string& combination);
    void StartLoadingProfile(const std::string& path);
    void CantLoadProfile(const std::string& error);
    void ShareSuccess();
    void SendRatingsTab(const std::string& tab, const std::vector<std::string>& values);
    void EventItemReceived(int32_t id, int32_t event_id, float items_received, float total_amount);
    // Sends nothing.
    void SendBankLogs(const ServerLogsParams&) {}

private:
    // "_reg" after the code when the server registered the current player in this run.
    std::string WithRegistration(const std::string& code) const;

    PlayerContext& m_context;
    std::shared_ptr<const IServerLogsClip> m_last_window;
};

} // namespace player
