/*
 * Replaces the battle's windows with ones that close or answer by themselves, so a battle can run
 * with nobody at the screen. StandInBattleWindows opens them through the window controller, notes
 * each opened name and, where the battle has to wait, returns a promise. Each window counts scaled
 * time in Update and calls OnDelayPassed once, which by default closes it; the search resolves its
 * result there and the boss reward makes its choice. Register sets up the classes and templates
 * that the opening calls rely on.
 */
#pragma once

#include "battle/battle_windows.h"
#include "battle/playfield_holder.h"
#include "battle/playfield_view.h"
#include "engine/random.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/rect_transform.h"
#include "ui/abstract_window.h"
#include "ui/windows_controller.h"
#include "ui/windows_holder.h"

#include <functional>
#include <string>
#include <vector>

namespace battle_test {


// Headless fakes of the battle's windows for the battle's own tests: each closes itself after its delay (seconds of
// scaled game time) and makes its choices from the battle's seeded random source.
class TimedStandInWindow : public ui::AbstractWindow {
public:
    // Set by the opening callback; this default stays only when a window is opened without one.
    float CloseDelay = 1.0f;

protected:
    void Update() override;
    // Runs once the delay has passed; closes the window.
    virtual void OnDelayPassed() { Close(); }

private:
    float m_elapsed = 0.0f;
    // Keeps OnDelayPassed to a single run even when an override leaves the window open, as the
    // partner search does.
    bool m_done = false;
};

// The ribbons add no behaviour, but each needs its own type because registration, templates and
// lookup go by class.
class RibbonNewWaveWindow : public TimedStandInWindow {};
class RibbonBossWaveWindow : public TimedStandInWindow {};
class RibbonHurryUpWindow : public TimedStandInWindow {};
class RibbonManyMonstersWindow : public TimedStandInWindow {};
class RibbonBossClearWindow : public TimedStandInWindow {};
class RibbonGameOverByBossWindow : public TimedStandInWindow {};
class CoopIntroWindow : public TimedStandInWindow {};
class LevelEndWindow : public TimedStandInWindow {};

// The partner search: Result resolves after its wait; Cancel rejects it and closes the window.
class LookingForCoopWindow : public TimedStandInWindow {
public:
    // Separate from the close promise: the battle waits for the outcome of the search, not for the
    // window to go.
    engine::Promise<void> Result;
    void Cancel();

protected:
    // Resolves without closing, so the window stays on screen until CloseLookingForCoop is called.
    void OnDelayPassed() override { Result.Resolve(); }
};

// A stand-in that stops the battle while it is open: it holds its class name as a pause tag on the current
// playfield from its showing until it closes or goes.
class PausingStandInWindow : public TimedStandInWindow {
public:
    // Read in OnShow, so it has to be set before the window shows; with null the window pauses
    // nothing.
    battle::PlayfieldHolder* Holder = nullptr;

protected:
    void OnShow() override;
    void OnDestroy() override;
    // Gives the pause tag back (at most once).
    void Resume();

private:
    // True only while this window has its tag on a playfield, so that Resume gives back nothing it
    // did not take.
    bool m_paused = false;
};

// The boss reward choice: picks one of the bonuses at random and hands it to the choice handler.
class BossRewardWindow : public PausingStandInWindow {
public:
    // When this is empty, no choice is made and the window still closes after its delay.
    std::vector<static_data::Wave::BonusType> Bonuses;
    engine::Random* Random = nullptr;
    std::function<void(const static_data::Wave::BonusType&)> OnChoice;

protected:
    void OnDelayPassed() override;
};

// The battle's windows through the window service, with the stand-ins above.
class StandInBattleWindows : public battle::IBattleWindows {
public:
    static constexpr float NEW_WAVE_DELAY = 1.0f;
    static constexpr float BOSS_WAVE_DELAY = 3.0f;
    static constexpr float HURRY_UP_DELAY = 3.0f;
    static constexpr float MANY_MONSTERS_DELAY = 3.0f;
    static constexpr float BOSS_CLEAR_DELAY = 2.0f;
    static constexpr float GAME_OVER_BY_BOSS_DELAY = 2.0f;
    static constexpr float COOP_INTRO_DELAY = 3.0f;
    static constexpr float LEVEL_END_DELAY = 1.0f;
    static constexpr float BOSS_REWARD_DELAY = 1.0f;
    // Bounds of the partner search in seconds; the actual wait is drawn anew for each search.
    static constexpr float COOP_SEARCH_MIN = 2.0f;
    static constexpr float COOP_SEARCH_MAX = 5.0f;

    static constexpr const char* TEMPLATE_FOLDER = "Windows/StandIns/";

    // Registers the stand-in window classes and their templates (TEMPLATE_FOLDER + class name).
    static void Register(engine::Engine& engine);
    // Registers one stand-in class under TEMPLATE_FOLDER, on a path of its own: the game's real window of the same
    // name keeps its row and template.
    template <class T> static void RegisterStandIn(engine::Engine& engine) {
        // For LevelEndWindow this gives "Windows/StandIns/LevelEndWindow".
        const std::string path = std::string(TEMPLATE_FOLDER) + ui::WindowsHolder::ClassNameOf<T>();
        ui::WindowsHolder::Register<T>(path);
        // The lambda keeps a reference to the engine it is registered with. The window component
        // is added last, when the rect, the canvas group and the "Content" child are already in
        // place for it to find.
        engine.RegisterTemplate(path, [&engine](engine::GameObject& object) {
            object.AddComponent<engine::RectTransform>();
            object.AddComponent<engine::CanvasGroup>();
            engine::GameObject& content = engine.CreateObject("Content", &object);
            content.AddComponent<engine::RectTransform>();
            object.AddComponent<T>();
        });
    }

    // The controller and the random source are kept by reference and must outlive this object; the
    // holder may be null, and then the boss reward does not pause the battle.
    StandInBattleWindows(ui::WindowsController& controller, engine::Random& random, battle::PlayfieldHolder* holder)
        : m_controller(controller), m_random(random), m_holder(holder) {}

    // Copied into the reward window as it opens, so it must be set before BossReward; a later
    // change does not reach a window already open.
    std::function<void(const static_data::Wave::BonusType&)> OnBossRewardChoice;
    // Ribbons and windows opened so far, by class name, in order.
    const std::vector<std::string>& Opened() const { return m_opened; }
    engine::Random& Random() const { return m_random; }
    battle::PlayfieldHolder* Holder() const { return m_holder; }

    // Opens a stand-in over the other windows, closing itself after `delay`, noted as `note`; none when refused.
    template <class T> T* OpenStandIn(float delay, const std::string& note, std::function<void(T&)> init = {}) {
        // The callback holds `init` by reference, so it may run only during this call and must not
        // be stored for later.
        T* window = m_controller.ScreenChange<T>(
            false,
            [delay, &init](T& opened) {
                opened.CloseDelay = delay;
                if (init) {
                    init(opened);
                }
            },
            true);
        // A refused window leaves no note, so Opened lists only windows that were really created.
        if (window != nullptr) {
            m_opened.push_back(note);
        }
        return window;
    }

    engine::Promise<void> LookingForCoop() override;
    void CloseLookingForCoop() override;
    engine::Promise<void> CoopIntro(player::UserData* coop) override;
    void RibbonNewWave(const static_data::Wave& wave) override;
    void RibbonBossWave(const static_data::Wave& wave) override;
    void RibbonHurryUp() override;
    void RibbonManyMonsters() override;
    engine::Promise<void> RibbonGameOverByBoss(const static_data::Wave& wave) override;
    engine::Promise<void> RibbonBossClear(const static_data::Wave& wave, bool was_fast_clear) override;
    void BossReward(const std::vector<static_data::Wave::BonusType>& bonuses, bool advert) override;
    engine::Promise<void> LevelEnd(const battle::GameStatsBase& stats, const std::vector<static_data::ItemCount>& drop,
                                   const std::shared_ptr<battle::LevelEndAnswer>& answer) override;
    engine::Promise<void> CloseAllScreens() override;
    engine::Promise<void> WhenAllClosed() override;
    bool IsAnyWindowOnScreen() const override;

private:
    // For windows whose only outcome is that they close.
    template <class T> engine::Promise<void> OpenTimed(float delay, const std::string& note) {
        T* window = OpenStandIn<T>(delay, note);
        // A refused window counts as already closed; otherwise the battle would wait for something
        // that never comes.
        return window != nullptr ? window->ClosePromise() : engine::Promise<void>::Resolved();
    }

    ui::WindowsController& m_controller;
    engine::Random& m_random;
    battle::PlayfieldHolder* m_holder = nullptr;
    // A handle, because the window can be destroyed by others before CloseLookingForCoop asks for
    // it.
    engine::Handle<LookingForCoopWindow> m_search;
    std::vector<std::string> m_opened;
};

// Adds up frame time until the delay is reached: with a delay of 1 and frames of 0.25 the fourth
// call fires. A window that is closing is skipped, so a cancelled search cannot go on to resolve
// the result it has just rejected.
inline void TimedStandInWindow::Update() {
    if (m_done || IsClosing()) {
        return;
    }
    m_elapsed += GetEngine().Time().delta_time;
    if (m_elapsed >= CloseDelay) {
        m_done = true;
        OnDelayPassed();
    }
}

inline void LookingForCoopWindow::Cancel() {
    // The empty error marks a cancel and not a failure. It is sent before Close, so waiting code
    // learns the outcome first.
    Result.Reject(engine::Error());
    Close();
}

inline void PausingStandInWindow::OnShow() {
    if (Holder != nullptr) {
        // With no current playfield the flag stays false, and Resume later has nothing to undo.
        if (battle::PlayfieldView* playfield = Holder->Get()) {
            playfield->Pause(ClassName());
            m_paused = true;
        }
    }
}

inline void PausingStandInWindow::Resume() {
    if (m_paused && Holder != nullptr) {
        // Asks the holder again instead of keeping a pointer from OnShow, since the playfield may
        // have gone in the meantime.
        if (battle::PlayfieldView* playfield = Holder->Get()) {
            playfield->Unpause(ClassName());
        }
    }
    // Cleared in every case, so the second call, from OnDestroy after a normal close, does
    // nothing.
    m_paused = false;
}

// Covers a window that goes before its delay has passed: without this its tag would stay on the
// playfield and the battle would remain paused.
inline void PausingStandInWindow::OnDestroy() {
    Resume();
    TimedStandInWindow::OnDestroy();
}

inline void BossRewardWindow::OnDelayPassed() {
    if (!Bonuses.empty() && Random != nullptr) {
        // Relies on Range leaving out its upper bound: three bonuses need an index from 0 to 2.
        // The draw comes from the battle's shared source, so a run with the same seed and the same
        // order of draws picks the same bonus.
        const int index = Random->Range(0, static_cast<int>(Bonuses.size()));
        if (OnChoice) {
            OnChoice(Bonuses[static_cast<std::size_t>(index)]);
        }
    }
    // The handler above runs while the battle is still paused; only then is the tag given back and
    // the window closed.
    Resume();
    Close();
}

// A new window class must be added here too, or it has neither path nor template under the test
// folder.
inline void StandInBattleWindows::Register(engine::Engine& engine) {
    RegisterStandIn<RibbonNewWaveWindow>(engine);
    RegisterStandIn<RibbonBossWaveWindow>(engine);
    RegisterStandIn<RibbonHurryUpWindow>(engine);
    RegisterStandIn<RibbonManyMonstersWindow>(engine);
    RegisterStandIn<RibbonBossClearWindow>(engine);
    RegisterStandIn<RibbonGameOverByBossWindow>(engine);
    RegisterStandIn<CoopIntroWindow>(engine);
    RegisterStandIn<LevelEndWindow>(engine);
    RegisterStandIn<LookingForCoopWindow>(engine);
    RegisterStandIn<BossRewardWindow>(engine);
}

inline engine::Promise<void> StandInBattleWindows::LookingForCoop() {
    // Drawn before the window is opened, so even a refused search uses up one number and moves the
    // later draws along.
    const float wait = m_random.Range(COOP_SEARCH_MIN, COOP_SEARCH_MAX);
    LookingForCoopWindow* window = m_controller.ScreenChange<LookingForCoopWindow>(
        false, [wait](LookingForCoopWindow& opened) { opened.CloseDelay = wait; });
    if (window == nullptr) {
        // With no window there is nobody to wait for, and the search counts as finished.
        return engine::Promise<void>::Resolved();
    }
    m_opened.push_back("LookingForCoopWindow");
    m_search = engine::Handle<LookingForCoopWindow>(window);
    return window->Result;
}

// Does nothing to a window already gone. Closing leaves Result as it is, so a search closed before
// its wait is over is neither resolved nor rejected here.
inline void StandInBattleWindows::CloseLookingForCoop() {
    if (LookingForCoopWindow* window = m_search.Get()) {
        window->Close();
    }
    m_search.Reset();
}

inline engine::Promise<void> StandInBattleWindows::CoopIntro(player::UserData* coop) {
    (void)coop;
    return OpenTimed<CoopIntroWindow>(COOP_INTRO_DELAY, "CoopIntroWindow");
}

inline void StandInBattleWindows::RibbonNewWave(const static_data::Wave& wave) {
    // The note carries the wave's id, such as "RibbonNewWaveWindow 3", so a test can tell which
    // wave opened it. The promise is dropped because the battle does not wait for this ribbon.
    OpenTimed<RibbonNewWaveWindow>(NEW_WAVE_DELAY, "RibbonNewWaveWindow " + std::to_string(wave.Id));
}

inline void StandInBattleWindows::RibbonBossWave(const static_data::Wave& wave) {
    OpenTimed<RibbonBossWaveWindow>(BOSS_WAVE_DELAY, "RibbonBossWaveWindow " + std::to_string(wave.Id));
}

inline void StandInBattleWindows::RibbonHurryUp() {
    OpenTimed<RibbonHurryUpWindow>(HURRY_UP_DELAY, "RibbonHurryUpWindow");
}

inline void StandInBattleWindows::RibbonManyMonsters() {
    OpenTimed<RibbonManyMonstersWindow>(MANY_MONSTERS_DELAY, "RibbonManyMonstersWindow");
}

inline engine::Promise<void> StandInBattleWindows::RibbonGameOverByBoss(const static_data::Wave& wave) {
    return OpenTimed<RibbonGameOverByBossWindow>(GAME_OVER_BY_BOSS_DELAY,
                                                 "RibbonGameOverByBossWindow " + std::to_string(wave.Id));
}

inline engine::Promise<void> StandInBattleWindows::RibbonBossClear(const static_data::Wave& wave, bool was_fast_clear) {
    // A fast clear adds a suffix to the note: "RibbonBossClearWindow 10 fast" against
    // "RibbonBossClearWindow 10".
    return OpenTimed<RibbonBossClearWindow>(BOSS_CLEAR_DELAY, "RibbonBossClearWindow " + std::to_string(wave.Id) +
                                                                  (was_fast_clear ? " fast" : ""));
}

inline void StandInBattleWindows::BossReward(const std::vector<static_data::Wave::BonusType>& bonuses, bool advert) {
    (void)advert;
    // Fills in everything the window needs to pause the battle and choose; the result comes back
    // through OnChoice and not through a promise.
    OpenStandIn<BossRewardWindow>(BOSS_REWARD_DELAY, "BossRewardWindow", [&](BossRewardWindow& opened) {
        opened.Bonuses = bonuses;
        opened.Holder = m_holder;
        opened.Random = &m_random;
        opened.OnChoice = OnBossRewardChoice;
    });
}

inline engine::Promise<void> StandInBattleWindows::LevelEnd(const battle::GameStatsBase& stats,
                                                     const std::vector<static_data::ItemCount>& drop,
                                                     const std::shared_ptr<battle::LevelEndAnswer>& answer) {
    (void)stats;
    (void)drop;
    (void)answer;
    // The statistics, drop and answer are not shown; the caller gets only the moment at which the
    // window has closed.
    return OpenTimed<LevelEndWindow>(LEVEL_END_DELAY, "LevelEndWindow");
}

inline engine::Promise<void> StandInBattleWindows::CloseAllScreens() {
    return m_controller.CloseAllScreensPromise("", false);
}

inline engine::Promise<void> StandInBattleWindows::WhenAllClosed() {
    return m_controller.WhenAllClosed();
}

inline bool StandInBattleWindows::IsAnyWindowOnScreen() const {
    return m_controller.CurrentScreen().Value().Get() != nullptr;
}

} // namespace battle_test
