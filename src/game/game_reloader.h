#pragma once

#include "engine/component.h"
#include "engine/promise.h"
#include "engine/subject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

class Game;

// Watches the application going to the background and back: events for both, the log saved on leaving, and a
// reload of the whole game in place after an absence longer than the settings' INACTIVE_RELOAD_MENU. Reload tears
// the running game down in a fixed order and runs the start-up chain again; it also serves a change of language,
// of social network or of the player's id.
//
// A reload asked for while a load is running is not lost: it is queued (the strongest of the requests asked for
// meanwhile) and runs once that load has completed.
class GameReloader : public engine::Component {
public:
    static constexpr const char* TAG = "[Reloader]";
    static constexpr const char* LANG_COMMAND = "lang";
    static constexpr const char* LANG_DESCRIPTION = "Изменить язык приложения";
    static constexpr const char* LANG_PARAMETER = "Код страны в формате ISO: ru, en, es, de, ja, ...";
    static constexpr int RESUME_FRAMES = 3;
    static constexpr int TEAR_DOWN_FRAMES = 5;

    explicit GameReloader(Game& game) : m_game(game) {}

    bool IsActive() const { return m_active; }
    // Runs the transitions of leaving and coming back; the same value again does nothing.
    void SetIsActive(bool active);
    const engine::Subject<engine::Unit>& ApplicationFocus() const { return m_focus; }
    const engine::Subject<engine::Unit>& ApplicationUnFocus() const { return m_unfocus; }
    // Resolved while in the foreground, else at the next return.
    engine::Promise<void> WaitActivate();

    // Resolves once the new start-up has been started. While a load runs the request waits for its end; when the
    // game is stopped (version or session-key stop) or no load ever ran, it rejects.
    engine::Promise<void> Reload(bool need_change_ssk, bool force_reload);
    void StartAutoExit();
    void KillAutoExit();
    // The debug console's "lang" command.
    void SetLocale(const std::string& locale);

    int64_t PauseTime() const { return m_pause_time; }

protected:
    void OnApplicationPause(bool paused) override { SetIsActive(!paused); }

private:
    friend class Game;

    void OnResumed();
    engine::Promise<void> RunReload(bool need_change_ssk, bool force_reload);
    void OnTearDownFailed(const engine::Error& error);

    Game& m_game;
    bool m_active = true;
    int64_t m_pause_time = 0;
    std::optional<engine::Promise<void>> m_auto_exit;
    engine::Subject<engine::Unit> m_focus;
    engine::Subject<engine::Unit> m_unfocus;
};

} // namespace game
