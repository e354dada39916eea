#pragma once

#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/game_object.h"
#include "engine/promise.h"
#include "engine/reactive_property.h"
#include "engine/subject.h"
#include "engine/tween.h"
#include "player/advertising.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace player {
class ServerLogs;
}

namespace mobile {

// Where a banner advert sits on the screen.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

// What the partners reach of the game: its server log, its sound, its clock, its focus and the player's settings.
// Each missing one is skipped.
struct AdvertisingEnvironment {
    player::ServerLogs* logs = nullptr;
    // Server seconds now.
    std::function<int64_t()> now;
    // Resolves once the application has focus (at once while it has).
    std::function<engine::Promise<void>()> wait_activate;
    // Music and sound off for a full-screen advert, and back to the player's settings.
    std::function<void()> mute;
    std::function<void()> unmute;
    // The player's setting of the last rewarded advert.
    std::function<void(int64_t)> set_last_reward_time;
    // Input locked and unlocked under a key.
    std::function<void(const std::string&)> lock;
    std::function<void(const std::string&)> unlock;
    // The player's group number.
    std::function<int32_t()> user_group;
};

// The base of every advertising partner (one per ad network), a component on the root object: the load state of
// each kind of advert, the show calls, and the reactions to the network's callbacks. A derived partner adds the
// network's own calls. Callbacks may come from any thread; everything they change is handed whole to the main
// thread, in order. Nothing scheduled by a partner (reloads, waits for focus) reaches it once it is destroyed.
class AbstractMobileAdvertising : public engine::Component, public player::IAdvertisingPartner {
public:
    using State = player::AdLoadState;
    using Complete = std::function<void(const player::AdvertParams&)>;
    using Close = std::function<void()>;

    explicit AbstractMobileAdvertising(AdvertisingEnvironment environment);
    ~AbstractMobileAdvertising() override;

    virtual std::string Name() const = 0;
    std::string Tag() const;
    virtual void UpdateData(const std::map<std::string, std::string>& data) = 0;
    // "dis_timeout", "err_timeout", "succ_timeout" as decimal integers; a key that is no such number is logged
    // and ignored.
    void UpdateServerSettings(const std::map<std::string, std::string>* data);

    // --- player::IAdvertisingPartner ---
    bool Inited() const override { return m_inited; }
    float LoadingDislineTimeout() const override { return static_cast<float>(m_disline_timeout); }
    const engine::ReadOnlyReactiveProperty<bool>& IsRewardLoadedReactive() const override { return m_reward_loaded; }
    const engine::ReadOnlyReactiveProperty<bool>& IsRewardedInterstitialLoadedReactive() const override {
        return m_rewarded_interstitial_loaded;
    }
    const engine::ReadOnlyReactiveProperty<bool>& IsInterstitialLoadedReactive() const override {
        return m_interstitial_loaded;
    }
    const engine::ReadOnlyReactiveProperty<bool>& IsOfferwallLoadedReactive() const override {
        return m_offerwall_loaded;
    }
    bool IsRewardPossible() const override { return IsPossible(m_reward_state.Value()); }
    bool IsRewardedInterstitialPossible() const override { return IsPossible(m_rewarded_interstitial_state.Value()); }
    bool IsAppOpenPossible() const override { return IsPossible(m_app_open_state.Value()); }
    bool IsBannerPossible() const override;
    bool IsNativeBannerPosible() const override { return false; }
    void ShowInterstitial(int32_t ad_point, Complete on_complete, Close on_fail) override;
    bool ShowRewardAd(int32_t ad_point, Complete on_complete, Close on_close) override;
    void ShowOfferwallAd(Complete on_complete, Close on_close) override;

    bool ShowRewardedInterstitialAd(int32_t ad_point, Complete on_complete, Close on_close);

    State CurrentRewardState() const { return m_reward_state.Value(); }
    State CurrentRewardedInterstitialState() const { return m_rewarded_interstitial_state.Value(); }
    State CurrentBannerState() const { return m_banner_state.Value(); }
    State CurrentAppOpenState() const { return m_app_open_state.Value(); }
    bool IsRewardLoading() const { return m_reward_state.Value() == State::LOADING; }
    bool IsRewardLoaded() const { return m_reward_state.Value() == State::LOADED; }
    bool IsRewardFailed() const { return m_reward_state.Value() == State::FAILED; }
    bool IsRewardedInterstitialLoading() const { return m_rewarded_interstitial_state.Value() == State::LOADING; }
    bool IsRewardedInterstitialLoaded() const { return m_rewarded_interstitial_state.Value() == State::LOADED; }
    bool IsRewardedInterstitialFailed() const { return m_rewarded_interstitial_state.Value() == State::FAILED; }
    bool IsAppOpenLoading() const { return m_app_open_state.Value() == State::LOADING; }
    bool IsAppOpenLoaded() const { return m_app_open_state.Value() == State::LOADED; }
    bool IsBannerLoading() const { return m_banner_state.Value() == State::LOADING; }
    bool IsBannerLoaded() const { return m_banner_loaded.Value(); }
    bool IsBannerFailed() const { return m_banner_state.Value() == State::FAILED; }
    const engine::ReadOnlyReactiveProperty<bool>& IsBannerLoadedReactive() const override { return m_banner_loaded; }
    const engine::ReadOnlyReactiveProperty<State>& BannerStateReactive() const override { return m_banner_state; }
    bool BannerWasDestroyed() const override { return m_banner_was_destroyed; }
    const engine::ReadOnlyReactiveProperty<bool>& IsBannerShown() const { return m_banner_shown; }
    const engine::ReadOnlyReactiveProperty<bool>& IsAppOpenLoadedReactive() const { return m_app_open_loaded; }
    // The last banner revenue record (none until one arrives).
    const engine::ReadOnlyReactiveProperty<player::AdvertParams>& OnBannerPaidData() const {
        return m_banner_paid_data;
    }
    // The last banner's parameters, set by the derived partner; none until then.
    const player::AdvertParams& BannerParams() const { return m_banner_params; }
    bool IsAdShowing() const { return m_is_ad_showing; }
    int64_t LastInterstitialWatchTime() const { return m_last_interstitial_watch_time; }
    int64_t LastInterstitialTime() const { return m_last_interstitial_time; }
    int ErrorTimeout() const { return m_error_timeout; }
    int SuccessTimeout() const { return m_success_timeout; }
    void SetInited(bool inited) { m_inited = inited; }
    const std::string& BannerUnitId() const { return m_banner_unit_id; }

    // How many interstitials finished loading in this process, over every partner.
    static engine::ReactiveProperty<int32_t>& InterstitialsCount();
    // Raised after every reward of a rewarded advert, and of a rewarded interstitial, whichever partner.
    static engine::Subject<engine::Unit>& RewardRewarded();
    static engine::Subject<engine::Unit>& RewardedInterstitialRewarded();

    // --- loads (a derived partner calls the base first, then its SDK) ---
    virtual void LoadRewardAd();
    virtual void LoadInterstitialAd();
    virtual void LoadRewardedInterstitialAd();
    virtual void LoadOfferwallAd();
    void LoadBannerAd(int ad_size, int position) override;
    void BannerShow() override {}
    void BannerHide() override {}
    void BannerDestroy() override;
    virtual void ShowAppOpenAd() {}

    // --- the network's callbacks (any thread) ---
    void OnRewardLoaded();
    void OnRewardLoadFailed(const std::string& message, bool need_fail);
    void OnRewardFailedToShow(const std::string& message);
    void OnRewardRecordImpression();
    void OnRewardPaidEvent(const std::string& message);
    void OnRewardOpened(const player::AdvertParams& params);
    void OnRewarded(const std::string& message, const player::AdvertParams& params);
    void OnRewardClosed(const player::AdvertParams& params);
    void OnRewardComplete();
    void OnInterstitialLoaded(const player::AdvertParams& params);
    void OnInterstitialLoadFailed(const std::string& message);
    void OnInterstitialFailedToShow(const std::string& message);
    void OnInterstitialRecordImpression();
    void OnInterstitialPaidEvent(const std::string& message);
    void OnInterstitialOpened(const player::AdvertParams& params);
    void OnInterstitialClosed(const player::AdvertParams& params);
    void OnRewardedInterstitialLoaded();
    void OnRewardedInterstitialLoadFailed(const std::string& message, bool need_fail);
    void OnRewardedInterstitialFailedFullScreen();
    void OnRewardedInterstitialDismiss();
    void OnRewardedInterstitialPresentFullScreenContent();
    void OnRewardedInterstitialRecordImpression();
    void OnRewardedInterstitialPaidEvent();
    void OnRewardedInterstitialRewarded(const std::string& message);
    void OnRewardedInterstitialOpened();
    void OnRewardedInterstitialComplete();
    void OnOfferwallLoaded();
    void OnOfferwallLoadFailed(const std::string& message);
    void OnOfferwallOpened();
    void OnOfferwallClosed();
    void OnOfferwallRewarded(const player::AdvertParams& data);
    void OnBannerLoaded(const player::AdvertParams& params);
    void OnBannerOpened();
    void OnBannerClosed();
    void OnBannerLoadFailed(const std::string& message);
    void OnBannerPaidEvent(const player::AdvertParams& data);

    // Sends the "ad" log {"name", "stat"} plus the extra entries, and writes the debug line.
    void SendLog(const std::string& status, const std::optional<engine::json::Json>& additional = std::nullopt);

protected:
    void Start() override;
    void OnDestroy() override;
    virtual void StartShowReward() = 0;
    virtual void StartShowInterstitial() = 0;
    virtual void StartShowRewardedInterstitial() = 0;
    virtual void StartShowOfferwall() {}

    // Runs the action on the main thread while the partner lives.
    void OnMain(std::function<void()> action);
    // The same for callbacks the network keeps and may call after the partner is gone: it reads nothing of the
    // partner, only the partner's alive token.
    static void OnMainWhile(std::weak_ptr<bool> alive, std::function<void()> action);
    // After focus is back and ten frames more (and `extra` more), while the partner lives.
    void AfterAppActivate(std::function<void()> action, int extra_frames = 0);
    // A reload of the kind after that many unscaled seconds (none when negative), while the partner lives.
    engine::Tween ReloadAfter(int seconds, void (AbstractMobileAdvertising::*load)());
    // Kills the pending reloads after errors, of every kind.
    void CancelErrorTimers();
    // Ends a full-screen show the network could not play: nothing counts as showing any more, and the caller's
    // close or fail callback of that show runs once (all stored callbacks are cleared).
    void EndFailedShow();
    void Debug(const std::string& text) const;
    // Expires when the partner is destroyed: a derived partner's own waits check it before reaching the partner.
    std::weak_ptr<bool> AliveToken() const { return m_alive; }

    AdvertisingEnvironment m_env;
    bool m_inited = false;
    std::string m_banner_unit_id;
    player::AdvertParams m_banner_params;
    engine::ReactiveProperty<State> m_app_open_state{State::NONE};
    engine::ReactiveProperty<bool> m_app_open_loaded{false};
    engine::ReactiveProperty<bool> m_banner_shown{false};

private:
    static bool IsPossible(State state) { return state == State::LOADING || state == State::LOADED; }
    void LogWithParams(const std::string& status, const player::AdvertParams& params);
    // Calls the rewarded interstitial's close callback when set and clears both.
    void CloseRewardedInterstitial();
    void Mute() const;
    void Unmute() const;
    int64_t Now() const;

    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    int m_disline_timeout = 600;
    int m_error_timeout = 900;
    int m_success_timeout = 2;
    engine::ReactiveProperty<State> m_reward_state{State::NONE};
    engine::ReactiveProperty<State> m_rewarded_interstitial_state{State::LOADING};
    engine::ReactiveProperty<State> m_banner_state{State::NONE};
    engine::ReactiveProperty<bool> m_reward_loaded{false};
    engine::ReactiveProperty<bool> m_rewarded_interstitial_loaded{false};
    engine::ReactiveProperty<bool> m_interstitial_loaded{false};
    engine::ReactiveProperty<bool> m_offerwall_loaded{false};
    engine::ReactiveProperty<bool> m_banner_loaded{false};
    engine::ReactiveProperty<player::AdvertParams> m_banner_paid_data{std::nullopt};
    engine::Tween m_error_reward_timer;
    engine::Tween m_error_rewarded_interstitial_timer;
    engine::Tween m_error_interstitial_timer;
    engine::Tween m_error_offerwall_timer;
    std::vector<engine::Disposable> m_subscriptions;
    int64_t m_last_interstitial_watch_time = 0;
    int64_t m_last_interstitial_time = 0;
    bool m_is_ad_showing = false;
    bool m_banner_was_destroyed = true;
    int32_t m_last_reward_type = 0;
    Complete m_on_complete_reward;
    Close m_on_close_reward;
    int32_t m_last_rewarded_interstitial_type = 0;
    Complete m_on_complete_rewarded_interstitial;
    Close m_on_close_rewarded_interstitial;
    Complete m_on_complete_offerwall;
    Close m_on_close_offerwall;
};

} // namespace mobile
