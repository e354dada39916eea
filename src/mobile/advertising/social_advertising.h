#pragma once

#include "engine/json.h"
#include "engine/promise.h"
#include "mobile/advertising/abstract_mobile_advertising.h"

#include <map>
#include <string>

namespace mobile {

class AdvertisingController;

// What the web-host partner reaches of the social network and of the page that hosts the game.
class ISocialAdverts {
public:
    virtual ~ISocialAdverts() = default;
    // Sends the social network's advertising action with that state ("prepareMidroll", "showMidroll"); resolves with
    // the host's answer.
    virtual engine::Promise<engine::json::Json> Request(const std::string& state, const engine::json::Json& params) = 0;
    // The page bridge can be called.
    virtual bool IsPageAvailable() const = 0;
    virtual void CallPage(const std::string& function) = 0;
};

// The host of a game without a social network to ask: every request rejects and there is no page.
class NoSocialAdverts : public ISocialAdverts {
public:
    engine::Promise<engine::json::Json> Request(const std::string& state, const engine::json::Json&) override {
        return engine::Promise<engine::json::Json>::Rejected(
            engine::Error("NoSocialNetwork", "no social network to send " + state + " to"));
    }
    bool IsPageAvailable() const override { return false; }
    void CallPage(const std::string&) override {}
};

// The partner that plays adverts through the web page hosting the game: the host is asked whether an advert exists
// and to play one, and its answers become the base's load and show callbacks. Every failure of the host counts as
// a failed rewarded load.
class SocialAdvertising : public AbstractMobileAdvertising {
public:
    static constexpr const char* SOCIAL = "social";
    static constexpr const char* PREPARE = "prepareMidroll";
    static constexpr const char* SHOW = "showMidroll";
    static constexpr const char* NO_AD = "No Ad";
    static constexpr const char* VIDEO_ERROR = "video error";
    // How long after the host's success the reward and the close follow (real time).
    static constexpr float REWARD_DELAY = 0.2f;

    enum class RewardType { Interstitial = 0, Reward = 1, RewardedIntestitial = 2 };

    SocialAdvertising(AdvertisingEnvironment environment, AdvertisingController& controller, ISocialAdverts& host);

    std::string Name() const override { return SOCIAL; }
    // The first settings start the partner; later ones change nothing. The map is not read.
    void UpdateData(const std::map<std::string, std::string>& data) override;
    void LoadRewardAd() override;
    void LoadInterstitialAd() override;
    void LoadRewardedInterstitialAd() override;

    // Asks the host whether an advert exists; resolves once it has answered, whatever the answer.
    engine::Promise<void> VerifyAdvExistence();
    void ShowAdv(RewardType type);

protected:
    void StartShowInterstitial() override { ShowAdv(RewardType::Interstitial); }
    void StartShowReward() override { ShowAdv(RewardType::Reward); }
    void StartShowRewardedInterstitial() override { ShowAdv(RewardType::RewardedIntestitial); }

private:
    // Input locked under the partner's tag and sound off while the host plays; both back after.
    void OnDeactivate();
    void OnActivate();
    engine::json::Json Params(const char* ref) const;
    void CallPage(const std::string& function);
    void ShowSucceeded(RewardType type);
    void ShowFailed();

    AdvertisingController& m_controller;
    ISocialAdverts& m_host;
    bool m_started = false;
};

} // namespace mobile
