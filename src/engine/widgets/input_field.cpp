/*
 * Runs a text entry from selection to the end of the edit. A click selects the field, then each
 * update feeds the typed characters through Type and SetText, which refreshes the display and
 * notifies listeners. A newline, the Return key, a press elsewhere or disabling the field all end
 * in Deselect, which does nothing when the field is not focused.
 */
#include "engine/widgets/input_field.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/ui_geometry.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"

#include <utility>

namespace engine {

namespace {

// Bytes of the last UTF-8 code point of a non-empty text.
size_t LastCodePointLength(const std::string& text) {
    size_t at = text.size() - 1;
    // Bytes of the form 10xxxxxx continue a code point, so this steps back to its lead byte. For
    // the two bytes C3 A9 it returns 2.
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
        --at;
    }
    return text.size() - at;
}

} // namespace

void InputField::SetText(std::string text) {
    if (text == m_text) {
        return;
    }
    m_text = std::move(text);
    Refresh();
    // Raised after the refresh, so listeners find the text component and placeholder already up to
    // date.
    m_on_value_changed.Invoke(m_text);
}

void InputField::SetTextWithoutNotify(std::string text) {
    m_text = std::move(text);
    Refresh();
}

void InputField::SetTextComponent(RichText* text) {
    m_text_component = text;
    Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    m_placeholder = placeholder;
    Refresh();
}

void InputField::Refresh() {
    if (RichText* text = m_text_component.Get()) {
        text->SetText(m_text);
    }
    if (Graphic* placeholder = m_placeholder.Get()) {
        placeholder->SetEnabled(m_text.empty());
    }
}

void InputField::Select() {
    if (m_focused) {
        return;
    }
    m_focused = true;
    m_selected_frame = GetEngine().Time().frame_count;
    m_on_select.Invoke();
}

void InputField::Deselect() {
    if (!m_focused) {
        return;
    }
    // Cleared before the callbacks, so a listener that calls Deselect again returns at once and
    // the end is not raised twice.
    m_focused = false;
    m_on_end_edit.Invoke(m_text);
    m_on_deselect.Invoke();
}

void InputField::OnPointerClick(PointerEventData& event_data) {
    (void)event_data;
    if (IsInteractable()) {
        Select();
    }
}

void InputField::OnDisable() {
    Deselect();
}

bool InputField::PointerOverSelf() const {
    const RectTransform* rect = GetComponent<RectTransform>();
    // Without a rect no press counts as inside, so a later press anywhere ends the edit.
    if (rect == nullptr) {
        return false;
    }
    return UiGeometry::ContainsScreenPoint(*rect, UiGeometry::CanvasOf(GetGameObject()),
                                           GetEngine().GetInput().PointerPosition());
}

// Edits a copy and commits it once, so a batch of characters raises at most one change event. With
// limit 3, text "ab" and input "cd\b", c is added, d is dropped and the erase removes c; the text
// is "ab" again and no event is raised.
void InputField::Type(const std::string& typed) {
    std::string text = m_text;
    for (size_t i = 0; i < typed.size();) {
        const char c = typed[i];
        if (c == '\b') {
            if (!text.empty()) {
                text.erase(text.size() - LastCodePointLength(text));
            }
            ++i;
            continue;
        }
        size_t length = 1;
        while (i + length < typed.size() && (static_cast<unsigned char>(typed[i + length]) & 0xC0) == 0x80) {
            ++length;
        }
        if (m_character_limit == 0 || RichText::CountCodePoints(text) < m_character_limit) {
            text.append(typed, i, length);
        }
        i += length;
    }
    SetText(std::move(text));
}

void InputField::Update() {
    if (!m_focused) {
        return;
    }
    Input& input = GetEngine().GetInput();
    const std::string& typed = input.InputString();
    if (!typed.empty()) {
        const size_t submit = typed.find('\n');
        // Text before the newline is entered first so that the end-edit event carries it; whatever
        // follows the newline is discarded.
        Type(submit == std::string::npos ? typed : typed.substr(0, submit));
        if (submit != std::string::npos) {
            Deselect();
            return;
        }
    }
    if (input.GetKeyDown(Key::Return)) {
        Deselect();
        return;
    }
    const bool pressed = input.GetMouseButtonDown(0) || (input.TouchCount() > 0 && input.Touches()[0].phase == TouchPhase::Began);
    if (pressed && GetEngine().Time().frame_count != m_selected_frame && !PointerOverSelf()) {
        Deselect();
    }
}

} // namespace engine
