#pragma once

#include "engine/disposable.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/widgets/image.h"
#include "ui/basic_button.h"

namespace player {
class UserUnit;
}

namespace static_data {
class Skill;
}

namespace ui_views {

// A unit's skill as a button: its picture on the common or the ultimate backing, a lock while the unit has not
// unlocked it, and a selection frame.
class SkillIconView : public ui::BasicButton {
public:
    struct Parts {
        engine::GameObject* back_common = nullptr;
        engine::GameObject* back_ult = nullptr;
        engine::Image* icon = nullptr;
        engine::GameObject* lock = nullptr;
        engine::GameObject* select = nullptr;
    };
    // Set on the template.
    void SetParts(const Parts& parts);

    void Init(player::UserUnit& user_unit, const static_data::Skill& skill);
    void Select();
    void UnSelect();
    const static_data::Skill* Skill() const { return m_skill; }

protected:
    void OnDestroy() override;

private:
    engine::Handle<engine::GameObject> m_back_common;
    engine::Handle<engine::GameObject> m_back_ult;
    engine::Handle<engine::Image> m_icon;
    engine::Handle<engine::GameObject> m_lock;
    engine::Handle<engine::GameObject> m_select;
    const static_data::Skill* m_skill = nullptr;
    engine::CompositeDisposable m_subscriptions;
};

} // namespace ui_views
