/*
 * Writes button labels and keeps the check state of checkbox buttons. Both label setters share one
 * helper, which also asks for a new layout. The check state reaches the screen through the virtual
 * OnChecked: the checkbox swaps a sprite there, while the language button switches two objects
 * instead.
 */
#include "ui/button_text.h"

#include "engine/game_object.h"
#include "engine/widgets/rect_transform.h"
#include "foundation/game_hooks.h"
#include "foundation/utils_widget_geometry.h"

namespace ui {

namespace {

// The rebuild is asked for on the parent, since a longer or shorter text can move the label's
// neighbours. A label without a parent, or whose parent has no rect, just gets its text.
void WriteLabel(engine::RichText* label, const std::string& value) {
    if (label == nullptr) {
        return;
    }
    label->SetText(value);
    if (engine::GameObject* parent = label->GetGameObject().Parent()) {
        if (auto* rect = parent->GetComponent<engine::RectTransform>()) {
            foundation::Utils::ForceRebuildLayoutOnNextFrame(*rect);
        }
    }
}

} // namespace

void ButtonText::SetTextFields(engine::RichText* text, engine::RichText* text2) {
    m_text = text;
    m_text2 = text2;
}

std::string ButtonText::Text() const {
    const engine::RichText* text = m_text.Get();
    return text != nullptr ? text->Text() : std::string();
}

void ButtonText::SetText(const std::string& value) {
    WriteLabel(m_text.Get(), value);
}

std::string ButtonText::Text2() const {
    const engine::RichText* text = m_text2.Get();
    return text != nullptr ? text->Text() : std::string();
}

void ButtonText::SetText2(const std::string& value) {
    WriteLabel(m_text2.Get(), value);
}

void ButtonCheckboxText::SetCheckboxParts(engine::Image* button_image, std::shared_ptr<engine::Sprite> unchecked_image) {
    m_button_image = button_image;
    m_unchecked_image = std::move(unchecked_image);
}

// The sprite found on the image at wake becomes the checked one, so it must be read before
// OnChecked replaces it. A value set earlier is dropped: the box wakes unchecked.
void ButtonCheckboxText::OnAwake() {
    if (engine::Image* image = m_button_image.Get()) {
        m_checked_image = image->Sprite();
    }
    if (!(m_inited && !m_is_checked)) {
        m_is_checked = false;
        OnChecked();
    }
    m_inited = true;
}

void ButtonCheckboxText::SetChecked(bool is_checked) {
    // Until OnAwake has run even an equal value is applied, because the look may not match the
    // flag yet.
    if (m_inited && is_checked == m_is_checked) {
        return;
    }
    m_is_checked = is_checked;
    OnChecked();
}

void ButtonCheckboxText::OnChecked() {
    if (engine::Image* image = m_button_image.Get()) {
        image->SetSprite(m_is_checked ? m_checked_image : m_unchecked_image);
    }
}

void LanguageButton::SetLanguageMarks(engine::GameObject* checked, engine::GameObject* unchecked) {
    m_checked = checked;
    m_unchecked = unchecked;
}

void LanguageButton::Init(const std::string& language) {
    m_language = language;
    SetText(foundation::Localize(KEY_PREFIX + language));
}

void LanguageButton::OnChecked() {
    if (engine::GameObject* checked = m_checked.Get()) {
        checked->SetActive(IsChecked());
    }
    if (engine::GameObject* unchecked = m_unchecked.Get()) {
        unchecked->SetActive(!IsChecked());
    }
}

} // namespace ui
