#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"

#include <string>

namespace ui {

// Holds a label for the code that fills it.
class TextHolder : public engine::Component {
public:
    void SetTextMesh(engine::RichText* text) { m_text = text; }
    engine::RichText* TextMesh() const { return m_text.Get(); }
    std::string Text() const;
    void SetText(const std::string& value);
    void SetTextActive(bool value);

private:
    engine::Handle<engine::RichText> m_text;
};

// A label with an icon beside it.
class IconTextHolder : public TextHolder {
public:
    void SetIcon(engine::Image* icon) { m_icon = icon; }
    engine::Image* Icon() const { return m_icon.Get(); }

private:
    engine::Handle<engine::Image> m_icon;
};

} // namespace ui
