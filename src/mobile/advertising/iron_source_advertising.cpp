/*
 * Turns backend settings into running adverts and carries the SDK's callbacks to the base class as
 * load, open, reward and close events. UpdateData drives the start: it begins advert-quality
 * reporting, installs the listener, then calls the SDK's Init for each advert unit id. An id that
 * arrives before the SDK is ready is loaded by OnSdkInitialized, a later one by UpdateData itself.
 * Callbacks copy their arguments and run through OnMain, where they change the flags and banner
 * info that the load and show methods read. A rewarded or interstitial show that fails or cannot
 * start still ends in a closed event.
 */
#include "mobile/advertising/iron_source_advertising.h"

#include "core/game_logger.h"
#include "player/server_logs.h"

#include <fmt/format.h>
#include <type_traits>
#include <utility>

namespace mobile {

namespace {

using engine::json::Json;

// Missing revenue becomes JSON null, not 0, so a reader can tell "unknown" from an advert that
// earned nothing.
Json Optional(const std::optional<double>& value) {
    return value ? Json(*value) : Json(nullptr);
}

// For "level", the number 7 gives 7, while the string "7", null or a missing key gives 0. The type
// test comes first so that a mistyped member never reaches the conversion.
template <class T> T Member(const Json& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_number()) {
        return T{};
    }
    return found->get<T>();
}

} // namespace

std::optional<IronSourceServerSegment> IronSourceServerSegment::FromJson(const Json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    IronSourceServerSegment segment;
    segment.Level = Member<int32_t>(value, "level");
    segment.UserCreationData = Member<int64_t>(value, "user_creation_data");
    segment.IsPaying = Member<int32_t>(value, "is_paying");
    segment.IapTotal = Member<double>(value, "iap_total");
    return segment;
}

IronSourceAdvertising::IronSourceAdvertising(AdvertisingEnvironment environment, IronSourceServices services)
    : AbstractMobileAdvertising(std::move(environment)), m_services(std::move(services)) {}

// The callbacks behind both subscriptions hold a raw this, so they are dropped before the base
// class tears down.
void IronSourceAdvertising::OnDestroy() {
    m_listener.Dispose();
    m_uid_change.Dispose();
    AbstractMobileAdvertising::OnDestroy();
}

void IronSourceAdvertising::OnApplicationPause(bool paused) {
    if (m_services.sdk != nullptr) {
        m_services.sdk->OnApplicationPause(paused);
    }
}

namespace {

// The keys in the network's order; an impression adds its placement after the segment and its conversion value.
template <class T> Json InfoRecord(const T& info) {
    // Decides at compile time which record is built: the if constexpr branches vanish for plain
    // advert info, whose type therefore needs no placement or conversion value.
    constexpr bool impression = std::is_same_v<T, engine::sdk::MediationImpression>;
    Json map = Json::object();
    map["auctionId"] = info.auction_id;
    map["adUnit"] = info.ad_unit;
    map["country"] = info.country;
    map["ab"] = info.ab;
    map["segmentName"] = info.segment_name;
    if constexpr (impression) {
        map["placement"] = info.placement;
    }
    map["adNetwork"] = info.ad_network;
    map["instanceName"] = info.instance_name;
    map["instanceId"] = info.instance_id;
    map["revenue"] = Optional(info.revenue);
    map["precision"] = info.precision;
    map["lifetimeRevenue"] = Optional(info.lifetime_revenue);
    map["encryptedCPM"] = info.encrypted_cpm;
    if constexpr (impression) {
        map["conversionValue"] = info.conversion_value ? Json(*info.conversion_value) : Json(nullptr);
    }
    return map;
}

} // namespace

Json IronSourceAdvertising::ToDictionary(const engine::sdk::MediationAdInfo& info) {
    return InfoRecord(info);
}

Json IronSourceAdvertising::ToDictionary(const engine::sdk::MediationImpression& data) {
    return InfoRecord(data);
}

// No info stays nullopt rather than becoming an empty object; the log lines in AddListeners print
// it as an empty string.
player::AdvertParams IronSourceAdvertising::InfoMap(const engine::sdk::MediationAdInfo* info) {
    if (info == nullptr) {
        return std::nullopt;
    }
    return ToDictionary(*info);
}

engine::sdk::MediationBannerSize IronSourceAdvertising::ConvertAdmobSizeToIronSource(core::AdSizeType size) {
    switch (size) {
    case core::AdSizeType::AnchoredAdaptive:
        return engine::sdk::MediationBannerSize::Adaptive;
    case core::AdSizeType::SmartBanner:
        return engine::sdk::MediationBannerSize::Smart;
    case core::AdSizeType::Standard:
        return engine::sdk::MediationBannerSize::Standard;
    }
    // Reached by a value without a case above, such as an integer that the int overload of
    // LoadBannerAd cast to the enum.
    return engine::sdk::MediationBannerSize::Large;
}

engine::sdk::MediationBannerPosition IronSourceAdvertising::ConvertAdmobPositionToIronSource(AdPosition position) {
    switch (position) {
    case AdPosition::Top:
    case AdPosition::TopLeft:
    case AdPosition::TopRight:
        return engine::sdk::MediationBannerPosition::Top;
    // Left and right are lost for the top positions, and every position not named above goes to
    // the bottom.
    default:
        return engine::sdk::MediationBannerPosition::Bottom;
    }
}

// --- settings ---

void IronSourceAdvertising::UpdateData(const std::map<std::string, std::string>& data) {
    engine::sdk::IMediationSdk* sdk = m_services.sdk;
    // Without an SDK this leaves before advert quality is started or SetInited is called, so a
    // later call begins from scratch.
    if (sdk == nullptr) {
        core::GameLogger::debug(Tag() + "Advert params not set");
        return;
    }
    sdk->SetAdaptersDebug(true);
    if (auto key = data.find(APP_KEY); key != data.end()) {
        m_app_key = key->second;
        // InitAdQuality raises this flag itself, so with "a" in the first call and "b" in the
        // second, reporting stays on "a".
        if (!m_ad_quality_started) {
            InitAdQuality(key->second);
        }
    }
    const bool test_suite = m_services.is_test_suite && m_services.is_test_suite();
    if (test_suite) {
        sdk->SetAdaptersDebug(true);
        sdk->SetMetaData("is_test_suite", "enable");
    }
    // Each key is taken once: a later value is ignored until the partner is made anew.
    auto take = [&data](const char* key, const std::string& stored) -> std::optional<std::string> {
        auto found = data.find(key);
        // An empty value counts as absent. With nothing stored, "A" is returned; once "A" is
        // stored, a later "B" gives nullopt and so causes no second Init.
        if (found == data.end() || found->second.empty() || !stored.empty()) {
            return std::nullopt;
        }
        return found->second;
    };
    const std::optional<std::string> reward = take(IS_RWRD, m_reward_id);
    const std::optional<std::string> interstitial = take(IS_INT, m_interstitial_id);
    const std::optional<std::string> banner = take(IS_BANNER, m_banner_unit_id);
    // The listener must be in place before the first Init below, or an initialised event fired
    // early would be missed.
    if (!m_inited) {
        AddListeners();
    }
    if (reward) {
        m_reward_id = *reward;
        core::GameLogger::debug(Tag() + "is_rwrd = " + m_reward_id);
        sdk->Init(m_reward_id, engine::sdk::MediationAdUnit::RewardedVideo);
        // True only when the id turns up after the SDK has started. Before that the load is left
        // to OnSdkInitialized, which finds the id stored above.
        if (m_sdk_inited) {
            LoadRewardAd();
        }
    }
    if (interstitial) {
        m_interstitial_id = *interstitial;
        core::GameLogger::debug(Tag() + "is_int = " + m_interstitial_id);
        sdk->Init(m_interstitial_id, engine::sdk::MediationAdUnit::Interstitial);
        if (m_sdk_inited) {
            LoadInterstitialAd();
        }
    }
    // No load follows here, because a banner is requested by LoadBannerAd, which brings its size
    // and position.
    if (banner) {
        m_banner_unit_id = *banner;
        core::GameLogger::debug(Tag() + "is_bn = " + m_banner_unit_id);
        sdk->Init(m_banner_unit_id, engine::sdk::MediationAdUnit::Banner);
    }
    // Set even if no id came: an id missing now can still be taken by a later call, since its
    // stored string is empty.
    SetInited(true);
}

// Builds the whole table of handlers and gives it to the SDK in one go; m_listening keeps a second
// call from subscribing twice. The handlers capture this, so m_listener holds the subscription for
// OnDestroy to end.
void IronSourceAdvertising::AddListeners() {
    if (m_listening || m_services.sdk == nullptr) {
        return;
    }
    m_listening = true;
    // This goes in ahead of the Init calls that UpdateData makes after this method, and is left
    // out once the SDK is up.
    if (!m_sdk_inited) {
        m_services.sdk->SetMetaData("is_child_directed", "false");
    }
    using Info = const engine::sdk::MediationAdInfo*;
    using Error = const engine::sdk::MediationError&;
    // Advert info lives only during the network's call: each handler keeps a copy for the main thread.
    auto info_copy = [](Info info) { return info != nullptr ? std::optional(*info) : std::nullopt; };
    // Takes a reference so that the pointer leads into the caller's stored copy; a by-value
    // parameter would leave it dangling.
    auto ptr = [](const std::optional<engine::sdk::MediationAdInfo>& info) { return info ? &*info : nullptr; };
    // Wraps a main-thread handler as an SDK callback. The copy travels inside the queued lambda
    // and the handler gets a pointer into it, which dies with that lambda, so a handler must copy
    // what it wants to keep, as banner_loaded does.
    auto with_info = [this, info_copy, ptr](std::function<void(Info)> handler) {
        return [this, info_copy, ptr, handler](Info info) {
            OnMain([handler, ptr, copy = info_copy(info)] { handler(ptr(copy)); });
        };
    };
    engine::sdk::MediationListener listener;
    listener.initialized = [this] { OnMain([this] { OnSdkInitialized(); }); };
    // The flag remembers the announcement for later LoadRewardAd calls. It is set before
    // OnRewardLoaded so that a load requested from within that event already sees it.
    listener.rewarded_available = with_info([this](Info) {
        m_last_load_reward_state = true;
        OnRewardLoaded();
    });
    listener.rewarded_unavailable = [this] { OnMain([this] { m_last_load_reward_state = false; }); };
    listener.rewarded_load_failed = [](Error) {};
    listener.rewarded_opened = with_info([this](Info info) { OnRewardOpened(InfoMap(info)); });
    listener.rewarded_closed = with_info([this](Info info) { OnRewardClosed(InfoMap(info)); });
    // Revenue is reported when the reward is granted, not when the advert opens. Null info skips
    // the report, but the reward is still passed on.
    listener.rewarded = [this, info_copy, ptr](const std::string& placement, Info info) {
        OnMain([this, ptr, placement, copy = info_copy(info)] {
            if (copy) {
                ReportAdQualityRevenue(engine::sdk::IAdQualitySdk::AdType::RewardedVideo, *copy);
            }
            OnRewarded(placement, InfoMap(ptr(copy)));
        });
    };
    listener.rewarded_show_failed = [this, info_copy, ptr](Error error, Info info) {
        OnMain([this, ptr, error, copy = info_copy(info)] { ShowFailed("REWARD", error, ptr(copy)); });
    };
    listener.rewarded_clicked = [this, info_copy, ptr](const std::string& placement, Info info) {
        OnMain([this, ptr, placement, copy = info_copy(info)] {
            const player::AdvertParams map = InfoMap(ptr(copy));
            core::GameLogger::debug(fmt::format("{0}RewardedVideoAdClickedEvent, name = {1}, info = {2}", Tag(),
                                                placement, map ? map->dump() : ""));
        });
    };
    listener.interstitial_ready = with_info([this](Info info) { OnInterstitialLoaded(InfoMap(info)); });
    listener.interstitial_load_failed = [this](Error error) {
        OnMain([this, error] { OnInterstitialLoadFailed(std::to_string(error.code) + " - " + error.description); });
    };
    listener.interstitial_opened = with_info([this](Info info) { OnInterstitialOpened(InfoMap(info)); });
    listener.interstitial_closed = with_info([this](Info info) { OnInterstitialClosed(InfoMap(info)); });
    // Interstitials have no reward event, so their revenue is reported once the SDK confirms the
    // show.
    listener.interstitial_show_succeeded = with_info([this](Info info) {
        if (info != nullptr) {
            ReportAdQualityRevenue(engine::sdk::IAdQualitySdk::AdType::Interstitial, *info);
        }
        const player::AdvertParams map = InfoMap(info);
        core::GameLogger::debug(
            fmt::format("{0}InterstitialAdShowSucceededEvent, info: {1}", Tag(), map ? map->dump() : ""));
    });
    listener.interstitial_clicked = with_info([this](Info info) {
        const player::AdvertParams map = InfoMap(info);
        core::GameLogger::debug(fmt::format("{0}InterstitialAdClickedEvent, info: {1}", Tag(), map ? map->dump() : ""));
    });
    listener.interstitial_show_failed = [this, info_copy, ptr](Error error, Info info) {
        OnMain([this, ptr, error, copy = info_copy(info)] { ShowFailed("INTERSTITIAL", error, ptr(copy)); });
    };
    // State is replaced before OnBannerLoaded so that a BannerShow made from that event logs the
    // new banner. Clearing m_was_banner_showed lets each loaded banner be logged as opened once.
    listener.banner_loaded = with_info([this](Info info) {
        m_last_banner_info = info != nullptr ? std::optional(*info) : std::nullopt;
        m_banner_params = InfoMap(info);
        m_was_banner_showed = false;
        OnBannerLoaded(InfoMap(info));
    });
    listener.banner_load_failed = [this](Error error) {
        OnMain([this, error] {
            OnBannerLoadFailed(fmt::format("code: {0}, description: {1}", error.code, error.description));
        });
    };
    // The handler keeps the bare pointer, so the event name must outlive the listener, as the
    // string literals below do.
    auto banner_line = [this, with_info](const char* event) {
        return with_info([this, event](Info info) {
            const player::AdvertParams map = InfoMap(info);
            core::GameLogger::debug(Tag() + event + ", adInfo: " + (map ? map->dump() : ""));
        });
    };
    listener.banner_clicked = banner_line("BannerAdClickedEvent");
    listener.banner_screen_presented = banner_line("BannerAdScreenPresentedEvent");
    listener.banner_screen_dismissed = banner_line("BannerAdScreenDismissedEvent");
    listener.banner_left_application = banner_line("BannerAdLeftApplicationEvent");
    // The text is copied along with the data, because the queued call may run after the SDK's call
    // has returned.
    listener.impression = [this](const engine::sdk::MediationImpression* data, const std::string& all_data) {
        OnMain([this, all_data, copy = data != nullptr ? std::optional(*data) : std::nullopt] {
            OnImpression(copy ? &*copy : nullptr, all_data);
        });
    };
    m_listener = m_services.sdk->SetListener(std::move(listener));
}

void IronSourceAdvertising::OnSdkInitialized() {
    // From here on UpdateData loads a newly arrived id itself instead of leaving it to this
    // method.
    m_sdk_inited = true;
    if (m_services.is_test_suite && m_services.is_test_suite() && m_services.sdk != nullptr) {
        m_services.sdk->LaunchTestSuite();
    }
    core::GameLogger::debug(Tag() + "SdkInitializationCompletedEvent");
    // Ids stored by now have had their Init but not their load; an empty one has not been
    // configured and is skipped.
    if (!m_reward_id.empty()) {
        LoadRewardAd();
    }
    if (!m_interstitial_id.empty()) {
        LoadInterstitialAd();
    }
}

// Logs the failure, then closes the show without params so that the base class sees it end. Kind
// "REWARD" with code 3 and description "no ad" logs "REWARD show failed: 3 - no ad".
void IronSourceAdvertising::ShowFailed(const char* kind, const engine::sdk::MediationError& error,
                                       const engine::sdk::MediationAdInfo* info) {
    const std::string text = fmt::format("{0} show failed: {1} - {2}", kind, error.code, error.description);
    if (info != nullptr) {
        Json extra = Json::object();
        extra["params"] = ToDictionary(*info);
        SendLog(text, extra);
    } else {
        SendLog(text, Json::object());
    }
    // Converted to std::string because == on two const char* compares addresses. A kind other than
    // "REWARD" is closed as an interstitial, so a new kind needs its own branch.
    if (std::string(kind) == "REWARD") {
        OnRewardClosed(std::nullopt);
    } else {
        OnInterstitialClosed(std::nullopt);
    }
}

void IronSourceAdvertising::ReportAdQualityRevenue(engine::sdk::IAdQualitySdk::AdType type,
                                                   const engine::sdk::MediationAdInfo& info) {
    // The reporter takes a plain number, so missing revenue goes out as 0.0, unlike in
    // ToDictionary, where it stays null. The server record is sent even when there is no reporter.
    const double revenue = info.revenue.value_or(0.0);
    if (m_env.logs != nullptr) {
        Json record = Json::object();
        record["MediationNetwork"] = "SELF_MEDIATED";
        record["AdType"] = engine::sdk::AdQualityTypeName(type);
        record["Revenue"] = revenue;
        m_env.logs->SendLog("ad_qual", record);
    }
    if (m_services.ad_quality != nullptr) {
        m_services.ad_quality->SendCustomRevenue(type, revenue);
    }
}

void IronSourceAdvertising::OnImpression(const engine::sdk::MediationImpression* data, const std::string& all_data) {
    core::GameLogger::debug(Tag() + "ImpressionSuccessEvent allData: " + all_data);
    if (data == nullptr) {
        return;
    }
    const std::map<std::string, std::string> text = {{"auctionId", data->auction_id},
                                                     {"adUnit", data->ad_unit},
                                                     {"country", data->country},
                                                     {"ab", data->ab},
                                                     {"segmentName", data->segment_name},
                                                     {"placement", data->placement},
                                                     {"instanceName", data->instance_name},
                                                     {"instanceId", data->instance_id},
                                                     {"precision", data->precision}};
    // Banners are held back from the server record and log_ad_revenue, but still reach
    // log_impression below.
    if (data->ad_unit == "banner") {
        core::GameLogger::debug(Tag() + "ImpressionSuccessEvent adUnit: " + data->ad_unit + " - Ignore!");
    } else {
        if (m_env.logs != nullptr) {
            // The server reads the keys in the network's order.
            Json record = Json::object();
            // Iterating the std::map would sort the keys and start with ab, adUnit, auctionId, so
            // the order is spelled out. at() throws for an unknown key, so a key added here must
            // be in text too.
            for (const char* key : {"auctionId", "adUnit", "country", "ab", "segmentName", "placement", "instanceName",
                                    "instanceId", "precision"}) {
                record[key] = text.at(key);
            }
            m_env.logs->SendLog("af_ad_revenue", record);
        }
        core::GameLogger::debug(Tag() + "ImpressionSuccessEvent adUnit: " + data->ad_unit + " - Send!");
        if (m_services.log_ad_revenue) {
            m_services.log_ad_revenue(data->ad_network, data->revenue.value_or(0.0), text);
        }
    }
    if (m_services.log_impression) {
        m_services.log_impression(*data);
    }
}

// --- loads and shows ---

void IronSourceAdvertising::LoadRewardAd() {
    // Asks the SDK for nothing: rewarded adverts are announced through rewarded_available. The
    // queued check repeats OnRewardLoaded for an advert announced before this call, which would
    // otherwise go unnoticed by this request.
    AbstractMobileAdvertising::LoadRewardAd();
    OnMain([this] { CheckRewardLoad(); });
}

void IronSourceAdvertising::CheckRewardLoad() {
    if (m_last_load_reward_state) {
        OnRewardLoaded();
    }
}

void IronSourceAdvertising::LoadInterstitialAd() {
    AbstractMobileAdvertising::LoadInterstitialAd();
    // Unlike the rewarded load, each call makes a request, answered through interstitial_ready or
    // interstitial_load_failed.
    if (m_services.sdk != nullptr) {
        m_services.sdk->LoadInterstitial();
    }
}

void IronSourceAdvertising::LoadOfferwallAd() {
    AbstractMobileAdvertising::LoadOfferwallAd();
    OnMain([this] { CheckOfferwallLoad(); });
}

void IronSourceAdvertising::CheckOfferwallLoad() {
    if (m_last_load_offerwall_state) {
        OnOfferwallLoaded();
    }
}

void IronSourceAdvertising::StartShowReward() {
    // Asks the SDK afresh rather than relying on m_last_load_reward_state. The check also fails
    // for a null SDK, which is what makes the dereference below valid.
    if (IsRewardAdvertLoaded()) {
        m_services.sdk->ShowRewardedVideo();
    } else {
        OnRewardClosed(std::nullopt);
    }
}

void IronSourceAdvertising::StartShowInterstitial() {
    // As in StartShowReward, a true result proves the SDK is not null, and a show that cannot
    // start is closed at once.
    if (IsInterstitialLoaded()) {
        m_services.sdk->ShowInterstitial();
    } else {
        OnInterstitialClosed(std::nullopt);
    }
}

void IronSourceAdvertising::StartShowRewardedInterstitial() {
    core::GameLogger::error(Tag() + NOT_IMPLEMENTED);
    OnRewardedInterstitialFailedFullScreen();
}

// --- banner ---

void IronSourceAdvertising::LoadBannerAd(core::AdSizeType size, AdPosition position) {
    // The base class must be named here: an unqualified call with two ints would pick this class's
    // override, which forwards back to this method without end.
    AbstractMobileAdvertising::LoadBannerAd(static_cast<int>(size), static_cast<int>(position));
    if (m_services.sdk != nullptr) {
        m_services.sdk->LoadBanner(ConvertAdmobSizeToIronSource(size), true,
                                   ConvertAdmobPositionToIronSource(position));
    }
}

void IronSourceAdvertising::BannerShow() {
    if (m_services.sdk != nullptr) {
        m_services.sdk->DisplayBanner();
    }
    // The banner is displayed on every call but logged once per load: load, show, hide, show
    // displays twice and logs once. BannerHide therefore leaves the flag alone.
    if (m_was_banner_showed) {
        return;
    }
    m_was_banner_showed = true;
    if (m_last_banner_info) {
        Json extra = Json::object();
        // Params go out here as dumped text, while ShowFailed nests the object itself, so the two
        // log records differ in shape.
        extra["params"] = ToDictionary(*m_last_banner_info).dump();
        SendLog("BANNER opened", extra);
    } else {
        SendLog("BANNER opened");
    }
    OnMain([this] { core::GameLogger::debug(Tag() + "Banner opened"); });
}

void IronSourceAdvertising::BannerHide() {
    if (m_services.sdk != nullptr) {
        m_services.sdk->HideBanner();
    }
}

void IronSourceAdvertising::BannerDestroy() {
    // Forgotten first, so that a later show cannot log the old banner's info and counts as a new
    // opening.
    m_last_banner_info.reset();
    m_banner_params.reset();
    m_was_banner_showed = false;
    AbstractMobileAdvertising::BannerDestroy();
    if (m_services.sdk != nullptr) {
        m_services.sdk->DestroyBanner();
    }
}

// --- segment and advert quality ---

void IronSourceAdvertising::UpdateSegment(engine::sdk::IMediationSdk& sdk, player::ServerLogs* logs,
                                          const std::optional<IronSourceServerSegment>& segment) {
    if (!segment) {
        return;
    }
    // The values are matched by position, so their order must follow the SDK's segment type.
    sdk.SetSegment({segment->Level, segment->UserCreationData, segment->IsPaying, segment->IapTotal});
    if (logs != nullptr) {
        Json record = Json::object();
        record["level"] = segment->Level;
        record["user_creation_data"] = segment->UserCreationData;
        record["is_paying"] = segment->IsPaying;
        record["iap_total"] = segment->IapTotal;
        logs->SendLog("iron_source_set_segment", record);
    }
}

// Raises the flag first so that UpdateData does not start reporting again. Subscribing to uid
// changes before the network has answered is fine, because OnChangeUserUid waits for the promise.
void IronSourceAdvertising::InitAdQuality(const std::string& app_key) {
    m_ad_quality_started = true;
    core::GameLogger::debug(std::string(TAG_AD_QUALITY) + " Start initializing");
    const std::string uid = m_services.user_uid ? m_services.user_uid() : std::string();
    std::optional<std::string> user_id;
    // A missing uid is passed as nullopt, not as an empty string, and initialisation goes on; a
    // uid that appears later arrives through OnChangeUserUid.
    if (uid.empty()) {
        core::GameLogger::warning(std::string(TAG_AD_QUALITY) + " NO USER ID FOR AD QUALITY");
    } else {
        user_id = uid;
    }
    if (m_services.ad_quality != nullptr) {
        // The network keeps these and may answer after the partner is gone: they reach it only while it lives.
        std::weak_ptr<bool> alive = AliveToken();
        m_services.ad_quality->Initialize(
            app_key, user_id, [this, alive] { OnMainWhile(alive, [this] { adQualitySdkInitSuccess(); }); },
            [this, alive](int code, const std::string& message) {
                OnMainWhile(alive, [this, code, message] { adQualitySdkInitFailed(code, message); });
            });
    }
    if (m_services.subscribe_uid_change) {
        m_uid_change =
            m_services.subscribe_uid_change([this](const std::string& changed) { OnChangeUserUid(changed); });
    }
}

// Resolving the promise releases the uid changes that OnChangeUserUid has queued behind it.
void IronSourceAdvertising::adQualitySdkInitSuccess() {
    core::GameLogger::debug(std::string(TAG_AD_QUALITY) + " adQualitySdkInitSuccess");
    m_ad_quality_init.Resolve();
}

// The promise stays unresolved here, so queued uid changes remain unsent unless a success follows.
void IronSourceAdvertising::adQualitySdkInitFailed(int, const std::string& message) {
    core::GameLogger::debug(std::string(TAG_AD_QUALITY) + " adQualitySdkInitFailed; error = " + message);
}

// Ignores its argument and reads the current uid from the service. An empty uid is dropped, so the
// reporter keeps the last user it was given.
void IronSourceAdvertising::OnChangeUserUid(const std::string&) {
    const std::string uid = m_services.user_uid ? m_services.user_uid() : std::string();
    if (uid.empty()) {
        return;
    }
    std::weak_ptr<bool> alive = AliveToken();
    m_ad_quality_init.Done([this, alive, uid] {
        // This handler waits on the promise and holds a raw this, so the token must still exist
        // and be true before a member is touched.
        if (auto flag = alive.lock(); !flag || !*flag) {
            return;
        }
        core::GameLogger::debug(std::string(TAG_AD_QUALITY) + "  UID changed to " + uid);
        if (m_services.ad_quality != nullptr) {
            m_services.ad_quality->ChangeUserId(uid);
        }
    });
}

} // namespace mobile
