/*
 * Stands in for the services around the game, so a test can see what the game asked of them and
 * decide when they answer. Windows are recorded and, where a player would close them, wait for the
 * test to do so. The fakes that take a CallLog write into one list owned by the test, which shows
 * the order of calls across different services, for example at shutdown. Simple settings and
 * counts are kept in public fields instead. The HTTP client is a wrapper and not a stub: it passes
 * requests on to a real client and alters the answers.
 */
#pragma once

#include "engine/http_client.h"
#include "engine/promise.h"
#include "mobile/advertising/advertising_controller.h"
#include "support/default_hud.h"
#include "game/game_windows.h"
#include "player/push_channels.h"
#include "social/social_network.h"
#include "game/tutor_controller.h"
#include "network/error_windows.h"
#include "player/user_data.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game_test {

// The calls of several fakes in one order.
using CallLog = std::vector<std::string>;

// The request service's windows: each shown window waits until the test closes it.
class FakeErrorWindows : public network::IErrorWindows {
public:
    // One window as the request service asked for it; on_close is what its button runs, and is
    // empty once that has been used.
    struct Shown {
        std::string key;
        std::string message;
        std::function<void()> on_close;
    };

    void HolderSetTopOrder() override {}
    void HolderSetBaseOrder() override {}
    // Recorded under a fixed key with an empty message, so that tests can tell it from the windows
    // of ShowError in the same list.
    void ShowNoConnection(std::function<void()> on_close, const engine::json::Json&) override {
        shown.push_back({"no_connection", "", std::move(on_close)});
    }
    void ShowError(const std::string& key, const std::string& message, std::function<void()> on_close,
                   const engine::json::Json&) override {
        shown.push_back({key, message, std::move(on_close)});
    }
    void RemoveAllNewWindowsCreationAvailableLocks(const std::string&) override {}

    // Closes the newest window with its button.
    void CloseLast() {
        // Does nothing when no window was shown or the newest was already closed, so a second call
        // cannot run the same callback twice.
        if (!shown.empty() && shown.back().on_close) {
            // The callback is moved out and the entry cleared before the call, because closing may
            // show another window. That would grow the vector and could move the entry whose
            // function is running.
            std::function<void()> close = std::move(shown.back().on_close);
            shown.back().on_close = nullptr;
            close();
        }
    }

    // Closed windows stay in the list, so its size is the number shown so far and not the number
    // open.
    std::vector<Shown> shown;
};

// The game's windows: information windows stay open until the test closes them.
class FakeGameWindows : public game::IGameWindows {
public:
    void ShowForcedUpdate() override { calls.emplace_back("ForcedUpdate"); }
    std::optional<engine::Promise<void>> ShowInfo(const std::string& title, const std::string& text,
                                                  const std::string& button) override {
        // The three texts are joined into one entry: a title A, a text B and a button C give "Info
        // A | B | C".
        calls.push_back("Info " + title + " | " + text + " | " + button);
        engine::Promise<void> closed;
        // The promise is kept as well as returned, so the test can end the caller's wait by
        // settling the stored one.
        info_windows.push_back(closed);
        return closed;
    }
    engine::Promise<void> ShowOfflineEarnings(const battle::OfflineGames& games) override {
        calls.emplace_back("OfflineEarnings");
        // Only the latest window's battles are kept; the calls list still has an entry for each
        // time it was shown.
        offline_games.clear();
        for (const auto& game : games) {
            // The values are copied out, so a test can read them after the battles are gone. A
            // battle without a partner gets an empty id and nick.
            offline_games.push_back({game->Wave, game->PlayerPrc(),
                                     game->Coop() != nullptr ? game->Coop()->Uid() : std::string(),
                                     game->Coop() != nullptr ? game->Coop()->Nick().Value() : std::string()});
        }
        // Already resolved, so unlike an information window this one never holds the game up.
        return engine::Promise<void>::Resolved();
    }
    void ShowNoFreeSpace() override { calls.emplace_back("NoFreeSpace"); }
    engine::Promise<void> GDPRCheck() override {
        calls.emplace_back("GDPRCheck");
        // Without gdpr_check the consent counts as given at once; a test that sets a pending
        // promise holds the start-up at this step.
        return gdpr_check ? *gdpr_check : engine::Promise<void>::Resolved();
    }
    network::IErrorWindows* ErrorWindows() override { return error_windows; }

    std::vector<std::string> calls;
    // What the last offline-earnings window was given: each battle's wave, the player's share, the partner's id and
    // nick.
    struct OfflineGame {
        // The defaults matter little, as ShowOfflineEarnings fills in all four fields.
        int wave = 0;
        int player_prc = 0;
        std::string coop_uid;
        std::string coop_nick;
    };
    std::vector<OfflineGame> offline_games;
    std::vector<engine::Promise<void>> info_windows;
    // When set, the consent check waits for it.
    std::optional<engine::Promise<void>> gdpr_check;
    // Not owned and null by default; a test that needs error windows points it at its own
    // FakeErrorWindows.
    network::IErrorWindows* error_windows = nullptr;
};

// The default HUD with its start and end written to the shared log. Each entry is made before the
// base call, so it precedes whatever that call logs in turn.
class LoggedHud : public test_support::DefaultHud {
public:
    LoggedHud(engine::GameObject& parent, CallLog& log) : DefaultHud(parent), m_log(log) {}
    void InitHud() override {
        m_log.emplace_back("hud.InitHud");
        DefaultHud::InitHud();
    }
    void Free() override {
        m_log.emplace_back("hud.Free");
        DefaultHud::Free();
    }

private:
    // A reference, so the test's log has to outlive the HUD; the same holds for the other logged
    // fakes.
    CallLog& m_log;
};

// A social network that is ready at once, always logged in and unable to save progress.
class LoggedSocial : public social::ISocialNetwork {
public:
    explicit LoggedSocial(CallLog& log) : m_log(log) {}
    void Init(const std::string&, std::function<void()> on_ready) override {
        m_log.emplace_back("social.Init");
        // Called from inside Init, so the caller must be prepared for the callback to run before
        // Init returns.
        on_ready();
    }
    void Free() override { m_log.emplace_back("social.Free"); }
    std::string NetworkCode() const override { return "and_ru"; }
    bool CanSaveProgress() const override { return false; }
    bool IsLoggedIn() const override { return true; }

private:
    CallLog& m_log;
};

// Logs the shutdown, and keeps the test-suite switch as a value instead of a log entry.
class LoggedAdvertising : public mobile::IAdvertisingController {
public:
    explicit LoggedAdvertising(CallLog& log) : m_log(log) {}
    void DestroyPartners() override { m_log.emplace_back("advertising.DestroyPartners"); }
    void SetTestSuite(bool enabled) override { test_suite = enabled; }

    // Empty until SetTestSuite is called, which separates "never set" from "set to false".
    std::optional<bool> test_suite;

private:
    CallLog& m_log;
};

// Keeps the last settings and ping interval it was given and counts the starts; only Dispose goes
// into the shared log.
class LoggedPush : public player::IPushChannels {
public:
    explicit LoggedPush(CallLog& log) : m_log(log) {}
    void Init(const network::WebSocketSettings& value) override {
        ++inits;
        settings = value;
    }
    void SetPingInterval(int seconds) override { ping_interval = seconds; }
    void Dispose() override { m_log.emplace_back("push.Dispose"); }

    int inits = 0;
    int ping_interval = 0;
    std::optional<network::WebSocketSettings> settings;

private:
    CallLog& m_log;
};

// Both checks give the same answer, due, and count how often they were asked, so a test can prove
// that a check took place even when no tutorial was due.
class FakeTutorials : public game::ITutorController {
public:
    bool CheckGameStart() override {
        ++checks;
        return due;
    }
    bool CheckLevelEnd() override {
        ++level_end_checks;
        return due;
    }
    void OnReload() override { ++reloads; }
    bool due = false;
    int checks = 0;
    int level_end_checks = 0;
    int reloads = 0;
};

// Forwards to another client and lets the test rewrite answers by the request they answer.
class RewritingHttpClient : public engine::HttpClient {
public:
    using Rewrite = std::function<void(const engine::HttpRequest& request, engine::HttpResponse& response)>;

    // Takes ownership of the inner client; the rewrite function is called for each answer that
    // comes back.
    RewritingHttpClient(std::unique_ptr<engine::HttpClient> inner, Rewrite rewrite)
        : m_inner(std::move(inner)), m_rewrite(std::move(rewrite)) {}

    engine::HttpRequestId Send(engine::HttpRequest request, engine::HttpCallback on_done) override {
        // Copied before the request is moved into the inner client, because the rewrite needs it
        // later to know which request the answer belongs to.
        engine::HttpRequest copy = request;
        return m_inner->Send(std::move(request), [copy = std::move(copy), on_done = std::move(on_done),
                                                  this](const engine::HttpResponse& r) {
            // The answer arrives as const, so a copy is altered and handed on; the game sees only
            // the rewritten one.
            engine::HttpResponse changed = r;
            m_rewrite(copy, changed);
            on_done(changed);
        });
    }
    // Send returns the inner client's own id, so it can be passed straight back here without any
    // mapping.
    void Cancel(engine::HttpRequestId id) override { m_inner->Cancel(id); }
    void Pump(int max_wait_ms) override { m_inner->Pump(max_wait_ms); }
    size_t InFlight() const override { return m_inner->InFlight(); }

private:
    std::unique_ptr<engine::HttpClient> m_inner;
    Rewrite m_rewrite;
};

} // namespace game_test
