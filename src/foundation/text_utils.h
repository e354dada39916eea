#pragma once

#include "engine/promise.h"
#include "foundation/gradient.h"

namespace engine {
class RichText;
}

namespace foundation {

// The golden shine of a text: a gold-white-gold gradient swept across its letters, drawn with a font material made
// for it.
class TextUtils {
public:
    TextUtils() = delete;

    static constexpr const char* GOLDEN_SHINE_MATERIAL = "Fonts/white_red";

    // Gold (0.93, 1, 0) at 0.4, white at 0.55, gold at 0.7; built on first use.
    static const Gradient& GoldenGradient();

    // Puts a text-colouring component with the golden gradient on the text's object at once (Hooks().add_text_gradient;
    // an existing one is reused), then loads the font material GOLDEN_SHINE_MATERIAL (Hooks().load_font_material) and
    // makes it the text's font material (Hooks().set_font_material). Resolves once that is done (at once with nothing
    // to do when the text is gone by then); rejects when there is no loader or the material did not load.
    static engine::Promise<void> MakeGoldenShineText(engine::RichText& target);
    // Removes the text-colouring component when there is one; the font material stays.
    static void RemoveGoldenShineText(engine::RichText& target);
};

} // namespace foundation
