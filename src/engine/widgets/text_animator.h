#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/widgets/callback_list.h"

#include <string>

namespace engine {

class RichText;

// Reveals a text letter by letter: one more character every SecondsPerLetter() of scaled time, through the text's
// visible-character count. The text on the same object is used unless another is set.
class TextAnimatorPlayer : public Component {
public:
    static constexpr float DEFAULT_SECONDS_PER_LETTER = 0.05f;

    RichText* Target() const;
    void SetTarget(RichText* text) { m_target = text; }
    float SecondsPerLetter() const { return m_seconds_per_letter; }
    void SetSecondsPerLetter(float seconds) { m_seconds_per_letter = seconds; }

    // Sets the text and reveals it from its first letter.
    void ShowText(std::string text);
    // Reveals the text it holds now from its first letter.
    void StartShowingText();
    // Shows every letter at once and ends the reveal.
    void SkipTypewriter();
    bool IsShowingText() const { return m_showing; }

    // When a reveal has shown every letter.
    CallbackList<>& OnTextShowed() { return m_on_text_showed; }

protected:
    void Update() override;

private:
    void Finish();

    mutable Handle<RichText> m_target;
    float m_seconds_per_letter = DEFAULT_SECONDS_PER_LETTER;
    float m_elapsed = 0.0f;
    bool m_showing = false;
    CallbackList<> m_on_text_showed;
};

} // namespace engine
