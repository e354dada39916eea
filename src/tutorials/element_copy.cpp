/*
 * Makes a copy of an object and its children that only looks like the source. Transform, layer,
 * image and text settings are taken over, while other components are left out, so the copy has
 * none of the source's behaviour. It is a snapshot: later changes to the source do not reach it.
 */
#include "tutorials/element_copy.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"

namespace tutorials {

namespace {

// Expects a newly created object, since components are added without checking for existing ones.
// Calls itself for each living child, so the whole tree is copied.
void CopyInto(const engine::GameObject& source, engine::GameObject& copy) {
    copy.SetLayer(source.Layer());
    copy.GetTransform().SetLocalRotation(source.GetTransform().LocalRotation());
    copy.GetTransform().SetLocalScale(source.GetTransform().LocalScale());
    // A rect is placed by its anchors, pivot, size and anchored position; an object without one
    // takes the plain local position instead.
    if (const auto* rect = source.GetComponent<engine::RectTransform>()) {
        auto& target = copy.AddComponent<engine::RectTransform>();
        target.SetAnchorMin(rect->AnchorMin());
        target.SetAnchorMax(rect->AnchorMax());
        target.SetPivot(rect->Pivot());
        target.SetSizeDelta(rect->SizeDelta());
        target.SetAnchoredPosition(rect->AnchoredPosition());
    } else {
        copy.GetTransform().SetLocalPosition(source.GetTransform().LocalPosition());
    }
    if (const auto* image = source.GetComponent<engine::Image>()) {
        auto& target = copy.AddComponent<engine::Image>();
        target.SetSprite(image->Sprite());
        target.SetType(image->Type());
        target.SetFillAmount(image->FillAmount());
        target.SetPreserveAspect(image->PreserveAspect());
        target.SetColor(image->Color());
        target.SetMaterial(image->GetMaterial());
        // Off whatever the source has, so that the copy's image does not catch taps; the text
        // below is treated the same way.
        target.SetRaycastTarget(false);
        target.SetEnabled(image->IsEnabled());
    }
    if (const auto* text = source.GetComponent<engine::RichText>()) {
        auto& target = copy.AddComponent<engine::RichText>();
        target.SetFontSize(text->FontSize());
        target.SetAlignment(text->Alignment());
        target.SetEnableAutoSizing(text->EnableAutoSizing());
        target.SetFontSizeMin(text->FontSizeMin());
        target.SetFontSizeMax(text->FontSizeMax());
        target.SetRichTextEnabled(text->RichTextEnabled());
        target.SetColor(text->Color());
        target.SetText(text->Text());
        target.SetRaycastTarget(false);
        target.SetEnabled(text->IsEnabled());
    }
    for (size_t i = 0; i < source.ChildCount(); ++i) {
        const engine::GameObject& child = *source.Child(i);
        // A destroyed child can still be in the list and must not appear in the copy.
        if (!child.IsAlive()) {
            continue;
        }
        CopyInto(child, copy.GetEngine().CreateObject(child.Name(), &copy));
    }
    // Uses the object's own flag, not the state inherited from its parents: a child that is hidden
    // only because its parent is off stays switched on itself. Set last, once the components and
    // children are in place.
    copy.SetActive(source.ActiveSelf());
}

} // namespace

engine::GameObject& CopyElementLook(const engine::GameObject& source, engine::GameObject& parent) {
    // The root is created under the given parent with the source's name. Its local values are
    // copied unchanged, so under a different parent it can appear at another place or size.
    engine::GameObject& copy = parent.GetEngine().CreateObject(source.Name(), &parent);
    CopyInto(source, copy);
    return copy;
}

} // namespace tutorials
