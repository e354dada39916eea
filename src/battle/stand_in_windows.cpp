/*
 * Runs the battle's ribbons and dialogs as windows that act by themselves once a delay has passed.
 * StandInBattleWindows opens a window with its delay, and the window's Update adds up frame time
 * until it calls OnDelayPassed once. The coop search draws its delay at random and keeps a handle
 * to its window, so that it can also be closed from outside. Pausing windows hold the playfield
 * paused from OnShow until Resume.
 */
#include "battle/stand_in_windows.h"

#include "battle/playfield_holder.h"
#include "battle/playfield_view.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/rect_transform.h"
#include "ui/windows_controller.h"
#include "ui/windows_holder.h"

namespace battle {

void TimedStandInWindow::Update() {
    if (m_done || IsClosing()) {
        return;
    }
    m_elapsed += GetEngine().Time().delta_time;
    // Fires on the first frame at or past the delay: with a CloseDelay of 1 and frames of 0.4,
    // that is the third frame, at 1.2.
    if (m_elapsed >= CloseDelay) {
        // Set before the call, so a later Update cannot run OnDelayPassed a second time.
        m_done = true;
        OnDelayPassed();
    }
}

void LookingForCoopWindow::Cancel() {
    // Rejected before Close, so the search has already ended as failed when the closing starts.
    Result.Reject(engine::Error());
    Close();
}

void PausingStandInWindow::OnShow() {
    if (Holder != nullptr) {
        if (PlayfieldView* playfield = Holder->Get()) {
            // The class name is the key of this pause, and Resume has to pass the same one to lift
            // it.
            playfield->Pause(ClassName());
            m_paused = true;
        }
    }
}

// Can be called repeatedly: the first call clears m_paused, so OnDelayPassed followed by OnDestroy
// unpauses once.
void PausingStandInWindow::Resume() {
    if (m_paused && Holder != nullptr) {
        if (PlayfieldView* playfield = Holder->Get()) {
            playfield->Unpause(ClassName());
        }
    }
    m_paused = false;
}

void PausingStandInWindow::OnDestroy() {
    // Covers a window destroyed before its delay ran out, which would otherwise leave the
    // playfield paused.
    Resume();
    TimedStandInWindow::OnDestroy();
}

void BossRewardWindow::OnDelayPassed() {
    if (!Bonuses.empty() && Random != nullptr) {
        // Three bonuses give Range(0, 3), and the result is used as an index, so the upper bound
        // has to be exclusive.
        const int index = Random->Range(0, static_cast<int>(Bonuses.size()));
        if (OnChoice) {
            // Runs before Resume, so this window's pause still holds while the choice is handled.
            OnChoice(Bonuses[static_cast<std::size_t>(index)]);
        }
    }
    Resume();
    Close();
}

void StandInBattleWindows::Register(engine::Engine& engine) {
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

engine::Promise<void> StandInBattleWindows::LookingForCoop() {
    const float wait = m_random.Range(COOP_SEARCH_MIN, COOP_SEARCH_MAX);
    LookingForCoopWindow* window = m_controller.ScreenChange<LookingForCoopWindow>(
        false, [wait](LookingForCoopWindow& opened) { opened.CloseDelay = wait; });
    if (window == nullptr) {
        // With no window there is nothing to wait for, so the caller gets a finished promise and
        // can go on.
        return engine::Promise<void>::Resolved();
    }
    m_opened.push_back("LookingForCoopWindow");
    m_search = engine::Handle<LookingForCoopWindow>(window);
    return window->Result;
}

void StandInBattleWindows::CloseLookingForCoop() {
    // The window may have closed on its own since the search began, hence the test. Unlike Cancel,
    // this does not itself reject Result.
    if (LookingForCoopWindow* window = m_search.Get()) {
        window->Close();
    }
    m_search.Reset();
}

engine::Promise<void> StandInBattleWindows::CoopIntro(player::UserData* coop) {
    (void)coop;
    return OpenTimed<CoopIntroWindow>(COOP_INTRO_DELAY, "CoopIntroWindow");
}

void StandInBattleWindows::RibbonNewWave(const static_data::Wave& wave) {
    OpenTimed<RibbonNewWaveWindow>(NEW_WAVE_DELAY, "RibbonNewWaveWindow " + std::to_string(wave.Id));
}

void StandInBattleWindows::RibbonBossWave(const static_data::Wave& wave) {
    OpenTimed<RibbonBossWaveWindow>(BOSS_WAVE_DELAY, "RibbonBossWaveWindow " + std::to_string(wave.Id));
}

void StandInBattleWindows::RibbonHurryUp() {
    OpenTimed<RibbonHurryUpWindow>(HURRY_UP_DELAY, "RibbonHurryUpWindow");
}

void StandInBattleWindows::RibbonManyMonsters() {
    OpenTimed<RibbonManyMonstersWindow>(MANY_MONSTERS_DELAY, "RibbonManyMonstersWindow");
}

engine::Promise<void> StandInBattleWindows::RibbonGameOverByBoss(const static_data::Wave& wave) {
    return OpenTimed<RibbonGameOverByBossWindow>(GAME_OVER_BY_BOSS_DELAY,
                                                 "RibbonGameOverByBossWindow " + std::to_string(wave.Id));
}

engine::Promise<void> StandInBattleWindows::RibbonBossClear(const static_data::Wave& wave, bool was_fast_clear) {
    // The label for wave 10 is "RibbonBossClearWindow 10", or "RibbonBossClearWindow 10 fast"
    // after a fast clear.
    return OpenTimed<RibbonBossClearWindow>(BOSS_CLEAR_DELAY, "RibbonBossClearWindow " + std::to_string(wave.Id) +
                                                                  (was_fast_clear ? " fast" : ""));
}

void StandInBattleWindows::BossReward(const std::vector<static_data::Wave::BonusType>& bonuses, bool advert) {
    (void)advert;
    // Captures by reference, so the lambda has to run before BossReward returns. The window also
    // receives the address of m_random, which must outlive it.
    OpenStandIn<BossRewardWindow>(BOSS_REWARD_DELAY, "BossRewardWindow", [&](BossRewardWindow& opened) {
        opened.Bonuses = bonuses;
        opened.Holder = m_holder;
        opened.Random = &m_random;
        opened.OnChoice = OnBossRewardChoice;
    });
}

engine::Promise<void> StandInBattleWindows::LevelEnd(const GameStatsBase& stats,
                                                     const std::vector<static_data::ItemCount>& drop,
                                                     const std::shared_ptr<LevelEndAnswer>& answer) {
    (void)stats;
    (void)drop;
    (void)answer;
    return OpenTimed<LevelEndWindow>(LEVEL_END_DELAY, "LevelEndWindow");
}

engine::Promise<void> StandInBattleWindows::CloseAllScreens() {
    return m_controller.CloseAllScreensPromise("", false);
}

engine::Promise<void> StandInBattleWindows::WhenAllClosed() {
    return m_controller.WhenAllClosed();
}

bool StandInBattleWindows::IsAnyWindowOnScreen() const {
    return m_controller.CurrentScreen().Value().Get() != nullptr;
}

} // namespace battle
