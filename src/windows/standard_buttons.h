#pragma once

#include "core/button_face.h"
#include "core/button_prefab.h"
#include "engine/object.h"
#include "engine/widgets/image.h"
#include "ui/button_text.h"

#include <string>

namespace core {
class ButtonsDictionary;
}

namespace windows {

// The face of a standard button as the windows show it: the label of its ButtonText and, for the icon kinds, the
// picture of its "Icon" image.
class StandardButtonFace : public core::ButtonFace {
public:
    StandardButtonFace(bool has_icon, bool has_text) : core::ButtonFace(has_icon, has_text) {}

    // Set on the template.
    void SetParts(ui::ButtonText* button, engine::Image* icon);

    void LoadIconFromAssets(const std::string& path) override;
    void SetText(const std::string& text) override;

    ui::ButtonText* Button() const { return m_button.Get(); }

private:
    engine::Handle<ui::ButtonText> m_button;
    engine::Handle<engine::Image> m_icon;
};

// Builds a standard button of the kind on the object (a 360 x 120 rect, its image, button, label and face).
StandardButtonFace& BuildStandardButton(engine::GameObject& object, core::ButtonPrefab kind);

// Registers the templates of the four standard button kinds at the dictionary's paths, each a 360 x 120 button with
// a label ("Text") and, for the icon kinds, an "Icon" image left of it. Paths the engine already has are kept.
void RegisterStandardButtonTemplates(engine::Engine& engine, const core::ButtonsDictionary& buttons);

} // namespace windows
