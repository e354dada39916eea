/*
 * Owns the game's services, starts them and drives each load from the preloader to the first
 * screen. The constructor fills in services the caller did not pass, Awake builds the scene and
 * templates, and Start runs Init, which installs the hooks and starts the load chain. Other code
 * reaches the root through static accessors built on one instance handle, so callers must cope
 * with there being no root. StartLoad, OnLoadComplete and the reloader share the load state, the
 * loading promise and the queued reload; the end of a load chain checks that the root lives and
 * its loader is still current.
 */
#include "game/game.h"

#include "battle/playfield_layout.h"
#include "battle/playfield_view.h"
#include "core/assets_manager.h"
#include "core/base_prefabs.h"
#include "core/event_controller.h"
#include "core/game_consts.h"
#include "core/game_logger.h"
#include "core/locker.h"
#include "core/log_file_limit.h"
#include "core/settings.h"
#include "core/sound_manager.h"
#include "core/sound_settings_source.h"
#include "engine/engine.h"
#include "engine/tcp_connection.h"
#include "engine/web_socket.h"
#include "engine/tween_manager.h"
#include "engine/ui/event_system.h"
#include "engine/widgets/audio_listener.h"
#include "engine/widgets/camera.h"
#include "engine/widgets/canvas.h"
#include "foundation/available_space_checker.h"
#include "foundation/device_type_checker.h"
#include "foundation/free_space_host.h"
#include "foundation/game_hooks.h"
#include "foundation/game_time.h"
#include "foundation/utils_files.h"
#include "foundation/utils_timing.h"
#include "mobile/advertising/admob_advertising.h"
#include "mobile/advertising/iron_source_advertising.h"
#include "mobile/advertising/social_advertising.h"
#include "game/game_mobile_hooks.h"
#include "game/game_social_adverts.h"
#include "player/user_register_data.h"
#include "network/query_manager.h"
#include "player/user_ads.h"
#include "mobile/advertising/advertising_controller.h"
#include "mobile/advertising/test_advertising.h"
#include "mobile/advertising/test_reward_window.h"
#include "game/answer_application.h"
#include "game/battle_starter.h"
#include "game/data_loader_mobile.h"
#include "game/debug_console.h"
#include "engine/sdk/fake_ad_consent.h"
#include "engine/sdk/fake_store_sdk.h"
#include "mobile/store_purchases.h"
#include "game/defaults/headless_display_hooks.h"
#include "game/game_tutorials.h"
#include "tutorials/playfield_tutor_factory.h"
#include "game/game_backend_settings.h"
#include "game/game_bank_services.h"
#include "game/game_reloader.h"
#include "game/game_request_context.h"
#include "game/game_windows.h"
#include "game/game_windows_adapter.h"
#include "game/game_battle_hud_windows.h"
#include "game/game_lobby_windows.h"
#include "game/hud.h"
#include "game/hud_adapter.h"
#include "game/game_locale_host.h"
#include "game/lobby_wiring.h"
#include "hud/lobby/lobby_hooks.h"
#include "mobile/mobile_platform.h"
#include "game/playfield_battle_starter.h"
#include "game/preloader_screen.h"
#include "social/social_network.h"
#include "game/tutor_controller.h"
#include "game/ui_hooks.h"
#include "ui_views/drop_controller.h"
#include "ui_views/item_count_view.h"
#include "ui_views/rate_us_controller.h"
#include "ui_views/views_hooks.h"
#include "engine/sdk/main_thread.h"
#include "mobile/game_firebase.h"
#include "mobile/platform_mobile.h"
#include "game/game_social_connector.h"
#include "game/window_log_clip.h"
#include "network/game_network.h"
#include "network/no_internet_exception.h"
#include "player/player_context.h"
#include "player/push_service.h"
#include "player/server_logs.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "player/user_offline_earnings.h"
#include "player/user_settings.h"
#include "static_data/file_resources_loader.h"
#include "static_data/game_localization.h"
#include "static_data/static_data.h"
#include "ui/floating_text.h"
#include "ui/windows_controller.h"
#include "windows/artifact_info_window.h"
#include "windows/languages_panel.h"
#include "windows/claimed_windows.h"
#include "windows/info_window.h"
#include "windows/change_name_window.h"
#include "windows/change_portrait_window.h"
#include "windows/player_profile_window.h"
#include "tutorials/tutor_root.h"
#include "tutorials/tutor_templates.h"
#include "windows/window_templates.h"
#include "windows/windows_root.h"

#include <exception>
#include <fmt/format.h>
#include <mutex>
#include <utility>

namespace game {

using core::GameLogger;

namespace {

// The player's music and sound switches for the sound manager; off while there is no player.
class PlayerSoundSettings : public core::SoundSettingsSource {
public:
    bool HasSettings() const override { return Settings() != nullptr; }
    bool IsMusic() const override { return Settings() != nullptr && Settings()->IsMusic(); }
    bool IsSound() const override { return Settings() != nullptr && Settings()->IsSound(); }

private:
    // Looked up on every question and never kept, because FreeUser and ReplacePerLoadServices swap
    // the player on each reload while the sound manager stays.
    static const player::UserSettings* Settings() {
        const player::UserData* user = Game::User();
        return user != nullptr ? user->Settings() : nullptr;
    }
};

// The free-space check's view of the root: the settings' switch, the load state and the game's window.
class RootFreeSpaceHost : public foundation::FreeSpaceHost {
public:
    explicit RootFreeSpaceHost(Game& game) : m_game(game) {}
    bool ShouldCheckFreeSpace() const override {
        const core::Settings* settings = Game::Settings();
        // Until the static data has brought settings the check is off, so the first load can start
        // before anybody knows the switch.
        return settings != nullptr && settings->CheckFreeSpace;
    }
    bool IsGameLoaded() const override { return m_game.IsLoaded(); }
    void OpenNoFreeSpaceWindow() override {
        if (IGameWindows* windows = Game::GameWindows()) {
            windows->ShowNoFreeSpace();
        }
    }

private:
    Game& m_game;
};

// What the game's windows reach of the root: its window service, the standard buttons, the texts' load and the
// store page.
class RootWindowsHost : public windows::IWindowsRoot {
public:
    ui::WindowsController* WindowService() override { return Game::Windows(); }
    const core::ButtonsDictionary* Buttons() override {
        const core::BasePrefabs* prefabs = Game::BasePrefabs();
        return prefabs != nullptr ? &prefabs->buttons : nullptr;
    }
    bool TextsLoaded() override {
        const static_data::GameLocalization* localization = Game::Localization();
        // Loaded here means settled, not successful: a text load that was rejected also reads as
        // loaded. Before the first ReplacePerLoadServices there is no localization object and the
        // answer is false.
        return localization != nullptr && !localization->LocalizationLoaded().IsPending();
    }
    void UpdateBuild() override { Game::UpdateBuild(); }
    void Quit() override { Game::Quit(); }
    bool IsMobileNetwork() override {
        const social::SocialNetwork* social = Game::SocialComponent();
        // The component exists only when Awake had to create it. With a social service passed in
        // through GameServices the answer is false, whatever network that service stands for.
        return social != nullptr && social->IsMobile();
    }
    const core::Settings* Settings() override { return Game::Settings(); }
    engine::sdk::IApplication* Application() override {
        Game* game = Game::Instance();
        return game != nullptr ? &game->Application() : nullptr;
    }
    engine::sdk::IConsentDialog* ConsentDialog() override {
        Game* game = Game::Instance();
        return game != nullptr ? &game->ConsentDialog() : nullptr;
    }
    bool ShowConsent() override { return Game::ShowConsent(); }
    engine::sdk::IAdConsent* AdConsent() override { return Game::ConsentController(); }
};

// The lobby's profile button opens the player's profile window.
class ProfileWindowOpener : public ui_views::IProfileOpener {
public:
    ui::AbstractWindow* Of() override { return windows::PlayerProfileWindow::Of().Get(); }
};

// The change-name button opens the window where the player changes the nick.
class ChangeNameWindowOpener : public ui_views::IChangeNameOpener {
public:
    ui::AbstractWindow* Of() override { return windows::ChangeNameWindow::Of().Get(); }
};

// The change-portrait button opens the window where the player picks the avatar and the frame.
class ChangePortraitWindowOpener : public ui_views::IChangePortraitOpener {
public:
    ui::AbstractWindow* Of() override { return windows::ChangePortraitWindow::Of().Get(); }
};

// "max_local_logs" of the settings, read into the logger's count of kept files.
class LoggerFileLimit : public core::ILogFileLimit {
public:
    std::int32_t GetMaxLogs() const override { return core::GameLogger::MaxLogs(); }
    void SetMaxLogs(std::int32_t max_logs) override { core::GameLogger::SetMaxLogs(max_logs); }
};

// One adapter for the whole process, built at first use, so the address given to
// Settings::ConnectLogFileLimit does not depend on the life of a root. OnDestroy still disconnects
// it.
LoggerFileLimit& LogFileLimit() {
    static LoggerFileLimit limit;
    return limit;
}

// State that belongs to the process and not to one root, so it survives the root's destruction and
// can be asked before a root exists. The mutex guards alive and session_key; a new member that
// several threads touch needs the same lock.
struct Statics {
    engine::Handle<Game> instance;
    MainThreadQueue queue;
    bool show_consent = true;
    std::optional<int32_t> session_key;
    bool alive = false;
    bool quit_requested = false;
    engine::Subject<engine::Unit> application_quit;
    std::mutex mutex;
};

// Built on the first call, so a static accessor used early in the process does not depend on the
// initialisation order of globals in different source files.
Statics& S() {
    static Statics statics;
    return statics;
}

std::string Bool(bool value) {
    return value ? "True" : "False";
}

// A replaced loading promise is rejected on purpose; waiters see it, the unhandled-rejection hook need not.
engine::Promise<void> NewLoadingPromise() {
    engine::Promise<void> promise;
    promise.Done([] {}, [](const engine::Error&) {});
    return promise;
}

int OrientationOf(int width, int height) {
    // The engine's orientation values: 1 portrait, 3 landscape.
    return width > height ? 3 : 1;
}

} // namespace

const char* LoadStateName(LoadState state) {
    switch (state) {
    case LoadState::NotStarted:
        return "NotStarted";
    case LoadState::Loading:
        return "Loading";
    case LoadState::Loaded:
        return "Loaded";
    case LoadState::FirstScreen:
        return "FirstScreen";
    case LoadState::Failed:
        return "Failed";
    }
    // Placed after the switch and not as a default case, so the compiler can still warn when a new
    // LoadState has no name here.
    return "Unknown";
}

// Needs a current engine, which it uses without a test. The player context is made first because
// the server logs, the adverts, the social connector and the push service are built on it.
// Services missing from GameServices get their defaults here, except those that need the scene
// object, which wait for Awake, and the platform, which AddPlatformMobile adds later.
Game::Game(GameOptions options, GameServices services)
    : m_options(std::move(options)), m_services(std::move(services)), m_loading_promise(NewLoadingPromise()),
      m_alive_token(std::make_shared<Game*>(this)) {
    engine::Engine& engine = *engine::Engine::Current();
    m_player_context = std::make_unique<player::PlayerContext>(engine);
    m_request_context = std::make_unique<GameRequestContext>(*this);
    m_answers = std::make_unique<AnswerApplication>(*this);
    m_backend_settings = std::make_unique<GameBackendSettings>(*this);
    m_sound_settings = std::make_unique<PlayerSoundSettings>();
    m_server_logs = std::make_unique<player::ServerLogs>(*m_player_context);
    m_player_context->SetServerLogs(m_server_logs.get());
    // The recording store's transactions of this run never repeat an earlier run's.
    m_store_sdk->GetState().transaction_prefix = "GPA." + std::to_string(engine.GetClock().UtcNowMs()) + ".";
    m_debug_console = std::make_unique<DebugConsole>();
    m_windows_root = std::make_unique<RootWindowsHost>();
    if (!m_services.windows) {
        m_services.windows = std::make_unique<GameWindowsAdapter>();
    }
    if (!m_services.advertising) {
        // The root object is asked for through a callback at the time a partner is created, not
        // fetched while the root is still being constructed.
        auto controller = std::make_unique<mobile::AdvertisingController>(*m_player_context,
                                                                          [this] { return &GetGameObject(); });
        // Like the other factories below, this one answers null when the component is already on
        // the object, so asking twice does not add a second partner. Otherwise the object owns the
        // new component and the caller only gets its address.
        controller->SetFactory(mobile::AdvertisingController::TEST_AD, [this](engine::GameObject& root) {
            return root.GetComponent<mobile::TestAdvertising>() != nullptr
                       ? nullptr
                       : &root.AddComponent<mobile::TestAdvertising>(MakeAdvertisingEnvironment(), &Game::Windows,
                                                                     MakeTestRewardHost());
        });
        controller->SetFactory(mobile::AdvertisingController::ADMOB, [this](engine::GameObject& root) {
            return root.GetComponent<mobile::AdmobAdvertising>() != nullptr
                       ? nullptr
                       : &root.AddComponent<mobile::AdmobAdvertising>(MakeAdvertisingEnvironment(), MakeAdmobServices());
        });
        controller->SetFactory(mobile::AdvertisingController::IRON_SOURCE, [this](engine::GameObject& root) {
            return root.GetComponent<mobile::IronSourceAdvertising>() != nullptr
                       ? nullptr
                       : &root.AddComponent<mobile::IronSourceAdvertising>(MakeAdvertisingEnvironment(),
                                                                           MakeIronSourceServices());
        });
        // The raw controller pointer stays valid: the controller owns the factory that holds it,
        // and moving the unique_ptr into m_services further down does not move the controller
        // itself.
        controller->SetFactory(mobile::SocialAdvertising::SOCIAL, [this, partners = controller.get()](engine::GameObject& root) {
            // Stateless, so one for the process outlives every partner.
            static GameSocialAdverts host;
            return root.GetComponent<mobile::SocialAdvertising>() != nullptr
                       ? nullptr
                       : &root.AddComponent<mobile::SocialAdvertising>(MakeAdvertisingEnvironment(), *partners,
                                                                       host);
        });
        controller->SetHooks(MakeAdvertisingHooks());
        m_services.advertising = std::move(controller);
    }
    // The cast gives null for a passed-in service that does not also implement
    // player::IAdvertising; the player context then simply has no advertising.
    m_player_context->SetAdvertising(dynamic_cast<player::IAdvertising*>(m_services.advertising.get()));
    // The platform component is looked up at each use because it does not exist yet;
    // AddPlatformMobile puts it on the object later.
    m_mobile_hooks = std::make_unique<GameMobileHooks>(*m_mediation_sdk, m_server_logs.get(), [this] {
        return GetComponent<mobile::PlatformMobile>();
    });
    m_player_context->SetMobile(m_mobile_hooks.get());
    m_social_connector = std::make_unique<GameSocialConnector>(*m_player_context);
    if (!m_services.consent) {
        m_services.consent = std::make_unique<engine::sdk::FakeAdConsent>();
    }
    if (!m_services.tutorials) {
        auto tutorials = std::make_unique<GameTutorials>(GameTutorials::RootServices());
        // Only the default tutorials are registered with the player context here. A service passed
        // in is used through m_services, and whoever passes it decides whether the context should
        // know it.
        m_player_context->SetTutorials(tutorials.get());
        m_services.tutorials = std::move(tutorials);
    }
    if (!m_services.battle) {
        m_services.battle = std::make_unique<PlayfieldBattleStarter>();
    }
    // The tutor hooks go onto any PlayfieldBattleStarter, the default one or one passed in.
    // Another kind of starter fails the cast and runs without them.
    if (auto* starter = dynamic_cast<PlayfieldBattleStarter*>(m_services.battle.get())) {
        tutorials::PlayfieldTutorServices battle_tutors;
        battle_tutors.hud = &RootHud;
        starter->SetTutorHooks(tutorials::MakeAddTutorHook(std::move(battle_tutors)), [] {
            ITutorController* tutorials = Game::TutorController();
            return tutorials != nullptr && tutorials->CheckLevelEnd();
        });
    }
    if (!m_services.lobby_windows) {
        m_services.lobby_windows = std::make_unique<GameLobbyWindows>();
    }
    m_lobby_battle = std::make_unique<LobbyBattle>();
    m_player_windows = std::make_unique<GamePlayerWindows>(*m_services.lobby_windows);
    m_unit_info_opener = std::make_unique<LobbyUnitInfoOpener>(*m_services.lobby_windows);
    m_profile_opener = std::make_unique<ProfileWindowOpener>();
    m_change_name_opener = std::make_unique<ChangeNameWindowOpener>();
    m_change_portrait_opener = std::make_unique<ChangePortraitWindowOpener>();
    m_claimed_windows = std::make_unique<windows::ClaimedWindows>();
    m_bank_store = std::make_unique<GameBankStore>();
    m_locale_host = std::make_unique<GameLocaleHost>();
    m_artifact_info_opener = std::make_unique<windows::ArtifactInfoOpener>();
    m_player_context->SetWindows(m_player_windows.get());
    // Passed-in channels replace the push service entirely: m_push_service stays null, the context
    // hears of no push service, and PushChannels() answers the passed object.
    if (!m_services.push) {
        player::PushTransports transports{std::shared_ptr(engine::MakeWebSocketFactory(m_options.push)),
                                          std::shared_ptr(engine::MakeTcpConnectionFactory())};
        m_push_service = std::make_unique<player::PushService>(*m_player_context, std::move(transports));
        m_player_context->SetPushService(m_push_service.get());
        m_player_context->SetPushSubscriptions(m_push_service.get());
    }
    // The preloader may be null here; ShowPreloader then searches the scene and, failing that,
    // makes one from the template.
    m_preloader = engine::Handle<PreloaderScreen>(m_services.preloader);
    m_player_context->SetRoot(this);
    m_player_context->SetRequestContext(m_request_context.get());
}

Game::~Game() {
    // The player goes first, while the services it was built on are still there. Then the
    // context's pointers are cleared, so that nothing reached through the context during the rest
    // of the destruction finds a member that has already gone.
    FreeUser();
    m_player_context->SetAdvertising(nullptr);
    m_player_context->SetMobile(nullptr);
    m_player_context->SetPushSubscriptions(nullptr);
    m_player_context->SetPushService(nullptr);
    m_player_context->SetServerLogs(nullptr);
    m_player_context->SetStaticData(nullptr);
    m_player_context->SetQueryManager(nullptr);
    m_player_context->SetRoot(nullptr);
    m_player_context->SetWindows(nullptr);
    // The context may meanwhile hold tutorials that somebody else set; those are left in place,
    // and only this root's own are taken out.
    if (m_player_context->Tutorials() == dynamic_cast<player::ITutorialState*>(m_services.tutorials.get())) {
        m_player_context->SetTutorials(nullptr);
    }
}

// What the advertising partners reach of the game; each piece looks its service up when it runs, since the sound
// service, the reloader and the user arrive later and change with reloads.
mobile::AdvertisingEnvironment Game::MakeAdvertisingEnvironment() {
    mobile::AdvertisingEnvironment environment;
    environment.logs = m_server_logs.get();
    environment.now = [context = m_player_context.get()] { return context->Now(); };
    environment.wait_activate = [] {
        GameReloader* reloader = GetGameReloader();
        // Without a reloader there is nothing to wait for, so the partner goes on at once instead
        // of hanging on a promise nobody would resolve.
        return reloader != nullptr ? reloader->WaitActivate() : engine::Promise<void>::Resolved();
    };
    environment.mute = [] {
        if (core::SoundManager* sound = Sound()) {
            sound->OnDeactivate();
        }
    };
    environment.unmute = [] {
        if (core::SoundManager* sound = Sound()) {
            sound->OnActivate();
        }
    };
    environment.set_last_reward_time = [](int64_t time) {
        if (player::UserData* user = User(); user != nullptr && user->Settings() != nullptr) {
            user->Settings()->SetLastRewardTime(time);
        }
    };
    environment.lock = [](const std::string& key) {
        if (core::Locker* locker = Locker()) {
            locker->Lock(key);
        }
    };
    environment.unlock = [](const std::string& key) {
        if (core::Locker* locker = Locker()) {
            locker->Unlock(key);
        }
    };
    environment.user_group = [] {
        player::UserData* user = User();
        // Group 0 stands for no player, so a partner cannot tell that case from a player who
        // really is in group 0.
        return user != nullptr ? user->Group() : 0;
    };
    return environment;
}

// The callbacks hold the context's address and this without a guard, so the host must not outlive
// the root. It is handed to the TestAdvertising component, which sits on the root's own object.
mobile::TestRewardWindow::Host Game::MakeTestRewardHost() {
    mobile::TestRewardWindow::Host host;
    player::PlayerContext* context = m_player_context.get();
    host.now = [context] { return context->Now(); };
    host.subscribe_timer = [context](std::function<void()> tick, int64_t interval_ms) {
        return context->SubscribeTimer(std::move(tick), interval_ms);
    };
    host.reward_time = [] {
        const core::Settings* settings = Game::Settings();
        // Without settings the value comes from a default-built Settings, so the fallback is
        // written in one place, the field's own initial value.
        return settings != nullptr ? settings->TestAdvertRewardTime : core::Settings().TestAdvertRewardTime;
    };
    // The playfield is looked up on each call. An advert shown outside a battle pauses nothing,
    // and an unpause that arrives after DestroyPlayfield finds no view and does nothing.
    host.pause_battle = [this](const std::string& tag) {
        if (battle::PlayfieldView* view = m_playfield.Get()) {
            view->Pause(tag);
        }
    };
    host.unpause_battle = [this](const std::string& tag) {
        if (battle::PlayfieldView* view = m_playfield.Get()) {
            view->Unpause(tag);
        }
    };
    return host;
}

mobile::AdmobServices Game::MakeAdmobServices() {
    mobile::AdmobServices services;
    services.sdk = m_ad_network_sdk.get();
    // The written return type matters: without it the lambda would return the promise by value and
    // not the root's own one by reference.
    services.native_libraries = [this]() -> engine::Promise<void>& { return LoadNativeLibrariesPromise(); };
    services.is_app_open_available = [](int32_t point) {
        player::UserData* user = User();
        // No player, or a player without advert data, means the advert is not available, so a
        // partner asking too early is refused and not failed.
        return user != nullptr && user->Ads() != nullptr && user->Ads()->IsAppOpenAdAvailable(point);
    };
    services.send_batched = [](std::shared_ptr<network::IOperation> operation) {
        // Until CreateNetworkIfNeeded has run there is no query manager, and the operation is
        // dropped without a report to the partner.
        if (network::QueryManager* queries = QueryManager()) {
            queries->MultiRequest(std::move(operation));
        }
    };
    return services;
}

mobile::IronSourceServices Game::MakeIronSourceServices() {
    mobile::IronSourceServices services;
    services.sdk = m_mediation_sdk.get();
    services.ad_quality = m_ad_quality_sdk.get();
    services.is_test_suite = [] {
        auto* controller = dynamic_cast<mobile::AdvertisingController*>(AdvertisingController());
        // Only the game's own controller type has this switch to read; any other implementation of
        // the interface gives false.
        return controller != nullptr && controller->TestSuite();
    };
    services.user_uid = [] {
        player::UserData* user = User();
        return user != nullptr ? user->Uid() : std::string();
    };
    services.subscribe_uid_change = [](std::function<void(const std::string&)> handler) {
        player::UserData* user = User();
        // Without a player the answer is an empty Disposable, so the caller can treat both cases
        // alike. No subscription is made later on its behalf: a partner that asks before the
        // player exists has to ask again.
        return user != nullptr ? user->RegisterData().OnChangeUid().Subscribe(std::move(handler)) : engine::Disposable();
    };
    services.log_ad_revenue = [](const std::string& network, double revenue,
                                 const std::map<std::string, std::string>& data) {
        mobile::MobileAnalytics* analytics = Analytics();
        // Two things may be missing: the analytics while no platform component exists, and the
        // partner itself. Either one ends in no report. The condition's last operand is the
        // partner, so the body runs only with a valid pointer.
        if (mobile::AppsFlyerPartner* partner = analytics != nullptr ? analytics->AppsFlyer() : nullptr) {
            partner->LogAdRevenue(network, "ironsource", revenue, "USD", data);
        }
    };
    services.log_impression = [](const engine::sdk::MediationImpression& data) {
        mobile::MobileAnalytics* analytics = Analytics();
        if (mobile::FirebaseAnalyticsPartner* partner = analytics != nullptr ? analytics->Firebase() : nullptr) {
            partner->LogIronSourceImpressionData(&data);
        }
    };
    return services;
}

// Both hooks look their target up when they run and do nothing if it is not there, so a partner
// may report before the HUD has its drops or when the window cannot be opened.
mobile::AdvertisingController::Hooks Game::MakeAdvertisingHooks() {
    mobile::AdvertisingController::Hooks hooks;
    hooks.drop_text = [](const std::string& text) {
        IHud* hud = HUD();
        if (ui_views::DropController* drops = hud != nullptr ? hud->DropController() : nullptr) {
            drops->DropText(text);
        }
    };
    hooks.message = [](const std::string& title, const std::string& text, const std::string& button) {
        if (engine::Handle<windows::InfoWindow> window = windows::InfoWindow::Of(title, text, true, false, false, true)) {
            window->AddButton(core::ButtonPrefab::GreenSquareButtonWithText, button).FinishAddingButtons();
        }
    };
    return hooks;
}

// --- scene and start ---

void Game::Awake() {
    // Does the part of the set-up that needs the scene object. The battle windows come before the
    // HUD, whose services take their address, and the prefab record comes before the templates,
    // whose paths are read from it.
    engine::Engine& engine = GetEngine();
    engine::GameObject& object = GetGameObject();
    if (!m_services.battle_windows) {
        m_services.battle_windows = std::make_unique<GameBattleHudWindows>();
    }
    if (!m_services.hud) {
        // The HUD gets the address of m_playfield and a callback for the window service, not their
        // present values: no playfield exists yet, and the windows controller is made only in
        // Init.
        m_services.hud = std::make_unique<HudAdapter>(
            object, hud::HudServices{m_player_context.get(), &m_playfield, [] { return Game::Windows(); },
                                     m_services.battle_windows.get()});
    }
    m_base_prefabs = engine::Handle<core::BasePrefabs>(&object.AddComponent<core::BasePrefabs>());
    // Templates belong to the engine and not to this object, so one that is already registered, by
    // an earlier root or a test, is kept. The same test guards the other registrations written out
    // here.
    if (!engine.HasTemplate(m_base_prefabs->PreloaderScreen)) {
        PreloaderScreen::RegisterTemplate(engine, m_base_prefabs->PreloaderScreen);
    }
    for (const std::string* path : {&m_base_prefabs->PrefabFloatingText, &m_base_prefabs->PrefabFloatingTextDark}) {
        if (!engine.HasTemplate(*path)) {
            ui::FloatingText::RegisterTemplate(engine, *path);
        }
    }
    if (!engine.HasTemplate(m_base_prefabs->DropItemCount)) {
        ui_views::ItemCountViewWithName::RegisterTemplate(engine, m_base_prefabs->DropItemCount);
    }
    windows::RegisterWindowTemplates(engine, m_base_prefabs->buttons);
    tutorials::RegisterTutorTemplates(engine, *m_base_prefabs);
    m_base_prefabs->RegisterTemplates(engine);
    if (!engine.HasTemplate("Windows/TestRewardWindow")) {
        mobile::TestRewardWindow::RegisterTemplate(engine);
    }
    if (!m_services.social) {
        auto& social = object.AddComponent<social::SocialNetwork>(m_options.social_frame_vars);
        social::SocialSdk sdk = social.Sdk();
        // The SDK set is taken as a copy, gets the log reader added and is put back whole, so the
        // component's other SDK entries stay as they were.
        sdk.current_log = [] {
            core::GameLogger* logger = Game::GameLogger();
            return logger != nullptr ? logger->GetCurrentLog() : std::string();
        };
        social.SetSdk(std::move(sdk));
        m_social = engine::Handle<social::SocialNetwork>(&social);
    }
    m_rate_us = engine::Handle<ui_views::RateUsController>(&object.AddComponent<ui_views::RateUsController>());
    m_rate_us->SetReview(m_review.get());
    m_rate_us->SetServerLogs(m_server_logs.get());

    // A canvas already in the scene is used as it is. For a new one the event system goes beneath
    // it, because Game::EventSystem() searches the canvas's children, and DontDestroyOnLoad keeps
    // the pair through scene changes.
    if (engine.Find("Canvas") == nullptr) {
        engine::GameObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine.CreateObject("EventSystem", &canvas).AddComponent<engine::EventSystem>();
        engine.DontDestroyOnLoad(canvas);
    }
    if (engine::Camera::Main() == nullptr) {
        engine::GameObject& camera = engine.CreateObject("Main Camera", &object);
        // Without the tag Camera::Main() would not find this camera, and MainCamera() would keep
        // answering null.
        camera.SetTag(engine::Camera::MAIN_CAMERA_TAG);
        camera.AddComponent<engine::Camera>();
    }
    m_audio_listener = engine::Handle<engine::AudioListener>(
        &engine.CreateObject("AudioListener", &object).AddComponent<engine::AudioListener>());
}

// Runs once; m_started turns later calls into nothing. The instance handle is set before Init
// because the hooks and accessors used there go through Instance(), and the logger is built before
// Init because Init starts it without a test.
void Game::Start() {
    if (m_started) {
        return;
    }
    m_started = true;
    engine::Engine& engine = GetEngine();
    S().instance = engine::Handle<Game>(this);

    core::GameLoggerHooks hooks;
    hooks.is_game_alive = [] { return Game::Alive(); };
    hooks.crash_logs_allowed = [] {
        const player::UserData* user = Game::User();
        return user != nullptr && user->CrashLog();
    };
    // The logger's hooks can be called after this root is gone. They hold a weak token, which
    // OnDestroy lets expire, and not this, so a late call finds lock() empty and takes the
    // fallback.
    std::weak_ptr<Game*> token = m_alive_token;
    hooks.server_now = [token]() -> int64_t {
        if (auto alive = token.lock(); alive && (*alive)->m_game_time) {
            return (*alive)->m_game_time->Now();
        }
        engine::Engine* current = engine::Engine::Current();
        // Before the game time exists, or after the root is gone, the device clock answers, cut
        // from milliseconds to whole seconds: 1700000000500 becomes 1700000000.
        return current != nullptr ? current->GetClock().UtcNowMs() / 1000 : 0;
    };
    hooks.game_uploader = []() -> core::ILogUploader* { return Game::QueryManager(); };
    hooks.create_uploader = [token](const std::string& server) -> std::unique_ptr<core::ILogUploader> {
        auto alive = token.lock();
        // An uploader for another server can only be made by the network object, so until
        // CreateNetworkIfNeeded has run the logger gets null.
        if (!alive || !(*alive)->m_network) {
            return nullptr;
        }
        return (*alive)->m_network->CreateLogQueryManager(server);
    };
    m_logger = std::make_unique<core::GameLogger>(engine, std::move(hooks));
    m_player_context->SetLogger(m_logger.get());
    core::Settings::ConnectLogFileLimit(&LogFileLimit());

    engine.DontDestroyOnLoad(GetGameObject());
    SetupQualitySettings();
    Init();
    S().queue.SetMainThread(std::this_thread::get_id());
    foundation::Utils::SetMainThread(std::this_thread::get_id());
    if (core::SoundManager* sound = m_sound.Get()) {
        // The sound manager gets a stream of true and false, whether a playfield exists, and so
        // learns of battles starting and ending without knowing the battle's types.
        sound->Init(m_playfield.Current().AsObservable().Select(
            [](const engine::Handle<battle::PlayfieldView>& playfield) { return playfield.Get() != nullptr; }));
    }
}

// Only the frame rate is passed on to the engine here; the other values are kept in m_quality for
// whoever reads them.
void Game::SetupQualitySettings() {
    m_quality.level = 0;
    m_quality.target_frame_rate = 60;
    m_quality.vsync_count = 0;
    m_quality.anti_aliasing = 0;
    m_quality.anisotropic_filtering = false;
    m_quality.shadows = false;
    m_quality.screen_never_sleeps = true;
    GetEngine().SetTargetFrameRate(60);
}

// The order carries dependencies: the assets manager comes before the sound manager, which takes
// its loader; the sound before the windows controller, which gets its address; the reloader before
// WireServiceEvents, which subscribes to it; and the hooks before StartLoad, whose chain may use
// them.
void Game::Init() {
    engine::Engine& engine = GetEngine();
    SetAlive(true);
    engine.Tweens().SetCapacity(TWEEN_CAPACITY, SEQUENCE_CAPACITY);
    foundation::Utils::SetMainContainer(this);
    core::EventController::Create();
    core::AssetsManager& assets = core::AssetsManager::Create();
    S().queue.SetMainThread(std::this_thread::get_id());
    m_logger->StartLogging();

    // A sound object that already exists is kept, so running Init again does not stack a second
    // one under the root; the windows controller is treated the same way.
    if (!m_sound) {
        engine::GameObject& sound = engine.CreateObject("Sound", &GetGameObject());
        m_sound = engine::Handle<core::SoundManager>(
            &sound.AddComponent<core::SoundManager>(assets.Loader(), *m_sound_settings));
    }
    m_player_context->SetSoundManager(m_sound.Get());
    if (!m_windows_controller) {
        engine::GameObject& windows = engine.CreateObject("Windows", &GetGameObject());
        m_windows_controller = engine::Handle<ui::WindowsController>(&windows.AddComponent<ui::WindowsController>(
            ui::WindowsServices{m_services.hud->Locker(), m_sound.Get(), nullptr}));
    }
    m_reloader = engine::Handle<GameReloader>(&GetGameObject().AddComponent<GameReloader>(*this));
    WireServiceEvents();
    // The command finds the reloader when it is typed and not now. Without an argument it passes
    // an empty locale to SetLocale, and arguments after the first are ignored.
    m_debug_console->RegisterCommand(GameReloader::LANG_COMMAND, GameReloader::LANG_DESCRIPTION,
                                     GameReloader::LANG_PARAMETER, [](const std::vector<std::string>& arguments) {
                                         if (GameReloader* reloader = Game::GetGameReloader()) {
                                             reloader->SetLocale(arguments.empty() ? std::string() : arguments[0]);
                                         }
                                     });

    m_game_time = std::make_unique<foundation::GameTime>(engine);
    m_game_time->Init();
    m_player_context->SetGameTime(m_game_time.get());
    // Without a file root the game still starts to load, with the error logged: neither the file
    // loader nor the space checker is made, so code using them has to allow for null.
    if (engine.Files() != nullptr) {
        m_file_loader = std::make_unique<static_data::FileResourcesLoader>(*engine.Files(), engine.GetResources());
        m_space_host = std::make_unique<RootFreeSpaceHost>(*this);
        m_space_checker = std::make_unique<foundation::AvailableSpaceChecker>(*engine.Files(), *m_space_host);
        foundation::Utils::SetAvailableSpaceChecker(m_space_checker.get());
    } else {
        engine.LogError(std::string(TAG) + "no file root: the game data and the player's files cannot be kept");
    }
    InstallHooks();

    // The callback captures this, so its id is kept for OnDestroy to remove it. An id of 0 means
    // that none is registered.
    m_fixed_step_callback =
        engine.AddStageCallback(engine::FrameStage::FixedStep, [this] { DrainMainThreadActions(); });

    // The first load is not a reload, asks for a new session key and shows the preloader.
    StartLoad(false, true, true);

    if (engine::EventSystem* events = EventSystem()) {
        const float dpi = engine.Device().dpi;
        // The drag threshold grows with pixel density so that a finger has to travel about the
        // same distance on each screen: at BASE_DPI it is BASE_THRESHOLD pixels, at twice the
        // density twice as many. The product is taken in floating point, so the fraction is lost
        // only at the end.
        events->SetPixelDragThreshold(
            static_cast<int>(dpi * static_cast<float>(BASE_THRESHOLD) / static_cast<float>(BASE_DPI)));
    }
    LogGameStarted();
}

// Earlier subscriptions are disposed and a new set begun, so a second call does not deliver each
// event twice. The handlers hold plain pointers to the push service and the server logs, which is
// why OnDestroy disposes the set before anything else goes.
void Game::WireServiceEvents() {
    m_service_subscriptions.Dispose();
    m_service_subscriptions = engine::CompositeDisposable();
    // There is no push service when channels were passed in; those get no focus events from here.
    if (player::PushService* push = m_push_service.get(); push != nullptr && m_reloader) {
        m_service_subscriptions.Add(
            m_reloader->ApplicationFocus().Subscribe([push](const engine::Unit&) { push->OnApplicationFocus(); }));
        m_service_subscriptions.Add(
            m_reloader->ApplicationUnFocus().Subscribe([push](const engine::Unit&) { push->OnApplicationUnFocus(); }));
    }
    if (ui::WindowsController* windows = m_windows_controller.Get()) {
        player::ServerLogs* logs = m_server_logs.get();
        m_service_subscriptions.Add(windows->WindowOpenEvent().Subscribe(
            [logs](ui::AbstractWindow* const& window) { logs->OnWindowOpen(std::make_shared<WindowLogClip>(window)); }));
        m_service_subscriptions.Add(windows->WindowClosedEvent().Subscribe([logs](ui::AbstractWindow* const& window) {
            // The clip for a closing window lives on the stack, so OnWindowClose may use the
            // pointer only during the call. The opening event gets a shared clip, which the logs
            // can keep.
            const WindowLogClip clip(window);
            logs->OnWindowClose(&clip);
        }));
    }
}

void Game::LogGameStarted() {
    engine::Engine& engine = GetEngine();
    const engine::DeviceInfo& device = engine.Device();
    const network::DeviceDetails& details = m_options.device_details;
    const engine::LocalTime now = engine.GetClock().LocalNow();
    // Turns the 24-hour clock into hours 1 to 12: 0 becomes 12, 12 stays 12 and 13 becomes 1. The
    // line carries no mark for the half of the day.
    const int hour12 = now.hour % 12 == 0 ? 12 : now.hour % 12;
    std::vector<std::string> lines = {
        fmt::format("{}: {:04}-{:02}-{:02} {:02}:{:02}:{:02}", "Time", now.year, now.month, now.day, hour12, now.minute,
                    now.second),
        fmt::format("{}: {}", "Version", device.app_version),
        fmt::format("{}: {}", "SystemLanguage", device.system_language),
        fmt::format("{}: {}", "Platform", engine::PlatformName(device.platform)),
        fmt::format("{}: {:.1f}", "BatteryLevel", details.BatteryLevel * 100.0f),
        fmt::format("{}: {}", "OperatingSystem", device.operating_system),
        fmt::format("{}: {}", "OperatingSystemFamily", details.OperatingSystemFamily),
        fmt::format("{}: {}", "DeviceModel", device.device_model),
        fmt::format("{}: {}", "DeviceName", details.DeviceName),
        fmt::format("{}: {}", "ProcessorType", details.ProcessorType),
        fmt::format("{}: {}", "ProcessorCount", details.ProcessorCount),
        fmt::format("{}: {}", "MaxTextureSize", details.MaxTextureSize),
        fmt::format("{}: {}", "SystemMemorySize", device.system_memory_mb),
        fmt::format("{}: {}", "GraphicsDeviceID", details.GraphicsDeviceID),
        fmt::format("{}: {}", "GraphicsDeviceName", details.GraphicsDeviceName),
        fmt::format("{}: {}", "GraphicsMemorySize", details.GraphicsMemorySize),
        fmt::format("{}: {}", "InstallerName", details.InstallerName),
    };
    std::string text = "GameStarted\r\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The break goes before each line but the first, so the text does not end with an empty
        // line.
        text += (i == 0 ? "" : "\r\n") + lines[i];
    }
    GameLogger::debug(text);
}

// Connects process-wide hook tables to this root. The headless display hooks go in first, and
// InstallUiHooks gets the same table later, so whatever it sets replaces the headless entry. Each
// link made here needs its counterpart in UninstallHooks.
void Game::InstallHooks() {
    foundation::GameHooks& hooks = foundation::Hooks();
    HeadlessDisplayHooks::RegisterFontMaterials(GetEngine());
    HeadlessDisplayHooks::Install(hooks);
    hooks.localize = [](std::string_view key, const std::vector<std::string>& parameters) {
        return Game::Localize(key, parameters);
    };
    hooks.has_localize = [](std::string_view key) {
        const static_data::GameLocalization* localization = Game::Localization();
        return localization != nullptr && localization->ContainsKey(key);
    };
    hooks.text_red_color = [] {
        const core::BasePrefabs* prefabs = Game::BasePrefabs();
        // Plain red serves while there is no prefab record, so error texts stay recognisable early
        // in the start.
        return prefabs != nullptr ? prefabs->TextRedColor : engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
    };
    hooks.screen_size = [] {
        engine::Engine* current = engine::Engine::Current();
        if (current == nullptr) {
            return engine::Vector2{};
        }
        return engine::Vector2{static_cast<float>(current->Device().screen_width),
                               static_cast<float>(current->Device().screen_height)};
    };
    hooks.main_camera = [] { return Game::MainCamera(); };
    hooks.user_item_amount = [](int item_id) -> std::optional<std::int64_t> {
        const player::UserData* user = Game::User();
        if (user == nullptr || user->Items() == nullptr) {
            // No value means there is no player to ask, which is different from a player who owns
            // 0 of the item.
            return std::nullopt;
        }
        return user->Items()->Get(item_id);
    };
    hooks.hud_top_layer = []() -> engine::GameObject* {
        IHud* hud = Game::HUD();
        return hud != nullptr ? hud->TopLayer() : nullptr;
    };
    InstallUiHooks(hooks);
    // From here on, plain addresses of the root's members go into tables that outlive the root.
    // They stay valid only until OnDestroy, where UninstallHooks replaces the tables with empty
    // ones.
    ui_views::ViewsHooks& views = ui_views::Hooks();
    views.player = m_player_context.get();
    views.unit_info = m_unit_info_opener.get();
    views.artifact_info = m_artifact_info_opener.get();
    views.profile = m_profile_opener.get();
    views.change_name = m_change_name_opener.get();
    views.change_portrait = m_change_portrait_opener.get();
    views.claimed = m_claimed_windows.get();
    hud::LobbyHooks& lobby = hud::Lobby();
    lobby.playfield = &m_playfield;
    lobby.windows = m_services.lobby_windows.get();
    lobby.battle = m_lobby_battle.get();
    lobby.window_service = [] { return Game::Windows(); };
    windows::SetRoot(m_windows_root.get());
    {
        auto* hud_adapter = dynamic_cast<HudAdapter*>(m_services.hud.get());
        // A HUD passed in that is not a HudAdapter has no controller to offer, so the tutorials'
        // root is built with null in its place.
        m_tutor_root = std::make_unique<tutorials::HudTutorRoot>(
            hud_adapter != nullptr ? hud_adapter->Controller() : nullptr, m_base_prefabs.Get());
        tutorials::SetRoot(m_tutor_root.get());
    }
    windows::SetBankStore(m_bank_store.get());
    windows::SetLocaleHost(m_locale_host.get());
    engine::sdk::SetMainThreadPoster([](std::function<void()> action) { Game::ExecuteOnMainThread(std::move(action)); });
    mobile::GameFirebase::Instance().Configure(m_push_sdk.get(), [this]() -> engine::Promise<void>& {
        return LoadNativeLibrariesPromise();
    });
}

void Game::UninstallHooks() {
    // Every hook, also those a test or a later service put there: none may reach into the root once it is gone.
    foundation::Hooks() = foundation::GameHooks{};
    // The interface framework's own link to the root's templates goes too.
    UninstallUiHooks(foundation::Hooks());
    ui_views::Hooks() = ui_views::ViewsHooks{};
    hud::Lobby() = hud::LobbyHooks{};
    windows::SetRoot(nullptr);
    tutorials::SetRoot(nullptr);
    windows::SetBankStore(nullptr);
    windows::SetLocaleHost(nullptr);
    engine::sdk::SetMainThreadPoster(nullptr);
    // This also drops the library loader given in InstallHooks, which captures the root.
    mobile::GameFirebase::Instance().Configure(nullptr, nullptr);
}

// --- per frame ---

void Game::DrainMainThreadActions() {
    // An exception from a queued action ends here as an engine log line and does not reach the
    // frame loop. The second handler takes whatever is not derived from std::exception, for which
    // no text is available.
    try {
        S().queue.Drain();
    } catch (const std::exception& error) {
        GetEngine().LogError(std::string(TAG) + "main-thread action failed: " + error.what());
    } catch (...) {
        GetEngine().LogError(std::string(TAG) + "main-thread action failed");
    }
}

void Game::Update() {
    WatchScreen();
}

void Game::WatchScreen() {
    const engine::DeviceInfo& device = GetEngine().Device();
    const auto width = static_cast<float>(device.screen_width);
    const auto height = static_cast<float>(device.screen_height);
    const int orientation = OrientationOf(device.screen_width, device.screen_height);
    // Comparing floats exactly works here because both sides come from the same integers by the
    // same cast; an unchanged screen gives identical values.
    if (width == m_resolution.x && height == m_resolution.y && orientation == m_orientation) {
        return;
    }
    // The new size is stored before the wait, so the following frames see no change and one resize
    // gives one notification. Observers hear of it a frame later, and only if the token shows that
    // the root still exists.
    m_resolution = engine::Vector2{width, height};
    m_orientation = orientation;
    std::weak_ptr<Game*> token = m_alive_token;
    foundation::Utils::NextFrame(1).Done([token] {
        if (auto alive = token.lock(); alive && (*alive)->m_on_screen_resize.HasObservers()) {
            (*alive)->m_on_screen_resize.OnNext();
        }
    });
}

// Notifies in the same call, without comparing sizes or waiting a frame, for layout changes that
// leave the screen itself unchanged.
void Game::ForceInvokeScreenResize() {
    if (m_on_screen_resize.HasObservers()) {
        m_on_screen_resize.OnNext();
    }
}

// --- quit ---

void Game::OnApplicationQuit() {
    // Quitting can be reported more than once; the flag keeps the observers and Dispose from
    // running again.
    if (m_quitting) {
        return;
    }
    m_quitting = true;
    // Observers hear of the quit first, while the player, the network and the logger are still
    // there. Only then does Alive() turn false and the disposal begin.
    if (ApplicationQuit().HasObservers()) {
        ApplicationQuit().OnNext();
    }
    SetAlive(false);
    Dispose();
    GameLogger::debug("Application Quit");
}

// The player goes first, then the log is stopped and saved, and the network is closed last, since
// the logger's hooks name the network's query manager as its uploader.
void Game::Dispose() {
    FreeUser();
    if (m_logger) {
        m_logger->StopLogging();
        m_logger->Save();
    }
    if (m_network) {
        m_network->Dispose();
    }
}

void Game::OnDestroy() {
    // Everything outside that can call into this object is cut off first: event subscriptions,
    // notifications, the stage callback and the hooks. Only after that do the playfield, the
    // player and the loader go.
    engine::Engine& engine = GetEngine();
    m_service_subscriptions.Dispose();
    // The platform outlives the root's members: its notifications let go of the device and the events first.
    if (auto* platform = GetComponent<mobile::PlatformMobile>()) {
        platform->FreeNotifications();
    }
    if (m_fixed_step_callback != 0) {
        engine.RemoveStageCallback(m_fixed_step_callback);
        m_fixed_step_callback = 0;
    }
    if (m_logger) {
        m_logger->StopLogging();
    }
    UninstallHooks();
    if (m_space_checker) {
        foundation::Utils::SetAvailableSpaceChecker(nullptr);
        m_space_checker.reset();
    }
    core::Settings::ConnectLogFileLimit(nullptr);
    // A newer root may already have made itself the container; in that case it keeps the place.
    if (foundation::Utils::MainContainer() == this) {
        foundation::Utils::SetMainContainer(nullptr);
    }
    DestroyPlayfield();
    FreeUser();
    m_data_loader.reset();
    // From here on each weak token fails to lock, so delayed frames, logger hooks and load chains
    // still pending fall through without touching this object.
    m_alive_token.reset();
    // The handle is cleared only if it still names this root or already leads nowhere. If a newer
    // root has taken the place, its handle stays.
    if (S().instance.Get() == this || !S().instance) {
        S().instance.Reset();
    }
}

void Game::Quit() {
    GameLogger::debug("Quit");
    // The flag is set before the engine is asked for, so QuitRequested() reports the wish even
    // when there is no engine to carry it out.
    S().quit_requested = true;
    if (engine::Engine* engine = engine::Engine::Current()) {
        engine->Native().Call(QUIT_HELPER_CLASS, "Instance");
        engine->Native().Call(QUIT_HELPER_CLASS, "AN_Exit");
    }
}

bool Game::QuitRequested() {
    return S().quit_requested;
}

void Game::ResetQuitRequest() {
    S().quit_requested = false;
}

void Game::UpdateBuild() {
    if (mobile::IMobilePlatform* mobile = Mobile()) {
        mobile->GoToStore(std::nullopt);
    }
}

// --- the per-load services ---

void Game::FreeUser() {
    // The player is told to free itself while it can still be reached. Then the holder publishes
    // null, so User() and its observers see no player, then the context lets go, and only then is
    // the object destroyed. A second call finds no player and changes nothing more.
    if (m_user) {
        m_user->Free(true);
    }
    m_user_holder.SetValue(nullptr);
    // Somebody else may have put another player into the context; only this root's own is taken
    // out.
    if (m_player_context && m_player_context->CurrentUser() == m_user.get()) {
        m_player_context->SetCurrentUser(nullptr);
    }
    m_user.reset();
}

void Game::ReplacePerLoadServices() {
    // Things go in the reverse order of their dependencies: the player, then the static data, and
    // only then is the localization replaced, because the old static data was built with its
    // address. The new ones are made the other way round, and the player is published last, when
    // the context already holds the new static data.
    FreeUser();
    m_player_context->SetStaticData(nullptr);
    m_static.reset();
    m_localization = std::make_unique<static_data::GameLocalization>();
    m_static = std::make_unique<static_data::StaticData>(m_localization.get());
    m_static->SetCellCount(battle::PlayfieldLayout::CELLS_PER_SIDE);
    // Made once and kept through reloads; just the address is handed to each new StaticData.
    if (!m_bank_services) {
        m_bank_services = std::make_unique<GameBankServices>();
    }
    m_static->SetBankServices(m_bank_services.get());
    m_static->SetPlayerState(&m_player_context->PlayerState());
    m_player_context->SetStaticData(m_static.get());
    m_user = std::make_unique<player::UserData>(*m_player_context);
    m_player_context->SetCurrentUser(m_user.get());
    m_user_holder.SetValue(m_user.get());
}

void Game::CreateNetworkIfNeeded() {
    // The network outlives reloads, so a session of several loads uses one connection object. A
    // server given in the options wins over the entry point from the constants, and it is read
    // only at this first creation.
    if (!m_network) {
        network::QueryManagerSettings settings = m_options.queries;
        settings.server = m_options.server ? *m_options.server : core::GameConsts::ServerEntryPoint();
        m_network = std::make_unique<network::GameNetwork>(GetEngine(), *m_request_context, settings);
        m_network->Init();
        m_network->GetQueryManager()->SetServer(settings.server);
        m_player_context->SetQueryManager(m_network->GetQueryManager());
    }
    // Done on every call and not just the first, so each load passes the locker, the loader and
    // the error windows of the moment to the query manager.
    WireQueryManager();
}

void Game::WireQueryManager() {
    network::QueryManager* queries = QueryManager();
    if (queries == nullptr) {
        return;
    }
    queries->SetLocker(Locker());
    queries->SetLoader(Loader());
    queries->SetErrorWindows(m_services.windows->ErrorWindows());
    queries->SetServerDataUpdater(m_answers.get());
    queries->SetShowLoaderWhenLocked([] {
        const core::Settings* settings = Game::Settings();
        // Until settings exist the loader is shown, so the requests of the first load are visible
        // to the player.
        return settings == nullptr || settings->NEED_SHOW_LOADER_WHEN_QUERY_LOCKS_SCREEN;
    });
}

network::IRequestContext& Game::RequestContext() {
    return *m_request_context;
}

void Game::DestroyPlayfield() {
    if (battle::PlayfieldView* playfield = m_playfield.Get()) {
        GetEngine().Destroy(playfield->GetGameObject());
    }
    // The reference is cleared even if the view had already gone, so those who follow it, such as
    // the sound manager's stream, learn that no playfield is left.
    m_playfield.Set(nullptr);
}

// --- start-up ---

void Game::ShowPreloader() {
    PreloaderScreen* preloader = m_preloader.Get();
    engine::Engine& engine = GetEngine();
    // The screen is looked for in three places: the handle already held, the scene, and last the
    // template, placed under the windows object if there is one and under the root otherwise. The
    // handle is stored even when the search fails, and the load then runs without a screen.
    if (preloader == nullptr) {
        preloader = engine.FindObjectOfType<PreloaderScreen>(true);
    }
    if (preloader == nullptr && m_base_prefabs) {
        engine::GameObject* parent = m_windows_controller ? &m_windows_controller->GetGameObject() : &GetGameObject();
        if (engine::GameObject* made = engine.Instantiate(m_base_prefabs->PreloaderScreen, parent)) {
            preloader = made->GetComponent<PreloaderScreen>();
        }
    }
    m_preloader = engine::Handle<PreloaderScreen>(preloader);
    if (preloader == nullptr) {
        GameLogger::error(std::string(TAG) + "no preloader screen");
        return;
    }
    // The object is activated before Initialize because an earlier load may have left it inactive:
    // OnLoadComplete switches it off at its end.
    preloader->GetGameObject().SetActive(true);
    preloader->Initialize();
}

void Game::StartLoad(bool is_reload, bool need_change_ssk, bool need_show_preloader) {
    m_failure_reason.clear();
    m_state.SetValue(LoadState::Loading);
    m_is_loaded.SetValue(false);
    // Those waiting for the previous load are told that it will not finish; replacing a pending
    // promise without this would leave them waiting for ever.
    if (m_loading_promise.IsPending()) {
        m_loading_promise.Reject(engine::Error("StartLoad", "a new load started"));
    }
    m_loading_promise = NewLoadingPromise();
    m_debug_console->SetActive(false);
    if (need_show_preloader) {
        ShowPreloader();
    }
    // The loader is shared between m_data_loader and the chain's callbacks. When a newer load
    // replaces the member, the comparison with the captured one fails, so the end of the older
    // load changes nothing.
    auto loader = std::make_shared<DataLoaderMobile>(*this, is_reload, need_change_ssk);
    m_data_loader = loader;
    std::weak_ptr<Game*> token = m_alive_token;
    // The chain hangs on a promise that is resolved only in the last line, so its error handler is
    // in place before the loader's first step can run or fail.
    engine::Promise<std::shared_ptr<DataLoader>> created;
    created.Then([](const std::shared_ptr<DataLoader>& current) { return current->Load(Game::Preloader()); })
        .Then([] { return foundation::Utils::NextFrame(3); })
        .Then([token, loader] {
            if (auto alive = token.lock(); alive && (*alive)->m_data_loader == loader) {
                (*alive)->OnLoadComplete();
            }
        })
        .Done([] {},
              [token, loader](const engine::Error& error) {
                  auto alive = token.lock();
                  if (!alive || (*alive)->m_data_loader != loader) {
                      return;
                  }
                  // The step that was running is put in front of the error's description, which
                  // tells a maintainer where the chain stopped; with no step name the description
                  // stands alone.
                  const std::string& step = loader->RunningStep();
                  const std::string what = network::NoInternetException::Describe(error);
                  (*alive)->FailLoad(step.empty() ? what : step + ": " + what);
              });
    created.Resolve(loader);
}

void Game::ReportStep(int progress, const std::string& name) {
    m_load_steps.OnNext(LoadStep{progress, name});
}

void Game::FailLoad(const std::string& reason) {
    // A stop for the app version or the session is the real cause, while the error that reaches
    // here may be only its consequence, so the stop reason wins when there is one.
    m_failure_reason = m_stop_reason.empty() ? reason : m_stop_reason;
    m_state.SetValue(LoadState::Failed);
    GameLogger::error(std::string(TAG) + "the game could not be loaded: " + m_failure_reason);
    if (core::Locker* locker = Locker()) {
        // Every hold of this lock is released, not just one, since the failure can come at a point
        // where it is unclear how many were taken.
        locker->UnlockAll(FADEOUT_LOCK);
    }
    if (PreloaderScreen* preloader = m_preloader.Get()) {
        preloader->GetGameObject().SetActive(true);
        // The version stop's update message stays as it is.
        if (!m_was_ssk_error) {
            preloader->ShowLoadError("The game could not be loaded: " + m_failure_reason);
        }
    }
    // A reload waits for a loaded game, which this load will not give. Dropping it also rejects
    // the promise of whoever asked for it.
    DropQueuedReload("the load failed");
}

// Leaves a consent promise that does not reject in either case: a failure of the form is caught
// and logged, and a form that is switched off gives a promise already resolved.
void Game::CheckConsent() {
    if (ShowConsent()) {
        // A form the ad network could not show must not keep the player out: the start goes on, as it does
        // when the server turns the form off.
        m_consent_promise = m_services.consent->Gather().Catch([](const engine::Error& error) {
            GameLogger::warning(std::string(TAG) + "the consent form failed: " + error.ToString() +
                                "; the start goes on");
        });
        return;
    }
    GetEngine().Log().Emit(std::string(TAG) + "Consent is disabled by the server", "", engine::LogType::Log);
    m_consent_promise = engine::Promise<void>::Resolved();
}

void Game::OnStartReload() {
    m_is_loaded.SetValue(false);
    m_services.tutorials->OnReload();
    if (m_loading_promise.IsPending()) {
        m_loading_promise.Reject(engine::Error("Reload", "the game reloads"));
    }
    // Whoever asks for the loading promise from now on waits for the reload and not for the load
    // that has already finished.
    m_loading_promise = NewLoadingPromise();
}

void Game::OnVersionError() {
    // The flag is shared with OnSskError, so whichever stop comes first silences the other, and
    // repeated answers from the server do not open window after window.
    if (m_was_ssk_error) {
        return;
    }
    m_was_ssk_error = true;
    m_stop_reason = "the server requires a newer app version than " + GetEngine().Device().app_version;
    GameLogger::warning("!!!WRONG MOBILE VERSION!!!");
    // A loaded game gets the window; during a load the preloader is what the player sees, and it
    // shows the message. The stop reason set above is what FailLoad will then report.
    if (IsLoaded()) {
        m_services.windows->ShowForcedUpdate();
    }
    if (PreloaderScreen* preloader = m_preloader.Get()) {
        preloader->OnVersionError();
    }
}

void Game::OnSskError() {
    if (m_was_ssk_error) {
        return;
    }
    GameLogger::warning("!!!WRONG SESSION KEY!!!");
    // During a load the error is only logged and the flag stays unset, so the same error after the
    // load still opens the window and ends the game.
    if (!IsLoaded()) {
        return;
    }
    m_stop_reason = "another copy of the game holds the session";
    std::optional<engine::Promise<void>> closed =
        m_services.windows->ShowInfo(Localize("attention"), Localize("second_game_copy"), Localize("ok"));
    // An opened window delays the quit until it closes, and it quits whether the closing succeeds
    // or fails. No promise means no window opened, so there is nothing to wait for.
    if (closed) {
        closed->Done([] { Game::Quit(); }, [](const engine::Error&) { Game::Quit(); });
    } else {
        Quit();
    }
    m_was_ssk_error = true;
}

void Game::Reload(bool new_session_key, bool force) {
    if (GameReloader* reloader = m_reloader.Get()) {
        // A reload that is refused or fails ends as a warning; the caller gets no result.
        reloader->Reload(new_session_key, force)
            .Done([] {},
                  [](const engine::Error& error) {
                      GameLogger::warning(std::string(TAG) + "reload not run: " + error.ToString());
                  });
    }
}

void Game::ShowClaimed(const std::vector<static_data::ItemCount>& items) {
    ui_views::DropController* drops = m_services.hud ? m_services.hud->DropController() : nullptr;
    if (drops == nullptr) {
        GameLogger::debug(std::string(TAG) + "claimed " + std::to_string(items.size()) +
                          " item counts while the HUD shows no drops");
        return;
    }
    drops->ShowClaimed(&items).Done();
}

ui_views::RateUsController* Game::RateUsController() {
    Game* game = Instance();
    return game != nullptr ? game->m_rate_us.Get() : nullptr;
}

bool Game::IsActive() const {
    const GameReloader* reloader = m_reloader.Get();
    // Before Init has made the reloader the app counts as active.
    return reloader == nullptr || reloader->IsActive();
}

// --- load completion ---

void Game::OnLoadComplete() {
    GameLogger::debug("OnLoadComplete");
    // Two kinds of guard are used in the chain: the steps work on this directly, while the closing
    // part locks the token first, because it has to run after any failure and may find the root
    // gone.
    std::weak_ptr<Game*> token = m_alive_token;
    // Carries the error's text from the catch step to the closing step. Once caught, the chain
    // counts as successful, so the closing step could not learn the reason in another way.
    auto failure = std::make_shared<std::string>();
    engine::Promise<void>::Resolved()
        .Then([this] {
            if (core::Locker* locker = Locker()) {
                locker->ClearAllLocks();
            }
            m_server_logs->LoadGame();
            mobile::IMobilePlatform* platform = Mobile();
            if (mobile::IStorePurchases* purchases = platform != nullptr ? platform->Purchases() : nullptr) {
                purchases->OnGameLoad();
            }
            if (core::SoundManager* sound = m_sound.Get()) {
                sound->OnActivate();
            }
            if (player::UserData* user = m_user.get()) {
                user->OnLoad();
            }
            // Both values are set before the HUD is built, so code run by InitHud already sees a
            // loaded game. The loading promise is resolved after it, so those who waited find the
            // HUD ready.
            m_is_loaded.SetValue(true);
            m_state.SetValue(LoadState::Loaded);
            const engine::DeviceInfo& device = GetEngine().Device();
            m_resolution =
                engine::Vector2{static_cast<float>(device.screen_width), static_cast<float>(device.screen_height)};
            m_services.hud->InitHud();
            if (m_loading_promise.IsPending()) {
                m_loading_promise.Resolve();
            }
        })
        .Then([] { return foundation::Utils::NextFrame(10); })
        .Then([] {
            mobile::IMobilePlatform* platform = Mobile();
            return platform != nullptr ? platform->CheckAdvertProfile() : engine::Promise<void>::Resolved();
        })
        .Then([this] {
            PreloaderScreen* preloader = m_preloader.Get();
            return preloader != nullptr ? preloader->CheckSocialSave() : engine::Promise<void>::Resolved();
        })
        .Then([this] { return OnGameStart(); })
        .Then([this] {
            GetEngine().LogWarning("FadeOut");
            if (core::Locker* locker = Locker()) {
                // The lock covers the fade, and its release hangs on the fade's own promise.
                // Without a preloader that promise is already resolved.
                locker->LockOnce(FADEOUT_LOCK);
            }
            PreloaderScreen* preloader = m_preloader.Get();
            engine::Promise<void> faded =
                preloader != nullptr ? preloader->FadeOut() : engine::Promise<void>::Resolved();
            return faded.Then([] {
                if (core::Locker* locker = Game::Locker()) {
                    locker->Unlock(FADEOUT_LOCK);
                }
            });
        })
        .Then([] {
            if (core::Locker* locker = Game::Locker()) {
                locker->Unlock(FADEOUT_LOCK);
            }
        })
        .Catch([failure](const engine::Error& error) {
            *failure = error.ToString();
            GameLogger::error(std::string(TAG) + "load completion failed: " + *failure);
        })
        .Finally([token, failure] {
            auto alive = token.lock();
            if (!alive) {
                return;
            }
            Game& game = **alive;
            // Every hold of the fade-out lock goes, whatever failed on the way.
            if (core::Locker* locker = Game::Locker()) {
                locker->UnlockAll(FADEOUT_LOCK);
            }
            // The point where the chain failed decides what happens. After m_is_loaded was set,
            // for example in the advert check, the game is playable, so the preloader is just
            // switched off, as its fade may not have run. Before that point the load as a whole
            // has failed.
            if (game.IsLoaded()) {
                if (PreloaderScreen* preloader = game.m_preloader.Get(); preloader != nullptr && preloader->IsShown()) {
                    preloader->GetGameObject().SetActive(false);
                }
            } else {
                game.FailLoad("load completion failed: " + *failure);
            }
            game.OnFullLoad();
            game.FinishFirstScreen();
        });
}

void Game::FinishFirstScreen() {
    // Only a load that stands at Loaded moves on; a failed one, or a new one already started,
    // keeps its state.
    if (IsLoaded() && m_state.Value() == LoadState::Loaded) {
        m_state.SetValue(LoadState::FirstScreen);
    }
    RunQueuedReloadIfAny();
}

void Game::RunQueuedReloadIfAny() {
    if (!m_queued_reload || !IsLoaded()) {
        return;
    }
    // The request is copied and cleared before it runs, so a reload queued while this one is
    // starting is a new request and is neither lost nor mixed with it.
    const auto [need_change_ssk, force] = *m_queued_reload;
    m_queued_reload.reset();
    std::optional<engine::Promise<void>> waiting = std::move(m_queued_reload_promise);
    // Needed although the value was moved out: a moved-from optional still holds a value, so
    // without the reset a later queue check would find a promise here.
    m_queued_reload_promise.reset();
    GameLogger::debug(std::string(GameReloader::TAG) + " Running the reload queued during the load");
    GameReloader* reloader = m_reloader.Get();
    if (reloader == nullptr) {
        return;
    }
    engine::Promise<void> started = reloader->RunReload(need_change_ssk, force);
    if (waiting) {
        const engine::Promise<void> target = *waiting;
        // The outcome of the reload is passed on to the promise given out when the request was
        // queued, so the caller sees one wait, from the queueing to the end.
        started.Done([target] { foundation::Utils::ResolveOnce(target); },
                     [target](const engine::Error& error) { foundation::Utils::RejectOnce(target, error); });
    }
}

void Game::DropQueuedReload(const std::string& why) {
    if (!m_queued_reload) {
        return;
    }
    m_queued_reload.reset();
    GameLogger::warning(std::string(GameReloader::TAG) + " The queued reload is dropped: " + why);
    // Whoever waits for the queued reload gets a rejection with the reason, where a mere reset
    // would leave the wait open.
    if (m_queued_reload_promise) {
        foundation::Utils::RejectOnce(*m_queued_reload_promise, engine::Error("Reload", why));
        m_queued_reload_promise.reset();
    }
}

engine::Promise<void> Game::OnGameStart() {
    m_server_logs->SendLog("game_enter");
    const player::UserData* user = m_user.get();
    const int32_t tutor = user != nullptr ? user->Tutor() : 0;
    // A player in the tutorial goes straight to battle: step 3 calls StartGame(3). Step 0, or no
    // player, goes to the windows waiting to be reopened instead. The returned promise holds back
    // the fade-out, so the preloader covers the screen until either is done.
    if (tutor >= 1) {
        return m_services.battle->StartGame(tutor);
    }
    ui::WindowsController* windows = m_windows_controller.Get();
    return windows != nullptr ? windows->CheckRestartWindowQueue() : engine::Promise<void>::Resolved();
}

void Game::OnFullLoad() {
    const player::UserData* user = m_user.get();
    // Inside a tutorial the battle already has the screen, so neither a lobby tutorial nor the
    // earnings window may come up.
    if (user == nullptr || user->Tutor() != 0) {
        return;
    }
    // A tutorial that starts here takes precedence; the earnings window is skipped this time, and
    // the rewards stay unclaimed in the player's data.
    if (m_services.tutorials->CheckGameStart()) {
        return;
    }
    ShowOfflineEarningsWindowIfNeeded().Done([] {},
                                             [](const engine::Error& error) {
                                                 GameLogger::warning(std::string(TAG) +
                                                                     "offline earnings window: " + error.ToString());
                                             });
}

engine::Promise<void> Game::ShowOfflineEarningsWindowIfNeeded() {
    const player::UserData* user = m_user.get();
    if (user != nullptr && user->OfflineEarnings() != nullptr && user->OfflineEarnings()->HasUnclaimedRewards()) {
        const auto& stats = user->OfflineEarnings()->Stats();
        // Missing statistics are read as an empty list, so the window can still open for rewards
        // that have no records of games.
        auto games = std::make_shared<battle::OfflineGames>(battle::GameStatsOfflineEarnings::ReadAll(
            stats ? *stats : std::vector<engine::json::Json>(), *m_player_context));
        // The records and their partners live until the window has closed.
        return m_services.windows->ShowOfflineEarnings(*games).Then([games] {});
    }
    return engine::Promise<void>::Resolved();
}

void Game::EndGame() {
    if (ui::WindowsController* windows = m_windows_controller.Get()) {
        // A failure to close the windows is ignored on purpose of the order: the playfield is
        // destroyed in the next step without waiting for the promise.
        windows->CloseAllScreensPromise("", false).Done([] {}, [](const engine::Error&) {});
    }
    DestroyPlayfield();
}

void Game::SetIsDebugConsole(bool value) {
    if (value == m_is_debug_console) {
        return;
    }
    GameLogger::debug("DebugConsole updated " + Bool(m_is_debug_console) + " dc = " + m_debug_console->DisplayName());
    m_is_debug_console = value;
    m_debug_console->SetActive(value);
}

// --- static accessors ---

Game* Game::Instance() {
    return S().instance.Get();
}

player::UserData* Game::User() {
    const Game* game = Instance();
    // Reads the published value and not m_user, so callers see null from the moment FreeUser
    // announces it, while the object itself is still being taken down.
    return game != nullptr ? game->m_user_holder.Value() : nullptr;
}

static_data::StaticData* Game::Static() {
    Game* game = Instance();
    return game != nullptr ? game->m_static.get() : nullptr;
}

const core::Settings* Game::Settings() {
    const static_data::StaticData* data = Static();
    // May be null in two stages: before any static data exists, and while the static data has not
    // yet read its settings.
    return data != nullptr ? data->Settings() : nullptr;
}

ui::WindowsController* Game::Windows() {
    Game* game = Instance();
    return game != nullptr ? game->m_windows_controller.Get() : nullptr;
}

IHud* Game::HUD() {
    Game* game = Instance();
    return game != nullptr ? game->m_services.hud.get() : nullptr;
}

core::Locker* Game::Locker() {
    IHud* hud = HUD();
    return hud != nullptr ? hud->Locker() : nullptr;
}

network::IBusyIndicator* Game::Loader() {
    IHud* hud = HUD();
    return hud != nullptr ? hud->Loader() : nullptr;
}

network::GameNetwork* Game::Network() {
    Game* game = Instance();
    return game != nullptr ? game->m_network.get() : nullptr;
}

network::QueryManager* Game::QueryManager() {
    network::GameNetwork* net = Network();
    return net != nullptr ? net->GetQueryManager() : nullptr;
}

player::ServerDataUpdater* Game::ServerDataUpdater() {
    Game* game = Instance();
    return game != nullptr ? &game->m_player_context->Updater() : nullptr;
}

player::GameChecks* Game::Checks() {
    Game* game = Instance();
    return game != nullptr ? &game->m_player_context->Checks() : nullptr;
}

ISocialNetwork* Game::Social() {
    Game* game = Instance();
    if (game == nullptr) {
        return nullptr;
    }
    // A service passed in wins; otherwise the component made in Awake answers. Mobile() and
    // PushChannels() choose in the same way.
    if (game->m_services.social) {
        return game->m_services.social.get();
    }
    return game->m_social.Get();
}

social::SocialNetwork* Game::SocialComponent() {
    Game* game = Instance();
    return game != nullptr ? game->m_social.Get() : nullptr;
}

mobile::IMobilePlatform* Game::Mobile() {
    Game* game = Instance();
    if (game == nullptr) {
        return nullptr;
    }
    if (game->m_services.mobile) {
        return game->m_services.mobile.get();
    }
    // Null until AddPlatformMobile has run, so callers early in the load have to test the result.
    return game->GetComponent<mobile::PlatformMobile>();
}

void Game::AddPlatformMobile() {
    // Adds the platform at most once: a service passed in or a component already present ends the
    // call, so reloads can call it again.
    if (m_services.mobile || GetComponent<mobile::PlatformMobile>() != nullptr) {
        return;
    }
    // The store of this build is the recording one; it pays every purchase at once.
    mobile::StoreEnvironment store;
    store.platform = GetEngine().Device().platform;
    store.is_editor = GetEngine().Device().is_editor;
    if (m_options.store_signature_secret) {
        store.windows_signature_secret = *m_options.store_signature_secret;
    }
    mobile::PlatformServices analytics;
    analytics.analytics.attribution = m_attribution_sdk.get();
    analytics.analytics.product = m_product_analytics_sdk.get();
    analytics.analytics.prefs = GetEngine().PlayerPrefs();
    analytics.analytics.logs = [] { return GetServerLogs(); };
    analytics.analytics.register_data = []() -> player::UserRegisterData* {
        player::UserData* user = User();
        return user != nullptr ? &user->RegisterData() : nullptr;
    };
    analytics.analytics.firebase_init = [] { return mobile::GameFirebase::Instance().Init(); };
    analytics.analytics.attribution_settings = [] {
        core::GameConsts* consts = Consts();
        // Without constants both strings are empty, and the attribution starts without its key and
        // id instead of failing here.
        return consts != nullptr ? std::make_pair(consts->Attribution.DevKey, consts->Attribution.AppId)
                                 : std::pair<std::string, std::string>();
    };
    analytics.advertising_id =
        mobile::AdvertisingIdSources{GetEngine().Device().platform, &GetEngine().Native(), GetEngine().PlayerPrefs(),
                                     m_tracking.get()};
    analytics.local_notifications = m_local_notifications.get();
    analytics.push_messaging = m_push_messaging.get();
    analytics.notifications = MakeNotificationServices();
    // Notifications, sharing and analytics are given the same sources for the player's
    // registration data. The share part copies the focus subscriptions from the notification
    // services, so those have to be filled in first.
    analytics.notifications.firebase_init = analytics.analytics.firebase_init;
    analytics.notifications.register_data = analytics.analytics.register_data;
    analytics.share_sheet = m_share_sheet.get();
    analytics.share.subscribe_focus = analytics.notifications.subscribe_focus;
    analytics.share.subscribe_unfocus = analytics.notifications.subscribe_unfocus;
    analytics.share.register_data = analytics.analytics.register_data;
    // The component takes ownership of the store and of the services structure, but the SDK
    // objects are passed by address or reference and remain the root's, so they have to outlive
    // the component's use of them.
    GetGameObject().AddComponent<mobile::PlatformMobile>(
        *m_application,
        std::make_unique<mobile::EngineIAP>(*m_store_sdk, *m_player_context, GetEngine().PlayerPrefs(),
                                            std::move(store)),
        mobile::StoreLinks{}, std::move(analytics));
}

mobile::NotificationServices Game::MakeNotificationServices() {
    mobile::NotificationServices services;
    services.now = [] {
        Game* game = Instance();
        // The clock counts milliseconds and the notifications count seconds, so the value is
        // divided by 1000; with no root the time is 0.
        return game != nullptr ? game->GetEngine().GetClock().UtcNowMs() / 1000 : int64_t{0};
    };
    services.utc_offset_seconds = [](int64_t utc_seconds) {
        Game* game = Instance();
        // Seconds go back to milliseconds for the clock: 1700000000 is asked as 1700000000000. The
        // offset belongs to the given moment and not to now, since daylight saving may change
        // before a notification is due.
        return game != nullptr ? game->GetEngine().GetClock().Local(utc_seconds * 1000).utc_offset_seconds : 0;
    };
    services.localize = [](const std::string& key, const std::vector<std::string>& parameters) {
        return Localize(key, parameters);
    };
    services.has_key = [](const std::string& key) {
        static_data::GameLocalization* localization = Localization();
        return localization != nullptr && localization->ContainsKey(key);
    };
    services.has_player = [] { return User() != nullptr; };
    services.notifications_on = []() -> std::optional<bool> {
        player::UserData* user = User();
        if (user == nullptr || user->Settings() == nullptr) {
            // No value means the player's choice is not known yet, which the notifications can
            // tell apart from a player who switched them off.
            return std::nullopt;
        }
        return user->Settings()->IsNotificationsOn();
    };
    services.settings = [] { return Settings(); };
    services.logs = [] { return GetServerLogs(); };
    services.is_loaded = [] {
        Game* game = Instance();
        return game != nullptr && game->IsLoaded();
    };
    // Unlike its neighbours this one captures the root directly, so the subscription must end
    // before the root's members do; OnDestroy sees to that through FreeNotifications.
    services.subscribe_loaded = [this](std::function<void(bool)> handler) {
        return m_is_loaded.Subscribe(std::move(handler));
    };
    services.subscribe_focus = [](std::function<void()> handler) {
        GameReloader* reloader = GetGameReloader();
        // Without a reloader the result is an empty Disposable and no later connection is made, so
        // the platform has to be added after Init has created the reloader.
        return reloader != nullptr ? reloader->ApplicationFocus().Subscribe([handler](const engine::Unit&) { handler(); })
                                   : engine::Disposable();
    };
    services.subscribe_unfocus = [](std::function<void()> handler) {
        GameReloader* reloader = GetGameReloader();
        return reloader != nullptr
                   ? reloader->ApplicationUnFocus().Subscribe([handler](const engine::Unit&) { handler(); })
                   : engine::Disposable();
    };
    services.subscribe_quit = [](std::function<void()> handler) {
        return ApplicationQuit().Subscribe([handler](const engine::Unit&) { handler(); });
    };
    return services;
}

mobile::MobileSocialConnector* Game::SocialConnector() {
    Game* game = Instance();
    return game != nullptr && game->m_social_connector ? &game->m_social_connector->Connector() : nullptr;
}

mobile::MobileAnalytics* Game::Analytics() {
    Game* game = Instance();
    mobile::PlatformMobile* platform = game != nullptr ? game->GetComponent<mobile::PlatformMobile>() : nullptr;
    return platform != nullptr ? &platform->Analytics() : nullptr;
}

engine::sdk::IAdConsent* Game::ConsentController() {
    Game* game = Instance();
    return game != nullptr ? game->m_services.consent.get() : nullptr;
}

mobile::IAdvertisingController* Game::AdvertisingController() {
    Game* game = Instance();
    return game != nullptr ? game->m_services.advertising.get() : nullptr;
}

static_data::GameLocalization* Game::Localization() {
    Game* game = Instance();
    return game != nullptr ? game->m_localization.get() : nullptr;
}

core::GameConsts* Game::Consts() {
    Game* game = Instance();
    return game != nullptr ? game->m_consts.get() : nullptr;
}

core::SoundManager* Game::Sound() {
    Game* game = Instance();
    return game != nullptr ? game->m_sound.Get() : nullptr;
}

core::BasePrefabs* Game::BasePrefabs() {
    Game* game = Instance();
    return game != nullptr ? game->m_base_prefabs.Get() : nullptr;
}

PreloaderScreen* Game::Preloader() {
    Game* game = Instance();
    return game != nullptr ? game->m_preloader.Get() : nullptr;
}

DataLoader* Game::GetDataLoader() {
    Game* game = Instance();
    return game != nullptr ? game->m_data_loader.get() : nullptr;
}

IGameWindows* Game::GameWindows() {
    Game* game = Instance();
    return game != nullptr ? game->m_services.windows.get() : nullptr;
}

ITutorController* Game::TutorController() {
    Game* game = Instance();
    return game != nullptr ? game->m_services.tutorials.get() : nullptr;
}

hud::ILobbyWindows* Game::LobbyWindows() {
    Game* game = Instance();
    return game != nullptr ? game->m_services.lobby_windows.get() : nullptr;
}

LobbyBattle* Game::PlayStarter() {
    Game* game = Instance();
    return game != nullptr ? game->m_lobby_battle.get() : nullptr;
}

IBattleStarter* Game::Battle() {
    Game* game = Instance();
    return game != nullptr ? game->m_services.battle.get() : nullptr;
}

player::IPushChannels* Game::PushChannels() {
    Game* game = Instance();
    if (game == nullptr) {
        return nullptr;
    }
    // Channels passed in come before the push service, which the constructor leaves unmade in that
    // case.
    return game->m_services.push ? game->m_services.push.get() : game->m_push_service.get();
}

player::PushService* Game::PushService() {
    Game* game = Instance();
    return game != nullptr ? game->m_push_service.get() : nullptr;
}

core::GameLogger* Game::GameLogger() {
    Game* game = Instance();
    return game != nullptr ? game->m_logger.get() : nullptr;
}

GameReloader* Game::GetGameReloader() {
    Game* game = Instance();
    return game != nullptr ? game->m_reloader.Get() : nullptr;
}

player::ServerLogs* Game::GetServerLogs() {
    Game* game = Instance();
    return game != nullptr ? game->m_server_logs.get() : nullptr;
}

DebugConsole* Game::Console() {
    Game* game = Instance();
    return game != nullptr ? game->m_debug_console.get() : nullptr;
}

engine::Camera* Game::MainCamera() {
    Game* game = Instance();
    if (game == nullptr) {
        return engine::Camera::Main();
    }
    // The camera is looked up once and kept; when the handle no longer leads to a living camera,
    // the next call looks again. Without a root the engine is asked each time.
    if (!game->m_main_cam) {
        game->m_main_cam = engine::Handle<engine::Camera>(engine::Camera::Main());
    }
    return game->m_main_cam.Get();
}

engine::Canvas* Game::MainCanvas() {
    Game* game = Instance();
    engine::Engine* current = engine::Engine::Current();
    if (game == nullptr || current == nullptr) {
        return nullptr;
    }
    // Found by the object name "Canvas", the same name Awake uses when it creates one. An object
    // of that name without the component leaves the handle empty, and the next call searches
    // again.
    if (!game->m_main_canvas) {
        engine::GameObject* object = current->Find("Canvas");
        game->m_main_canvas =
            engine::Handle<engine::Canvas>(object != nullptr ? object->GetComponent<engine::Canvas>() : nullptr);
    }
    return game->m_main_canvas.Get();
}

engine::EventSystem* Game::EventSystem() {
    Game* game = Instance();
    if (game == nullptr) {
        return nullptr;
    }
    if (!game->m_event_system) {
        // Searched under the main canvas and not in the whole scene, so an event system placed
        // elsewhere is not found here.
        engine::Canvas* canvas = MainCanvas();
        game->m_event_system = engine::Handle<engine::EventSystem>(
            canvas != nullptr ? canvas->GetComponentInChildren<engine::EventSystem>(true) : nullptr);
    }
    return game->m_event_system.Get();
}

engine::AudioListener* Game::AudioListener() {
    Game* game = Instance();
    return game != nullptr ? game->m_audio_listener.Get() : nullptr;
}

bool Game::IsActiveApp() {
    const Game* game = Instance();
    // No root counts as active, matching IsActive(), which says the same while there is no
    // reloader.
    return game == nullptr || game->IsActive();
}

bool Game::IsSskErrorNow() {
    const Game* game = Instance();
    return game != nullptr && game->m_was_ssk_error;
}

std::thread::id Game::MainThread() {
    return S().queue.MainThread();
}

bool Game::Alive() {
    // Locked because the logger's hooks ask this, and they need not run on the main thread.
    std::lock_guard lock(S().mutex);
    return S().alive;
}

void Game::SetAlive(bool alive) {
    std::lock_guard lock(S().mutex);
    S().alive = alive;
}

std::optional<int32_t> Game::SessionKey() {
    std::lock_guard lock(S().mutex);
    return S().session_key;
}

void Game::SetSessionKey(std::optional<int32_t> key) {
    // An empty optional clears the key, so a reader can tell that no session key exists from a key
    // that happens to be 0.
    std::lock_guard lock(S().mutex);
    S().session_key = key;
}

bool Game::ShowConsent() {
    return S().show_consent;
}

void Game::SetShowConsent(bool show) {
    S().show_consent = show;
}

bool Game::IsTablet() {
    engine::Engine* current = engine::Engine::Current();
    // Without an engine there is no device to judge, and the answer is that it is not a tablet.
    return current != nullptr && foundation::DeviceTypeChecker::GetDeviceType(current->Device()) ==
                                     foundation::DeviceTypeChecker::DeviceType::Tablet;
}

bool Game::NeedAdditionalEndStars() {
    Game* game = Instance();
    // The value kept in memory answers first, so the preferences are read and the line is logged
    // only once per root.
    if (game != nullptr && game->m_need_additional_end_stars) {
        return *game->m_need_additional_end_stars;
    }
    engine::Engine* current = engine::Engine::Current();
    engine::Prefs* prefs = current != nullptr ? current->PlayerPrefs() : nullptr;
    if (prefs == nullptr || !prefs->HasKey(NEED_ADDITIONAL_STARS_PREFS_KEY)) {
        // A missing key gives false without being remembered, so a value written to the
        // preferences later is still picked up.
        return false;
    }
    const bool value = prefs->GetInt(NEED_ADDITIONAL_STARS_PREFS_KEY) > 0;
    if (game != nullptr) {
        game->m_need_additional_end_stars = value;
    }
    GameLogger::debug(fmt::format("Get additional stars from {}", Bool(value)));
    return value;
}

void Game::SetNeedAdditionalEndStars(bool value) {
    if (Game* game = Instance()) {
        // Written to memory and to the preferences, so the getter agrees at once and the choice
        // survives a restart. With no root just the preferences are written, from which the next
        // root reads 1 as true and 0 as false.
        game->m_need_additional_end_stars = value;
    }
    GameLogger::debug(fmt::format("Set additional stars to {}", Bool(value)));
    engine::Engine* current = engine::Engine::Current();
    if (engine::Prefs* prefs = current != nullptr ? current->PlayerPrefs() : nullptr) {
        prefs->SetInt(NEED_ADDITIONAL_STARS_PREFS_KEY, value ? 1 : 0);
    }
}

engine::Subject<engine::Unit>& Game::ApplicationQuit() {
    return S().application_quit;
}

void Game::ExecuteOnMainThread(std::function<void()> action) {
    // The root empties this queue in the fixed step, through DrainMainThreadActions, so queued
    // work waits as long as no root is running.
    S().queue.Execute(std::move(action));
}

MainThreadQueue& Game::MainThreadActions() {
    return S().queue;
}

std::string Game::Localize(std::string_view key, const std::vector<std::string>& parameters) {
    const static_data::GameLocalization* localization = Localization();
    if (localization == nullptr || !localization->ContainsKey(key)) {
        // An unknown key, or no texts at all, shows the key itself: Localize("ok") gives "ok"
        // before the texts are loaded.
        return std::string(key);
    }
    std::string text = localization->Localize(key, parameters);
    // An entry that exists but is empty also falls back to the key, so a gap in the texts is
    // visible and not a blank label.
    return text.empty() ? std::string(key) : text;
}

} // namespace game
