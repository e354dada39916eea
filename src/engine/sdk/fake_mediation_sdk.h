#pragma once

#include "engine/sdk/mediation_sdk.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdk {

// The mediation network of a build without it, and the tests' scripted one: records every call in order
// ("adapters debug on", "meta is_test_suite=enable", "init <key> rewarded|interstitial|banner", "show rewarded",
// "load interstitial", "show interstitial", "banner load <size> <top|bottom>[ cutouts]", "banner display",
// "banner hide", "banner destroy", "segment <level> <created> <paying> <total>", "test suite", "pause 0|1"), and
// keeps the listener, whose events the test raises through Fire(), handed to the main-thread poster. Nothing is
// available until the test says so. Main thread only.
class FakeMediationSdk : public IMediationSdk {
public:
    void SetAdaptersDebug(bool enabled) override;
    void SetMetaData(const std::string& key, const std::string& value) override;
    void Init(const std::string& app_key, MediationAdUnit unit) override;
    Disposable SetListener(MediationListener listener) override;
    bool IsRewardedVideoAvailable() const override { return rewarded_available; }
    void ShowRewardedVideo() override { m_calls.emplace_back("show rewarded"); }
    void LoadInterstitial() override { m_calls.emplace_back("load interstitial"); }
    bool IsInterstitialReady() const override { return interstitial_ready; }
    void ShowInterstitial() override { m_calls.emplace_back("show interstitial"); }
    void LoadBanner(MediationBannerSize size, bool respect_cutouts, MediationBannerPosition position) override;
    void DisplayBanner() override { m_calls.emplace_back("banner display"); }
    void HideBanner() override { m_calls.emplace_back("banner hide"); }
    void DestroyBanner() override { m_calls.emplace_back("banner destroy"); }
    void SetSegment(const MediationSegment& segment) override;
    void LaunchTestSuite() override { m_calls.emplace_back("test suite"); }
    void OnApplicationPause(bool paused) override { m_calls.push_back(paused ? "pause 1" : "pause 0"); }

    // Raises one event of the kept listener through the main-thread poster; nothing when none is kept.
    void Fire(const std::function<void(const MediationListener&)>& event);
    bool HasListener() const { return m_listener && *m_listener; }

    const std::vector<std::string>& Calls() const { return m_calls; }
    bool rewarded_available = false;
    bool interstitial_ready = false;

private:
    std::vector<std::string> m_calls;
    std::shared_ptr<std::optional<MediationListener>> m_listener;
};

// The advert-quality reporter of a build without it: records "init <key> <user id or ->", "user <id>",
// "revenue <type> <value>"; answers the start with success at once unless held.
class FakeAdQualitySdk : public IAdQualitySdk {
public:
    void Initialize(const std::string& app_key, const std::optional<std::string>& user_id,
                    std::function<void()> success,
                    std::function<void(int code, const std::string& message)> failure) override;
    void ChangeUserId(const std::string& user_id) override { m_calls.push_back("user " + user_id); }
    void SendCustomRevenue(AdType type, double revenue) override;

    void Hold() { m_hold = true; }
    // Answers a held start: success, or the failure with the message.
    void Complete(const std::string& failure = {});
    const std::vector<std::string>& Calls() const { return m_calls; }

private:
    std::vector<std::string> m_calls;
    bool m_hold = false;
    std::function<void()> m_success;
    std::function<void(int, const std::string&)> m_failure;
};

} // namespace engine::sdk
