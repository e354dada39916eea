/*
 * Reveals a text over time by raising the target's limit on visible characters from zero.
 * StartShowingText resets the clock, Update advances it, and Finish, reached by time, by skipping
 * or by an empty text, lifts the limit and notifies.
 */
#include "engine/widgets/text_animator.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/rich_text.h"

#include <cmath>
#include <utility>

namespace engine {

RichText* TextAnimatorPlayer::Target() const {
    // Searched again for as long as the handle is empty, so a text component added later is still
    // found.
    if (!m_target) {
        m_target = GetComponent<RichText>();
    }
    return m_target.Get();
}

void TextAnimatorPlayer::ShowText(std::string text) {
    if (RichText* target = Target()) {
        target->SetText(std::move(text));
    }
    StartShowingText();
}

void TextAnimatorPlayer::StartShowingText() {
    RichText* target = Target();
    if (target == nullptr) {
        return;
    }
    m_elapsed = 0.0f;
    m_showing = true;
    target->SetMaxVisibleCharacters(0);
    if (target->CharacterCount() == 0) {
        Finish();
    }
}

void TextAnimatorPlayer::SkipTypewriter() {
    if (m_showing) {
        Finish();
    }
}

void TextAnimatorPlayer::Update() {
    RichText* target = Target();
    if (!m_showing || target == nullptr) {
        return;
    }
    m_elapsed += GetEngine().Time().delta_time;
    const int total = target->CharacterCount();
    // Derived from the total elapsed time, so a slow frame can reveal several letters: 0.12 s at
    // 0.05 s per letter gives 2. A pace of zero or less shows everything.
    const int shown = m_seconds_per_letter > 0.0f ? static_cast<int>(std::floor(m_elapsed / m_seconds_per_letter)) : total;
    if (shown >= total) {
        Finish();
        return;
    }
    target->SetMaxVisibleCharacters(shown);
}

void TextAnimatorPlayer::Finish() {
    // Cleared before the callback, so a listener can start the next reveal without this call
    // ending it.
    m_showing = false;
    if (RichText* target = Target()) {
        target->SetMaxVisibleCharacters(RichText::DEFAULT_MAX_VISIBLE_CHARACTERS);
    }
    m_on_text_showed.Invoke();
}

} // namespace engine
