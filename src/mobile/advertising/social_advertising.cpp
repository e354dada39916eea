/*
 * Drives adverts by asking the host page's social network two things: whether an advert can be
 * played, and to play it. Each load runs the base's step and then VerifyAdvExistence, whose answer
 * feeds the base's loaded or failed callbacks. A show goes through ShowAdv, which hides the game
 * and then ends in either ShowSucceeded or ShowFailed. Answers arrive later, so the callbacks test
 * the alive token before they touch the partner.
 */
#include "mobile/advertising/social_advertising.h"

#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/tween_manager.h"
#include "mobile/advertising/advertising_controller.h"

#include <utility>

namespace mobile {

SocialAdvertising::SocialAdvertising(AdvertisingEnvironment environment, AdvertisingController& controller,
                                     ISocialAdverts& host)
    : AbstractMobileAdvertising(std::move(environment)), m_controller(controller), m_host(host) {}

// The flag goes up before the loads, so a repeated call returns at once. The first call starts two
// loads, and each of them sends its own existence request.
void SocialAdvertising::UpdateData(const std::map<std::string, std::string>&) {
    if (m_started) {
        return;
    }
    m_started = true;
    core::GameLogger::info(Tag() + "Init");
    SetInited(true);
    LoadRewardAd();
    LoadRewardedInterstitialAd();
}

void SocialAdvertising::LoadRewardAd() {
    AbstractMobileAdvertising::LoadRewardAd();
    VerifyAdvExistence();
}

void SocialAdvertising::LoadInterstitialAd() {
    AbstractMobileAdvertising::LoadInterstitialAd();
    VerifyAdvExistence();
}

void SocialAdvertising::LoadRewardedInterstitialAd() {
    AbstractMobileAdvertising::LoadRewardedInterstitialAd();
    VerifyAdvExistence();
}

engine::json::Json SocialAdvertising::Params(const char* ref) const {
    engine::json::Json params = engine::json::Json::object();
    params["ref"] = ref;
    params["loc"] = m_env.user_group ? m_env.user_group() : 0;
    return params;
}

// One question serves all three advert kinds: a positive answer reports every kind as loaded,
// whichever load asked. The returned promise resolves in both handlers and even when the partner
// is gone, so a waiter is not left hanging and cannot read the outcome from it.
engine::Promise<void> SocialAdvertising::VerifyAdvExistence() {
    engine::Promise<void> result;
    CancelErrorTimers();
    std::weak_ptr<bool> alive = AliveToken();
    // Both handlers capture a raw pointer to the partner. The lambda tells them whether that
    // pointer may still be used: the token must exist and hold true.
    auto live = [alive] {
        auto flag = alive.lock();
        return flag && *flag;
    };
    m_host.Request(PREPARE, Params("AdvPrepare"))
        .Done(
            [this, live, result](const engine::json::Json& answer) {
                if (live()) {
                    // Only a JSON true means there is an advert. False, a number, a text or an
                    // object all take the branch below.
                    if (answer.is_boolean() && answer.get<bool>()) {
                        OnRewardLoaded();
                        OnInterstitialLoaded(std::nullopt);
                        OnRewardedInterstitialLoaded();
                    } else {
                        OnRewardLoadFailed(NO_AD, false);
                        core::GameLogger::info(Tag() + "Ad failed to load. No Ad.");
                    }
                }
                result.Resolve();
            },
            [this, live, result](const engine::Error&) {
                if (live()) {
                    OnRewardLoadFailed("", false);
                    core::GameLogger::info(Tag() + "Error to load ad.");
                }
                result.Resolve();
            });
    return result;
}

void SocialAdvertising::CallPage(const std::string& function) {
    if (m_host.IsPageAvailable()) {
        m_host.CallPage(function);
    }
}

// Each hook is optional and tested on its own, so an environment may supply the lock without the
// sound control. OnActivate must use the same tag to release this lock.
void SocialAdvertising::OnDeactivate() {
    if (m_env.lock) {
        m_env.lock(Tag());
    }
    if (m_env.mute) {
        m_env.mute();
    }
}

void SocialAdvertising::OnActivate() {
    if (m_env.unlock) {
        m_env.unlock(Tag());
    }
    if (m_env.unmute) {
        m_env.unmute();
    }
}

// The opened callback comes first, then the view time, the input lock and the hidden page, and
// last the request. Both outcomes must undo the lock and the hiding, which is why each of them
// calls "showGame" and OnActivate.
void SocialAdvertising::ShowAdv(RewardType type) {
    switch (type) {
    case RewardType::RewardedIntestitial:
        OnRewardedInterstitialOpened();
        break;
    case RewardType::Reward:
        OnRewardOpened(std::nullopt);
        break;
    case RewardType::Interstitial:
        OnInterstitialOpened(std::nullopt);
        break;
    }
    m_controller.SetViewTime();
    OnDeactivate();
    CallPage("hideGame");
    core::GameLogger::info(Tag() + "try show video");
    std::weak_ptr<bool> alive = AliveToken();
    m_host.Request(SHOW, Params("AdvShow"))
        .Done(
            [this, alive, type](const engine::json::Json&) {
                if (auto flag = alive.lock(); flag && *flag) {
                    ShowSucceeded(type);
                }
            },
            [this, alive](const engine::Error&) {
                if (auto flag = alive.lock(); flag && *flag) {
                    ShowFailed();
                }
            });
}

// The game is visible and responsive again before any reward is given. Completion is reported at
// once for the two rewarded kinds, while the reward and the close wait for the delayed call. An
// interstitial has no completion step, only its close.
void SocialAdvertising::ShowSucceeded(RewardType type) {
    core::GameLogger::info(Tag() + "video was showed. Get reward..");
    CallPage("showGame");
    OnActivate();
    if (type == RewardType::Reward) {
        OnRewardComplete();
    } else if (type == RewardType::RewardedIntestitial) {
        OnRewardedInterstitialComplete();
    }
    // The delayed call outlives this method, so it needs its own check that the partner still
    // exists when it fires.
    std::weak_ptr<bool> alive = AliveToken();
    GetEngine().Tweens().DelayedCall(
        REWARD_DELAY,
        [this, alive, type] {
            if (auto flag = alive.lock(); !flag || !*flag) {
                return;
            }
            switch (type) {
            case RewardType::RewardedIntestitial:
                OnRewardedInterstitialRewarded("");
                break;
            case RewardType::Interstitial:
                OnInterstitialClosed(std::nullopt);
                break;
            case RewardType::Reward:
                // The reward is granted before the close is reported, the same order the test
                // partner keeps.
                OnRewarded("", std::nullopt);
                OnRewardClosed(std::nullopt);
                break;
            }
        },
        true);
}

// Restores the page, input and sound first, then tells the controller that no video came. The
// final callback is the rewarded one for every kind of show, since the type is not passed here.
void SocialAdvertising::ShowFailed() {
    CallPage("showGame");
    core::GameLogger::warning(Tag() + VIDEO_ERROR);
    OnActivate();
    m_controller.OnEmptyVideo();
    // The show is over: without this the partner would count as showing for good and refuse every later advert.
    EndFailedShow();
    OnRewardLoadFailed(VIDEO_ERROR, false);
}

} // namespace mobile
