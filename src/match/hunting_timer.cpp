#include "match/hunting_timer.h"

#include "battle/monster_view.h"
#include "battle/playfield_view.h"
#include "engine/widgets/rich_text.h"
#include "foundation/text_formatting.h"

#include <algorithm>
#include <cmath>

namespace match {

void HuntingTimer::Awake() {
    m_monster = GetComponentInParent<battle::MonsterView>(true);
    if (m_label == nullptr) {
        m_label = GetComponentInChildren<engine::RichText>(true);
    }
    Refresh();
}

void HuntingTimer::Update() {
    Refresh();
}

void HuntingTimer::Refresh() {
    if (m_monster == nullptr || !m_monster->IsAlive()) {
        return;
    }
    const battle::PlayfieldView* playfield = m_monster->Playfield();
    const double now = playfield != nullptr ? playfield->Now() : 0.0;
    const double left = std::max(0.0, static_cast<double>(m_monster->HuntToTime()) - now);
    // The text changes once a second; the label is touched only then.
    std::string text = foundation::TextFormatting::GetNumericTime(static_cast<std::int64_t>(std::floor(left)), false);
    if (text == m_shown) {
        return;
    }
    m_shown = std::move(text);
    if (m_label != nullptr) {
        m_label->SetText(m_shown);
    }
}

} // namespace match
