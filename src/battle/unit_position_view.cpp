#include "battle/unit_position_view.h"

#include "battle/player_component.h"
#include "battle/unit_group_base.h"
#include "battle/unit_view_base.h"
#include "core/game_logger.h"
#include "engine/game_object.h"

#include <charconv>

namespace battle {

void UnitPositionView::Awake() {
    const std::string& name = GetGameObject().Name();
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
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

} // namespace battle
