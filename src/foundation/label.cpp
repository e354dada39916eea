/*
 * Builds the shown string from a localised key or a given text plus the suffix, and passes both
 * through Show, which sets the flag that OnEnable checks before filling in the key's text.
 */
#include "foundation/label.h"

#include "engine/engine.h"
#include "engine/widgets/rich_text.h"
#include "foundation/game_hooks.h"

namespace foundation {

engine::RichText* Label::TmpText() const {
    if (engine::RichText* text = m_tmp_text.Get()) {
        return text;
    }
    return GetComponent<engine::RichText>();
}

void Label::Localize(const std::vector<std::string>& parameters) {
    Show(foundation::Localize(m_translation_key, parameters) + m_suffix);
}

void Label::SetText(const std::string& text) {
    Show(text + m_suffix);
}

std::string Label::Text() const {
    const engine::RichText* text = TmpText();
    return text != nullptr ? text->Text() : std::string();
}

void Label::OnEnable() {
    if (!m_is_localized) {
        Localize();
    }
}

void Label::Show(std::string text) {
    // Set before the element is looked up, so a label without one still counts as filled and
    // OnEnable does not try again.
    m_is_localized = true;
    engine::RichText* target = TmpText();
    if (target == nullptr) {
        GetEngine().LogWarning("[Label] \"" + Name() + "\" has no text element to show \"" + text + "\" on");
        return;
    }
    target->SetText(std::move(text));
}

} // namespace foundation
