/*
 * Changes the look of a whole object tree: alpha, colour, mask interaction and material. SetAlpha
 * and SetColor walk the tree and write at once, while Fade first collects handles to the
 * components and lets a tween write through them. Mask and material changes go through installed
 * hooks and leave the tree as it is, with an error logged, when the hook is unset. The enable and
 * disable functions differ in the materials they choose and share ApplyMaterials.
 */
#include "foundation/utils_looks.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/tween_manager.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/skeleton_animation.h"
#include "engine/widgets/skeleton_graphic.h"
#include "engine/widgets/sprite_renderer.h"
#include "foundation/animation_look.h"
#include "foundation/game_hooks.h"
#include "foundation/utils_children.h"

#include <vector>

namespace foundation::Utils {

namespace {

using engine::GameObject;
using engine::Handle;

// The descendants first, the object itself last.
std::vector<GameObject*> Subtree(GameObject& obj) {
    // Fade relies on this order: the last alpha it meets becomes the start value, so the object's
    // own alpha wins over those of its descendants.
    std::vector<GameObject*> objects = GetAllObjectsInTransformList(obj);
    objects.push_back(&obj);
    return objects;
}

// An animation look lives on a component; the handle tells when that component is gone.
struct LookTarget {
    // The look pointer carries no lifetime information of its own. It may be followed only while
    // this handle is alive, which is why Get tests the handle first.
    Handle<engine::Component> owner;
    AnimationLook* look = nullptr;

    AnimationLook* Get() const { return owner ? look : nullptr; }
};

LookTarget AnimationLookOf(const GameObject& obj) {
    AnimationLook* look = obj.GetComponent<AnimationLook>();
    if (look == nullptr) {
        return {};
    }
    // The handle needs an engine component, so dynamic_cast crosses from the look interface to the
    // component that implements it.
    return {Handle<engine::Component>(dynamic_cast<engine::Component*>(look)), look};
}

engine::Color WithAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

// The look components of a tree for a fade, and the start alpha they give.
struct FadeTargets {
    std::vector<Handle<engine::SpriteRenderer>> sprites;
    std::vector<Handle<engine::RichText>> texts;
    std::vector<LookTarget> looks;
    std::vector<Handle<engine::Image>> images;
    std::vector<Handle<engine::SkeletonGraphic>> ui_skeletons;
    std::vector<Handle<engine::SkeletonAnimation>> world_skeletons;
    bool found = false;
    // Once false it stays false for the rest of the collection.
    bool all_equal = true;
    float last_alpha = 0.0f;

    // Records one alpha. For 1, 0.5 and 0.5 the second call clears all_equal, the third leaves it
    // cleared, and last_alpha ends at 0.5. The found test keeps the first alpha from being
    // compared with the initial 0.
    void Found(float alpha) {
        if (found && alpha != last_alpha) {
            all_equal = false;
        }
        found = true;
        last_alpha = alpha;
    }

    // Adds the components of one object. The order of the checks matters when an object has
    // several of them, because the last alpha found is the one that counts.
    void Collect(GameObject& obj) {
        if (auto* image = obj.GetComponent<engine::Image>()) {
            images.emplace_back(image);
            Found(image->Alpha());
        }
        if (auto* sprite = obj.GetComponent<engine::SpriteRenderer>()) {
            sprites.emplace_back(sprite);
            Found(sprite->Color().a);
        }
        if (auto* text = obj.GetComponent<engine::RichText>()) {
            texts.emplace_back(text);
            Found(text->Alpha());
        }
        if (LookTarget look = AnimationLookOf(obj); look.Get() != nullptr) {
            looks.push_back(look);
            Found(look.look->Alpha());
            // A look stands in for the skeletons on the same object, so these are not collected as
            // well and written twice.
            return;
        }
        if (auto* graphic = obj.GetComponent<engine::SkeletonGraphic>()) {
            ui_skeletons.emplace_back(graphic);
            Found(graphic->Color().a);
        }
        if (auto* animation = obj.GetComponent<engine::SkeletonAnimation>()) {
            world_skeletons.emplace_back(animation);
            Found(animation->Skeleton().Color().a);
        }
    }

    // Runs at each step of the tween, so each handle is tested again: a component destroyed during
    // the fade is skipped and the others carry on. Colours are read afresh and only their alpha is
    // replaced, which keeps a tint that changed in the meantime.
    void Apply(float alpha) const {
        for (const auto& sprite : sprites) {
            if (sprite) {
                sprite->SetColor(WithAlpha(sprite->Color(), alpha));
            }
        }
        for (const auto& text : texts) {
            if (text) {
                text->SetAlpha(alpha);
            }
        }
        for (const LookTarget& target : looks) {
            if (AnimationLook* look = target.Get()) {
                look->SetAlpha(alpha);
            }
        }
        for (const auto& image : images) {
            if (image) {
                image->SetAlpha(alpha);
            }
        }
        // Nothing is drawn here, so the UI skeleton has no mesh to rebuild after its colour changed.
        for (const auto& graphic : ui_skeletons) {
            if (graphic) {
                graphic->SetColor(WithAlpha(graphic->Color(), alpha));
            }
        }
        for (const auto& animation : world_skeletons) {
            if (animation) {
                // A world skeleton keeps its colour on the inner Skeleton, not on the component as
                // the UI skeleton does.
                engine::Skeleton& skeleton = animation->Skeleton();
                skeleton.SetColor(WithAlpha(skeleton.Color(), alpha));
            }
        }
    }
};

// The components of the tree that take a material, in the engine's child order.
struct MaterialTargets {
    // These are raw pointers, unlike the handles in FadeTargets, so a MaterialTargets must be used
    // at once and not kept for a later frame.
    std::vector<engine::SpriteRenderer*> sprites;
    std::vector<engine::Image*> images;
    std::vector<engine::SkeletonGraphic*> ui_skeletons;

    MaterialTargets(const GameObject& obj, bool include_inactive)
        : sprites(obj.GetComponentsInChildren<engine::SpriteRenderer>(include_inactive)),
          images(obj.GetComponentsInChildren<engine::Image>(include_inactive)),
          ui_skeletons(obj.GetComponentsInChildren<engine::SkeletonGraphic>(include_inactive)) {}
};

// The material setter, or null after logging that there is none.
const std::function<void(engine::Component&, LookMaterial)>* MaterialSetter(const GameObject& obj,
                                                                            const char* operation) {
    const auto& setter = Hooks().set_look_material;
    if (!setter) {
        obj.GetEngine().LogError(std::string("[Utils] ") + operation + ": no look materials are installed; \"" +
                                 obj.Name() + "\" keeps its look");
        return nullptr;
    }
    // Points at the installed hook itself, not at a copy, so it is meant for use within the
    // current call.
    return &setter;
}

// Each kind of component has its own material parameter because the enabled look differs by kind,
// while the disabled look passes the same value three times.
void ApplyMaterials(const MaterialTargets& targets, LookMaterial sprite, LookMaterial image, LookMaterial skeleton,
                    const std::function<void(engine::Component&, LookMaterial)>& setter) {
    for (engine::SpriteRenderer* renderer : targets.sprites) {
        setter(*renderer, sprite);
    }
    for (engine::Image* element : targets.images) {
        setter(*element, image);
    }
    for (engine::SkeletonGraphic* graphic : targets.ui_skeletons) {
        setter(*graphic, skeleton);
    }
}

} // namespace

// Writes the same absolute alpha everywhere, so differences between the elements are lost: 0.3 and
// 1 both become 0.5 when alpha is 0.5. Skeletons are reached here only through an AnimationLook,
// whereas Fade also handles bare ones.
void SetAlpha(GameObject& obj, float alpha) {
    for (GameObject* object : Subtree(obj)) {
        if (auto* sprite = object->GetComponent<engine::SpriteRenderer>()) {
            sprite->SetColor(WithAlpha(sprite->Color(), alpha));
        }
        if (auto* image = object->GetComponent<engine::Image>()) {
            image->SetAlpha(alpha);
        }
        if (auto* text = object->GetComponent<engine::RichText>()) {
            text->SetAlpha(alpha);
        }
        if (AnimationLook* look = AnimationLookOf(*object).Get()) {
            look->SetAlpha(alpha);
        }
    }
}

// The colour is passed on whole, so its alpha replaces the present one too. To keep the
// transparency, the caller has to put it into the colour.
void SetColor(GameObject& obj, engine::Color color) {
    for (GameObject* object : Subtree(obj)) {
        if (auto* sprite = object->GetComponent<engine::SpriteRenderer>()) {
            sprite->SetColor(color);
        }
        if (auto* image = object->GetComponent<engine::Image>()) {
            image->SetColor(color);
        }
        if (auto* text = object->GetComponent<engine::RichText>()) {
            text->SetColor(color);
        }
        if (AnimationLook* look = AnimationLookOf(*object).Get()) {
            look->SetColor(color);
        }
    }
}

void SetMaskInteraction(GameObject& obj, SpriteMaskInteraction mask_interaction) {
    const auto& setter = Hooks().set_mask_interaction;
    if (!setter) {
        obj.GetEngine().LogError("[Utils] SetMaskInteraction: no sprite masking is installed; \"" + obj.Name() +
                                 "\" keeps its masking");
        return;
    }
    // Inactive children are included, so they already have the right masking when they are shown
    // later.
    for (engine::SpriteRenderer* sprite : obj.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        setter(*sprite, mask_interaction);
    }
}

// Fades all collected components together along one common alpha, resolving when the tween
// completes. The tween is linked to the object, so destroying the object early leaves the promise
// pending. A tree with nothing to fade is rejected.
engine::Promise<void> Fade(GameObject& obj, float to_alpha, float duration) {
    // Shared ownership, because the tween's setter still needs the targets after this function has
    // returned.
    auto targets = std::make_shared<FadeTargets>();
    for (GameObject* object : Subtree(obj)) {
        targets->Collect(*object);
    }
    if (!targets->found) {
        return engine::Promise<void>::Rejected(
            engine::Error("InvalidOperation", "[Utils] Fade: \"" + obj.Name() + "\" has nothing to fade"));
    }
    // Both conditions are needed. With alphas 0.2 and then 1 and a target of 1, last_alpha already
    // matches, but the first element still has to change, so the fade goes on.
    if (targets->all_equal && targets->last_alpha == to_alpha) {
        return engine::Promise<void>::Resolved();
    }
    // A zero duration is applied before returning, without waiting for the tween manager to take a
    // step.
    if (duration == 0.0f) {
        targets->Apply(to_alpha);
        return engine::Promise<void>::Resolved();
    }
    engine::Promise<void> promise;
    // Every component starts from this one value. With 0.3 on a child and 0.8 on the object
    // itself, a fade to 0 takes both down from 0.8, so the child first jumps up.
    const float start_alpha = targets->last_alpha;
    obj.GetEngine()
        .Tweens()
        .To([start_alpha] { return start_alpha; }, [targets](float value) { targets->Apply(value); }, to_alpha,
            duration)
        .SetLink(obj)
        .OnComplete([promise] { promise.Resolve(); });
    return promise;
}

void SetEnabled(GameObject& obj, bool include_inactive) {
    const auto* setter = MaterialSetter(obj, "SetEnabled");
    if (setter == nullptr) {
        return;
    }
    // Puts back the stock material of each kind, not the one a component had before it was
    // disabled; a custom material is not remembered.
    ApplyMaterials(MaterialTargets(obj, include_inactive), LookMaterial::DefaultSprite, LookMaterial::UiDefault,
                   LookMaterial::DefaultSkeleton, *setter);
}

void SetDisabled(GameObject* obj, bool alpha, bool include_inactive) {
    // The pointer forms accept null and destroyed objects and do nothing, so callers need no check
    // of their own.
    if (obj == nullptr || !obj->IsAlive()) {
        return;
    }
    const auto* setter = MaterialSetter(*obj, "SetDisabled");
    if (setter == nullptr) {
        return;
    }
    // The alpha flag only selects which disabled material is used; no component's alpha value is
    // written here.
    const LookMaterial grey = alpha ? LookMaterial::DisabledAlpha : LookMaterial::Disabled;
    ApplyMaterials(MaterialTargets(*obj, include_inactive), grey, grey, grey, *setter);
}

void SetEnabled(GameObject* obj, bool value, bool alpha, bool include_inactive) {
    if (obj == nullptr || !obj->IsAlive()) {
        return;
    }
    if (value) {
        SetEnabled(*obj, include_inactive);
    } else {
        SetDisabled(obj, alpha, include_inactive);
    }
}

void SetEnabled(engine::Button& button, bool enabled) {
    button.SetInteractable(enabled);
    // Inactive children are left out, so one that is activated later shows the material it had
    // before this call.
    SetEnabled(&button.GetGameObject(), enabled, false, false);
}

void SetDisableState(GameObject& obj, bool disabled) {
    if (disabled) {
        // The two flags are alpha and include_inactive; the SetEnabled call below takes only the
        // latter. Both branches thus skip inactive children, and the one undoes the other on the
        // same set as long as no child is switched on or off in between.
        SetDisabled(&obj, false, false);
    } else {
        SetEnabled(obj, false);
    }
}

} // namespace foundation::Utils
