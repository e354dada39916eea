/*
 * Ties a cell to the group standing on it. Awake takes the cell's number from its object name and
 * finds its side; later calls read the group's front unit or create the group on demand. A new
 * group is linked through its SetPosition, which sets the pointers on both sides.
 */
#include "battle/unit_position_view.h"

#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "battle/unit_group_base.h"
#include "battle/unit_group_view.h"
#include "battle/unit_view_base.h"
#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"

#include <charconv>

namespace battle {

void UnitPositionView::Awake() {
    const std::string& name = GetGameObject().Name();
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
    // The whole name must be a number: "12" gives 12, while "12a" stops at the letter, is logged
    // and leaves 0.
    if (error != std::errc() || end != name.data() + name.size()) {
        core::GameLogger::warning("[UnitPositionView] Cell object \"" + name + "\" is not named by a number");
        id = 0;
    }
    m_id = id;
    m_side = GetComponentInParent<PlayerComponent>(true);
}

const static_data::Unit* UnitPositionView::Unit() const {
    if (m_group == nullptr || m_group->Empty()) {
        return nullptr;
    }
    return m_group->Units().front()->StaticUnit();
}

UnitGroupView* UnitPositionView::GroupView() const {
    return dynamic_cast<UnitGroupView*>(m_group);
}

UnitGroupView* UnitPositionView::CreateUnitGroup() {
    // An existing group is reused even when it has no units, so a cell does not collect empty
    // groups.
    if (UnitGroupView* group = GroupView()) {
        return group;
    }
    PlayfieldView* playfield = m_side != nullptr ? m_side->Playfield() : nullptr;
    if (playfield == nullptr) {
        core::GameLogger::error("[UnitPositionView] Cell " + std::to_string(m_id) + " has no side on a playfield");
        return nullptr;
    }
    // The side's object is the parent because the group looks for its side and playfield among its
    // parents.
    engine::GameObject* object = GetEngine().Instantiate(playfield->Paths().unit_group, &m_side->GetGameObject());
    UnitGroupView* group = object != nullptr ? object->GetComponent<UnitGroupView>() : nullptr;
    if (group == nullptr) {
        core::GameLogger::error("[UnitPositionView] No unit group template " + playfield->Paths().unit_group);
        if (object != nullptr) {
            GetEngine().Destroy(*object);
        }
        return nullptr;
    }
    group->SetPosition(*this, 0.0f);
    return group;
}

} // namespace battle
