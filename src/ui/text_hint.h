#pragma once

#include "engine/object.h"
#include "engine/widgets/rich_text.h"
#include "ui/simple_hint_view.h"

#include <optional>
#include <string>

namespace static_data {
class Skill;
}

namespace ui {

// A hint with an optional title and a message that stays inside the main canvas: near a side it slides inwards and
// points from that side. Any press closes it.
class TextHint : public SimpleHintView {
public:
    float _sideOffset = 90.0f;
    void SetTexts(engine::RichText* title, engine::RichText* message);
    void SetSidePipkas(engine::GameObject* left, engine::GameObject* center, engine::GameObject* right);

    bool CloseOnAnyMouseDown() const override { return true; }
    void Show(engine::Transform& target, const std::optional<std::string>& title, const std::string& message);
    void Show(engine::Transform& target, const std::string& message) { Show(target, std::nullopt, message); }
    using SimpleHintView::Show;
    void SetTarget(engine::Transform& target);
    void CheckPipka();

private:
    engine::Handle<engine::RichText> m_title;
    engine::Handle<engine::RichText> m_message;
    engine::Handle<engine::GameObject> m_left;
    engine::Handle<engine::GameObject> m_center;
    engine::Handle<engine::GameObject> m_right;
};

// The skill-type emblems of a skill hint; the HUD's emblems view implements it.
class ISkillEmblems {
public:
    virtual ~ISkillEmblems() = default;
    virtual void Init(const static_data::Skill& skill) = 0;
};

// A text hint filled from a skill: its emblems, name and description.
class SkillHint : public TextHint {
public:
    void SetEmblems(ISkillEmblems* emblems) { m_emblems = emblems; }
    void Show(engine::Transform& target, const static_data::Skill& skill);
    using TextHint::Show;

private:
    // Owned by the hint's template, which outlives its showings.
    ISkillEmblems* m_emblems = nullptr;
};

} // namespace ui
