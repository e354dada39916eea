/*
 * Stores a button's text and icon, ignoring values for parts the button lacks, and switches the
 * icon child object on or off to match.
 */
#include "core/button_face.h"

#include "engine/engine.h"

namespace core {

void ButtonFace::LoadIconFromAssets(const std::string& path) {
    if (!m_has_icon) {
        return;
    }
    const bool exists = GetEngine().GetResources().Exists(path);
    // A missing asset also clears the stored icon, so Icon() does not keep the previous one.
    m_icon = exists ? SpriteAsset{path} : SpriteAsset{};
    ShowIcon(exists);
}

void ButtonFace::SetIconSprite(const SpriteAsset& sprite) {
    if (!m_has_icon) {
        return;
    }
    m_icon = sprite;
    ShowIcon(!sprite.IsEmpty());
}

void ButtonFace::SetText(const std::string& text) {
    if (m_has_text) {
        m_text = text;
    }
}

bool ButtonFace::IconShown() const {
    const engine::GameObject* icon = GetGameObject().Find(ICON_CHILD);
    return icon != nullptr && icon->ActiveSelf();
}

void ButtonFace::ShowIcon(bool shown) {
    // Without such a child the icon is still stored, just not shown.
    if (engine::GameObject* icon = GetGameObject().Find(ICON_CHILD)) {
        icon->SetActive(shown);
    }
}

} // namespace core
