#pragma once

#include "battle/battle_windows.h"
#include "match/artifact_wheel_opener.h"
#include "match/summon_ribbons.h"
#include "windows/battle_start_windows.h"
#include "windows/level_end_window.h"

#include <optional>

namespace battle {
class PlayfieldHolder;
class PlayfieldView;
} // namespace battle

namespace core {
class Settings;
}

namespace static_data {
class ItemCount;
class StaticData;
} // namespace static_data

namespace windows {

// What the battle's windows read and whom they hand what they do not show themselves.
struct GameBattleWindowsServices {
    // The current battle, whose live values the ribbons follow.
    battle::PlayfieldHolder* holder = nullptr;
    const core::Settings* settings = nullptr;
    const static_data::StaticData* static_data = nullptr;
    // The battle's seeded random source: the partner search's wait.
    engine::Random* random = nullptr;
    // The local player, the request service and the rest of what the level end needs.
    LevelEndServices level_end;
};

// The battle's windows, the local player's artifact wheel and the summon ribbons as the game shows them, through
// the installed root's window service. A window that cannot open settles its promise at once.
class GameBattleWindows : public battle::IBattleWindows, public match::SummonRibbons, public match::ArtifactWheelOpener {
public:
    GameBattleWindows() = default;
    explicit GameBattleWindows(GameBattleWindowsServices services) : m_services(services) {}
    void SetServices(GameBattleWindowsServices services) { m_services = services; }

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

    void UnitSummon(const static_data::Unit& unit, float chance) override;
    void SummonMythic(const static_data::Unit& unit) override;
    void Open(match::AbilitiesController& abilities) override;

private:
    battle::PlayfieldView* Playfield() const;
    std::optional<static_data::ItemCount> FastClearReward() const;

    GameBattleWindowsServices m_services;
    engine::Handle<LookingForCoopWindow> m_search;
};

} // namespace windows
