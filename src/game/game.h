#pragma once

#include "battle/playfield_holder.h"
#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/promise.h"
#include "engine/reactive_property.h"
#include "engine/sdk/fake_application.h"
#include "engine/sdk/fake_consent_dialog.h"
#include "engine/sdk/fake_in_app_review.h"
#include "engine/sdk/fake_store_sdk.h"
#include "engine/sdk/fake_analytics_sdk.h"
#include "engine/sdk/fake_push_messaging.h"
#include "engine/sdk/local_notifications.h"
#include "engine/sdk/push_analytics_sdk.h"
#include "engine/sdk/share_sheet.h"
#include "engine/subject.h"
#include "engine/web_socket.h"
#include "game/battle_starter.h"
#include "engine/sdk/ad_consent.h"
#include "engine/sdk/fake_ad_network_sdk.h"
#include "engine/sdk/fake_mediation_sdk.h"
#include "mobile/advertising/iron_source_advertising.h"
#include "player/mobile_hooks.h"
#include "mobile/advertising/admob_advertising.h"
#include "game/game_windows.h"
#include "game/hud.h"
#include "hud/lobby/lobby_windows.h"
#include "game/main_thread_queue.h"
#include "game/tutor_controller.h"
#include "hud/battle/battle_hud_services.h"
#include "mobile/advertising/advertising_controller.h"
#include "mobile/advertising/test_reward_window.h"
#include "mobile/mobile_platform.h"
#include "social/social_network.h"
#include "network/device_info_map.h"
#include "network/query_manager.h"
#include "player/game_root.h"
#include "player/push_channels.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace core {
class BasePrefabs;
class GameConsts;
class GameLogger;
class Locker;
class Settings;
class SoundManager;
class SoundSettingsSource;
} // namespace core

namespace engine {
class AudioListener;
class Camera;
class Canvas;
class EventSystem;
class GameObject;
} // namespace engine

namespace foundation {
class AvailableSpaceChecker;
class FreeSpaceHost;
class GameTime;
} // namespace foundation

namespace mobile {
class MobileAnalytics;
class MobileSocialConnector;
struct NotificationServices;
} // namespace mobile

namespace network {
class GameNetwork;
class IBusyIndicator;
} // namespace network

namespace player {
class GameChecks;
class PlayerContext;
class PushService;
class ServerDataUpdater;
class ServerLogs;
class UserData;
} // namespace player

namespace static_data {
class BankServices;
class FileResourcesLoader;
class GameLocalization;
class StaticData;
} // namespace static_data

namespace ui {
class WindowsController;
}

namespace ui_views {
class IArtifactInfoOpener;
class IChangeNameOpener;
class IChangePortraitOpener;
class IProfileOpener;
class RateUsController;
} // namespace ui_views

namespace tutorials {
class ITutorRoot;
}

namespace windows {
class ClaimedWindows;
class IBankStore;
class IWindowsRoot;
} // namespace windows

namespace game {

class GameSocialConnector;

using social::ISocialNetwork;

class AnswerApplication;
class DataLoader;
class DebugConsole;
class GameBackendSettings;
class GameLocaleHost;
class GamePlayerWindows;
class LobbyUnitInfoOpener;
class LobbyBattle;
class GameReloader;
class GameRequestContext;
class PreloaderScreen;

// How the root object reaches its server and identifies the device.
struct GameOptions {
    // The entry point; the build's GameConsts::ServerEntryPoint() when none.
    std::optional<std::string> server;
    // The request service's settings (signing salt, time-outs, the "rnd" seed); its server is replaced by the
    // entry point above.
    network::QueryManagerSettings queries;
    network::DeviceDetails device_details;
    // How the push channels trust their server (the embedded stand-in hands its authority over here).
    engine::WebSocketOptions push;
    // The secret the Windows-store purchase signature shares with the server; the store's default when none.
    std::optional<std::string> store_signature_secret;
    // What the hosting page passed to the game; none in the phone build (the network code stays "and_ru").
    std::optional<engine::json::Json> social_frame_vars;
};

// The services of subsystems the root object wires but does not build. Each left empty gets its stand-in from
// game/defaults/.
struct GameServices {
    std::unique_ptr<IHud> hud;
    // What the battle HUD's missions, pause and mythic buttons open.
    std::unique_ptr<hud::IBattleWindowOpeners> battle_windows;
    std::unique_ptr<IGameWindows> windows;
    std::unique_ptr<ISocialNetwork> social;
    std::unique_ptr<mobile::IMobilePlatform> mobile;
    std::unique_ptr<mobile::IAdvertisingController> advertising;
    // The ad network's consent service; a consent-giving recording fake when none.
    std::unique_ptr<engine::sdk::IAdConsent> consent;
    std::unique_ptr<ITutorController> tutorials;
    std::unique_ptr<IBattleStarter> battle;
    // The windows the lobby opens.
    std::unique_ptr<hud::ILobbyWindows> lobby_windows;
    // Replaces the real push service (which then does not run).
    std::unique_ptr<player::IPushChannels> push;
    // The scene's preloader; found in the scene or made from its template when none.
    PreloaderScreen* preloader = nullptr;
};

// Where the start-up stands, for the program and the tests that watch it.
enum class LoadState {
    NotStarted,
    Loading,
    // OnLoadComplete ran: the player's state is loaded.
    Loaded,
    // The first screen was reached (OnFullLoad ran).
    FirstScreen,
    // The start-up, a reload's tear-down or the load completion failed; FailureReason() says why.
    Failed,
};

const char* LoadStateName(LoadState state);

// One finished step of the start-up chain with the progress shown after it.
struct LoadStep {
    int progress = 0;
    std::string name;
};

// The quality values the root fixes at start (the engine itself only has a frame rate).
struct QualitySettings {
    int level = -1;
    int target_frame_rate = 0;
    int vsync_count = -1;
    int anti_aliasing = -1;
    bool anisotropic_filtering = true;
    bool shadows = true;
    bool screen_never_sleeps = false;
};

// The root object: a behaviour on the first scene's object that creates and owns every service of the game, hands
// them out through static accessors, runs the start-up chain, drains the main-thread queue at each fixed step,
// watches the screen, and handles quit. One is current at a time (Instance()).
//
// Accessors marked null-safe give null when there is no root; the others assume the root exists.
class Game : public engine::Component, public player::IGameRoot {
public:
    static constexpr int BASE_THRESHOLD = 10;
    static constexpr int BASE_DPI = 96;
    static constexpr const char* TAG = "[Game] ";
    static constexpr const char* FADEOUT_LOCK = "Preloader.FadeOut.Lock";
    static constexpr const char* NEED_ADDITIONAL_STARS_PREFS_KEY = "need_additional_stars";
    static constexpr const char* QUIT_HELPER_CLASS = "com.mervadin.quit_helper.AN_QuitHelper";
    static constexpr const char* NOTIFICATIONS_PERMISSION = "android.permission.POST_NOTIFICATIONS";
    static constexpr int TWEEN_CAPACITY = 3000;
    static constexpr int SEQUENCE_CAPACITY = 2000;

    explicit Game(GameOptions options = {}, GameServices services = {});
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // --- static accessors ---
    static Game* Instance();
    // Null-safe.
    static player::UserData* User();
    static static_data::StaticData* Static();
    // Null while there is no static data or it has no "sett".
    static const core::Settings* Settings();
    static ui::WindowsController* Windows();
    static IHud* HUD();
    // Null without a HUD.
    static core::Locker* Locker();
    static network::IBusyIndicator* Loader();
    static network::GameNetwork* Network();
    // Null without a network service.
    static network::QueryManager* QueryManager();
    static player::ServerDataUpdater* ServerDataUpdater();
    static player::GameChecks* Checks();
    static ISocialNetwork* Social();
    // The real social network; null when a replacement was given.
    static social::SocialNetwork* SocialComponent();
    static mobile::IMobilePlatform* Mobile();
    static mobile::IAdvertisingController* AdvertisingController();
    // The ad network's consent service (its privacy-options form for the settings); null without a game.
    static engine::sdk::IAdConsent* ConsentController();
    // Null-safe.
    static static_data::GameLocalization* Localization();
    static core::GameConsts* Consts();
    // Null-safe.
    static core::SoundManager* Sound();
    static core::BasePrefabs* BasePrefabs();
    static PreloaderScreen* Preloader();
    static DataLoader* GetDataLoader();
    static IGameWindows* GameWindows();
    static ITutorController* TutorController();
    static IBattleStarter* Battle();
    static hud::ILobbyWindows* LobbyWindows();
    // The lobby's Play.
    static LobbyBattle* PlayStarter();
    static player::IPushChannels* PushChannels();
    // The real push service; null when a replacement was given.
    static player::PushService* PushService();
    // Null-safe.
    static core::GameLogger* GameLogger();
    static GameReloader* GetGameReloader();
    static player::ServerLogs* GetServerLogs();
    static DebugConsole* Console();
    // The rate-us prompt on the store's review service (the recording one in this build); null-safe.
    static ui_views::RateUsController* RateUsController();
    // Looked up on first use and again whenever the cached one is gone.
    static engine::Camera* MainCamera();
    static engine::Canvas* MainCanvas();
    static engine::EventSystem* EventSystem();
    static engine::AudioListener* AudioListener();
    static bool IsActiveApp();
    static bool IsSskErrorNow();
    static std::thread::id MainThread();
    static bool Alive();
    static void SetAlive(bool alive);
    static std::optional<int32_t> SessionKey();
    static void SetSessionKey(std::optional<int32_t> key);
    static bool ShowConsent();
    static void SetShowConsent(bool show);
    static bool IsTablet();
    static bool NeedAdditionalEndStars();
    static void SetNeedAdditionalEndStars(bool value);
    // Raised when the application quits.
    static engine::Subject<engine::Unit>& ApplicationQuit();

    // --- static operations ---
    // At once on the main thread; from any other thread queued for the next fixed step.
    static void ExecuteOnMainThread(std::function<void()> action);
    static MainThreadQueue& MainThreadActions();
    // The current language's text, or the key itself when there is none.
    static std::string Localize(std::string_view key, const std::vector<std::string>& parameters = {});
    // Logs "Quit" and asks the phone's quit helper to end the application.
    static void Quit();
    // Whether Quit was asked for in this process (the headless program ends then).
    static bool QuitRequested();
    static void ResetQuitRequest();
    static void UpdateBuild();

    // --- the root's state ---
    engine::Promise<void> GameLoadingPromise() const { return m_loading_promise; }
    engine::Promise<void>& LoadNativeLibrariesPromise() { return m_native_libraries; }
    // The phone application shell the platform services use.
    engine::sdk::FakeApplication& Application() { return *m_application; }
    // The data-protection consent dialog (the recording one of this build: it accepts).
    engine::sdk::FakeConsentDialog& ConsentDialog() { return *m_consent_dialog; }
    // The ad networks' SDKs the partners run on.
    engine::sdk::FakeAdNetworkSdk& AdNetworkSdk() { return *m_ad_network_sdk; }
    engine::sdk::FakeMediationSdk& MediationSdk() { return *m_mediation_sdk; }
    // The analytics SDKs the platform's partners run on.
    engine::sdk::FakeAttributionSdk& AttributionSdk() { return *m_attribution_sdk; }
    engine::sdk::FakeProductAnalyticsSdk& ProductAnalyticsSdk() { return *m_product_analytics_sdk; }
    engine::sdk::FakeTrackingAuthorization& TrackingAuthorization() { return *m_tracking; }
    engine::sdk::FakeLocalNotifications& LocalNotifications() { return *m_local_notifications; }
    engine::sdk::FakePushMessaging& PushMessaging() { return *m_push_messaging; }
    engine::sdk::FakeShareSheet& ShareSheet() { return *m_share_sheet; }
    // The platform's analytics; null while the platform component is missing (a test gave its own platform).
    static mobile::MobileAnalytics* Analytics();
    // The account's link to a social network; null before the root is set up.
    static mobile::MobileSocialConnector* SocialConnector();
    // Adds the mobile platform component once per process (not when a test gave its own platform).
    void AddPlatformMobile();
    const engine::ReadOnlyReactiveProperty<bool>& IsLoadedProperty() const { return m_is_loaded; }
    const engine::ReadOnlyReactiveProperty<player::UserData*>& UserData() const { return m_user_holder; }
    // The current battle's playfield, empty between battles: the battle publishes it here and the root ends it
    // (EndGame, the reload).
    battle::PlayfieldHolder& Playfiled() { return m_playfield; }
    const battle::PlayfieldHolder& Playfiled() const { return m_playfield; }
    player::PlayerContext& PlayerContext() { return *m_player_context; }
    network::IRequestContext& RequestContext();
    engine::Promise<void> ConsentPromise() const { return m_consent_promise; }
    bool WasSskError() const { return m_was_ssk_error; }
    void SetIsDebugConsole(bool value);
    const QualitySettings& Quality() const { return m_quality; }
    engine::Vector2 Resolution() const { return m_resolution; }
    int Orientation() const { return m_orientation; }
    const engine::Subject<engine::Unit>& OnScreenResize() const { return m_on_screen_resize; }
    void ForceInvokeScreenResize();
    const GameOptions& Options() const { return m_options; }
    // The recording in-app purchase service the store runs on.
    engine::sdk::FakeStoreSdk& StoreSdk() { return *m_store_sdk; }
    foundation::GameTime* GetGameTime() const { return m_game_time.get(); }

    LoadState State() const { return m_state.Value(); }
    const engine::ReadOnlyReactiveProperty<LoadState>& StateProperty() const { return m_state; }
    const std::string& FailureReason() const { return m_failure_reason; }
    const engine::Subject<LoadStep>& LoadSteps() const { return m_load_steps; }

    // --- operations ---
    void ShowPreloader();
    void StartLoad(bool is_reload, bool need_change_ssk, bool need_show_preloader);
    void CheckConsent();
    void OnStartReload();
    void OnLoadComplete();
    engine::Promise<void> OnGameStart();
    void OnFullLoad();
    engine::Promise<void> ShowOfflineEarningsWindowIfNeeded();
    engine::Promise<void> ShowSequentialWindows() { return ShowOfflineEarningsWindowIfNeeded(); }
    void EndGame();
    void SetupQualitySettings();

    // The stops, from the answer application.
    void OnVersionError() override;
    void OnSskError() override;
    void Reload(bool new_session_key, bool force) override;
    void ShowClaimed(const std::vector<static_data::ItemCount>& items) override;
    bool IsLoaded() const override { return m_is_loaded.Value(); }
    bool IsSskError() const override { return m_was_ssk_error; }
    bool IsActive() const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    mobile::AdvertisingEnvironment MakeAdvertisingEnvironment();
    // What the platform's notifications reach of the game.
    mobile::NotificationServices MakeNotificationServices();
    mobile::TestRewardWindow::Host MakeTestRewardHost();
    // The floating text and the message window the advertising controller shows the player.
    static mobile::AdvertisingController::Hooks MakeAdvertisingHooks();
    mobile::AdmobServices MakeAdmobServices();
    mobile::IronSourceServices MakeIronSourceServices();
    friend class DataLoader;
    friend class DataLoaderMobile;
    friend class GameReloader;
    friend class GameRequestContext;
    friend class GameBackendSettings;

    void Init();
    void InstallHooks();
    void WireServiceEvents();
    void UninstallHooks();
    void LogGameStarted();
    void DrainMainThreadActions();
    void WatchScreen();
    void Dispose();
    // The per-load records: the player first, then the data it was built from.
    void FreeUser();
    // Destroys the current playfield's object, when there is one, and empties Playfiled.
    void DestroyPlayfield();
    void ReplacePerLoadServices();
    void CreateNetworkIfNeeded();
    void WireQueryManager();
    void ReportStep(int progress, const std::string& name);
    void FailLoad(const std::string& reason);
    void FinishFirstScreen();
    void RunQueuedReloadIfAny();
    void DropQueuedReload(const std::string& why);

    GameOptions m_options;
    GameServices m_services;

    std::unique_ptr<player::PlayerContext> m_player_context;
    std::unique_ptr<GameRequestContext> m_request_context;
    std::unique_ptr<AnswerApplication> m_answers;
    std::unique_ptr<GameBackendSettings> m_backend_settings;
    std::unique_ptr<core::GameLogger> m_logger;
    std::unique_ptr<core::SoundSettingsSource> m_sound_settings;
    std::unique_ptr<foundation::GameTime> m_game_time;
    std::unique_ptr<static_data::FileResourcesLoader> m_file_loader;
    // Installed for Utils.CheckAvailableSpace while the root lives.
    std::unique_ptr<foundation::FreeSpaceHost> m_space_host;
    std::unique_ptr<foundation::AvailableSpaceChecker> m_space_checker;
    std::unique_ptr<network::GameNetwork> m_network;
    std::unique_ptr<core::GameConsts> m_consts;
    std::unique_ptr<static_data::GameLocalization> m_localization;
    std::unique_ptr<static_data::StaticData> m_static;
    std::unique_ptr<static_data::BankServices> m_bank_services;
    std::unique_ptr<windows::IBankStore> m_bank_store;
    std::unique_ptr<GameLocaleHost> m_locale_host;
    std::unique_ptr<ui_views::IArtifactInfoOpener> m_artifact_info_opener;
    // Before the player: the player's connections are handed back to the service, and report to the log, as the
    // player goes.
    std::unique_ptr<player::ServerLogs> m_server_logs;
    std::unique_ptr<player::PushService> m_push_service;
    std::unique_ptr<player::UserData> m_user;
    std::unique_ptr<DebugConsole> m_debug_console;
    // The lobby's Play and the windows the player state opens.
    std::unique_ptr<LobbyBattle> m_lobby_battle;
    std::unique_ptr<GamePlayerWindows> m_player_windows;
    std::unique_ptr<LobbyUnitInfoOpener> m_unit_info_opener;
    std::unique_ptr<ui_views::IProfileOpener> m_profile_opener;
    std::unique_ptr<ui_views::IChangeNameOpener> m_change_name_opener;
    std::unique_ptr<ui_views::IChangePortraitOpener> m_change_portrait_opener;
    std::unique_ptr<windows::ClaimedWindows> m_claimed_windows;
    // Installed for the game's windows while the root lives.
    std::unique_ptr<windows::IWindowsRoot> m_windows_root;
    // Installed for the tutorial widgets and screens while the root lives.
    std::unique_ptr<tutorials::ITutorRoot> m_tutor_root;
    std::shared_ptr<DataLoader> m_data_loader;

    engine::Promise<void> m_loading_promise;
    engine::Promise<void> m_native_libraries = engine::Promise<void>::Resolved();
    engine::Promise<void> m_consent_promise = engine::Promise<void>::Resolved();
    engine::ReactiveProperty<bool> m_is_loaded{false};
    engine::ReactiveProperty<player::UserData*> m_user_holder{nullptr};
    battle::PlayfieldHolder m_playfield;
    engine::ReactiveProperty<LoadState> m_state{LoadState::NotStarted};
    engine::Subject<LoadStep> m_load_steps;
    std::string m_failure_reason;
    // Why a version or session-key stop ended the game; empty before one.
    std::string m_stop_reason;
    bool m_was_ssk_error = false;
    bool m_is_debug_console = false;
    bool m_payment_subscribed = false;
    std::optional<std::pair<bool, bool>> m_queued_reload;
    std::optional<engine::Promise<void>> m_queued_reload_promise;

    engine::Handle<ui::WindowsController> m_windows_controller;
    engine::Handle<core::SoundManager> m_sound;
    engine::Handle<core::BasePrefabs> m_base_prefabs;
    // The real social network, when no replacement was given.
    engine::Handle<social::SocialNetwork> m_social;
    engine::Handle<PreloaderScreen> m_preloader;
    engine::Handle<GameReloader> m_reloader;
    // The in-app purchase service of this build: the recording one.
    std::unique_ptr<engine::sdk::FakeStoreSdk> m_store_sdk = std::make_unique<engine::sdk::FakeStoreSdk>();
    // No store in this build: the review service records its calls.
    std::unique_ptr<engine::sdk::FakeInAppReview> m_review = std::make_unique<engine::sdk::FakeInAppReview>();
    // The phone application shell and the push and analytics SDK of this build (the recording ones).
    std::unique_ptr<engine::sdk::FakeApplication> m_application = std::make_unique<engine::sdk::FakeApplication>();
    std::unique_ptr<engine::sdk::FakeConsentDialog> m_consent_dialog =
        std::make_unique<engine::sdk::FakeConsentDialog>();
    // The ad networks' SDKs of this build: recording fakes.
    std::unique_ptr<engine::sdk::FakeAdNetworkSdk> m_ad_network_sdk = std::make_unique<engine::sdk::FakeAdNetworkSdk>();
    std::unique_ptr<engine::sdk::FakeMediationSdk> m_mediation_sdk = std::make_unique<engine::sdk::FakeMediationSdk>();
    std::unique_ptr<engine::sdk::FakeAdQualitySdk> m_ad_quality_sdk = std::make_unique<engine::sdk::FakeAdQualitySdk>();
    // The server answers' hooks into the phone services.
    std::unique_ptr<player::IMobileHooks> m_mobile_hooks;
    std::unique_ptr<GameSocialConnector> m_social_connector;

    std::unique_ptr<engine::sdk::FakePushAnalyticsSdk> m_push_sdk =
        std::make_unique<engine::sdk::FakePushAnalyticsSdk>();
    // The attribution and product-analytics SDKs and the tracking question of this build: recording fakes.
    std::unique_ptr<engine::sdk::FakeAttributionSdk> m_attribution_sdk =
        std::make_unique<engine::sdk::FakeAttributionSdk>();
    std::unique_ptr<engine::sdk::FakeProductAnalyticsSdk> m_product_analytics_sdk =
        std::make_unique<engine::sdk::FakeProductAnalyticsSdk>();
    std::unique_ptr<engine::sdk::FakeTrackingAuthorization> m_tracking =
        std::make_unique<engine::sdk::FakeTrackingAuthorization>();
    // The phone's local-notification service of this build: the recording one.
    std::unique_ptr<engine::sdk::FakeLocalNotifications> m_local_notifications =
        std::make_unique<engine::sdk::FakeLocalNotifications>();
    // The push messaging (token and permission) of this build: the recording one.
    std::unique_ptr<engine::sdk::FakePushMessaging> m_push_messaging = std::make_unique<engine::sdk::FakePushMessaging>();
    // The phone's share sheet of this build: the recording one.
    std::unique_ptr<engine::sdk::FakeShareSheet> m_share_sheet = std::make_unique<engine::sdk::FakeShareSheet>();
    engine::Handle<ui_views::RateUsController> m_rate_us;
    engine::Handle<engine::AudioListener> m_audio_listener;
    engine::Handle<engine::Camera> m_main_cam;
    engine::Handle<engine::Canvas> m_main_canvas;
    engine::Handle<engine::EventSystem> m_event_system;
    // The reloader's focus events for the push service, the window events for the event log.
    engine::CompositeDisposable m_service_subscriptions;

    QualitySettings m_quality;
    engine::Subject<engine::Unit> m_on_screen_resize;
    engine::Vector2 m_resolution{0.0f, 0.0f};
    int m_orientation = 0;
    std::optional<bool> m_need_additional_end_stars;
    int m_fixed_step_callback = 0;
    bool m_started = false;
    bool m_quitting = false;
    std::shared_ptr<Game*> m_alive_token;
};

} // namespace game
