#pragma once

#include "engine/engine.h"
#include "engine/object.h"
#include "windows/battle_pause.h"
#include "windows/settings_window.h"

#include <functional>
#include <string>
#include <vector>

namespace battle {
class PlayerComponent;
class PlayfieldView;
} // namespace battle

namespace static_data {
class Unit;
}

namespace windows {

class UnitsListView;

// The settings of a running battle: it holds the battle paused while it is open, shows the wave and both sides'
// units, and offers to resume or to leave the battle (after a question) without a level end.
class PauseWindow : public SettingsWindow {
public:
    static constexpr const char* TITLE = "pause_title";
    static constexpr const char* WAVE_NUMBER = "wave_number";
    static constexpr const char* PLAYER_UNITS = "player_units_title";
    static constexpr const char* BOT_UNITS = "bot_units_title";
    static constexpr const char* RESUME = "resume_button";
    static constexpr const char* EXIT = "exit_button";
    static constexpr const char* EXIT_TITLE = "attention";
    static constexpr const char* EXIT_TEXT = "exit_desc";
    static constexpr const char* UNIT_CARD_TEMPLATE = "Windows/PauseWindow/UnitCard";

    // On the battle (none: nothing is paused or listed); on_exit leaves it. Null when the window service refused it.
    static engine::Handle<PauseWindow> Of(battle::PlayfieldView* playfield, std::function<void()> on_exit);
    void Init() override;

    static void RegisterTemplate(engine::Engine& engine);

    // The side's units, by rarity (highest first) then by unit id.
    static std::vector<const static_data::Unit*> SortedUnits(const battle::PlayerComponent& side);

    UnitsListView* PlayerUnits() const;
    UnitsListView* BotUnits() const;

protected:
    void OnClose() override;

private:
    void OnHome();

    engine::Handle<battle::PlayfieldView> m_playfield;
    std::function<void()> m_on_exit;
    BattlePause m_pause;
};

} // namespace windows
