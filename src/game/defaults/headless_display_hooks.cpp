/*
 * Fills the shared helpers' hook table with functions that write to component fields instead of
 * drawing. The hooks ask for the root's template record on each call, so they follow the present
 * root, and fall back to a default-built record when there is none. A floating text is made from a
 * template, gets its component if the template lacks one, and then ages each frame until it
 * destroys itself.
 */
#include "game/defaults/headless_display_hooks.h"

#include "core/assets_loader.h"
#include "core/assets_manager.h"
#include "core/base_prefabs.h"
#include "engine/engine.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/skeleton_graphic.h"
#include "engine/widgets/sprite_renderer.h"
#include "foundation/font_material.h"
#include "foundation/game_hooks.h"
#include "foundation/text_utils.h"
#include "game/game.h"

#include <memory>

namespace game {

namespace {

using FontPromise = engine::Promise<std::shared_ptr<const foundation::FontMaterial>>;

// The material of the shared template record for a look; the UI default has none.
engine::Material MaterialFor(foundation::LookMaterial look) {
    const core::BasePrefabs* prefabs = Game::BasePrefabs();
    // The default-built record lives on the stack until the function returns, which is long enough
    // because the chosen material is returned by value.
    const core::BasePrefabs defaults;
    const core::BasePrefabs& record = prefabs != nullptr ? *prefabs : defaults;
    switch (look) {
    case foundation::LookMaterial::UiDefault:
        return {};
    case foundation::LookMaterial::DefaultSprite:
        return {record.DefaultSpriteMaterial, {}};
    case foundation::LookMaterial::DefaultSkeleton:
        return {record.DefaultSpineMaterial, {}};
    case foundation::LookMaterial::Disabled:
        return {record.DisableMaterial, {}};
    case foundation::LookMaterial::DisabledAlpha:
        return {record.DisableMaterialAlpha, {}};
    }
    return {};
}

void SetLookMaterial(engine::Component& element, foundation::LookMaterial look) {
    // The casts are tried in order and the first match wins; an element that matches none keeps
    // its material.
    if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(&element)) {
        sprite->SetSharedMaterial(MaterialFor(look));
    } else if (auto* graphic = dynamic_cast<engine::Graphic*>(&element)) {
        graphic->SetSharedMaterial(MaterialFor(look));
    } else if (auto* skeleton = dynamic_cast<engine::SkeletonGraphic*>(&element)) {
        skeleton->SetSharedMaterial(MaterialFor(look));
    }
}

engine::SpriteMaskInteraction ToEngine(foundation::SpriteMaskInteraction interaction) {
    switch (interaction) {
    case foundation::SpriteMaskInteraction::None:
        return engine::SpriteMaskInteraction::None;
    case foundation::SpriteMaskInteraction::VisibleInsideMask:
        return engine::SpriteMaskInteraction::VisibleInsideMask;
    case foundation::SpriteMaskInteraction::VisibleOutsideMask:
        return engine::SpriteMaskInteraction::VisibleOutsideMask;
    }
    // Reached only by a value outside the three enumerators, such as one cast from an integer.
    return engine::SpriteMaskInteraction::None;
}

engine::GameObject* MakeFloatingText(engine::GameObject& parent, const std::string& text, bool fade_in) {
    const core::BasePrefabs* prefabs = Game::BasePrefabs();
    const std::string path = prefabs != nullptr ? prefabs->PrefabFloatingText : core::BasePrefabs().PrefabFloatingText;
    engine::GameObject* made = parent.GetEngine().Instantiate(path, &parent);
    // The null is passed on to the caller before any component is touched.
    if (made == nullptr) {
        return nullptr;
    }
    auto* floating = made->GetComponent<HeadlessFloatingText>();
    if (floating == nullptr) {
        floating = &made->AddComponent<HeadlessFloatingText>();
    }
    floating->SetFadeIn(fade_in);
    floating->SetText(text);
    return made;
}

FontPromise LoadFontMaterial(const std::string& path) {
    core::AssetsManager* assets = core::AssetsManager::Instance();
    // Without an assets service the promise resolves with null instead of failing, and
    // set_font_material turns that null into the empty material.
    if (assets == nullptr) {
        return FontPromise::Resolved(nullptr);
    }
    // The continuation only adds const to the pointed-to type, as the hook's promise type
    // requires.
    return assets->Loader().LoadAndCache<foundation::FontMaterial>(path).Then(
        [](const std::shared_ptr<foundation::FontMaterial>& material) {
            return std::shared_ptr<const foundation::FontMaterial>(material);
        });
}

} // namespace

void HeadlessFloatingText::SetText(std::string text) {
    // The text is kept even when there is no "Text" child, so Text() answers the same either way.
    m_text = std::move(text);
    if (engine::GameObject* label = GetGameObject().Find("Text")) {
        auto* shown = label->GetComponent<engine::RichText>();
        if (shown == nullptr) {
            shown = &label->AddComponent<engine::RichText>();
        }
        shown->SetText(m_text);
    }
}

void HeadlessFloatingText::Update() {
    // Age grows by the frame's duration, so the lifetime is reached on a frame boundary: with
    // frames of 0.5 s the ages are 0.5, 1.0 and 1.5, and the third update destroys the object.
    m_age += GetEngine().Time().delta_time;
    if (m_age >= LIFETIME) {
        GetEngine().Destroy(GetGameObject());
    }
}

void HeadlessDisplayHooks::RegisterFontMaterials(engine::Engine& engine) {
    const std::string path = foundation::TextUtils::GOLDEN_SHINE_MATERIAL;
    // A path already registered is left alone, so a second root keeps the first registration. The
    // factory holds its own copy of the path because it may run long after this returns.
    if (!engine.GetResources().Exists(path)) {
        engine.GetResources().Register<foundation::FontMaterial>(
            path, [path] { return std::make_shared<foundation::FontMaterial>(foundation::FontMaterial{path}); });
    }
}

void HeadlessDisplayHooks::Install(foundation::GameHooks& hooks) {
    hooks.set_look_material = SetLookMaterial;
    hooks.set_mask_interaction = [](engine::SpriteRenderer& sprite, foundation::SpriteMaskInteraction interaction) {
        sprite.SetMaskInteraction(ToEngine(interaction));
    };
    // Nothing is laid out headless; what a rebuild refreshes are the texts' meshes.
    hooks.rebuild_layout = [](engine::RectTransform& rect) {
        for (engine::RichText* text : rect.GetGameObject().GetComponentsInChildren<engine::RichText>(true)) {
            text->ForceMeshUpdate();
        }
    };
    hooks.make_floating_text = MakeFloatingText;
    hooks.load_font_material = LoadFontMaterial;
    hooks.set_font_material = [](engine::RichText& text,
                                 const std::shared_ptr<const foundation::FontMaterial>& material) {
        text.SetFontSharedMaterial(material != nullptr ? engine::Material{material->name, {}} : engine::Material{});
    };
    hooks.add_text_gradient = [](engine::RichText& text) -> foundation::TextGradientEffect* {
        return &text.GetGameObject().AddComponent<HeadlessTextGradient>();
    };
}

} // namespace game
