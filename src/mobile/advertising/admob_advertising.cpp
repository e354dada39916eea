/*
 * Drives one ad network's banner, native banner and app-open adverts on top of the shared partner
 * base. UpdateData takes in the unit ids and, on the first change, runs Init, which starts the SDK
 * once the native libraries are ready; adverts whose ids are known are then loaded. SDK callbacks
 * may arrive on other threads or after the partner is gone, so they carry the alive token and
 * check it before touching a member. The native advert and its paid value live in process-wide
 * slots, while the banner view and app-open advert belong to the instance and are destroyed with
 * it. Full-screen interstitial and rewarded shows are answered with a failure at once.
 */
#include "mobile/advertising/admob_advertising.h"

#include "core/game_logger.h"
#include "engine/game_object.h"
#include "foundation/utils_timing.h"
#include "network/operations/ad_show_operation.h"
#include "player/server_logs.h"

#include <utility>

namespace mobile {

namespace {

// One slot for the whole process: it outlives the partner that filled it and is shared by every
// instance. It is handed out by reference, so assigning to the result replaces the stored advert.
std::shared_ptr<engine::sdk::INativeAd>& NativeAdSlot() {
    static std::shared_ptr<engine::sdk::INativeAd> advert;
    return advert;
}

// Empty until the current native advert reports a paid event; a new native load empties it again.
std::optional<engine::sdk::AdValue>& NativeAdValueSlot() {
    static std::optional<engine::sdk::AdValue> value;
    return value;
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// The one JSON shape for revenue, used both for native advert logs and for the banner's paid
// event, so a renamed key changes both.
engine::json::Json ValueRecord(const engine::sdk::AdValue& value) {
    engine::json::Json record = engine::json::Json::object();
    record["currencyCode"] = value.currency_code;
    record["precision"] = value.precision;
    record["value"] = value.value;
    return record;
}

} // namespace

AdmobAdvertising::AdmobAdvertising(AdvertisingEnvironment environment, AdmobServices services)
    : AbstractMobileAdvertising(std::move(environment)), m_services(std::move(services)) {}

const std::shared_ptr<engine::sdk::INativeAd>& AdmobAdvertising::NativeAd() {
    return NativeAdSlot();
}

const std::optional<engine::sdk::AdValue>& AdmobAdvertising::NativeAdValue() {
    return NativeAdValueSlot();
}

// Wraps an action that takes no arguments for use as an SDK handler. The token is tested again
// inside the queued action, because the partner can be destroyed between the callback and its turn
// on the main thread. Handlers with arguments repeat this pattern by hand.
std::function<void()> AdmobAdvertising::Live(std::function<void()> action) {
    std::weak_ptr<bool> alive = AliveToken();
    return [this, alive, action = std::move(action)] {
        OnMainWhile(alive, [alive, action] {
            if (auto flag = alive.lock(); flag && *flag) {
                action();
            }
        });
    };
}

void AdmobAdvertising::OnDestroy() {
    // Later native-library starts must not wait for an SDK start nobody will finish.
    m_init_promise.Resolve();
    // Ends the app state subscription first, so a return to the foreground cannot ask for an
    // advert while the views below are being torn down.
    m_app_state.Dispose();
    if (m_banner_view) {
        m_banner_view->Destroy();
        m_banner_view.reset();
    }
    if (m_app_open_ad) {
        m_app_open_ad->Destroy();
        m_app_open_ad.reset();
    }
    AbstractMobileAdvertising::OnDestroy();
}

void AdmobAdvertising::UpdateData(const std::map<std::string, std::string>& data) {
    struct Key {
        const char* key;
        std::string* field;
        const char* label;
        bool changed = false;
    };
    // The order matters: the code below refers to entries by index, 2 for the rewarded
    // interstitial and 5 for the native banner. A new key belongs at the end, or those indexes
    // must move with it.
    Key keys[] = {{GA_RWRD, &m_reward_id, " ga_rwrd = "},
                  {GA_INT, &m_interstitial_id, " ga_int = "},
                  {GA_RWRD_INT, &m_rewarded_interstitial_id, " ga_rwrd_int = "},
                  {GA_BANNER, &m_banner_unit_id, " ga_bn = "},
                  {GA_APP_OPEN, &m_app_open_id, " app_open = "},
                  {GA_NATIVE_BANNER, &m_native_banner_id, "ga_nbanner = "}};
    bool any = false;
    for (Key& key : keys) {
        auto found = data.find(key.key);
        // A missing key, an empty value or the value already held is no change. With "a" stored,
        // "b" counts as changed, while "" or "a" leaves "a" in place, so an id cannot be cleared
        // this way.
        key.changed = found != data.end() && !found->second.empty() && found->second != *key.field;
        any = any || key.changed;
    }
    if (!any) {
        return;
    }
    for (Key& key : keys) {
        // A changed key was found in the first pass, so the at() lookup here cannot throw.
        if (key.changed) {
            *key.field = data.at(key.key);
            core::GameLogger::debug(Tag() + key.label + *key.field);
        }
    }
    const bool was_inited = m_inited;
    // Before Init there is nothing to load with: Init itself loads the native banner one frame
    // after the SDK reports ready. Afterwards a new id has to be loaded here.
    if (keys[5].changed) {
        if (!m_inited) {
            Init();
            return;
        }
        LoadNativeBanner();
    }
    if (!m_inited) {
        // Only once the SDK has reported ready. A rewarded interstitial id that arrives earlier is
        // just stored, and the callback in Init picks it up.
        Init();
    } else if (was_inited && m_was_async_inited && keys[2].changed && !m_rewarded_interstitial_id.empty()) {
        LoadRewardedInterstitialAd();
    }
}

void AdmobAdvertising::Init() {
    core::GameLogger::debug(Tag() + "Init");
    // Set before the SDK has started, so m_inited means only that Init ran and keeps UpdateData
    // from running it twice. m_was_async_inited is the flag that says the SDK answered.
    SetInited(true);
    if (m_services.sdk == nullptr) {
        return;
    }
    std::weak_ptr<bool> alive = AliveToken();
    m_app_state = m_services.sdk->SubscribeAppState([this, alive](engine::sdk::AppState state) {
        OnMainWhile(alive, [this, alive, state] {
            if (auto flag = alive.lock(); flag && *flag) {
                OnAppStateChanged(state);
            }
        });
    });
    // A copy shares its state with the member, so the lambdas can resolve it without reading the
    // partner, even after the partner is destroyed.
    engine::Promise<void> init = m_init_promise;
    // May run long after Init returns, when the libraries become ready, hence the token check
    // before any member is read.
    auto start = [this, alive, init] {
        if (auto flag = alive.lock(); !flag || !*flag || m_services.sdk == nullptr) {
            // The partner went before the libraries were ready: later starts must not wait for it.
            init.Resolve();
            return;
        }
        m_services.sdk->Initialize([this, alive, init](const std::vector<engine::sdk::AdapterStatus>& adapters) {
            OnMainWhile(alive, [this, alive, init, adapters] {
                if (auto flag = alive.lock(); !flag || !*flag) {
                    init.Resolve();
                    return;
                }
                // Each adapter gives one line in the debug log and one server log, for example
                // "Adapter: X not ready." for an adapter named X that did not start.
                for (const engine::sdk::AdapterStatus& adapter : adapters) {
                    const std::string text =
                        "Adapter: " + adapter.name + (adapter.ready ? " is initialized." : " not ready.");
                    core::GameLogger::debug(Tag() + text);
                    SendLog(text);
                }
                core::GameLogger::debug(Tag() + "Initialized async");
                m_was_async_inited = true;
                // Init runs on a change of any of the ids, so this one may still be empty.
                if (!m_rewarded_interstitial_id.empty()) {
                    LoadRewardedInterstitialAd();
                }
                // The load waits a frame and tests the token and the id again when it runs. The
                // promise below is therefore resolved before the native load begins.
                foundation::Utils::NextFrame(1).Done([this, alive] {
                    if (auto live = alive.lock(); live && *live && !m_native_banner_id.empty()) {
                        LoadNativeBanner();
                    }
                });
                init.Resolve();
            });
        });
    };
    if (m_services.native_libraries) {
        engine::Promise<void>& libraries = m_services.native_libraries();
        // Replaces the shared promise with one that completes only when this SDK has finished
        // starting. Whoever chains on it next waits for that, so starts run one after another;
        // this is why each early exit must resolve init, or the chain would stall.
        libraries = libraries.Then(start).Then([init] { return init; });
    } else {
        start();
    }
}

// Coming to the foreground is what brings up an app-open advert; when none is ready, the call
// below returns without effect.
void AdmobAdvertising::OnAppStateChanged(engine::sdk::AppState state) {
    core::GameLogger::debug(Tag() + "App State changed to : " + engine::sdk::AppStateName(state));
    if (state == engine::sdk::AppState::Foreground) {
        ShowAppOpenAd();
    }
}

// --- shows this network does not serve ---

void AdmobAdvertising::StartShowInterstitial() {
    // No SDK event will follow this show, so the failure callback is raised directly to answer the
    // caller.
    core::GameLogger::error(Tag() + NOT_IMPLEMENTED);
    OnInterstitialFailedToShow(NOT_IMPLEMENTED);
}

void AdmobAdvertising::StartShowReward() {
    core::GameLogger::error(Tag() + NOT_IMPLEMENTED);
    OnRewardFailedToShow(NOT_IMPLEMENTED);
}

void AdmobAdvertising::StartShowRewardedInterstitial() {
    core::GameLogger::error(Tag() + NOT_IMPLEMENTED);
    // This callback takes no message, so the reason appears only in the error log.
    OnRewardedInterstitialFailedFullScreen();
}

// --- native banner ---

void AdmobAdvertising::LoadNativeBanner() {
    if (!m_inited || m_native_banner_id.empty() || m_services.sdk == nullptr) {
        core::GameLogger::debug(Tag() + "LoadNativeBanner failed. Banner is not inited");
        return;
    }
    core::GameLogger::debug(Tag() + "LoadNativeBanner");
    // Builds a handler that only logs its event. The event name is kept as a bare pointer, so it
    // must be a string literal or otherwise outlive the handler. Null arguments are written as
    // empty text.
    auto logged = [this](const char* event) {
        std::weak_ptr<bool> alive = AliveToken();
        return [this, alive, event](const engine::json::Json& args) {
            OnMainWhile(alive, [this, alive, event, args] {
                if (auto flag = alive.lock(); flag && *flag) {
                    core::GameLogger::debug(Tag() + event + "; args = " + (args.is_null() ? "" : args.dump()));
                }
            });
        };
    };
    engine::sdk::NativeAdHandlers handlers;
    handlers.clicked = logged("OnNativeAdClicked");
    handlers.closed = logged("OnNativeAdClosed");
    handlers.impression = logged("OnNativeAdImpression");
    handlers.opening = logged("OnNativeAdOpening");
    // A failed load is only logged: the slots emptied below stay empty until a later load
    // succeeds.
    handlers.failed = logged("OnAdFailedToLoad");
    std::weak_ptr<bool> alive = AliveToken();
    handlers.loaded = [this, alive](std::shared_ptr<engine::sdk::INativeAd> advert) {
        OnMainWhile(alive, [this, alive, advert] {
            if (auto flag = alive.lock(); !flag || !*flag || !advert) {
                return;
            }
            // From here on the advert is visible through NativeAd(), with no paid value yet.
            NativeAdSlot() = advert;
            advert->SetPaidHandler([this, alive](const engine::sdk::AdValue& value) {
                OnMainWhile(alive, [this, alive, value] {
                    if (auto live = alive.lock(); !live || !*live) {
                        return;
                    }
                    // Must be stored before the log is sent, because GetAdOptions reads it back
                    // from the slot.
                    NativeAdValueSlot() = value;
                    if (m_env.logs != nullptr) {
                        m_env.logs->SendLog("nbanner", GetAdOptions());
                    }
                    core::GameLogger::debug(Tag() + "OnPaidEvent");
                });
            });
            core::GameLogger::debug(Tag() + "OnNativeAdLoaded");
        });
    };
    // Emptied before the request, so the old advert's revenue is not reported for the new one
    // while it loads.
    NativeAdSlot().reset();
    NativeAdValueSlot().reset();
    m_services.sdk->LoadNativeAd(m_native_banner_id, std::move(handlers));
}

std::optional<engine::json::Json> AdmobAdvertising::GetAdOptions() const {
    const std::optional<engine::sdk::AdValue>& value = NativeAdValue();
    if (!value) {
        return std::nullopt;
    }
    return ValueRecord(*value);
}

// Reports a display of the native advert at this point. The revenue record goes along only if the
// paid event has already arrived; otherwise the options are empty.
void AdmobAdvertising::OnNativeAdShow(int32_t point) {
    if (m_services.send_batched) {
        m_services.send_batched(
            std::make_shared<network::AdShowOperation>(point, point, "", std::nullopt, false, GetAdOptions()));
    }
}

// --- app-open advert ---

bool AdmobAdvertising::IsAppOpenAdAvailable() {
    // The three conditions are worked out separately so that each can be logged. CanShowAd is
    // asked only when an advert is held, and a missing availability function counts as no.
    const bool held = m_app_open_ad != nullptr;
    const bool can_show = held && m_app_open_ad->CanShowAd();
    const bool point = m_services.is_app_open_available && m_services.is_app_open_available(AD_APP_OPEN);
    const bool total = held && can_show && point;
    core::GameLogger::debug(Tag() + "IsAppOpenAdAvailableTotal = " + TrueFalse(total));
    core::GameLogger::debug(Tag() + "_appOpenAd = " + TrueFalse(held));
    core::GameLogger::debug(Tag() + "CanShowAd = " + TrueFalse(can_show));
    core::GameLogger::debug(Tag() + "IsAppOpenAdAvailable = " + TrueFalse(point));
    return total;
}

void AdmobAdvertising::ShowAppOpenAd() {
    if (!IsAppOpenAdAvailable()) {
        return;
    }
    core::GameLogger::debug(Tag() + "Showing app open ad");
    OnMain([this] {
        if (m_env.logs != nullptr) {
            m_env.logs->AppOpenAdShowingStarted();
        }
    });
    // The pointer is not null here, since the availability check requires a held advert. The
    // advert stays held while it shows and is destroyed by the reload that follows its closing.
    m_app_open_ad->Show();
}

void AdmobAdvertising::LoadAppOpenAd() {
    core::GameLogger::debug(Tag() + "LoadAppOpenAd");
    // One app-open advert is held at a time, so the previous one is released before the next is
    // requested. This is also how a shown advert is disposed of.
    if (m_app_open_ad) {
        m_app_open_ad->Destroy();
        m_app_open_ad.reset();
    }
    m_app_open_state.SetValue(State::LOADING);
    m_app_open_loaded.SetValue(false);
    core::GameLogger::debug(Tag() + "Loading the app open ad.");
    OnMain([this] {
        if (m_env.logs != nullptr) {
            m_env.logs->AppOpenAdLoadingStarted();
        }
    });
    if (m_services.sdk == nullptr) {
        return;
    }
    std::weak_ptr<bool> alive = AliveToken();
    m_services.sdk->LoadAppOpenAd(
        m_app_open_id, [this, alive](std::shared_ptr<engine::sdk::IAppOpenAd> advert, const std::string& error) {
            OnMainWhile(alive, [this, alive, advert, error] {
                // If the partner went while this action was waiting, no member will take the
                // advert over, so it is destroyed here.
                if (auto flag = alive.lock(); flag && *flag) {
                    OnAppOpenLoaded(advert, error);
                } else if (advert) {
                    advert->Destroy();
                }
            });
        });
}

void AdmobAdvertising::OnAppOpenLoaded(std::shared_ptr<engine::sdk::IAppOpenAd> advert, const std::string& error) {
    // Either a null advert or an error text counts as failure. The loaded flag is already false
    // from LoadAppOpenAd, and no retry is scheduled here.
    if (!advert || !error.empty()) {
        m_app_open_state.SetValue(State::FAILED);
        core::GameLogger::debug(Tag() + "app open ad failed to load an ad with error : " + error);
        return;
    }
    m_app_open_ad = advert;
    // The flag goes up before the state, so a subscriber to the state already finds the flag true
    // when it sees LOADED.
    m_app_open_loaded.SetValue(true);
    m_app_open_state.SetValue(State::LOADED);
    engine::sdk::AppOpenHandlers handlers;
    std::weak_ptr<bool> alive = AliveToken();
    handlers.paid = [this, alive](const engine::sdk::AdValue& value) {
        OnMainWhile(alive, [this, alive, value] {
            if (auto flag = alive.lock(); !flag || !*flag) {
                return;
            }
            core::GameLogger::debug(Tag() + "App open ad paid " + std::to_string(value.value) + " " +
                                    value.currency_code + ".");
            if (m_env.logs != nullptr) {
                m_env.logs->AppOpenAdShowingFinished({value.currency_code, value.precision, value.value}, AD_APP_OPEN);
            }
        });
    };
    handlers.impression = Live([] { core::GameLogger::debug("App open ad recorded an impression."); });
    handlers.clicked = Live([] { core::GameLogger::debug("App open ad was clicked."); });
    handlers.opened = Live([] { core::GameLogger::debug("App open ad full screen content opened."); });
    // Loading again after closing prepares an advert for the next return to the foreground; the
    // failed-to-open handler does the same.
    handlers.closed = Live([this] {
        core::GameLogger::debug(Tag() + "App open ad full screen content closed.");
        LoadAppOpenAd();
    });
    handlers.failed_to_open = [this, alive](const std::string& reason) {
        OnMainWhile(alive, [this, alive, reason] {
            if (auto flag = alive.lock(); flag && *flag) {
                core::GameLogger::debug(Tag() +
                                        "App open ad failed to open full screen content with error : " + reason);
                LoadAppOpenAd();
            }
        });
    };
    advert->SetHandlers(std::move(handlers));
    core::GameLogger::debug(Tag() + "App open ad loaded with response : " + advert->ResponseInfo());
    if (m_env.logs != nullptr) {
        m_env.logs->AppOpenAdLoadingFinished();
    }
}

// Only starts the load and returns a promise that is already resolved, so a caller does not wait
// for the network. Showing is left to a later ShowAppOpenAd.
engine::Promise<void> AdmobAdvertising::TryShowAppStartAd() {
    core::GameLogger::debug(Tag() + "TryShowAppStartAd");
    LoadAppOpenAd();
    return engine::Promise<void>::Resolved();
}

// --- banner ---

void AdmobAdvertising::LoadBannerAd(core::AdSizeType size, AdPosition position) {
    AbstractMobileAdvertising::LoadBannerAd(static_cast<int>(size), static_cast<int>(position));
    if (m_services.sdk == nullptr) {
        return;
    }
    if (m_banner_view) {
        m_banner_view->Destroy();
    }
    // Every size other than AnchoredAdaptive is requested as Standard.
    const engine::sdk::NetworkBannerSize network_size = size == core::AdSizeType::AnchoredAdaptive
                                                            ? engine::sdk::NetworkBannerSize::AnchoredAdaptive
                                                            : engine::sdk::NetworkBannerSize::Standard;
    std::weak_ptr<bool> alive = AliveToken();
    engine::sdk::BannerHandlers handlers;
    handlers.loaded = [this] { OnBannerLoaded(std::nullopt); };
    handlers.failed = [this](const std::string& message) { OnBannerLoadFailed(message); };
    handlers.opened = [this] { OnBannerOpened(); };
    handlers.closed = [this] { OnBannerClosed(); };
    handlers.paid = [this](const engine::sdk::AdValue& value) { OnBannerPaidEvent(ValueRecord(value)); };
    // The base's callbacks hand themselves to the main thread; these only check that the partner is still there.
    auto guard = [alive](auto handler) {
        // Takes whatever arguments the wrapped handler needs, so one guard serves all five. The
        // token is tested on the thread the SDK calls from.
        return [alive, handler](auto&&... args) {
            if (auto flag = alive.lock(); flag && *flag) {
                handler(args...);
            }
        };
    };
    handlers.loaded = guard(handlers.loaded);
    handlers.failed = guard(handlers.failed);
    handlers.opened = guard(handlers.opened);
    handlers.closed = guard(handlers.closed);
    handlers.paid = guard(handlers.paid);
    // The position goes over as its enum number, for example 1 for Bottom and 6 for Center, so the
    // enum's values must match what CreateBanner expects.
    m_banner_view =
        m_services.sdk->CreateBanner(m_banner_unit_id, network_size, static_cast<int>(position), std::move(handlers));
    // Creation may give no view; then nothing is loaded, and the show, hide and destroy calls skip
    // the view.
    if (m_banner_view) {
        m_banner_view->Load();
    }
}

void AdmobAdvertising::BannerShow() {
    if (m_banner_view) {
        m_banner_view->Hide();
        m_banner_view->Show();
    }
    // Records the last show or hide request rather than the view's own state, so it changes even
    // while there is no view.
    m_banner_shown.SetValue(true);
}

void AdmobAdvertising::BannerHide() {
    if (m_banner_view) {
        m_banner_view->Hide();
    }
    m_banner_shown.SetValue(false);
}

// Resetting the view after destroying it makes a second call, or OnDestroy later, skip it instead
// of destroying it twice.
void AdmobAdvertising::BannerDestroy() {
    AbstractMobileAdvertising::BannerDestroy();
    m_banner_shown.SetValue(false);
    if (m_banner_view) {
        m_banner_view->Destroy();
        m_banner_view.reset();
    }
}

} // namespace mobile
