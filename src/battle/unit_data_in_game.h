#pragma once

#include "battle/unit_view_base.h"
#include "engine/object.h"

namespace battle {

class PlayerComponent;
class UnitViewBase;

// The battle values of one unit on the field, as far as a monster taking its hit needs them: the side the unit
// belongs to and the view that shows it. The units' own values and damage formula build on this record.
class UnitDataInGame {
public:
    UnitDataInGame(PlayerComponent* player, UnitViewBase* view) : m_player(player), m_view(view) {}
    virtual ~UnitDataInGame() = default;
    UnitDataInGame(const UnitDataInGame&) = delete;
    UnitDataInGame& operator=(const UnitDataInGame&) = delete;

    PlayerComponent* Player() const { return m_player; }
    // None once the unit's view has gone (sold or merged).
    UnitViewBase* UnitView() const { return m_view.Get(); }
    void SetUnitView(UnitViewBase* view) { m_view = engine::Handle<UnitViewBase>(view); }

private:
    PlayerComponent* m_player = nullptr;
    engine::Handle<UnitViewBase> m_view;
};

} // namespace battle
