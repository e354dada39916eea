/*
 * Shows one skill of a unit as an icon with a backing, a lock and a selection frame. Init binds
 * the view to a unit and a skill and can be called again for another pair; from then on the unit's
 * level drives the lock. The selection frame is changed only by Select and UnSelect, so Init
 * leaves it as it was.
 */
#include "ui_views/skill_icon_view.h"

#include "player/user_unit.h"
#include "static_data/skill.h"
#include "ui_views/icon_placer.h"

namespace ui_views {

void SkillIconView::SetParts(const Parts& parts) {
    m_back_common = engine::Handle<engine::GameObject>(parts.back_common);
    m_back_ult = engine::Handle<engine::GameObject>(parts.back_ult);
    m_icon = engine::Handle<engine::Image>(parts.icon);
    m_lock = engine::Handle<engine::GameObject>(parts.lock);
    m_select = engine::Handle<engine::GameObject>(parts.select);
}

void SkillIconView::Init(player::UserUnit& user_unit, const static_data::Skill& skill) {
    m_subscriptions.Clear();
    // Only the address is kept, so the skill must outlive the view's use of it.
    m_skill = &skill;
    IconPlacer::LoadFromAssets(m_icon.Get(), skill.IconPath(), true, true, false)
        .Done([](const IconPlacer::SpritePtr&) {}, [](const engine::Error&) {});
    // The Active type is what counts as ultimate here, and exactly one of the two backings is
    // switched on.
    const bool ultimate = skill.Type == static_data::SkillType::Active;
    if (engine::GameObject* back = m_back_common.Get()) {
        back->SetActive(!ultimate);
    }
    if (engine::GameObject* back = m_back_ult.Get()) {
        back->SetActive(ultimate);
    }
    engine::Handle<SkillIconView> self(this);
    // The callback keeps this raw pointer, so the unit must outlive the subscription.
    player::UserUnit* unit = &user_unit;
    const int32_t skill_id = skill.Id;
    m_subscriptions.Add(user_unit.Level().Subscribe([self, unit, skill_id](const int32_t&) {
        SkillIconView* view = self.Get();
        if (view == nullptr) {
            return;
        }
        if (engine::GameObject* lock = view->m_lock.Get()) {
            // The unit returns no skill for an id it has not unlocked, so null means locked.
            // Asking again at each level change opens the lock as soon as the skill appears.
            lock->SetActive(unit->GetSkill(skill_id) == nullptr);
        }
    }));
}

void SkillIconView::Select() {
    if (engine::GameObject* frame = m_select.Get()) {
        frame->SetActive(true);
    }
}

void SkillIconView::UnSelect() {
    if (engine::GameObject* frame = m_select.Get()) {
        frame->SetActive(false);
    }
}

void SkillIconView::OnDestroy() {
    m_subscriptions.Dispose();
    BasicButton::OnDestroy();
}

} // namespace ui_views
