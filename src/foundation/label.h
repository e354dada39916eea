#pragma once

#include "engine/component.h"
#include "engine/object.h"

#include <string>
#include <vector>

namespace engine {
class RichText;
}

namespace foundation {

// A text element that shows a localised key (foundation::Localize) followed by a suffix. When first enabled it puts
// in the key's text, unless a text was put in already, so that a text set before then is not overwritten.
class Label : public engine::Component {
public:
    const std::string& TranslationKey() const { return m_translation_key; }
    void SetTranslationKey(std::string key) { m_translation_key = std::move(key); }
    const std::string& Suffix() const { return m_suffix; }
    void SetSuffix(std::string suffix) { m_suffix = std::move(suffix); }
    // The text element shown on; the rich text on this object when none is set.
    engine::RichText* TmpText() const;
    void SetTmpText(engine::RichText* text) { m_tmp_text = text; }
    bool IsLocalized() const { return m_is_localized; }

    // Shows the key's text with the parameters, then the suffix.
    void Localize(const std::vector<std::string>& parameters = {});
    // Shows text, then the suffix.
    void SetText(const std::string& text);
    // The text now shown; empty without a text element.
    std::string Text() const;

protected:
    void OnEnable() override;

private:
    void Show(std::string text);

    std::string m_translation_key;
    std::string m_suffix;
    engine::Handle<engine::RichText> m_tmp_text;
    bool m_is_localized = false;
};

} // namespace foundation
