/*
 * Logs mediation and ad-quality calls as text and lets a test drive the answers. Mediation events
 * go from Fire through PostToMainThread to the kept listener, while an ad-quality start stores its
 * two callbacks until Complete posts one of them. The listener sits in a shared optional so that
 * both the subscription handle and a posted event can watch it weakly.
 */
#include "engine/sdk/fake_mediation_sdk.h"

#include "engine/sdk/main_thread.h"

#include <sstream>
#include <utility>

namespace engine::sdk {

const char* AdQualityTypeName(IAdQualitySdk::AdType type) {
    return type == IAdQualitySdk::AdType::RewardedVideo ? "REWARDED_VIDEO" : "INTERSTITIAL";
}

namespace {

const char* UnitName(MediationAdUnit unit) {
    switch (unit) {
    case MediationAdUnit::RewardedVideo:
        return "rewarded";
    case MediationAdUnit::Interstitial:
        return "interstitial";
    case MediationAdUnit::Banner:
        return "banner";
    }
    return "?";
}

const char* SizeName(MediationBannerSize size) {
    switch (size) {
    case MediationBannerSize::Standard:
        return "standard";
    case MediationBannerSize::Adaptive:
        return "adaptive";
    case MediationBannerSize::Smart:
        return "smart";
    case MediationBannerSize::Large:
        return "large";
    }
    return "?";
}

} // namespace

void FakeMediationSdk::SetAdaptersDebug(bool enabled) {
    m_calls.push_back(enabled ? "adapters debug on" : "adapters debug off");
}

void FakeMediationSdk::SetMetaData(const std::string& key, const std::string& value) {
    m_calls.push_back("meta " + key + "=" + value);
}

void FakeMediationSdk::Init(const std::string& app_key, MediationAdUnit unit) {
    m_calls.push_back("init " + app_key + " " + UnitName(unit));
}

Disposable FakeMediationSdk::SetListener(MediationListener listener) {
    // Each call makes a new shared optional and releases the old one, so disposing a handle from
    // an earlier SetListener cannot clear the newer listener.
    m_listener = std::make_shared<std::optional<MediationListener>>(std::move(listener));
    std::weak_ptr<std::optional<MediationListener>> weak = m_listener;
    return Disposable::Create([weak] {
        if (auto held = weak.lock()) {
            // Emptying the optional makes HasListener return false and leaves events already
            // posted with nothing to call.
            held->reset();
        }
    });
}

void FakeMediationSdk::Fire(const std::function<void(const MediationListener&)>& event) {
    if (!HasListener()) {
        return;
    }
    std::weak_ptr<std::optional<MediationListener>> weak = m_listener;
    PostToMainThread([weak, event] {
        // Checked again on delivery, because the listener may have been disposed or replaced since
        // Fire; the event is then dropped.
        if (auto held = weak.lock(); held && *held) {
            event(**held);
        }
    });
}

void FakeMediationSdk::LoadBanner(MediationBannerSize size, bool respect_cutouts, MediationBannerPosition position) {
    // A Smart banner at the top with cutouts gives "banner load smart top cutouts".
    m_calls.push_back(std::string("banner load ") + SizeName(size) + " " +
                      (position == MediationBannerPosition::Top ? "top" : "bottom") +
                      (respect_cutouts ? " cutouts" : ""));
}

void FakeMediationSdk::SetSegment(const MediationSegment& segment) {
    std::ostringstream text;
    text << "segment " << segment.level << " " << segment.user_creation_date << " " << segment.paying << " "
         << segment.iap_total;
    m_calls.push_back(text.str());
}

void FakeAdQualitySdk::Initialize(const std::string& app_key, const std::optional<std::string>& user_id,
                                  std::function<void()> success,
                                  std::function<void(int code, const std::string& message)> failure) {
    m_calls.push_back("init " + app_key + " " + user_id.value_or("-"));
    // Stored before the hold check, because Complete takes the callbacks from these fields.
    m_success = std::move(success);
    m_failure = std::move(failure);
    if (!m_hold) {
        Complete();
    }
}

void FakeAdQualitySdk::Complete(const std::string& failure) {
    // Both callbacks are cleared whichever one is used, so a second Complete for the same start
    // posts nothing.
    auto success = std::exchange(m_success, nullptr);
    auto failed = std::exchange(m_failure, nullptr);
    if (failure.empty()) {
        if (success) {
            PostToMainThread(success);
        }
    } else if (failed) {
        // Scripted failures carry code 1. An empty message selects success above, so a failure
        // needs some text.
        PostToMainThread([failed, failure] { failed(1, failure); });
    }
}

void FakeAdQualitySdk::SendCustomRevenue(AdType type, double revenue) {
    std::ostringstream text;
    text << "revenue " << AdQualityTypeName(type) << " " << revenue;
    m_calls.push_back(text.str());
}

} // namespace engine::sdk
