/*
 * Fills a hint's labels, puts the hint on its target and then keeps it within the main canvas. The
 * order in Show matters: the side check works from the position that SetTarget has just given, and
 * the layout rebuilds close the showing. The canvas and the layout rebuild come through foundation
 * hooks, and without them those steps are skipped. A skill hint sets up its emblems first and then
 * takes the same path.
 */
#include "ui/text_hint.h"

#include "engine/game_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "foundation/game_hooks.h"
#include "static_data/skill.h"

namespace ui {

namespace {

void ShowText(engine::RichText* label, const std::optional<std::string>& text) {
    if (label == nullptr) {
        return;
    }
    // A missing text and an empty one are treated alike: the label is cleared and its object
    // hidden.
    const bool shown = text.has_value() && !text->empty();
    label->SetText(shown ? *text : std::string());
    label->GetGameObject().SetActive(shown);
}

void Rebuild(engine::RectTransform* rect) {
    const auto& rebuild = foundation::Hooks().rebuild_layout;
    if (rect != nullptr && rebuild) {
        rebuild(*rect);
    }
}

} // namespace

void TextHint::SetTexts(engine::RichText* title, engine::RichText* message) {
    m_title = title;
    m_message = message;
}

void TextHint::SetSidePipkas(engine::GameObject* left, engine::GameObject* center, engine::GameObject* right) {
    m_left = left;
    m_center = center;
    m_right = right;
}

void TextHint::Show(engine::Transform& target, const std::optional<std::string>& title, const std::string& message) {
    SimpleHintView::Show();
    ShowText(m_title.Get(), title);
    ShowText(m_message.Get(), message);
    SetTarget(target);
    CheckPipka();
    if (engine::RichText* text = m_message.Get()) {
        Rebuild(text->GetRectTransform());
    }
    Rebuild(GetComponent<engine::RectTransform>());
}

void TextHint::SetTarget(engine::Transform& target) {
    GetTransform().SetPosition(target.Position());
}

void TextHint::CheckPipka() {
    const auto& main_canvas = foundation::Hooks().main_canvas;
    engine::Canvas* canvas = main_canvas ? main_canvas() : nullptr;
    engine::RectTransform* canvas_rect = canvas != nullptr ? canvas->GetComponent<engine::RectTransform>() : nullptr;
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (canvas_rect == nullptr || rect == nullptr) {
        return;
    }
    const float w = canvas_rect->Width();
    const float half = rect->SizeDelta().x / 2.0f;
    // The position is taken into the canvas's own space, where the sides lie at -w/2 and w/2.
    const float x = canvas_rect->GetTransform().InverseTransformPoint(GetTransform().Position()).x;
    auto show_only = [this](const engine::Handle<engine::GameObject>& pipka) {
        // Compares the addresses of the handles, so the argument has to be one of the three
        // members itself; a copy would switch all of them off.
        for (const engine::Handle<engine::GameObject>* each : {&m_left, &m_center, &m_right}) {
            if (engine::GameObject* object = each->Get()) {
                object->SetActive(each == &pipka);
            }
        }
    };
    engine::Vector3 local = GetTransform().LocalPosition();
    if (x + half > w / 2.0f) {
        // The shift is fixed, however far the hint sticks out. With w 1000, half 200 and an offset
        // of 90, a hint at x 400 would reach 600, past 500, so it moves left by 110.
        local.x -= half - _sideOffset;
        GetTransform().SetLocalPosition(local);
        show_only(m_right);
    } else if (x - half < -w / 2.0f) {
        local.x += half - _sideOffset;
        GetTransform().SetLocalPosition(local);
        show_only(m_left);
    } else {
        show_only(m_center);
    }
}

void SkillHint::Show(engine::Transform& target, const static_data::Skill& skill) {
    if (m_emblems != nullptr) {
        m_emblems->Init(skill);
    }
    TextHint::Show(target, skill.Name(), skill.Desc());
}

} // namespace ui
