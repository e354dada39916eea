/*
 * Holds the state and bookkeeping that the advert kinds of one network share: loaded flags, load
 * states, the caller's one-shot handlers and the reload timers. A show method stores the handlers
 * and then calls the network's StartShow step; the network answers through the On... callbacks,
 * which are posted to the main thread, log to the server, update the flags and take the handlers
 * out before calling them. After a failure or a close, ReloadAfter starts the next load. Posted
 * work and timers check the shared m_alive flag first, because they hold a plain pointer to this
 * object.
 */
#include "mobile/advertising/abstract_mobile_advertising.h"

#include "core/event_controller.h"
#include "core/game_events.h"
#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/sdk/main_thread.h"
#include "engine/tween_manager.h"
#include "foundation/utils_timing.h"
#include "player/server_logs.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

namespace mobile {

namespace {

void Raise(core::AdUpdateStatus status) {
    core::EventController::TriggerEvent(core::GameEvents::UserAdsWatchStatusUpdate(status));
}

} // namespace

AbstractMobileAdvertising::AbstractMobileAdvertising(AdvertisingEnvironment environment)
    : m_env(std::move(environment)) {}

// Clears the flag for work that is still queued; such work holds m_alive weakly and would
// otherwise call into a destroyed object.
AbstractMobileAdvertising::~AbstractMobileAdvertising() {
    *m_alive = false;
}

void AbstractMobileAdvertising::Start() {
    // Every value of a full-screen kind's loaded flag makes the ad buttons and views check their state again.
    for (const engine::ReadOnlyReactiveProperty<bool>* flag :
         {&m_reward_loaded, &m_rewarded_interstitial_loaded, &m_interstitial_loaded, &m_offerwall_loaded}) {
        // The subscriptions are kept so that OnDestroy can end them. The handler captures nothing
        // of this object, because the event it raises carries no data about the network.
        m_subscriptions.push_back(flag->Subscribe(
            [](const bool&) { core::EventController::TriggerEvent(core::GameEvents::UserAdsUpdated()); }));
    }
}

// Clears m_alive first, so actions already posted do nothing from here on, even while the object
// itself still exists. Nothing here sets the flag back, so later callbacks of the network are
// dropped as well.
void AbstractMobileAdvertising::OnDestroy() {
    *m_alive = false;
    for (const engine::Disposable& subscription : m_subscriptions) {
        subscription.Dispose();
    }
    m_subscriptions.clear();
    CancelErrorTimers();
}

// Kills the reloads planned after errors, whose handles are kept. The reloads after a successful
// show do not keep their handle; they run out on their own and are stopped by the m_alive check in
// ReloadAfter.
void AbstractMobileAdvertising::CancelErrorTimers() {
    for (engine::Tween* timer : {&m_error_reward_timer, &m_error_rewarded_interstitial_timer,
                                 &m_error_interstitial_timer, &m_error_offerwall_timer}) {
        // A default tween has nothing behind it and a finished one needs no kill, so both are just
        // replaced by an empty one.
        if (!timer->IsEmpty() && timer->IsActive()) {
            timer->Kill();
        }
        *timer = engine::Tween();
    }
}

// Ends a show for both rewarded kinds at once. Both ad points go back to 0, so a reward reported
// later finds no point and pays nothing through a handler; the complete handlers are dropped and
// the close handlers run.
void AbstractMobileAdvertising::EndFailedShow() {
    OnMain([this] {
        m_is_ad_showing = false;
        m_last_reward_type = 0;
        m_last_rewarded_interstitial_type = 0;
        Close close = std::exchange(m_on_close_reward, nullptr);
        m_on_complete_reward = nullptr;
        if (close) {
            close();
        }
        CloseRewardedInterstitial();
    });
}

// The function-local static makes one counter for the whole process, shared by all networks, and
// creates it at first use. The two reward events below are built the same way.
engine::ReactiveProperty<int32_t>& AbstractMobileAdvertising::InterstitialsCount() {
    static engine::ReactiveProperty<int32_t> count{0};
    return count;
}

engine::Subject<engine::Unit>& AbstractMobileAdvertising::RewardRewarded() {
    static engine::Subject<engine::Unit> event;
    return event;
}

engine::Subject<engine::Unit>& AbstractMobileAdvertising::RewardedInterstitialRewarded() {
    static engine::Subject<engine::Unit> event;
    return event;
}

std::string AbstractMobileAdvertising::Tag() const {
    std::string name = Name();
    // The parameter is unsigned char because toupper is undefined for negative values, which a
    // plain char can hold. A name "abc" gives the tag "[ADS][ABC] ".
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return "[ADS][" + name + "] ";
}

void AbstractMobileAdvertising::Debug(const std::string& text) const {
    core::GameLogger::debug(Tag() + text);
}

void AbstractMobileAdvertising::OnMain(std::function<void()> action) {
    OnMainWhile(m_alive, std::move(action));
}

// The flag is checked when the action runs, not when it is posted. The lock fails once the flag's
// owner is gone, and a false value means the object was destroyed in the engine's sense; in both
// cases the action is dropped. While the action runs, the locked pointer keeps the flag itself in
// existence.
void AbstractMobileAdvertising::OnMainWhile(std::weak_ptr<bool> alive, std::function<void()> action) {
    engine::sdk::PostToMainThread([alive = std::move(alive), action = std::move(action)] {
        if (auto flag = alive.lock(); flag && *flag) {
            action();
        }
    });
}

// Runs the action after the app has become active again and some frames have passed. OnRewarded
// asks for 10 frames and OnRewardClosed for 10 + 1 = 11, so a close reported together with a
// reward is handled after it and finds the close handler already taken.
void AbstractMobileAdvertising::AfterAppActivate(std::function<void()> action, int extra_frames) {
    std::weak_ptr<bool> alive = m_alive;
    OnMain([this, alive, action = std::move(action), extra_frames] {
        engine::Promise<void> focus = m_env.wait_activate ? m_env.wait_activate() : engine::Promise<void>::Resolved();
        auto frames = [extra_frames] { return foundation::Utils::NextFrame(10 + extra_frames); };
        // A failed wait for activation leads to the same frame delay as a successful one, so an
        // error in the wait does not lose a reward or a close.
        focus.Then(frames, [frames](const engine::Error&) { return frames(); })
            .Done(
                [alive, action] {
                    // Checked again, because the object may have gone during the wait; the check
                    // in OnMain covers just the start of it.
                    if (auto flag = alive.lock(); flag && *flag) {
                        action();
                    }
                },
                [alive, action](const engine::Error&) {
                    if (auto flag = alive.lock(); flag && *flag) {
                        action();
                    }
                });
    });
}

// A negative delay turns the reload off and gives an empty tween, so a server setting of -1 stops
// that automatic load; 0 still plans one. The caller may keep the tween to cancel it or let it go.
engine::Tween AbstractMobileAdvertising::ReloadAfter(int seconds, void (AbstractMobileAdvertising::*load)()) {
    if (seconds < 0) {
        return {};
    }
    std::weak_ptr<bool> alive = m_alive;
    return GetEngine().Tweens().DelayedCall(
        static_cast<float>(seconds),
        [this, alive, load] {
            if (auto flag = alive.lock(); flag && *flag) {
                (this->*load)();
            }
        },
        true);
}

// Without a clock in the environment the time is 0, so the times taken from it stay 0 too.
int64_t AbstractMobileAdvertising::Now() const {
    return m_env.now ? m_env.now() : 0;
}

void AbstractMobileAdvertising::Mute() const {
    if (m_env.mute) {
        m_env.mute();
    }
}

void AbstractMobileAdvertising::Unmute() const {
    if (m_env.unmute) {
        m_env.unmute();
    }
}

// Builds a flat record of name, status and the additional fields: status "REWARD start show" with
// ad_point 3 gives name, stat and ad_point. The extra fields are copied last, so one called "name"
// or "stat" would replace the standard value. An additional value that is not an object adds no
// fields.
void AbstractMobileAdvertising::SendLog(const std::string& status,
                                        const std::optional<engine::json::Json>& additional) {
    engine::json::Json record = engine::json::Json::object();
    record["name"] = Name();
    record["stat"] = status;
    if (additional && additional->is_object()) {
        for (auto it = additional->begin(); it != additional->end(); ++it) {
            record[it.key()] = it.value();
        }
    }
    if (m_env.logs != nullptr) {
        m_env.logs->SendLog("ad", record);
    }
    // The debug line is written just for calls with additional data; callers without it write
    // their own debug text.
    if (additional) {
        OnMain([this, status] { Debug(status); });
    }
}

// The network's parameters go under one "params" key, so their own keys cannot replace the
// record's name or status.
void AbstractMobileAdvertising::LogWithParams(const std::string& status, const player::AdvertParams& params) {
    if (params) {
        engine::json::Json extra = engine::json::Json::object();
        extra["params"] = *params;
        SendLog(status, extra);
    } else {
        SendLog(status);
    }
}

// Takes over the timeouts the server sends, in seconds. A null map or an absent key keeps the
// current values, and a bad value keeps its own field without stopping the others. A timer already
// running keeps its old delay, because ReloadAfter reads the timeout when the timer is made.
void AbstractMobileAdvertising::UpdateServerSettings(const std::map<std::string, std::string>* data) {
    if (data == nullptr) {
        return;
    }
    const std::pair<const char*, int*> keys[] = {
        {"dis_timeout", &m_disline_timeout}, {"err_timeout", &m_error_timeout}, {"succ_timeout", &m_success_timeout}};
    for (const auto& [key, field] : keys) {
        auto it = data->find(key);
        if (it == data->end()) {
            continue;
        }
        const std::string& text = it->second;
        int value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first character that does not fit, so the end is compared too:
        // "15" is taken, while "15s", " 15", an empty text and a number too large for int are
        // refused. "-1" is a valid number and turns the reload off.
        if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
            core::GameLogger::warning(Tag() + "the setting " + key + " is not a whole number: \"" + text + "\"; kept " +
                                      std::to_string(*field));
            continue;
        }
        *field = value;
    }
}

bool AbstractMobileAdvertising::IsBannerPossible() const {
    return !m_banner_unit_id.empty() || IsPossible(m_banner_state.Value());
}

// --- rewarded ---

void AbstractMobileAdvertising::LoadRewardAd() {
    // Marks the advert as not ready and loading; these steps themselves ask no network for an
    // advert.
    OnMain([this] {
        Debug("Reward start to load");
        m_reward_loaded.SetValue(false);
        m_reward_state.SetValue(State::LOADING);
    });
}

// Every callback of the network runs whole on the main thread, its server log included, so a callback from the
// SDK's thread never races the game's reads and the steps keep the order the network reported them in.
void AbstractMobileAdvertising::OnRewardLoaded() {
    OnMain([this] {
        SendLog("REWARD loaded");
        m_reward_loaded.SetValue(true);
        m_reward_state.SetValue(State::LOADED);
        Debug("Reward Loaded");
        // Raised last, so listeners that check the advert now find both the flag and the state
        // set.
        Raise(core::AdUpdateStatus::None);
    });
}

// Plans the next attempt whatever need_fail says; that argument decides just whether the state
// shows FAILED or LOADING until then. A close handler still waiting is called, so its caller is
// not left without an answer.
void AbstractMobileAdvertising::OnRewardLoadFailed(const std::string& message, bool need_fail) {
    OnMain([this, message, need_fail] {
        SendLog("REWARD failed: " + message);
        Debug("Reward Load failed: " + message);
        m_error_reward_timer = ReloadAfter(m_error_timeout, &AbstractMobileAdvertising::LoadRewardAd);
        m_reward_loaded.SetValue(false);
        m_reward_state.SetValue(need_fail ? State::FAILED : State::LOADING);
        if (Close close = std::exchange(m_on_close_reward, nullptr)) {
            close();
        }
    });
}

// Works at once on the calling thread, because the result is returned. On false neither handler is
// kept or called, so the caller has to deal with the refusal itself; ShowRewardedInterstitialAd
// differs here and calls on_close.
bool AbstractMobileAdvertising::ShowRewardAd(int32_t ad_point, Complete on_complete, Close on_close) {
    if (m_reward_state.Value() != State::LOADED || m_is_ad_showing) {
        Debug("ShowRewardAd Not Loaded");
        return false;
    }
    engine::json::Json extra = engine::json::Json::object();
    extra["ad_point"] = ad_point;
    SendLog("REWARD start show", extra);
    m_is_ad_showing = true;
    // The handlers and the ad point are stored before StartShowReward, because the network may
    // answer during that call.
    m_on_complete_reward = std::move(on_complete);
    m_on_close_reward = std::move(on_close);
    m_last_reward_type = ad_point;
    Mute();
    StartShowReward();
    return true;
}

void AbstractMobileAdvertising::OnRewardOpened(const player::AdvertParams& params) {
    OnMain([this, params] {
        LogWithParams("REWARD opened", params);
        Debug("Reward opened");
    });
}

// The reward answers the show through on_complete and drops on_close, so the close that follows
// does not also report an unrewarded end. The handler and the ad point are taken out before the
// call, so a repeated report cannot pay twice and the handler may start a new show.
void AbstractMobileAdvertising::OnRewarded(const std::string& message, const player::AdvertParams& params) {
    AfterAppActivate([this, message, params] {
        LogWithParams("rewarded", params);
        if (m_env.set_last_reward_time) {
            m_env.set_last_reward_time(Now());
        }
        Debug("Reward rewarded " + message);
        Complete complete = std::exchange(m_on_complete_reward, nullptr);
        m_on_close_reward = nullptr;
        const bool had_point = m_last_reward_type != 0;
        m_last_reward_type = 0;
        // An ad point of 0 means no show is waiting, and then the handler is not called. The
        // shared event below is raised in either case.
        if (had_point && complete) {
            complete(params);
        }
        RewardRewarded().OnNext();
    });
}

// Ends the show and plans the next load. The close handler is still there just when no reward came
// first, so on_close tells the caller that the advert ended without one.
void AbstractMobileAdvertising::OnRewardClosed(const player::AdvertParams& params) {
    AfterAppActivate(
        [this, params] {
            // Comes before the check below, so the sound returns even when the rest of the close
            // is skipped.
            Unmute();
            // A cleared flag means that a failure or an earlier close has already ended this
            // advert; a second close report stops here and plans no second reload.
            if (!m_reward_loaded.Value()) {
                return;
            }
            m_reward_state.SetValue(State::LOADING);
            LogWithParams("REWARD closed", params);
            m_is_ad_showing = false;
            Debug("Reward closed");
            Raise(core::AdUpdateStatus::Closed);
            ReloadAfter(m_success_timeout, &AbstractMobileAdvertising::LoadRewardAd);
            m_reward_loaded.SetValue(false);
            if (Close close = std::exchange(m_on_close_reward, nullptr)) {
                close();
            }
        },
        1);
}

void AbstractMobileAdvertising::OnRewardFailedToShow(const std::string& message) {
    OnMain([this, message] {
        SendLog("REWARD failed to show: " + message);
        Debug("Reward Failed to show: " + message);
        m_error_reward_timer = ReloadAfter(m_error_timeout, &AbstractMobileAdvertising::LoadRewardAd);
        m_reward_loaded.SetValue(false);
        m_reward_state.SetValue(State::FAILED);
        m_is_ad_showing = false;
        // Both handlers are taken out before the call, so the complete handler cannot run for this
        // show and a new show started by the close handler keeps its own.
        Close close = std::exchange(m_on_close_reward, nullptr);
        m_on_complete_reward = nullptr;
        if (close) {
            close();
        }
    });
}

// Calls no handler: the reward and the close have their own callbacks, and this one ends the
// showing state and tells the listeners.
void AbstractMobileAdvertising::OnRewardComplete() {
    AfterAppActivate([this] {
        m_is_ad_showing = false;
        Debug("Reward Completed");
        Raise(core::AdUpdateStatus::Successed);
    });
}

void AbstractMobileAdvertising::OnRewardRecordImpression() {
    OnMain([this] {
        SendLog("REWARD record impression");
        Debug("Reward Record Inpression");
    });
}

void AbstractMobileAdvertising::OnRewardPaidEvent(const std::string& message) {
    OnMain([this, message] {
        SendLog("REWARD paid event: " + message);
        Debug("Reward Paid Event: " + message);
    });
}

// --- interstitial ---

void AbstractMobileAdvertising::LoadInterstitialAd() {
    // Interstitials have no load state here; the loaded flag alone decides whether
    // ShowInterstitial goes ahead.
    OnMain([this] {
        Debug("Interstitial start to load");
        m_interstitial_loaded.SetValue(false);
    });
}

void AbstractMobileAdvertising::OnInterstitialLoaded(const player::AdvertParams& params) {
    OnMain([this, params] {
        LogWithParams("INTERSTITIAL loaded", params);
        m_interstitial_loaded.SetValue(true);
        // Counts loaded interstitials, not shown ones, over all networks.
        InterstitialsCount().SetValue(InterstitialsCount().Value() + 1);
        Debug("Interstitial Loaded");
    });
}

void AbstractMobileAdvertising::OnInterstitialLoadFailed(const std::string& message) {
    OnMain([this, message] {
        m_interstitial_loaded.SetValue(false);
        SendLog("INTERSTITIAL failed: " + message);
        Debug("Interstitial Load Failed : " + message);
        // The wait is a fixed 30 seconds; the server's timeouts do not apply to interstitials.
        m_error_interstitial_timer = ReloadAfter(30, &AbstractMobileAdvertising::LoadInterstitialAd);
    });
}

// Runs wholly on the main thread and so returns no result; a caller learns of a refusal through
// on_fail. The lambda is mutable so that the handlers it captured can be moved on.
void AbstractMobileAdvertising::ShowInterstitial(int32_t ad_point, Complete on_complete, Close on_fail) {
    OnMain([this, ad_point, on_complete = std::move(on_complete), on_fail = std::move(on_fail)]() mutable {
        if (!m_interstitial_loaded.Value()) {
            if (on_fail) {
                on_fail();
            }
            return;
        }
        engine::json::Json extra = engine::json::Json::object();
        extra["ad_point"] = ad_point;
        SendLog("INTERSTITIAL start show", extra);
        m_is_ad_showing = true;
        m_last_interstitial_time = Now();
        Mute();
        // Kept before the network is asked, so that a failure it reports at once still reaches the caller.
        m_on_complete_reward = std::move(on_complete);
        // The interstitial uses the reward's two handler fields, so a show of either kind replaces
        // whatever the other left there.
        m_on_close_reward = std::move(on_fail);
        StartShowInterstitial();
    });
}

void AbstractMobileAdvertising::OnInterstitialOpened(const player::AdvertParams& params) {
    OnMain([this, params] {
        LogWithParams("INTERSTITIAL opened", params);
        Debug("Interstitial Opened");
    });
}

// A close counts as success here: the complete handler runs and the fail handler is dropped. The
// handlers are taken out first, so a second close report calls nobody.
void AbstractMobileAdvertising::OnInterstitialClosed(const player::AdvertParams& params) {
    AfterAppActivate([this, params] {
        Complete complete = std::exchange(m_on_complete_reward, nullptr);
        m_on_close_reward = nullptr;
        if (complete) {
            complete(params);
        }
        m_interstitial_loaded.SetValue(false);
        LogWithParams("INTERSTITIAL closed", params);
        m_is_ad_showing = false;
        // A show that began at 100 and closed at 130 gives 30. If the clock was set back to 90 in
        // between, the difference of -10 becomes 0.
        m_last_interstitial_watch_time = std::max<int64_t>(Now() - m_last_interstitial_time, 0);
        Debug("Interstitial Closed. LastInterstitialWatchTime = " + std::to_string(m_last_interstitial_watch_time));
        ReloadAfter(5, &AbstractMobileAdvertising::LoadInterstitialAd);
        Unmute();
    });
}

void AbstractMobileAdvertising::OnInterstitialFailedToShow(const std::string& message) {
    OnMain([this, message] {
        m_interstitial_loaded.SetValue(false);
        SendLog("INTERSTITIAL failed to show: " + message);
        Debug("Interstitial Failed to show: " + message);
        m_is_ad_showing = false;
        // The fail handler is what ShowInterstitial stored as on_fail; the complete handler is
        // dropped, since no close will follow to use it.
        Close close = std::exchange(m_on_close_reward, nullptr);
        m_on_complete_reward = nullptr;
        if (close) {
            close();
        }
        m_error_interstitial_timer = ReloadAfter(30, &AbstractMobileAdvertising::LoadInterstitialAd);
    });
}

void AbstractMobileAdvertising::OnInterstitialRecordImpression() {
    OnMain([this] {
        SendLog("INTERSTITIAL record impression");
        Debug("Interstitial Record Inpression");
    });
}

void AbstractMobileAdvertising::OnInterstitialPaidEvent(const std::string& message) {
    OnMain([this, message] {
        SendLog("INTERSTITIAL paid event: " + message);
        Debug("Interstitial Paid Event: " + message);
    });
}

// --- rewarded interstitial ---

void AbstractMobileAdvertising::LoadRewardedInterstitialAd() {
    OnMain([this] {
        Debug("Rewarded Interstitial start to load");
        m_rewarded_interstitial_loaded.SetValue(false);
        m_rewarded_interstitial_state.SetValue(State::LOADING);
    });
}

void AbstractMobileAdvertising::OnRewardedInterstitialLoaded() {
    OnMain([this] {
        SendLog("REWARDED_INTERSTITIAL loaded");
        m_rewarded_interstitial_loaded.SetValue(true);
        m_rewarded_interstitial_state.SetValue(State::LOADED);
        Debug("Rewarded Interstitial Loaded");
        Raise(core::AdUpdateStatus::None);
    });
}

void AbstractMobileAdvertising::OnRewardedInterstitialLoadFailed(const std::string& message, bool need_fail) {
    OnMain([this, message, need_fail] {
        SendLog("REWARDED_INTERSTITIAL failed: " + message);
        Debug("Rewarded Interstitial Load failed: " + message);
        m_error_rewarded_interstitial_timer =
            ReloadAfter(m_error_timeout, &AbstractMobileAdvertising::LoadRewardedInterstitialAd);
        m_rewarded_interstitial_loaded.SetValue(false);
        // As with the rewarded advert, a reload is planned in both cases; need_fail just chooses
        // what the state shows in the meantime.
        m_rewarded_interstitial_state.SetValue(need_fail ? State::FAILED : State::LOADING);
        CloseRewardedInterstitial();
    });
}

bool AbstractMobileAdvertising::ShowRewardedInterstitialAd(int32_t ad_point, Complete on_complete, Close on_close) {
    if (m_rewarded_interstitial_state.Value() != State::LOADED) {
        Debug("ShowRewardedInterstitialAd Not Loaded");
        if (on_close) {
            // A refusal is reported twice, through on_close and through false, so a caller should
            // act on one of them.
            on_close();
        }
        return false;
    }
    engine::json::Json extra = engine::json::Json::object();
    extra["ad_point"] = ad_point;
    SendLog("REWARDED_INTERSTITIAL start show", extra);
    m_is_ad_showing = true;
    m_on_complete_rewarded_interstitial = std::move(on_complete);
    m_on_close_rewarded_interstitial = std::move(on_close);
    m_last_rewarded_interstitial_type = ad_point;
    StartShowRewardedInterstitial();
    return true;
}

// Shared end for failures and dismissals without a reward. Both fields are emptied before the
// call, so the handler runs at most once, and if it starts another show, that show's handlers are
// not wiped.
void AbstractMobileAdvertising::CloseRewardedInterstitial() {
    Close close = std::exchange(m_on_close_rewarded_interstitial, nullptr);
    m_on_complete_rewarded_interstitial = nullptr;
    if (close) {
        close();
    }
}

void AbstractMobileAdvertising::OnRewardedInterstitialOpened() {
    OnMain([this] {
        SendLog("REWARDED_INTERSTITIAL opened");
        Debug("Rewarded Interstitial opened");
    });
}

void AbstractMobileAdvertising::OnRewardedInterstitialPresentFullScreenContent() {
    OnMain([this] {
        SendLog("REWARDED_INTERSTITIAL oppened full screen");
        Debug("Rewarded Interstitial oppened full screen");
    });
}

void AbstractMobileAdvertising::OnRewardedInterstitialRecordImpression() {
    OnMain([this] {
        SendLog("REWARDED_INTERSTITIAL record impression");
        Debug("Rewarded Interstitial record impression");
    });
}

void AbstractMobileAdvertising::OnRewardedInterstitialPaidEvent() {
    OnMain([this] {
        SendLog("REWARDED_INTERSTITIAL paid event");
        Debug("Rewarded Interstitial paid event");
    });
}

void AbstractMobileAdvertising::OnRewardedInterstitialRewarded(const std::string& message) {
    OnMain([this, message] {
        SendLog("REWARDED_INTERSTITIAL rewarded");
        Debug("Rewarded Interstitial rewarded " + message);
        // The ad point marks a show whose reward is still owed. Setting it to 0 makes a repeated
        // report skip both the handler and the event, and lets OnRewardedInterstitialDismiss see
        // that the reward came first.
        if (m_last_rewarded_interstitial_type != 0) {
            Complete complete = std::exchange(m_on_complete_rewarded_interstitial, nullptr);
            m_on_close_rewarded_interstitial = nullptr;
            m_last_rewarded_interstitial_type = 0;
            if (complete) {
                // The network gives this callback no parameters, so the handler gets an empty
                // value.
                complete(std::nullopt);
            }
            RewardedInterstitialRewarded().OnNext();
        }
        ReloadAfter(m_success_timeout, &AbstractMobileAdvertising::LoadRewardedInterstitialAd);
        m_rewarded_interstitial_loaded.SetValue(false);
    });
}

// Waits for the app and some frames, while the reward is just posted, so a reward reported with
// the dismissal is handled first. What is left to do here is the dismissal without a reward.
void AbstractMobileAdvertising::OnRewardedInterstitialDismiss() {
    AfterAppActivate([this] {
        // A reward that came first has used the advert up.
        if (m_last_rewarded_interstitial_type == 0 || !m_on_close_rewarded_interstitial) {
            return;
        }
        m_rewarded_interstitial_state.SetValue(State::LOADING);
        SendLog("REWARDED_INTERSTITIAL dismiss");
        m_is_ad_showing = false;
        Debug("Rewarded Interstitial dismiss");
        Raise(core::AdUpdateStatus::Closed);
        ReloadAfter(m_success_timeout, &AbstractMobileAdvertising::LoadRewardedInterstitialAd);
        m_rewarded_interstitial_loaded.SetValue(false);
        CloseRewardedInterstitial();
    });
}

// Handled like a close: the state goes to LOADING instead of FAILED, and the next load waits for
// the success timeout, not the error one.
void AbstractMobileAdvertising::OnRewardedInterstitialFailedFullScreen() {
    OnMain([this] {
        m_rewarded_interstitial_state.SetValue(State::LOADING);
        SendLog("REWARDED_INTERSTITIAL failed full screen");
        m_is_ad_showing = false;
        Debug("Rewarded Interstitial failed full screen");
        Raise(core::AdUpdateStatus::Closed);
        ReloadAfter(m_success_timeout, &AbstractMobileAdvertising::LoadRewardedInterstitialAd);
        m_rewarded_interstitial_loaded.SetValue(false);
        CloseRewardedInterstitial();
    });
}

void AbstractMobileAdvertising::OnRewardedInterstitialComplete() {
    AfterAppActivate([this] {
        m_is_ad_showing = false;
        Debug("Rewarded Interstitial Completed");
        Raise(core::AdUpdateStatus::Successed);
    });
}

// --- offerwall ---

void AbstractMobileAdvertising::LoadOfferwallAd() {
    // The offerwall, like the interstitial, has just a loaded flag and no load state.
    OnMain([this] {
        Debug("OFFERWALL start to load");
        m_offerwall_loaded.SetValue(false);
    });
}

void AbstractMobileAdvertising::OnOfferwallLoaded() {
    OnMain([this] {
        SendLog("OFFERWALL loaded");
        m_offerwall_loaded.SetValue(true);
        Debug("Offerwall Loaded");
        Raise(core::AdUpdateStatus::None);
    });
}

void AbstractMobileAdvertising::OnOfferwallLoadFailed(const std::string& message) {
    OnMain([this, message] {
        m_offerwall_loaded.SetValue(false);
        SendLog("OFFERWALL failed: " + message);
        Debug("Offerwall Load failed: " + message);
        m_error_offerwall_timer = ReloadAfter(m_error_timeout, &AbstractMobileAdvertising::LoadOfferwallAd);
        // Answers a show still waiting when the load fails; with no handler kept, nothing is
        // called.
        if (Close close = std::exchange(m_on_close_offerwall, nullptr)) {
            close();
        }
    });
}

void AbstractMobileAdvertising::ShowOfferwallAd(Complete on_complete, Close on_close) {
    if (!m_offerwall_loaded.Value()) {
        // This call's callbacks are neither kept nor called: the closed handling runs for the advert before it.
        Debug("ShowOfferwallAd Not Loaded");
        OnOfferwallClosed();
        return;
    }
    Debug("ShowOfferwallAd");
    SendLog("OFFERWALL start show");
    m_is_ad_showing = true;
    // Stored before the network is asked, so an answer during StartShowOfferwall finds them.
    m_on_complete_offerwall = std::move(on_complete);
    m_on_close_offerwall = std::move(on_close);
    Mute();
    StartShowOfferwall();
}

void AbstractMobileAdvertising::OnOfferwallOpened() {
    OnMain([this] {
        SendLog("OFFERWALL opened");
        Debug("Offerwall opened");
    });
}

// Also runs when ShowOfferwallAd is refused, so a refusal plans a new load too. The close handler
// runs even after a reward, because OnOfferwallRewarded leaves it in place; a rewarded advert
// calls just one of its two.
void AbstractMobileAdvertising::OnOfferwallClosed() {
    OnMain([this] {
        m_offerwall_loaded.SetValue(false);
        SendLog("OFFERWALL closed");
        m_is_ad_showing = false;
        Debug("Offerwall closed");
        Raise(core::AdUpdateStatus::Closed);
        ReloadAfter(m_success_timeout, &AbstractMobileAdvertising::LoadOfferwallAd);
        if (Close close = std::exchange(m_on_close_offerwall, nullptr)) {
            close();
        }
        Unmute();
    });
}

void AbstractMobileAdvertising::OnOfferwallRewarded(const player::AdvertParams& data) {
    OnMain([this, data] {
        SendLog("OFFERWALL rewarded");
        Debug("OFFERWALL reward data:");
        // Just an object has keys to list; with other data or none the log stops at the heading,
        // and the complete handler still gets the data as it came.
        if (data && data->is_object()) {
            for (auto it = data->begin(); it != data->end(); ++it) {
                const engine::json::Json& value = it.value();
                // Strings are read directly because dump would put quotes around them: the text
                // gold is logged as gold, the number 5 as 5, and null as nothing.
                const std::string text = value.is_null()     ? std::string()
                                         : value.is_string() ? value.get<std::string>()
                                                             : value.dump();
                Debug("OFFERWALL : " + it.key() + " - " + text);
            }
        }
        // Taken out at the first reward, so further rewards of the same show are logged but call
        // no handler.
        if (Complete complete = std::exchange(m_on_complete_offerwall, nullptr)) {
            complete(data);
        }
    });
}

// --- banner ---

void AbstractMobileAdvertising::LoadBannerAd(int, int) {
    OnMain([this] {
        Debug("Banner start to load");
        m_banner_loaded.SetValue(false);
        m_banner_state.SetValue(State::LOADING);
        // A new load lifts the mark left by BannerDestroy, so its result is accepted again.
        m_banner_was_destroyed = false;
    });
}

void AbstractMobileAdvertising::OnBannerLoaded(const player::AdvertParams& params) {
    OnMain([this, params] {
        LogWithParams("BANNER loaded", params);
        // A banner destroyed while it was loading must not come back as loaded. The server log
        // above is still sent, since the load did take place.
        if (m_banner_was_destroyed) {
            Debug("Banner Was Destroyed Before Loaded");
            return;
        }
        // Notifies even when the flag is already true, so a banner loaded in place of an earlier
        // one still reaches the subscribers.
        m_banner_loaded.SetValueAndForceNotify(true);
        m_banner_state.SetValue(State::LOADED);
        Debug("Banner Loaded");
    });
}

void AbstractMobileAdvertising::OnBannerLoadFailed(const std::string& message) {
    OnMain([this, message] {
        SendLog("BANNER failed: " + message);
        m_banner_state.SetValue(State::FAILED);
        m_banner_loaded.SetValue(false);
        Debug("Banner Load Failed : " + message);
    });
}

void AbstractMobileAdvertising::OnBannerOpened() {
    OnMain([this] {
        SendLog("BANNER opened");
        Debug("Banner opened");
    });
}

void AbstractMobileAdvertising::OnBannerClosed() {
    AfterAppActivate(
        [this] {
            // The banner may have been destroyed or have failed during the wait; its state is then
            // already set and the close has nothing to add.
            if (!m_banner_loaded.Value()) {
                return;
            }
            m_banner_state.SetValue(State::NONE);
            SendLog("BANNER closed");
            Debug("Banner closed");
            m_banner_loaded.SetValue(false);
        },
        1);
}

// Works at once, not through a posted action, so a loaded callback handled after it sees the mark
// and leaves the banner unloaded.
void AbstractMobileAdvertising::BannerDestroy() {
    m_banner_loaded.SetValue(false);
    m_banner_state.SetValue(State::NONE);
    m_banner_was_destroyed = true;
}

void AbstractMobileAdvertising::OnBannerPaidEvent(const player::AdvertParams& data) {
    OnMain([this, data] {
        Debug("Banner Paid Event");
        // Subscribers get the payment data through this property; unlike the other paid events,
        // this one sends no server log.
        m_banner_paid_data.SetValue(data);
    });
}

} // namespace mobile
