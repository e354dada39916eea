#pragma once

#include "core/ad_size_type.h"
#include "mobile/advertising/abstract_mobile_advertising.h"
#include "mobile/advertising/test_reward_window.h"

#include <functional>
#include <map>
#include <string>

namespace ui {
class WindowsController;
}

namespace mobile {

// The partner of the headless game and of tests: it needs no ad network. Adverts "load" after fixed delays on the
// game clock, a banner at once, and "show" as the test reward window, whose close ends the advert.
class TestAdvertising : public AbstractMobileAdvertising {
public:
    static constexpr const char* NAME = "test_ad";
    static constexpr float LOAD_DELAY = 3.0f;

    // `windows` gives the window service the test reward window opens through; `host` what that window reaches.
    TestAdvertising(AdvertisingEnvironment environment, std::function<ui::WindowsController*()> windows,
                    TestRewardWindow::Host host = {});

    std::string Name() const override { return NAME; }
    // Only the presence of "is_rwrd", "is_int" and "is_bn" matters; "is_bn" also names the banner unit.
    void UpdateData(const std::map<std::string, std::string>& data) override;
    void LoadRewardAd() override;
    void LoadInterstitialAd() override;
    // The banner slot's request: only the base's load step, so it never reports loaded here.
    using AbstractMobileAdvertising::LoadBannerAd;
    // The partner's own banner load, loaded at once.
    void LoadBannerAd(core::AdSizeType size, AdPosition position);

protected:
    void StartShowInterstitial() override;
    void StartShowReward() override;
    void StartShowRewardedInterstitial() override {}

private:
    // Opens the window and runs `closed` once it has closed (or gone); false when no window opened.
    bool OpenWindow(std::function<void()> closed);
    // Runs the action after LOAD_DELAY seconds while the partner lives.
    void AfterLoadDelay(std::function<void()> action);

    std::function<ui::WindowsController*()> m_windows;
    TestRewardWindow::Host m_host;
};

} // namespace mobile
