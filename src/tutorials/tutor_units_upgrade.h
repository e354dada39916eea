#pragma once

#include "tutorials/tutor_base.h"

namespace static_data {
class Unit;
}
namespace windows {
class UnitInfoWindow;
}

namespace tutorials {

// Opens the units tab and leads through the upgrade of the first owned mythic unit, then back to Play. Due once the
// first-wave-reward tutorial is done and until some owned mythic unit is above level 1.
class TutorUnitsUpgrade : public TutorBase {
public:
    using TutorBase::TutorBase;

    bool NeedTutor() const override;
    void Run() override;
    bool IsCompleted() const override;
    const char* Name() const override { return "TutorUnitsUpgrade"; }

    engine::Promise<void> ToUnitsTab();
    engine::Promise<void> ShowTutorDialog();
    // Holds "TutorUnitsUpgrade" while the units page scrolls to the first owned mythic unit; rejects (lock
    // released) when the player owns none.
    engine::Promise<void> ScrollToMythicUnit();
    engine::Promise<void> SelectMythicUnit();
    engine::Promise<void> ShowUpgradeDialog();
    engine::Promise<engine::Handle<windows::UnitInfoWindow>> UpgradeUnit(const engine::Handle<windows::UnitInfoWindow>& window);
    engine::Promise<void> CloseUnitWindow(const engine::Handle<windows::UnitInfoWindow>& window);
    engine::Promise<void> ShowNextBattleDialog();
    engine::Promise<void> ToMainTab();
    engine::Promise<void> TapOnPlay();

private:
    const static_data::Unit* FirstOwnedMythic() const;

    const static_data::Unit* m_unit = nullptr;
};

} // namespace tutorials
