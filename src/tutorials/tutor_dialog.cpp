/*
 * Builds a speech box from the shared template, types its text and lets a tap close it. Of makes
 * the object and calls Init, which starts the Type routine; Start hooks up the tap separately, so
 * a tap can arrive while the text is still growing. The flag m_close_available joins the two: Init
 * clears it, Type sets it after the last character, and Close does nothing without it.
 */
#include "tutorials/tutor_dialog.h"

#include "core/base_prefabs.h"
#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "foundation/utf8.h"
#include "foundation/utils_timing.h"
#include "tutorials/tutor_root.h"
#include "tutorials/tutor_widget_utils.h"
#include "ui/basic_button.h"
#include "ui/observable_utils.h"

namespace tutorials {

TutorDialog* TutorDialog::Of(const std::string& text) {
    ITutorRoot* root = Root();
    const core::BasePrefabs* prefabs = root != nullptr ? root->Prefabs() : nullptr;
    if (prefabs == nullptr) {
        core::GameLogger::error(std::string(TAG) + "no shared templates to make the dialog from");
        return nullptr;
    }
    engine::GameObject* object = InstantiateTutorTemplate(TAG, prefabs->TutorDialogPrefab, root->HudTopLayer());
    TutorDialog* dialog = object != nullptr ? object->GetComponent<TutorDialog>() : nullptr;
    if (dialog == nullptr) {
        // An object without the dialog component would be left under the layer with nobody to
        // close it, so it is destroyed here.
        if (object != nullptr) {
            core::GameLogger::error(std::string(TAG) + "\"" + prefabs->TutorDialogPrefab + "\" has no dialog");
            object->GetEngine().Destroy(*object);
        }
        return nullptr;
    }
    dialog->Init(text);
    return dialog;
}

void TutorDialog::SetText(engine::RichText* text) {
    m_text = text;
}

engine::RichText* TutorDialog::Text() const {
    return m_text.Get();
}

void TutorDialog::Awake() {
    m_btn = GetComponent<ui::BasicButton>();
}

void TutorDialog::Start() {
    // The listener holds a handle rather than this, so a tap that comes after the dialog is gone
    // finds null.
    engine::Handle<TutorDialog> self(this);
    auto close = [self] {
        if (TutorDialog* dialog = self.Get()) {
            dialog->Close();
        }
    };
    if (ui::BasicButton* button = m_btn.Get()) {
        button->onClick().AddListener(close);
    } else if (auto* image = GetComponent<engine::Image>()) {
        m_closer = ui::ObservableUtils::OnClickAsObservable(*image, close);
    } else {
        core::GameLogger::warning(std::string(TAG) + "neither a button nor an image to tap: the dialog cannot close");
    }
}

void TutorDialog::OnDestroy() {
    m_closer.Dispose();
}

void TutorDialog::Init(const std::string& text) {
    // A routine still typing an earlier text is stopped first, or both would write to the same
    // label in turn.
    if (m_typing != 0) {
        StopRoutine(m_typing);
        m_typing = 0;
    }
    if (engine::RichText* shown = Text()) {
        shown->SetText("");
    }
    m_close_available = false;
    m_typing = StartRoutine(Type(text));
}

engine::Routine TutorDialog::Type(std::string text) {
    // One character is one code point, so that a letter of several bytes never shows half made.
    const std::u32string characters = foundation::Utf8::Decode(text);
    std::string shown;
    for (char32_t character : characters) {
        foundation::Utf8::Append(shown, character);
        if (engine::RichText* label = Text()) {
            label->SetText(shown);
        }
        // The wait also follows the last character: at 0.02 s each, a text of 50 characters can be
        // closed after about one second.
        co_await engine::WaitForSeconds(TYPE_DELAY);
    }
    m_close_available = true;
    m_typing = 0;
}

void TutorDialog::Close() {
    if (!m_close_available || !IsAlive()) {
        return;
    }
    // Cleared first, so a second call to Close stops at the check above.
    m_close_available = false;
    GetEngine().Destroy(GetGameObject());
    foundation::Utils::ResolveOnce(m_on_close);
}

} // namespace tutorials
