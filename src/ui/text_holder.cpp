/*
 * Passes text and visibility on to the held label; without a label, reading gives an empty string
 * and the setters do nothing.
 */
#include "ui/text_holder.h"

#include "engine/game_object.h"

namespace ui {

std::string TextHolder::Text() const {
    const engine::RichText* text = m_text.Get();
    return text != nullptr ? text->Text() : std::string();
}

void TextHolder::SetText(const std::string& value) {
    if (engine::RichText* text = m_text.Get()) {
        text->SetText(value);
    }
}

void TextHolder::SetTextActive(bool value) {
    if (engine::RichText* text = m_text.Get()) {
        text->GetGameObject().SetActive(value);
    }
}

} // namespace ui
