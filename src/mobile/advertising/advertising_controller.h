#pragma once

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/promise.h"
#include "mobile/advertising/abstract_mobile_advertising.h"
#include "player/advertising.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace player {
class PlayerContext;
class UserAds;
class UserAdPoint;
class UserPartnersPoint;
} // namespace player

namespace mobile {

class AdmobAdvertising;

// The advertising service as the root object uses it.
class IAdvertisingController {
public:
    virtual ~IAdvertisingController() = default;
    // Destroys every advertising partner and empties the table.
    virtual void DestroyPartners() = 0;
    // The partners' test-suite flag from the backend settings.
    virtual void SetTestSuite(bool enabled) = 0;
};

// The game's single entry to advertising: the partner table (one partner component per ad network on the root
// object, made from the server's partner settings and destroyed at every reload) and the show of an ad point on
// the best partner of its kind, whose reward comes back as the options of the reward request. Main thread only.
class AdvertisingController : public IAdvertisingController, public player::IAdvertising {
public:
    static constexpr const char* ADMOB = "admob";
    static constexpr const char* IRON_SOURCE = "iron_source";
    static constexpr const char* TEST_AD = "test_ad";

    static constexpr const char* NO_REWARD_TEXT = "no_reward_text";
    static constexpr const char* ATTENTION = "attention";
    static constexpr const char* OK = "ok";

    // Makes the partner component of a known code on the root object; none when the root already has one.
    using PartnerFactory = std::function<AbstractMobileAdvertising*(engine::GameObject& root)>;
    using OnOptions = std::function<void(const network::AdOptions&)>;

    // What the controller shows the player through the screens above it; each missing one is skipped.
    struct Hooks {
        // A floating text on the HUD.
        std::function<void(const std::string& text)> drop_text;
        // The message window: title and text (localised), closed by tapping outside, one green "ok" button.
        std::function<void(const std::string& title, const std::string& text, const std::string& button)> message;
    };

    // `root` gives the object the partners live on (none yet: nothing is created).
    AdvertisingController(player::PlayerContext& context, std::function<engine::GameObject*()> root);
    ~AdvertisingController() override;
    AdvertisingController(const AdvertisingController&) = delete;
    AdvertisingController& operator=(const AdvertisingController&) = delete;

    // The maker of the partners of that code; a code without one is ignored by UpdatePartner.
    void SetFactory(const std::string& code, PartnerFactory factory);
    void SetHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    // --- IAdvertisingController ---
    void DestroyPartners() override;
    void SetTestSuite(bool enabled) override { m_test_suite = enabled; }
    bool TestSuite() const { return m_test_suite; }

    // --- player::IAdvertising ---
    player::IAdvertisingPartner* Partner(std::string_view name) const override;
    void UpdatePartner(const std::string& name, const std::map<std::string, std::string>& settings) override;
    int32_t StartAdvTime() const override { return static_cast<int32_t>(m_start_adv_time); }
    void GetStandardReward(int32_t, const std::function<void()>&, bool, const player::AdvertParams&) override {}
    void ShowAdPoint(int32_t advert_id, std::function<void(const network::AdOptions&)> on_complete,
                     std::function<void()> on_fail) override;

    // The live partner component under the code, or null.
    AbstractMobileAdvertising* PartnerObject(std::string_view name) const;
    std::size_t PartnerCount() const { return m_partners.size(); }
    // Any partner is showing an advert.
    bool IsAdShowing() const;
    // The start of the current advert view: now on the game clock.
    void SetViewTime();

    bool IsAdvertAvailable(int32_t point) const;
    // A rewarded advert of the point is loading or loaded on its preferred partner.
    bool IsRewardAvailable(int32_t point) const;
    bool IsRewardedInterstitialLoaded(int32_t point) const;
    // A rewarded advert of the point is really loaded.
    bool IsBankPackAdvAvailable(int32_t point) const;

    // A rewarded advert of the point on its preferred partner: on_complete gets the options after the reward; a close
    // without reward raises the failed watch status, then on_closed. Nothing to show: the floating "no reward" text
    // and neither callback.
    void ShowAdvertising(int32_t point_type, OnOptions on_complete, std::function<void()> on_closed);
    // The same on the given partner entry.
    void ShowAdvertising(const player::UserPartnersPoint& available_partner, OnOptions on_complete,
                         std::function<void()> on_closed);
    // Resolved with the options after the reward; stays pending when nothing is shown or the advert closes without
    // reward.
    engine::Promise<network::AdOptions> ShowAdPromise(int32_t point);
    // Resolved with the options after the reward; a close without reward rejects it a frame later.
    engine::Promise<network::AdOptions> ShowAdPromise(const player::UserPartnersPoint& available_partner);
    // The floating "no reward" text on the HUD.
    void DropText();
    // The message window telling the player there was no advert to reward.
    void OnEmptyVideo();
    // The first network's partner in the table, or null.
    AdmobAdvertising* GetAdMob() const;
    // The partner component of that class on the root object, or null.
    template <class T> T* GetMobileAdvertising() const {
        engine::GameObject* root = m_root ? m_root() : nullptr;
        return root != nullptr ? root->GetComponent<T>() : nullptr;
    }

private:
    player::UserAds* Ads() const;
    void ShowRewarded(int32_t point_id, const player::UserPartnersPoint* entry, OnOptions on_complete,
                      std::function<void()> on_closed);

    player::PlayerContext& m_context;
    std::function<engine::GameObject*()> m_root;
    std::map<std::string, PartnerFactory, std::less<>> m_factories;
    Hooks m_hooks;
    std::map<std::string, engine::Handle<AbstractMobileAdvertising>, std::less<>> m_partners;
    int64_t m_start_adv_time = 0;
    bool m_test_suite = false;
};

} // namespace mobile
