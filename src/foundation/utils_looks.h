#pragma once

#include "engine/game_object.h"
#include "engine/math_types.h"
#include "engine/promise.h"
#include "foundation/sprite_mask_interaction.h"

namespace engine {
class Button;
}

// How a whole object tree looks: its opacity, tint, sprite masking and enabled or greyed-out look.
//
// The look components of an object are its UI image, world sprite, rich text, animation look
// (foundation::AnimationLook), UI skeleton and world skeleton. The opacity and tint helpers treat the object's
// descendants depth first (each child before its own children, in sibling order, inactive ones included) and the
// object itself last. Materials go through Hooks().set_look_material.
namespace foundation::Utils {

// Sprite, image and rich-text colour alphas and animation-look alphas; red, green and blue stay. Skeletons are not
// touched.
void SetAlpha(engine::GameObject& obj, float alpha);
// Sprite, image and rich-text colours and animation-look tints, alpha included.
void SetColor(engine::GameObject& obj, engine::Color color);
void SetMaskInteraction(engine::GameObject& obj, SpriteMaskInteraction mask_interaction);

// Fades every look component of the tree to to_alpha, from the alpha of the last component found (the object's own
// when it has one). Already resolved when every component is at to_alpha already, or at once for a duration of 0.
// Otherwise a tween linked to the object: it resolves on completion and never settles when the object goes first.
// On an object with an animation look its skeletons are left to it. Rejects a tree without any look component.
engine::Promise<void> Fade(engine::GameObject& obj, float to_alpha, float duration);

// The normal look: default sprite material on the sprites, none on the images, default skeleton material on the UI
// skeletons; inactive objects only with include_inactive.
void SetEnabled(engine::GameObject& obj, bool include_inactive = false);
// The grey look on every sprite, image and UI skeleton: the transparent-art variant when alpha is true. Nothing for
// a missing object.
void SetDisabled(engine::GameObject* obj, bool alpha = true, bool include_inactive = false);
// SetEnabled when value is true, else SetDisabled with alpha and include_inactive. Nothing for a missing object.
// Takes a pointer, unlike the plain SetEnabled above, so that the two cannot be mistaken for each other.
void SetEnabled(engine::GameObject* obj, bool value, bool alpha = true, bool include_inactive = false);
// The button's interactable flag, then its object's look; a disabled button gets the plain grey material.
void SetEnabled(engine::Button& button, bool enabled);
// disabled: the plain grey look (not the transparent-art variant); otherwise the normal look of active objects.
void SetDisableState(engine::GameObject& obj, bool disabled);

} // namespace foundation::Utils
