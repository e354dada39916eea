/*
 * Gathers the template registration of the windows and the standard buttons into one call on an
 * engine. Some windows register through a static method of their class, others through a free
 * function from their header, and each call receives the engine to register with. The work done
 * here is registration only; opening a window is left to the window service.
 */
#include "windows/window_templates.h"

#include "windows/artifact_info_window.h"
#include "windows/artifact_wheel_window.h"
#include "windows/bank_views.h"
#include "windows/battle_start_windows.h"
#include "windows/boss_reward_window.h"
#include "windows/buy_energy_window.h"
#include "windows/change_name_window.h"
#include "windows/claimed_windows.h"
#include "windows/coming_soon_window.h"
#include "windows/forced_update_window.h"
#include "windows/info_window.h"
#include "windows/info_window_editor.h"
#include "windows/level_end_window.h"
#include "windows/level_up_window.h"
#include "windows/mining_window.h"
#include "windows/missions_window.h"
#include "windows/mythic_units_window.h"
#include "windows/no_connection_window.h"
#include "windows/offer_first_pay_window.h"
#include "windows/offline_earnings_window.h"
#include "windows/pass_buy_windows.h"
#include "windows/pass_window.h"
#include "windows/pause_window.h"
#include "windows/player_profile_window.h"
#include "windows/quests_window.h"
#include "windows/recruit_window.h"
#include "windows/ribbon_windows.h"
#include "windows/settings_window.h"
#include "windows/standard_buttons.h"
#include "windows/unit_info_window.h"
#include "windows/unit_recruit_window.h"

namespace windows {

// Templates that must replace the ones from here have to be registered with the engine before this
// call, since a path that is already taken keeps its template. Registering them afterwards would
// come too late for that rule to help. A new window needs both its header above and a call in this
// list, or this function gives it no template.
void RegisterWindowTemplates(engine::Engine& engine, const core::ButtonsDictionary& buttons) {
    // The button dictionary is used only by this step. Window builders that call
    // frames::TextButton rely on the standard button builder too, so the two belong together.
    RegisterStandardButtonTemplates(engine, buttons);
    InfoWindow::RegisterTemplate(engine);
    InfoWindowEditor::RegisterTemplate(engine);
    NoConnectionWindow::RegisterTemplate(engine);
    ForcedUpdateWindow::RegisterTemplate(engine);
    ComingSoonWindow::RegisterTemplate(engine);
    RegisterRibbonTemplates(engine);
    RegisterBattleStartTemplates(engine);
    RegisterLevelEndTemplate(engine);
    LevelUpWindow::RegisterTemplate(engine);
    PlayerProfileWindow::RegisterTemplate(engine);
    RegisterClaimedTemplates(engine);
    RegisterBossRewardTemplates(engine);
    RegisterArtifactWheelTemplate(engine);
    RegisterMythicUnitsTemplates(engine);
    RegisterMissionsTemplates(engine);
    RegisterBankTemplates(engine);
    MiningWindow::RegisterTemplate(engine);
    BuyEnergyWindow::RegisterTemplate(engine);
    ArtifactInfoWindow::RegisterTemplate(engine);
    UnitInfoWindow::RegisterTemplate(engine);
    PassWindow::RegisterTemplate(engine);
    BuyPassWindow::RegisterTemplate(engine);
    BuyNotificationWindow::RegisterTemplate(engine);
    QuestsWindow::RegisterTemplate(engine);
    OfflineEarningsWindow::RegisterTemplate(engine);
    RecruitWindow::RegisterTemplate(engine);
    UnitRecruitWindow::RegisterTemplate(engine);
    ChangeNameWindow::RegisterTemplate(engine);
    OfferFirstPayWindow::RegisterTemplate(engine);
    SettingsWindow::RegisterTemplate(engine);
    PauseWindow::RegisterTemplate(engine);
}

} // namespace windows
