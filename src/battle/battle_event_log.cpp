#include "battle/battle_event_log.h"

#include <fmt/format.h>
#include <utility>

namespace battle {

void BattleEventLog::Add(double time, std::string text) {
    m_lines.push_back(fmt::format("{:.4f} {}", time, text));
}

} // namespace battle
