#pragma once

#include "core/sprite_asset.h"
#include "engine/component.h"

#include <string>

namespace core {

// The parts of a standard button that the buttons dictionary fills in: an optional icon (the child "Icon") and
// an optional label (the child "Text"). The widget layer's button derives from it to drive its own image and
// label; this base keeps the values and shows or hides the icon object.
class ButtonFace : public engine::Component {
public:
    static constexpr const char* ICON_CHILD = "Icon";
    static constexpr const char* TEXT_CHILD = "Text";

    ButtonFace(bool has_icon, bool has_text) : m_has_icon(has_icon), m_has_text(has_text) {}

    virtual bool HasIcon() const { return m_has_icon; }
    virtual bool HasText() const { return m_has_text; }

    // The icon from the built-in resources at `path`, not cached; hidden when there is no such asset.
    virtual void LoadIconFromAssets(const std::string& path);
    virtual void SetIconSprite(const SpriteAsset& sprite);
    virtual void SetText(const std::string& text);

    const std::string& Text() const { return m_text; }
    const SpriteAsset& Icon() const { return m_icon; }
    bool IconShown() const;

private:
    void ShowIcon(bool shown);

    bool m_has_icon;
    bool m_has_text;
    std::string m_text;
    SpriteAsset m_icon;
};

} // namespace core
