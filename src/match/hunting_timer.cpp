/*
 * Shows the whole seconds left until a hunt monster's deadline. RegisterOnHuntMonsters puts a
 * timer object on the monster templates; the timer finds its monster and label in Awake, and
 * Update refreshes the text from the playfield clock.
 */
#include "match/hunting_timer.h"

#include "battle/battle_templates.h"
#include "battle/monster_view.h"
#include "battle/playfield_view.h"
#include "core/settings.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "foundation/text_formatting.h"
#include "static_data/monster.h"
#include "static_data/static_data.h"

#include <algorithm>
#include <cmath>

namespace match {

void HuntingTimer::Awake() {
    m_monster = GetComponentInParent<battle::MonsterView>(true);
    // A label given through SetLabel beforehand is kept.
    if (m_label == nullptr) {
        m_label = GetComponentInChildren<engine::RichText>(true);
    }
    Refresh();
}

void HuntingTimer::Update() {
    Refresh();
}

void HuntingTimer::Refresh() {
    // After the monster's death the label keeps its last text.
    if (m_monster == nullptr || !m_monster->IsAlive()) {
        return;
    }
    const battle::PlayfieldView* playfield = m_monster->Playfield();
    const double now = playfield != nullptr ? playfield->Now() : 0.0;
    // Clamped at zero: a deadline of 130 at second 131.5 gives 0, not -1.5. That also keeps the
    // value apart from the initial -1 of m_shown_seconds, so the first refresh always writes the
    // text.
    const double left = std::max(0.0, static_cast<double>(m_monster->HuntToTime()) - now);
    // The text changes once a second; it is made, and the label touched, only then.
    const auto seconds = static_cast<std::int64_t>(std::floor(left));
    if (seconds == m_shown_seconds) {
        return;
    }
    m_shown_seconds = seconds;
    m_shown = foundation::TextFormatting::GetNumericTime(seconds, false);
    if (m_label != nullptr) {
        m_label->SetText(m_shown);
    }
}

void HuntingTimer::RegisterOnHuntMonsters(engine::Engine& engine, const static_data::StaticData& data) {
    const core::Settings* settings = data.Settings();
    if (settings == nullptr) {
        return;
    }
    for (const core::Settings::HuntMonster& hunt : settings->HuntMonstersIds) {
        const static_data::Monster* monster = data.Monsters().Get(hunt.Id, false);
        // Without a prefab name there is no template to extend.
        if (monster == nullptr || monster->Prefab.empty()) {
            continue;
        }
        // The callback keeps a reference to the engine, so the engine must outlive the registered
        // template.
        battle::RegisterMonsterTemplate(engine, monster->Prefab, true, [&engine](engine::GameObject& object) {
            engine::GameObject& timer = engine.CreateObject("HuntTimer", &object);
            timer.GetTransform().SetLocalPosition(engine::Vector3(0.0f, 1.1f, 0.0f));
            timer.AddComponent<engine::RectTransform>();
            timer.AddComponent<engine::RichText>();
            // Added after the text, so that the label is there when the timer looks for it; being
            // a child of the monster's object lets it find the monster among its parents.
            timer.AddComponent<HuntingTimer>();
        });
    }
}

} // namespace match
