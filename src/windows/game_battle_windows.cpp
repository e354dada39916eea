/*
 * Turns the battle's requests for windows into calls of the window classes, handing over what they
 * need from the injected services. Where the battle has to wait, the method returns a promise of
 * the window's closing or result; the ribbons that need no wait return nothing. A missing service
 * or a refused window gives a resolved promise, so the battle goes on instead of hanging. Besides
 * the services, the one thing kept is the handle of the partner search, which links LookingForCoop
 * to CloseLookingForCoop.
 */
#include "windows/game_battle_windows.h"

#include "battle/playfield_holder.h"
#include "battle/playfield_view.h"
#include "core/settings.h"
#include "static_data/item_count.h"
#include "ui/windows_controller.h"
#include "windows/artifact_wheel_window.h"
#include "windows/boss_reward_window.h"
#include "windows/ribbon_windows.h"
#include "windows/windows_root.h"

namespace windows {

namespace {

// The window's closing, or at once when it did not open.
template <class T> engine::Promise<void> Closed(const engine::Handle<T>& window) {
    return window ? window->ClosePromise() : engine::Promise<void>::Resolved();
}

} // namespace

battle::PlayfieldView* GameBattleWindows::Playfield() const {
    // Read from the holder on each call, so a ribbon gets the battle of that moment; null without
    // a holder.
    return m_services.holder != nullptr ? m_services.holder->Get() : nullptr;
}

std::optional<static_data::ItemCount> GameBattleWindows::FastClearReward() const {
    // The reward is optional in the settings. Without it the boss-clear ribbon receives nullopt,
    // not an item with a zero count.
    if (m_services.settings == nullptr || !m_services.settings->BossFastClearReward) {
        return std::nullopt;
    }
    const core::ItemCountData& reward = *m_services.settings->BossFastClearReward;
    return static_data::ItemCount(reward.ItemId, reward.Count, reward.ReplaceIconPath, m_services.static_data);
}

engine::Promise<void> GameBattleWindows::LookingForCoop() {
    // The search window takes the random source by reference, so without one it is not opened and
    // the wait counts as over.
    if (m_services.random == nullptr) {
        return engine::Promise<void>::Resolved();
    }
    m_search = LookingForCoopWindow::Of(m_services.level_end.user, *m_services.random);
    // Waits for the search's result, not for the window's closing as the other waits here do, so
    // the window may still be open when this settles.
    return m_search ? m_search->OnResult() : engine::Promise<void>::Resolved();
}

void GameBattleWindows::CloseLookingForCoop() {
    // The handle gives null when no search was opened or its window is gone, so a second call does
    // nothing.
    if (LookingForCoopWindow* window = m_search.Get()) {
        window->Close();
    }
    m_search.Reset();
}

engine::Promise<void> GameBattleWindows::CoopIntro(player::UserData* coop) {
    return Closed(CoopIntroWindow::Of(m_services.level_end.user, coop));
}

void GameBattleWindows::RibbonNewWave(const static_data::Wave& wave) {
    RibbonNewWaveWindow::Of(wave);
}

void GameBattleWindows::RibbonBossWave(const static_data::Wave& wave) {
    RibbonBossWaveWindow::Of(wave);
}

void GameBattleWindows::RibbonHurryUp() {
    RibbonHurryUpWindow::Of(Playfield());
}

void GameBattleWindows::RibbonManyMonsters() {
    RibbonManyMonstersWindow::Of(Playfield());
}

engine::Promise<void> GameBattleWindows::RibbonGameOverByBoss(const static_data::Wave& wave) {
    return Closed(RibbonGameOverByBossWindow::Of(wave));
}

engine::Promise<void> GameBattleWindows::RibbonBossClear(const static_data::Wave& wave, bool was_fast_clear) {
    // The reward is passed on even when the clear was not fast; the ribbon gets the flag beside
    // it.
    return Closed(RibbonBossClearWindow::Of(wave, was_fast_clear, FastClearReward()));
}

void GameBattleWindows::BossReward(const std::vector<static_data::Wave::BonusType>& bonuses, bool advert) {
    BossRewardWindow::Of(bonuses, advert, Playfield());
}

engine::Promise<void> GameBattleWindows::LevelEnd(const battle::GameStatsBase& stats,
                                                  const std::vector<static_data::ItemCount>& drop,
                                                  const std::shared_ptr<battle::LevelEndAnswer>& answer) {
    return Closed(LevelEndWindow::Of(stats, drop, answer, m_services.level_end));
}

engine::Promise<void> GameBattleWindows::CloseAllScreens() {
    ui::WindowsController* service = WindowService();
    return service != nullptr ? service->CloseAllScreensPromise("", false) : engine::Promise<void>::Resolved();
}

engine::Promise<void> GameBattleWindows::WhenAllClosed() {
    ui::WindowsController* service = WindowService();
    return service != nullptr ? service->WhenAllClosed() : engine::Promise<void>::Resolved();
}

bool GameBattleWindows::IsAnyWindowOnScreen() const {
    const ui::WindowsController* service = WindowService();
    // Looks at the current screen alone; without a window service the answer is no.
    return service != nullptr && service->CurrentScreen().Value().Get() != nullptr;
}

void GameBattleWindows::UnitSummon(const static_data::Unit& unit, float chance) {
    RibbonUnitSummonWindow::Of(unit, chance);
}

void GameBattleWindows::SummonMythic(const static_data::Unit& unit) {
    RibbonSummonMythicWindow::Of(unit);
}

void GameBattleWindows::Open(match::AbilitiesController& abilities) {
    ArtifactWheelWindow::Of(Playfield(), abilities);
}

} // namespace windows
