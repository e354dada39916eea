/*
 * Imitates an advertising partner without any network: loads succeed after a wait, and a show
 * opens a window whose closing stands for the end of the advert. UpdateData picks which loads to
 * start, and the base's callbacks report their results. Deferred work goes through AfterLoadDelay
 * or OpenWindow, which both check the alive token before running the given action.
 */
#include "mobile/advertising/test_advertising.h"

#include "core/game_logger.h"
#include "foundation/utils_timing.h"
#include "mobile/advertising/test_reward_window.h"
#include "ui/windows_controller.h"

#include <utility>

namespace mobile {

TestAdvertising::TestAdvertising(AdvertisingEnvironment environment, std::function<ui::WindowsController*()> windows,
                                 TestRewardWindow::Host host)
    : AbstractMobileAdvertising(std::move(environment)), m_windows(std::move(windows)), m_host(std::move(host)) {}

// The values of "is_rwrd" and "is_int" are ignored, so even "0" starts the load. The banner unit
// is stored before its load begins.
void TestAdvertising::UpdateData(const std::map<std::string, std::string>& data) {
    SetInited(true);
    if (data.contains("is_rwrd")) {
        LoadRewardAd();
    }
    if (data.contains("is_int")) {
        LoadInterstitialAd();
    }
    if (auto banner = data.find("is_bn"); banner != data.end()) {
        m_banner_unit_id = banner->second;
        LoadBannerAd(core::AdSizeType::Standard, AdPosition::Bottom);
    }
}

// Actions passed here capture the raw partner pointer, so the token is checked when the wait ends,
// not when it starts.
void TestAdvertising::AfterLoadDelay(std::function<void()> action) {
    std::weak_ptr<bool> alive = AliveToken();
    foundation::Utils::Wait(LOAD_DELAY).Done([alive, action = std::move(action)] {
        if (auto flag = alive.lock(); flag && *flag) {
            action();
        }
    });
}

void TestAdvertising::LoadRewardAd() {
    AbstractMobileAdvertising::LoadRewardAd();
    AfterLoadDelay([this] { OnRewardLoaded(); });
}

void TestAdvertising::LoadInterstitialAd() {
    AbstractMobileAdvertising::LoadInterstitialAd();
    AfterLoadDelay([this] { OnInterstitialLoaded(std::nullopt); });
}

void TestAdvertising::LoadBannerAd(core::AdSizeType size, AdPosition position) {
    AbstractMobileAdvertising::LoadBannerAd(static_cast<int>(size), static_cast<int>(position));
    OnBannerLoaded(std::nullopt);
}

// False covers three cases: no window supplier, a supplier that returns null, and a screen change
// that gives no window. In each of them `closed` is dropped without running, so the caller has to
// end the show itself.
bool TestAdvertising::OpenWindow(std::function<void()> closed) {
    ui::WindowsController* windows = m_windows ? m_windows() : nullptr;
    TestRewardWindow* window =
        windows != nullptr
            ? windows->ScreenChange<TestRewardWindow>(false, [this](TestRewardWindow& shown) { shown.Init(m_host); })
            : nullptr;
    if (window == nullptr) {
        return false;
    }
    std::weak_ptr<bool> alive = AliveToken();
    window->ClosePromise().Done([alive, closed = std::move(closed)] {
        if (auto flag = alive.lock(); flag && *flag) {
            closed();
        }
    });
    return true;
}

void TestAdvertising::StartShowInterstitial() {
    OnInterstitialOpened(std::nullopt);
    if (!OpenWindow([this] { OnInterstitialClosed(std::nullopt); })) {
        // Without its window the show could never end: it fails, so the partner may show again.
        OnInterstitialFailedToShow("the test reward window did not open");
    }
}

void TestAdvertising::StartShowReward() {
    OnRewardOpened(std::nullopt);
    // The reward and the close both wait for the window to close, reward first. Opening alone
    // grants nothing.
    if (!OpenWindow([this] {
            OnRewarded("", std::nullopt);
            OnRewardClosed(std::nullopt);
        })) {
        OnRewardFailedToShow("the test reward window did not open");
    }
}

} // namespace mobile
