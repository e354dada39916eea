#pragma once

#include "engine/component.h"
#include "foundation/gradient.h"
#include "foundation/text_gradient_effect.h"

#include <string>
#include <utility>

namespace engine {
class Engine;
}

namespace foundation {
struct GameHooks;
}

namespace game {

// Stands in for the interface framework's text-colouring component until it exists: it keeps the gradient that a
// drawing side would sweep across the letters.
class HeadlessTextGradient : public engine::Component, public foundation::TextGradientEffect {
public:
    const foundation::Gradient& ColorGradient() const override { return m_gradient; }
    void SetColorGradient(foundation::Gradient gradient) override { m_gradient = std::move(gradient); }

private:
    foundation::Gradient m_gradient;
};

// Stands in for the interface framework's floating text until it exists: the fade-in flag and the text (shown on
// the template's "Text" child), gone after LIFETIME seconds as the real one goes once it has risen and faded.
class HeadlessFloatingText : public engine::Component {
public:
    static constexpr float LIFETIME = 1.5f;

    bool FadeIn() const { return m_fade_in; }
    void SetFadeIn(bool fade_in) { m_fade_in = fade_in; }
    const std::string& Text() const { return m_text; }
    void SetText(std::string text);

protected:
    void Update() override;

private:
    bool m_fade_in = false;
    std::string m_text;
    float m_age = 0.0f;
};

// The display hooks of the shared helpers whose drawing side is not built (nothing is drawn headless): look
// materials and sprite masks go onto the components' own fields, with the materials the shared template record
// names; layout rebuilds refresh the texts; floating texts come from the record's template; font materials load
// through the assets service (the built-in ones are registered here as named looks); text gradients are the
// stand-in above.
class HeadlessDisplayHooks {
public:
    HeadlessDisplayHooks() = delete;

    // The font materials the game names, as built-in assets of the engine.
    static void RegisterFontMaterials(engine::Engine& engine);
    static void Install(foundation::GameHooks& hooks);
};

} // namespace game
