/*
 * Fills the hook table with lambdas that reach the game root's services and the layout and text
 * components, so code calling the hooks needs none of them directly. The lambdas capture nothing
 * and look the root's services up at each call instead of at install time, so their answers follow
 * the current root. Installing also sets the default template of floating texts, which is kept
 * outside the table; uninstalling clears both.
 */
#include "game/ui_hooks.h"

#include "core/base_prefabs.h"
#include "core/sound_manager.h"
#include "engine/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/skeleton_graphic.h"
#include "engine/widgets/sprite_renderer.h"
#include "foundation/game_hooks.h"
#include "game/game.h"
#include "ui/floating_text.h"
#include "ui/text_effects.h"

#include <string>

namespace game {

namespace {

// The material of the shared templates record that a look stands for; none for the UI default.
engine::Material LookMaterialOf(foundation::LookMaterial look) {
    const core::BasePrefabs* prefabs = Game::BasePrefabs();
    // While there are no shared prefabs, every look gives the same empty material as UiDefault.
    if (prefabs == nullptr) {
        return {};
    }
    switch (look) {
    case foundation::LookMaterial::UiDefault:
        return {};
    case foundation::LookMaterial::DefaultSprite:
        return {prefabs->DefaultSpriteMaterial, {}};
    case foundation::LookMaterial::DefaultSkeleton:
        return {prefabs->DefaultSpineMaterial, {}};
    case foundation::LookMaterial::Disabled:
        return {prefabs->DisableMaterial, {}};
    case foundation::LookMaterial::DisabledAlpha:
        return {prefabs->DisableMaterialAlpha, {}};
    }
    // Reached only by a value outside the enumerators above; it gets the default look.
    return {};
}

} // namespace

void InstallUiHooks(foundation::GameHooks& hooks) {
    hooks.main_canvas = [] { return Game::MainCanvas(); };
    hooks.screen_resize = [] {
        Game* game = Game::Instance();
        // Without a root the caller still gets an observable, a default-built one, so it can chain
        // Subscribe in either case.
        return game != nullptr ? game->OnScreenResize().AsObservable() : engine::Observable<engine::Unit>();
    };
    hooks.play_button_click = [] {
        if (core::SoundManager* sound = Game::Sound()) {
            sound->PlayBasicButtonClick();
        }
    };
    hooks.rebuild_layout = [](engine::RectTransform& rect) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    };
    hooks.set_look_material = [](engine::Component& element, foundation::LookMaterial look) {
        engine::Material material = LookMaterialOf(look);
        // The first cast that fits takes the material, so it is moved from at most once; an
        // element of another kind keeps the look it has.
        if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(&element)) {
            sprite->SetSharedMaterial(std::move(material));
        } else if (auto* graphic = dynamic_cast<engine::Graphic*>(&element)) {
            graphic->SetMaterial(std::move(material));
        } else if (auto* skeleton = dynamic_cast<engine::SkeletonGraphic*>(&element)) {
            skeleton->SetMaterial(std::move(material));
        }
    };
    hooks.add_text_gradient = [](engine::RichText& text) -> foundation::TextGradientEffect* {
        // Adds a new effect to the text's own object at each call, without looking for an earlier
        // one.
        auto& effect = text.GetGameObject().AddComponent<ui::TextColorEvalute>();
        effect.SetTarget(&text);
        return &effect;
    };
    ui::FloatingText::SetDefaultTemplate([] {
        const core::BasePrefabs* prefabs = Game::BasePrefabs();
        return prefabs != nullptr ? prefabs->PrefabFloatingText : std::string();
    });
    hooks.make_floating_text = [](engine::GameObject& parent, const std::string& text,
                                  bool fade_in) -> engine::GameObject* {
        ui::FloatingText* floating = ui::FloatingText::Create(parent, {});
        if (floating == nullptr) {
            return nullptr;
        }
        floating->SetFadeIn(fade_in);
        // An empty text skips SetText and leaves what Create made.
        if (!text.empty()) {
            floating->SetText(text);
        }
        return &floating->GetGameObject();
    };
}

void UninstallUiHooks(foundation::GameHooks& hooks) {
    // An uninstalled hook is empty, so a caller has to test it before the call.
    hooks.main_canvas = nullptr;
    hooks.screen_resize = nullptr;
    hooks.play_button_click = nullptr;
    hooks.rebuild_layout = nullptr;
    hooks.set_look_material = nullptr;
    hooks.make_floating_text = nullptr;
    hooks.add_text_gradient = nullptr;
    ui::FloatingText::SetDefaultTemplate(nullptr);
}

} // namespace game
