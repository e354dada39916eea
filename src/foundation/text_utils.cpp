/*
 * Gives a text its golden shine in two steps: the gradient component is found or added at once,
 * then the font material is loaded and set in a callback. The steps fail differently: trouble with
 * the gradient only logs a warning, while a missing loader or material rejects the promise.
 */
#include "foundation/text_utils.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/widgets/rich_text.h"
#include "foundation/game_hooks.h"
#include "foundation/text_gradient_effect.h"

#include <string>

namespace foundation {

namespace {

constexpr engine::Color GOLD{0.93f, 1.0f, 0.0f, 1.0f};

void AddGradient(engine::RichText& target) {
    TextGradientEffect* effect = target.GetGameObject().GetComponent<TextGradientEffect>();
    if (effect == nullptr) {
        const auto& add = Hooks().add_text_gradient;
        if (!add) {
            target.GetEngine().LogWarning("[TextUtils] no text-colouring component is installed; \"" + target.Name() +
                                          "\" shines without its sweep");
            return;
        }
        effect = add(target);
        if (effect == nullptr) {
            target.GetEngine().LogWarning("[TextUtils] the text-colouring component could not be added to \"" +
                                          target.Name() + "\"");
            return;
        }
    }
    // The gradient is taken by value, so a component cannot alter the shared one.
    effect->SetColorGradient(TextUtils::GoldenGradient());
}

engine::Error ShineError(const std::string& message) {
    return engine::Error("AssetNotLoaded", "[TextUtils] " + message);
}

} // namespace

const Gradient& TextUtils::GoldenGradient() {
    // A local static is built once, even with several threads, and the returned reference stays
    // valid between calls.
    static const Gradient gradient({{GOLD, 0.4f}, {engine::Color::White(), 0.55f}, {GOLD, 0.7f}});
    return gradient;
}

engine::Promise<void> TextUtils::MakeGoldenShineText(engine::RichText& target) {
    // Comes before the loader check, so the sweep can be in place even when the promise rejects.
    AddGradient(target);
    const auto& load = Hooks().load_font_material;
    if (!load) {
        return engine::Promise<void>::Rejected(
            ShineError(std::string("no font material loader is installed for \"") + GOLDEN_SHINE_MATERIAL + "\""));
    }
    engine::Promise<void> done;
    // The text may be destroyed while the material loads, so the callback holds a handle and asks
    // it again instead of keeping the reference.
    engine::Handle<engine::RichText> text(&target);
    load(GOLDEN_SHINE_MATERIAL)
        .Done(
            [done, text](const std::shared_ptr<const FontMaterial>& material) {
                // A load can succeed with a null material; that counts as a failure.
                if (!material) {
                    done.Reject(
                        ShineError(std::string("font material \"") + GOLDEN_SHINE_MATERIAL + "\" did not load"));
                    return;
                }
                engine::RichText* shown = text.Get();
                // Looked up when the load finishes, so a hook installed in the meantime is used.
                const auto& set = Hooks().set_font_material;
                if (shown != nullptr) {
                    if (set) {
                        set(*shown, material);
                    } else {
                        shown->GetEngine().LogWarning("[TextUtils] no font materials are installed; \"" +
                                                      shown->Name() + "\" keeps its font material");
                    }
                }
                done.Resolve();
            },
            [done](const engine::Error& error) { done.Reject(error); });
    return done;
}

void TextUtils::RemoveGoldenShineText(engine::RichText& target) {
    auto* effect = target.GetGameObject().GetComponent<TextGradientEffect>();
    // TextGradientEffect is not a Component itself, so the cast crosses to the other base of the
    // implementing object. It gives null for a null effect, and then nothing is destroyed.
    if (auto* component = dynamic_cast<engine::Component*>(effect)) {
        target.GetEngine().Destroy(*component);
    }
}

} // namespace foundation
