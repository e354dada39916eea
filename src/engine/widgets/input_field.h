#pragma once

#include "engine/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/widgets/callback_list.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/selectable.h"

#include <string>

namespace engine {

// A one-line text entry. A tap on it selects it (it takes the keyboard); while selected it reads the characters
// typed each frame (Input::InputString(): "\b" erases the last character, "\n" submits) and the Return key.
// Submitting, a press outside it, or Deselect ends the edit. Its text is shown by the text component; the
// placeholder graphic is enabled while the text is empty.
class InputField : public Selectable, public IPointerClickHandler {
public:
    const std::string& Text() const { return m_text; }
    // Raises OnValueChanged when the text changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // In characters (code points); 0 for none. Typing past it is dropped.
    int CharacterLimit() const { return m_character_limit; }
    void SetCharacterLimit(int limit) { m_character_limit = limit < 0 ? 0 : limit; }

    RichText* TextComponent() const { return m_text_component.Get(); }
    void SetTextComponent(RichText* text);
    Graphic* Placeholder() const { return m_placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool IsFocused() const { return m_focused; }
    // Takes the keyboard (OnSelect); nothing when already selected.
    void Select();
    // Ends the edit (OnEndEdit with the text, then OnDeselect); nothing when not selected.
    void Deselect();

    CallbackList<const std::string&>& OnValueChanged() { return m_on_value_changed; }
    CallbackList<const std::string&>& OnEndEdit() { return m_on_end_edit; }
    CallbackList<>& OnSelect() { return m_on_select; }
    CallbackList<>& OnDeselect() { return m_on_deselect; }

    void OnPointerClick(PointerEventData& event_data) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Refresh();
    void Type(const std::string& typed);
    bool PointerOverSelf() const;

    std::string m_text;
    int m_character_limit = 0;
    Handle<RichText> m_text_component;
    Handle<Graphic> m_placeholder;
    bool m_focused = false;
    // The frame of the tap that selected it, whose press must not count as one outside.
    long long m_selected_frame = -1;
    CallbackList<const std::string&> m_on_value_changed;
    CallbackList<const std::string&> m_on_end_edit;
    CallbackList<> m_on_select;
    CallbackList<> m_on_deselect;
};

} // namespace engine
