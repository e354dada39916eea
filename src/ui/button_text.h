#pragma once

#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/sprite.h"
#include "ui/basic_button.h"

#include <memory>
#include <string>

namespace ui {

// A button with one or two labels; a new text asks for a layout rebuild of the label's parent on the next frame.
class ButtonText : public BasicButton {
public:
    void SetTextFields(engine::RichText* text, engine::RichText* text2 = nullptr);
    std::string Text() const;
    void SetText(const std::string& value);
    std::string Text2() const;
    void SetText2(const std::string& value);
    engine::RichText* TextField() const { return m_text.Get(); }
    engine::RichText* TextField2() const { return m_text2.Get(); }

private:
    engine::Handle<engine::RichText> m_text;
    engine::Handle<engine::RichText> m_text2;
};

// A check box: the image shows the sprite authored on it while checked and the unchecked sprite otherwise. Starts
// unchecked.
class ButtonCheckboxText : public ButtonText {
public:
    void SetCheckboxParts(engine::Image* button_image, std::shared_ptr<engine::Sprite> unchecked_image);
    bool IsChecked() const { return m_is_checked; }
    void SetIsChecked(bool checked) { m_is_checked = checked; }
    // Applies when not initialised yet or when the value changes.
    void SetChecked(bool is_checked);
    virtual void OnChecked();

    void OnAwake() override;

private:
    engine::Handle<engine::Image> m_button_image;
    std::shared_ptr<engine::Sprite> m_unchecked_image;
    std::shared_ptr<engine::Sprite> m_checked_image;
    bool m_inited = false;
    bool m_is_checked = false;
};

// A language choice: the label is the localised "language_" + code; checked shows one object and hides the other.
class LanguageButton : public ButtonCheckboxText {
public:
    static constexpr const char* KEY_PREFIX = "language_";

    void SetLanguageMarks(engine::GameObject* checked, engine::GameObject* unchecked);
    void Init(const std::string& language);
    const std::string& Language() const { return m_language; }
    void SetLanguage(std::string language) { m_language = std::move(language); }
    void OnChecked() override;

private:
    engine::Handle<engine::GameObject> m_checked;
    engine::Handle<engine::GameObject> m_unchecked;
    std::string m_language;
};

} // namespace ui
