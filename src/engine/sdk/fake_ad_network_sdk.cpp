/*
 * Stands in for the ad network by logging calls as text and keeping the handlers it is given, so
 * that a test can fire them itself. The log and the app-open handlers live in a shared state that
 * the banner and app-open objects reach through weak pointers. Start-up and app-state
 * notifications go through the main-thread poster, while an app-open load is answered directly
 * inside AnswerAppOpen.
 */
#include "engine/sdk/fake_ad_network_sdk.h"

#include "engine/game_object.h"
#include "engine/sdk/main_thread.h"

#include <utility>

namespace engine::sdk {

const char* AppStateName(AppState state) {
    return state == AppState::Foreground ? "Foreground" : "Background";
}

namespace {

class FakeBannerView : public IBannerView {
public:
    explicit FakeBannerView(std::weak_ptr<FakeAdNetworkSdk::State> state) : m_state(std::move(state)) {}
    void Load() override { Record("banner load"); }
    void Show() override { Record("banner show"); }
    void Hide() override { Record("banner hide"); }
    void Destroy() override { Record("banner destroy"); }

private:
    void Record(const char* call) {
        // A banner can outlive the SDK object; once the state is gone its calls are dropped
        // without a record.
        if (auto state = m_state.lock()) {
            state->calls.emplace_back(call);
        }
    }
    std::weak_ptr<FakeAdNetworkSdk::State> m_state;
};

class FakeAppOpenAd : public IAppOpenAd {
public:
    FakeAppOpenAd(std::weak_ptr<FakeAdNetworkSdk::State> state, bool can_show)
        : m_state(std::move(state)), m_can_show(can_show) {}
    bool CanShowAd() const override { return m_can_show; }
    std::string ResponseInfo() const override { return "fake response"; }
    void SetHandlers(AppOpenHandlers handlers) override {
        if (auto state = m_state.lock()) {
            // There is one set of handlers for the whole SDK object, so a second advert's handlers
            // replace those of the first.
            state->app_open = std::move(handlers);
        }
    }
    void Show() override { Record("app open show"); }
    void Destroy() override { Record("app open destroy"); }

private:
    void Record(const char* call) {
        if (auto state = m_state.lock()) {
            state->calls.emplace_back(call);
        }
    }
    std::weak_ptr<FakeAdNetworkSdk::State> m_state;
    bool m_can_show;
};

} // namespace

FakeAdNetworkSdk::FakeAdNetworkSdk() : m_state(std::make_shared<State>()) {}

FakeAdNetworkSdk::~FakeAdNetworkSdk() = default;

void FakeAdNetworkSdk::Initialize(std::function<void(const std::vector<AdapterStatus>&)> done) {
    m_state->calls.emplace_back("initialize");
    // Stored before the hold check because CompleteInitialize takes the callback from this member.
    // When held, it waits here until CompleteInitialize is called.
    m_initialize = std::move(done);
    if (!m_hold_initialize) {
        CompleteInitialize();
    }
}

void FakeAdNetworkSdk::CompleteInitialize(const std::vector<AdapterStatus>& adapters) {
    // Taking the callback out makes it run at most once per Initialize; a further call finds null
    // and does nothing.
    if (auto done = std::exchange(m_initialize, nullptr)) {
        PostToMainThread([done, adapters] { done(adapters); });
    }
}

Disposable FakeAdNetworkSdk::SubscribeAppState(std::function<void(AppState)> changed) {
    auto entry = std::make_shared<std::function<void(AppState)>>(std::move(changed));
    m_app_state.push_back(entry);
    std::weak_ptr<std::function<void(AppState)>> weak = entry;
    // Disposing empties the function but leaves its slot in the list, which is why SetAppState
    // tests each entry. The weak pointer lets the Disposable outlive the SDK object.
    return Disposable::Create([weak] {
        if (auto held = weak.lock()) {
            *held = nullptr;
        }
    });
}

void FakeAdNetworkSdk::SetAppState(AppState state) {
    for (const auto& entry : m_app_state) {
        if (*entry) {
            // The posted task holds its own copy, so a notification already posted still reaches
            // its handler if the subscription is disposed before the task runs.
            auto handler = *entry;
            PostToMainThread([handler, state] { handler(state); });
        }
    }
}

std::unique_ptr<IBannerView> FakeAdNetworkSdk::CreateBanner(const std::string& unit, NetworkBannerSize size,
                                                            int position, BannerHandlers handlers) {
    // Unit "u1" in the standard size at position 0 is logged as "banner create u1 standard 0".
    m_state->calls.push_back("banner create " + unit + " " +
                             (size == NetworkBannerSize::Standard ? "standard" : "adaptive") + " " +
                             std::to_string(position));
    m_banner = std::move(handlers);
    return std::make_unique<FakeBannerView>(m_state);
}

void FakeAdNetworkSdk::LoadNativeAd(const std::string& unit, NativeAdHandlers handlers) {
    m_state->calls.push_back("native load " + unit);
    m_native = std::move(handlers);
}

void FakeAdNetworkSdk::LoadAppOpenAd(const std::string& unit,
                                     std::function<void(std::shared_ptr<IAppOpenAd>, const std::string&)> done) {
    m_state->calls.push_back("app open load " + unit);
    m_app_open_load = std::move(done);
}

bool FakeAdNetworkSdk::AnswerAppOpen(bool can_show, const std::string& error) {
    // The callback is taken out before it runs, so it may call LoadAppOpenAd again and the new
    // callback stays stored for the next answer.
    auto done = std::exchange(m_app_open_load, nullptr);
    if (!done) {
        return false;
    }
    std::shared_ptr<IAppOpenAd> advert;
    // With an error text the advert stays null and can_show has no effect, so the callback gets
    // either an advert or an error.
    if (error.empty()) {
        advert = std::make_shared<FakeAppOpenAd>(m_state, can_show);
    }
    done(advert, error);
    return true;
}

const AppOpenHandlers* FakeAdNetworkSdk::AppOpen() const {
    // Points into the shared state, so it is not null even before an advert has set handlers; a
    // later SetHandlers changes what it points to.
    return &m_state->app_open;
}

void FakeNativeAd::Register(const std::string& part, GameObject& object) {
    registered.push_back(part + " " + object.Name());
}

} // namespace engine::sdk
