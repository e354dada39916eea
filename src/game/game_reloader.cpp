/*
 * Tracks whether the application is in the foreground and rebuilds the running game in place when
 * asked or after a long absence. SetIsActive records the moment of leaving, and OnResumed compares
 * it with the moment of return to decide on a reload. Reload is the gate that refuses, queues or
 * starts a request, while RunReload chains the tear-down steps as promises, so each begins only
 * when the one before has resolved. A failure anywhere in that chain ends in OnTearDownFailed. The
 * auto exit is a separate timer that quits the game unless it is cancelled first.
 */
#include "game/game_reloader.h"

#include "core/assets_loader.h"
#include "core/assets_manager.h"
#include "core/event_controller.h"
#include "core/game_events.h"
#include "core/game_logger.h"
#include "core/locker.h"
#include "core/settings.h"
#include "engine/engine.h"
#include "foundation/game_time.h"
#include "foundation/utils_timing.h"
#include "mobile/advertising/advertising_controller.h"
#include "game/game.h"
#include "game/hud.h"
#include "mobile/mobile_platform.h"
#include "player/push_channels.h"
#include "social/social_network.h"
#include "network/query_manager.h"
#include "player/user_data.h"
#include "static_data/game_localization.h"
#include "ui/windows_controller.h"

#include <fmt/format.h>

namespace game {

using core::GameLogger;

namespace {

std::string Bool(bool value) {
    return value ? "True" : "False";
}

// Takes seconds, while the engine clock works in milliseconds, hence the factor of 1000; used for
// log lines only.
std::string LocalDateTime(engine::Engine& engine, int64_t utc_seconds) {
    const engine::LocalTime t = engine.GetClock().Local(utc_seconds * 1000);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// Seconds from the game clock, or from the engine's UTC clock while no game clock exists, such as
// 1500 for 1500999 ms.
int64_t Now(Game& game) {
    return game.GetGameTime() != nullptr ? game.GetGameTime()->Now() : game.GetEngine().GetClock().UtcNowMs() / 1000;
}

} // namespace

void GameReloader::SetIsActive(bool active) {
    if (active == m_active) {
        return;
    }
    GameLogger::debug(fmt::format("{} ApplicationFocus = {}", TAG, Bool(active)));
    // The flag flips before either branch runs, so subscribers to the events already see the new
    // state through IsActive.
    m_active = active;
    if (!active) {
        // Written only on leaving; OnResumed measures the absence from this value.
        m_pause_time = Now(m_game);
        if (core::GameLogger* logger = Game::GameLogger()) {
            logger->Save();
        }
        if (const core::Settings* settings = Game::Settings()) {
            GameLogger::debug(fmt::format("{} AutoReload with {} seconds in {}", TAG, settings->INACTIVE_RELOAD_MENU,
                                          LocalDateTime(GetEngine(), m_pause_time + settings->INACTIVE_RELOAD_MENU)));
        }
        m_unfocus.OnNext();
        return;
    }
    // The return is handled RESUME_FRAMES frames later. The handle, unlike a raw this, yields null
    // if the component is gone by then. During those frames m_active is already true, so
    // WaitActivate resolves at once although the focus event has not fired yet.
    engine::Handle<GameReloader> self(this);
    foundation::Utils::NextFrame(RESUME_FRAMES).Done([self] {
        if (GameReloader* reloader = self.Get()) {
            reloader->OnResumed();
        }
    });
}

void GameReloader::OnResumed() {
    const core::Settings* settings = Game::Settings();
    if (m_game.IsSskError() || settings == nullptr) {
        return;
    }
    // The game clock is marked before Now reads it for the length of the absence.
    if (m_game.m_game_time) {
        m_game.m_game_time->MarkNotActual();
    }
    const int64_t now = Now(m_game);
    const int64_t delta = now - m_pause_time;
    const int64_t restart = settings->INACTIVE_RELOAD_MENU;
    GameLogger::debug(fmt::format("{} Current Time: {}, Pause Time: {}, Delta Time: {}, InGame: {}, RestartDelta: {}",
                                  TAG, now, m_pause_time, delta, "False", restart));
    // The comparison is strict and a limit of zero or less turns the automatic reload off. With a
    // limit of 600, a pause at 1000 and a return at 1600 give a delta of 600 and no reload; a
    // return at 1601 starts one.
    if (restart > 0 && delta > restart) {
        GameLogger::debug(fmt::format("{} RunAutoReload app was inactive for {} sec", TAG, delta));
        Reload(false, false)
            .Done([] {},
                  [](const engine::Error& error) {
                      GameLogger::warning(std::string(TAG) + " AutoReload not run: " + error.ToString());
                  });
    }
    // Fires after a short absence and after a long one alike; in the latter case Reload has
    // already been called, but its promise is not awaited.
    m_focus.OnNext();
}

engine::Promise<void> GameReloader::WaitActivate() {
    if (m_active) {
        return engine::Promise<void>::Resolved();
    }
    engine::Promise<void> activated;
    // The callback has to dispose of its own subscription, which exists only once Subscribe has
    // returned. The shared pointer lets the callback hold the slot before it is filled, and
    // disposing after the first event makes the wait one-shot.
    auto subscription = std::make_shared<engine::Disposable>();
    *subscription = m_focus.Subscribe([activated, subscription](const engine::Unit&) {
        foundation::Utils::ResolveOnce(activated);
        subscription->Dispose();
    });
    return activated;
}

void GameReloader::StartAutoExit() {
    // A second start replaces the first: the old promise is rejected, so its timer finds it
    // settled and no longer quits the game.
    if (m_auto_exit) {
        foundation::Utils::RejectOnce(*m_auto_exit);
        m_auto_exit.reset();
    }
    const core::Settings* settings = Game::Settings();
    if (settings == nullptr) {
        return;
    }
    const int seconds = settings->INACTIVE_RELOAD_MENU;
    GameLogger::debug(fmt::format("{} StartAutoExit with {} seconds in {}", TAG, seconds,
                                  LocalDateTime(GetEngine(), Now(m_game) + seconds)));
    engine::Promise<void> exit;
    m_auto_exit = exit;
    // The timer itself is not stopped by a cancel. It checks the promise it captured, not
    // m_auto_exit, so a late tick of an old timer cannot settle a newer exit.
    foundation::Utils::Wait(static_cast<float>(seconds)).Done([exit] {
        if (exit.IsPending()) {
            exit.Resolve();
        }
    });
    // Rejection is the ordinary way to cancel, so its handler is deliberately empty; only
    // resolving quits.
    exit.Done([] { Game::Quit(); }, [](const engine::Error&) {});
}

void GameReloader::KillAutoExit() {
    if (m_auto_exit && m_auto_exit->IsPending()) {
        GameLogger::debug(std::string(TAG) + " KillAutoExit");
        m_auto_exit->Reject(engine::Error());
    }
    m_auto_exit.reset();
}

// The debug key is set before the reload is asked for, so the start-up that follows runs with it
// in place. If the reload is refused, the key stays set and only a warning is logged.
void GameReloader::SetLocale(const std::string& locale) {
    static_data::GameLocalization::DEBUG_LOCALE_KEY() = locale;
    Reload(false, false)
        .Done([] {},
              [](const engine::Error& error) { GameLogger::warning(std::string(TAG) + " lang: " + error.ToString()); });
}

engine::Promise<void> GameReloader::Reload(bool need_change_ssk, bool force_reload) {
    // Tested before the load state, so a stopped game neither reloads nor queues a request.
    if (m_game.IsSskError()) {
        GameLogger::warning(std::string(TAG) + " Reload refused: the game is stopped");
        return engine::Promise<void>::Rejected(engine::Error("Reload", "the game is stopped"));
    }
    if (!m_game.IsLoaded()) {
        if (m_game.State() != LoadState::Loading) {
            GameLogger::warning(std::string(TAG) + " Reload refused: no load is running or complete");
            return engine::Promise<void>::Rejected(engine::Error("Reload", "no load is running or complete"));
        }
        // A server-ordered uid change or a language change must not be lost: it runs once this load is done.
        auto& queued = m_game.m_queued_reload;
        // Requests merge by OR, flag by flag: (true, false) followed by (false, true) leaves
        // (true, true), so a later, weaker request cannot undo an earlier one.
        queued = queued ? std::make_pair(queued->first || need_change_ssk, queued->second || force_reload)
                        : std::make_pair(need_change_ssk, force_reload);
        // All requests queued during one load share a single promise, created by the first of
        // them.
        if (!m_game.m_queued_reload_promise) {
            m_game.m_queued_reload_promise = engine::Promise<void>();
        }
        GameLogger::debug(std::string(TAG) + " Reload queued until the running load completes");
        return *m_game.m_queued_reload_promise;
    }
    return RunReload(need_change_ssk, force_reload);
}

// Does the reload without checking whether it is allowed; Reload makes those checks before calling
// it.
engine::Promise<void> GameReloader::RunReload(bool need_change_ssk, bool force_reload) {
    GameLogger::debug(std::string(TAG) + " Start Reload Game");
    if (mobile::IMobilePlatform* mobile = Game::Mobile()) {
        mobile->ClearNotifications();
    }
    m_game.OnStartReload();
    m_game.m_state.SetValue(LoadState::Loading);

    engine::Promise<void> requests_done = engine::Promise<void>::Resolved();
    if (network::QueryManager* queries = Game::QueryManager()) {
        // A forced reload invalidates the queries at once and waits for no answers. Otherwise new
        // requests are locked out first, and the invalidation comes only when the last answers are
        // in.
        if (force_reload) {
            queries->Invalidate();
        } else {
            queries->LockNewRequestsQueue();
            requests_done = queries->WaitForLastAnswers().Then([] {
                // The manager is fetched again because this step runs later, when the pointer
                // taken above may no longer be current.
                if (network::QueryManager* current = Game::QueryManager()) {
                    current->Invalidate();
                }
            });
        }
    }

    Game* game = &m_game;
    engine::Handle<GameReloader> self(this);
    engine::Promise<void> restarted =
        requests_done
            .Then([game] {
                // Push channels are disposed of only if a player was loaded, and before FreeUser
                // further down removes that player.
                if (game->m_user_holder.Value() != nullptr) {
                    if (player::IPushChannels* push = Game::PushChannels()) {
                        push->Dispose();
                    }
                }
                ui::WindowsController* windows = Game::Windows();
                return windows != nullptr ? windows->CloseAllScreensPromise(TAG, true)
                                          : engine::Promise<void>::Resolved();
            })
            .Then([game] {
                // The preloader goes up before the assets are unloaded, so it covers the screen
                // while they disappear.
                game->ShowPreloader();
                core::AssetsManager* assets = core::AssetsManager::Instance();
                return assets != nullptr ? assets->Loader().UnloadAll() : engine::Promise<void>::Resolved();
            })
            .Then([] {
                if (IHud* hud = Game::HUD()) {
                    hud->Free();
                }
                // Leaves TEAR_DOWN_FRAMES frames between freeing the HUD and freeing the data in
                // the next step.
                return foundation::Utils::NextFrame(TEAR_DOWN_FRAMES);
            })
            .Then([game] {
                // Listeners hear of the deletion while the playfield and the player still exist;
                // the frees start after this event.
                core::EventController::TriggerEvent(core::GameEvents::DeleteDataOnGameReload{});
                // The battle goes first: it runs on the player and the static data freed next.
                game->DestroyPlayfield();
                game->FreeUser();
                if (ISocialNetwork* social = Game::Social()) {
                    social->Free();
                }
                if (network::QueryManager* queries = Game::QueryManager()) {
                    queries->ResetManager();
                }
                if (mobile::IAdvertisingController* advertising = Game::AdvertisingController()) {
                    advertising->DestroyPartners();
                }
            })
            .Then([game, need_change_ssk] {
                // The new start-up is begun here, not awaited, so the returned promise resolves
                // before the game is loaded again. Afterwards the locker is disabled and emptied,
                // so no lock from the old run stays behind.
                game->StartLoad(true, need_change_ssk, false);
                if (core::Locker* locker = Game::Locker()) {
                    locker->SetEnabled(false);
                    locker->ClearAllLocks();
                }
            });
    // The handler hangs on the same promise that is returned, so a caller sees the rejection as
    // well as the clean-up done here.
    restarted.Done([] {},
                   [self](const engine::Error& error) {
                       if (GameReloader* reloader = self.Get()) {
                           reloader->OnTearDownFailed(error);
                       }
                   });
    return restarted;
}

// Releases the fade-out lock, which would otherwise go on blocking input, then moves the game to
// its failed-load path with the error text.
void GameReloader::OnTearDownFailed(const engine::Error& error) {
    GameLogger::error(std::string(TAG) + " Reload failed: " + error.ToString());
    if (core::Locker* locker = Game::Locker()) {
        locker->Unlock(Game::FADEOUT_LOCK);
    }
    m_game.FailLoad("the reload failed: " + error.ToString());
}

} // namespace game
