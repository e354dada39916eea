/*
 * Leads the player from the lobby to the units tab, through the upgrade of one mythic unit and
 * back to Play. Run lists the steps as lambdas returning promises, so a step looks up its page,
 * card or button when it is called, not when the list is made. Two things pass between steps:
 * m_unit, set by the scroll and read by the card selection, and a shared window handle, filled
 * when the unit window opens and used to upgrade and close. A missing unit, card or window ends
 * its step in a rejection.
 */
#include "tutorials/tutor_units_upgrade.h"

#include "core/locker.h"
#include "hud/lobby/main_screen.h"
#include "hud/lobby/units_screen.h"
#include "player/user_data.h"
#include "player/user_unit.h"
#include "player/user_units.h"
#include "tutorials/tutor_controller.h"
#include "tutorials/tutor_first_wave_reward.h"
#include "ui_views/price_buttons.h"
#include "ui_views/unit_card_view.h"
#include "windows/unit_info_window.h"

#include <memory>
#include <stdexcept>

namespace tutorials {

// A controller without the first-wave-reward tutorial yields null, which counts as not done, so
// this one does not come due. With no user data IsCompleted is false, and the answer then rests on
// that other tutorial alone.
bool TutorUnitsUpgrade::NeedTutor() const {
    if (InBattle() || IsCompleted()) {
        return false;
    }
    const auto* first = Controller().GetTutor<TutorFirstWaveReward>();
    return first != nullptr && first->IsCompleted();
}

// Completion is read from the unit levels, not from a flag of its own, so an upgrade made outside
// the tutorial counts as well. Levels 1 and 1 give false, 1 and 2 give true. Missing user data
// counts as not completed.
bool TutorUnitsUpgrade::IsCompleted() const {
    const player::UserData* user = Services().User();
    if (user == nullptr || user->Units() == nullptr) {
        return false;
    }
    for (const player::UserUnit* unit : user->Units()->AllMythicOwned()) {
        if (unit->Level().Value() > 1) {
            return true;
        }
    }
    return false;
}

// The owned flag is tested on each entry, so one with the flag unset is passed over. The result is
// borrowed from the unit's data, and null stands both for missing user data and for no owned unit.
const static_data::Unit* TutorUnitsUpgrade::FirstOwnedMythic() const {
    const player::UserData* user = Services().User();
    if (user == nullptr || user->Units() == nullptr) {
        return nullptr;
    }
    for (const player::UserUnit* unit : user->Units()->AllMythicOwned()) {
        if (unit->IsOwned().Value()) {
            return &unit->Data();
        }
    }
    return nullptr;
}

void TutorUnitsUpgrade::Run() {
    BeginRun();
    // Forgets the pick of an earlier run, so a card cannot be looked up for a unit chosen back
    // then.
    m_unit = nullptr;
    // The handle is behind a shared pointer because several lambdas capture it by value: a plain
    // handle filled in one copy would stay empty in the others.
    auto window = std::make_shared<engine::Handle<windows::UnitInfoWindow>>();
    RunSteps({
                 [this] { return AllClosed(); },
                 [this] {
                     hud::MainScreen& screen = LobbyScreen();
                     return NewElement(screen.TabUnits() != nullptr ? &screen.TabUnits()->GetGameObject() : nullptr,
                                       "tutor_units_unlocked");
                 },
                 OpenFeature(&player::UserData::SetUnitsAvailable),
                 [this] { return ToUnitsTab(); },
                 [this] { return ShowTutorDialog(); },
                 [this] { return ScrollToMythicUnit(); },
                 [this] { return SelectMythicUnit(); },
                 [this] { return ShowUpgradeDialog(); },
                 [this, window] {
                     return WaitWindowOpen<windows::UnitInfoWindow>().Then(
                         [window](const engine::Handle<windows::UnitInfoWindow>& open) { *window = open; });
                 },
                 [this, window] {
                     return UpgradeUnit(*window).Then(
                         [window](const engine::Handle<windows::UnitInfoWindow>& open) { *window = open; });
                 },
                 [this, window] { return CloseUnitWindow(*window); },
                 [this] { return ShowNextBattleDialog(); },
                 [this] { return ToMainTab(); },
                 [this] { return TapOnPlay(); },
             })
        .Finally(SettleThen());
}

engine::Promise<void> TutorUnitsUpgrade::ToUnitsTab() {
    return Press(LobbyScreen().TabUnits(), ARROW_DOWN);
}

engine::Promise<void> TutorUnitsUpgrade::ShowTutorDialog() {
    return Dialog("tutor_units_text");
}

engine::Promise<void> TutorUnitsUpgrade::ScrollToMythicUnit() {
    return HoldDuring(std::string(core::Locker::TUTOR_UNITS_UPGRADE), [this] {
        // Kept in the member because the next step needs the card of this very unit; a second
        // search could give another one if the list had changed in between.
        m_unit = FirstOwnedMythic();
        if (m_unit == nullptr) {
            throw std::runtime_error("the player owns no mythic unit");
        }
        hud::UnitsScreen* units = LobbyScreen().UnitsScreen();
        if (units == nullptr) {
            throw std::runtime_error("no units page");
        }
        return units->ScrollTo(m_unit);
    });
}

// Needs the m_unit that ScrollToMythicUnit has set, so it has to run after that step.
engine::Promise<void> TutorUnitsUpgrade::SelectMythicUnit() {
    hud::UnitsScreen* units = LobbyScreen().UnitsScreen();
    ui_views::UnitCardView* card = units != nullptr ? units->GetViewByUnit(m_unit) : nullptr;
    if (card == nullptr) {
        return engine::Promise<void>::Rejected(Fail("no card of the mythic unit on the units page"));
    }
    return Press(card->SelectButton(), ARROW_DOWN);
}

engine::Promise<void> TutorUnitsUpgrade::ShowUpgradeDialog() {
    return Dialog("tutor_units_upgrade_text");
}

engine::Promise<engine::Handle<windows::UnitInfoWindow>>
TutorUnitsUpgrade::UpgradeUnit(const engine::Handle<windows::UnitInfoWindow>& window) {
    // The handle is resolved only now because the window may have gone since the step that stored
    // it.
    windows::UnitInfoWindow* open = window.Get();
    if (open == nullptr) {
        return engine::Promise<engine::Handle<windows::UnitInfoWindow>>::Rejected(Fail("the unit window is gone"));
    }
    // The press yields no value, so the handle is passed on for Run to store and the closing step
    // to use.
    return Press(open->BtnUpgrade(), ARROW_DOWN).Then([window] { return window; });
}

engine::Promise<void> TutorUnitsUpgrade::CloseUnitWindow(const engine::Handle<windows::UnitInfoWindow>& window) {
    windows::UnitInfoWindow* open = window.Get();
    if (open == nullptr) {
        return engine::Promise<void>::Rejected(Fail("the unit window is gone"));
    }
    return Press(open->BtnClose(), ARROW_UP);
}

engine::Promise<void> TutorUnitsUpgrade::ShowNextBattleDialog() {
    return Dialog("tutor_show_next_battle_text");
}

engine::Promise<void> TutorUnitsUpgrade::ToMainTab() {
    return Press(LobbyScreen().TabMain(), ARROW_DOWN);
}

engine::Promise<void> TutorUnitsUpgrade::TapOnPlay() {
    hud::HomeScreen* home = LobbyScreen().HomeScreen();
    return Press(home != nullptr ? home->PlayButton() : nullptr, ARROW_DOWN);
}

} // namespace tutorials
