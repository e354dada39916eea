/*
 * Shows an item as a picture with a number, a name or a description, and keeps those widgets in
 * step with the item set last. SetItemCount feeds SetItem, which loads the icon through
 * IconPlacer, and then SetCount; changes of the number meet in UpdateItemCount, which writes the
 * text, rebuilds the parent's layout and settles visibility. Widgets are held through handles that
 * are tested before use, since loads, subscriptions and tweens can call back after a view is gone.
 */
#include "ui_views/item_count_view.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/tween_manager.h"
#include "engine/tween_shortcuts.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/widget_tweens.h"
#include "foundation/game_hooks.h"
#include "foundation/text_formatting.h"
#include "static_data/item.h"
#include "ui_views/icon_placer.h"

#include <cmath>
#include <string_view>

namespace ui_views {

namespace {

// Puts the base path in front only when it isn't there yet: "a.png" becomes "img/a.png", while
// "img/a.png" comes back unchanged. A search with start 0 can match only at the beginning, so it
// works as a prefix test.
std::string WithBasePath(const std::string& path) {
    constexpr std::string_view base = ItemCountView::BASE_PATH;
    if (path.rfind(base, 0) == 0) {
        return path;
    }
    std::string full(base);
    full += path;
    return full;
}

// Needs a parent with a RectTransform and an installed rebuild_layout hook; with either one absent
// it does nothing, so callers need no checks of their own.
void RebuildParentLayout(engine::RichText& text) {
    engine::GameObject* parent = text.GetGameObject().Parent();
    engine::RectTransform* rect = parent != nullptr ? parent->GetComponent<engine::RectTransform>() : nullptr;
    const auto& rebuild = foundation::Hooks().rebuild_layout;
    if (rect != nullptr && rebuild) {
        rebuild(*rect);
    }
}

} // namespace

void ItemCountView::SetParts(engine::Image* icon, engine::RichText* count, engine::GameObject* extra) {
    m_icon = engine::Handle<engine::Image>(icon);
    m_count_text = engine::Handle<engine::RichText>(count);
    m_extra = engine::Handle<engine::GameObject>(extra);
}

engine::Promise<ItemCountView::SpritePtr> ItemCountView::SetItem(const static_data::Item* item,
                                                                 std::optional<std::string> replace_icon_path) {
    // The extra object lasts only until the first SetItem call, even one with a null item;
    // clearing the handle makes later calls skip this step.
    if (engine::GameObject* extra = m_extra.Get()) {
        GetEngine().Destroy(*extra);
        m_extra = {};
    }
    // The path is taken over only together with a different item. SetItemCount therefore writes
    // m_replace_icon_path itself before calling, so that GetItemCount reports the new path even
    // for an unchanged item.
    if (item != m_item) {
        m_replace_icon_path = std::move(replace_icon_path);
    }
    engine::Promise<SpritePtr> result;
    engine::Image* icon = m_icon.Get();
    if (item == nullptr) {
        if (icon != nullptr && HideIfNull) {
            icon->GetGameObject().SetActive(false);
        }
        result.Resolve(nullptr);
    } else if (icon != nullptr) {
        icon->GetGameObject().SetActive(true);
        icon->SetEnabled(true);
        // An unchanged item starts no new load: the promise resolves at once with the sprite the
        // icon holds now.
        if (item == m_item) {
            result.Resolve(icon->Sprite());
        } else {
            engine::Promise<SpritePtr> load =
                m_replace_icon_path
                    ? IconPlacer::LoadFromAssets(icon, WithBasePath(*m_replace_icon_path), true, true, true)
                    : IconPlacer::LoadItemImage(icon, item, true);
            // The load may finish after the view is destroyed, so the callback reaches the view
            // through a handle, while result is resolved in either case. A failed load resolves
            // too, with nullptr, so callers see no rejection from it.
            engine::Handle<ItemCountView> self(this);
            load.Done(
                [self, result](const SpritePtr& sprite) {
                    result.Resolve(sprite);
                    if (ItemCountView* view = self.Get()) {
                        view->UpdateCountVisibility();
                    }
                },
                [result](const engine::Error&) { result.Resolve(nullptr); });
        }
    }
    // Set after the comparisons above, which need the previous item; moved up, every item would
    // look unchanged and no icon would load.
    m_item = item;
    if (CountStyle == ItemCountStyle::COLORED && item != nullptr) {
        // The old subscription goes first, so that repeated calls don't pile up callbacks. A
        // change of the player's amount redraws through UpdateItemCount although m_count stays the
        // same, because the colouring depends on that amount.
        m_item_count_sub.Dispose();
        m_item_count_sub = {};
        if (const auto* amount = item->UserReactive()) {
            engine::Handle<ItemCountView> self(this);
            m_item_count_sub = amount->Subscribe([self](const int64_t&) {
                if (ItemCountView* view = self.Get()) {
                    view->UpdateItemCount();
                }
            });
        }
    }
    return result;
}

void ItemCountView::SetCount(int64_t count) {
    m_count = count;
    UpdateItemCount();
}

void ItemCountView::SetCount2(int64_t count) {
    m_count2 = count;
    UpdateItemCount();
}

engine::Promise<ItemCountView::SpritePtr> ItemCountView::SetItemCount(const static_data::ItemCount* value,
                                                                      std::optional<std::string> replace_icon_path) {
    std::optional<static_data::ItemCount> checked;
    if (value != nullptr) {
        checked = value->CheckAlternatives();
    }
    // An explicit path wins over the one carried by the checked value; with neither, the item's
    // own picture is used.
    m_replace_icon_path = replace_icon_path ? replace_icon_path : (checked ? checked->ReplaceIconPath : std::nullopt);
    const static_data::Item* item = checked ? checked->GetItem() : nullptr;
    if (item != nullptr) {
        engine::Promise<SpritePtr> loaded = SetItem(item, m_replace_icon_path);
        // The count follows the item, as UpdateItemCount reads m_item for the coloured text and
        // for visibility.
        SetCount(checked->Count);
        return loaded;
    }
    // With no value or no item, HideIfNull decides between switching both widgets off and leaving
    // them active but blank.
    if (engine::RichText* text = m_count_text.Get()) {
        if (HideIfNull) {
            text->GetGameObject().SetActive(false);
        } else {
            text->SetText("");
        }
    }
    if (engine::Image* icon = m_icon.Get()) {
        if (HideIfNull) {
            icon->GetGameObject().SetActive(false);
        } else {
            icon->SetSprite(nullptr);
        }
    }
    SetItem(nullptr, std::nullopt);
    // SetItem leaves the path alone when the item was already null, so it is cleared here
    // explicitly.
    m_replace_icon_path.reset();
    return engine::Promise<SpritePtr>::Resolved(nullptr);
}

static_data::ItemCount ItemCountView::GetItemCount() const {
    return static_data::ItemCount(m_item, m_count, m_replace_icon_path);
}

// The text goes in before the rebuild, which would otherwise lay out the parent around the old
// string. Being virtual, this is also the point where a derived view can react to a changed
// number.
void ItemCountView::UpdateItemCount() {
    if (!IsAlive()) {
        return;
    }
    if (engine::RichText* text = m_count_text.Get()) {
        text->SetText(GetCountText());
        RebuildParentLayout(*text);
    }
    UpdateCountVisibility();
}

// With m_count 5 and m_count2 10, COMMON gives "5", X and X_ON_TAPE "x5", PLUS "+5", SLASH "5/10"
// and PERCENT "+5%". INFINITE ignores the number, and COLORED passes id 0 when no item is set. The
// return after the switch serves a CountStyle value outside the enum.
std::string ItemCountView::GetCountText() const {
    switch (CountStyle) {
    case ItemCountStyle::COMMON:
        return std::to_string(m_count);
    case ItemCountStyle::X:
    case ItemCountStyle::X_ON_TAPE:
        return "x" + std::to_string(m_count);
    case ItemCountStyle::PLUS:
        return "+" + std::to_string(m_count);
    case ItemCountStyle::SLASH:
        return std::to_string(m_count) + "/" + std::to_string(m_count2);
    case ItemCountStyle::INFINITE:
        return "\u221e";
    case ItemCountStyle::COLORED:
        return foundation::TextFormatting::GetColoredCount(m_item != nullptr ? m_item->Id : 0,
                                                           static_cast<float>(m_count), true);
    case ItemCountStyle::PERCENT:
        return "+" + std::to_string(m_count) + "%";
    }
    return std::to_string(m_count);
}

void ItemCountView::UpdateCountVisibility() {
    if (engine::RichText* text = m_count_text.Get()) {
        // Two separate reasons hide the number: no item while HideIfNull is set, or NoCountIfOne
        // with a count of 1 or below, so 0 and negative counts vanish as well.
        const bool shown = (m_item != nullptr || !HideIfNull) && !(NoCountIfOne && m_count <= 1);
        text->GetGameObject().SetActive(shown);
    }
}

void ItemCountView::ForceCountRebuildLayout() {
    if (engine::RichText* text = m_count_text.Get()) {
        RebuildParentLayout(*text);
    }
}

// Fades only the number and leaves m_alpha as it is, so Alpha() keeps reporting the value last
// given to SetAlpha.
void ItemCountView::SetAlphaText(float alpha, bool instant) {
    engine::RichText* text = m_count_text.Get();
    if (text == nullptr || std::fabs(text->Alpha() - alpha) <= std::numeric_limits<float>::epsilon()) {
        return;
    }
    // A fade still running would overwrite the new value on its next step.
    m_text_alpha.Kill();
    if (instant) {
        text->SetAlpha(alpha);
        return;
    }
    // The time grows with the distance, which keeps the speed equal for all fades: from 1 to 0.5
    // it is 0.5 * 0.25 = 0.125.
    m_text_alpha = engine::DoFade(*text, alpha, std::fabs(alpha - text->Alpha()) * TEXT_ALPHA_TIME);
}

void ItemCountView::SetAlpha(float alpha) {
    // Stored even when both widgets are gone, because SetAlphaAnimation reads its progress back
    // through Alpha().
    m_alpha = alpha;
    if (engine::RichText* text = m_count_text.Get()) {
        text->SetAlpha(alpha);
    }
    if (engine::Image* icon = m_icon.Get()) {
        icon->SetAlpha(alpha);
    }
}

engine::Tweener<float> ItemCountView::SetAlphaAnimation(float alpha, float time, std::optional<float> change_start) {
    // Applied before the tween is made, so that the getter below finds it as the starting value;
    // without it the fade begins at the current m_alpha.
    if (change_start) {
        SetAlpha(*change_start);
    }
    engine::Handle<ItemCountView> self(this);
    auto tween = GetEngine().Tweens().To(
        [self] {
            ItemCountView* view = self.Get();
            return view != nullptr ? view->Alpha() : 0.0f;
        },
        [self](float value) {
            if (ItemCountView* view = self.Get()) {
                view->SetAlpha(value);
            }
        },
        alpha, time);
    tween.SetLink(GetGameObject());
    return tween;
}

engine::Tweener<float> ItemCountView::SetCountAnimation(int64_t start, int64_t end, float time) {
    if (!IsAlive()) {
        return {};
    }
    SetCount(start);
    m_last_shown = start;
    engine::Handle<ItemCountView> self(this);
    // The running value is a float shared by getter and setter: m_count is whole, and reading it
    // back would lose the fraction gained in each step.
    auto value = std::make_shared<float>(static_cast<float>(start));
    auto tween = GetEngine().Tweens().To([value] { return *value; },
                                         [self, value](float next) {
                                             *value = next;
                                             ItemCountView* view = self.Get();
                                             if (view == nullptr) {
                                                 return;
                                             }
                                             const auto rounded = static_cast<int64_t>(std::nearbyint(next));
                                             // Steps that round to the number already shown are
                                             // dropped, which saves a layout rebuild. Counting
                                             // from 0 to 3, the values 0.2 and 0.4 change nothing,
                                             // and 0.6 turns the text to 1.
                                             if (rounded == view->m_last_shown) {
                                                 return;
                                             }
                                             view->m_last_shown = rounded;
                                             engine::RichText* text = view->m_count_text.Get();
                                             // A new bounce waits until none is running, since its
                                             // final scale is read from the transform: taken in
                                             // mid-bounce at 1.05, the text would settle there
                                             // rather than at 1.
                                             if (text != nullptr && !view->m_bounce.IsActive()) {
                                                 engine::Transform& transform = text->GetGameObject().GetTransform();
                                                 const engine::Vector3 scale = transform.LocalScale();
                                                 engine::Sequence bounce = view->GetEngine().Tweens().CreateSequence();
                                                 bounce.Append(engine::DoScale(transform, scale * 1.1f, 0.1f)
                                                                   .SetEase(engine::Ease::InOutQuad));
                                                 bounce.Append(engine::DoScale(transform, scale, 0.1f)
                                                                   .SetEase(engine::Ease::InOutQuad));
                                                 bounce.SetLink(text->GetGameObject());
                                                 view->m_bounce = bounce;
                                             }
                                             // Written straight to m_count rather than through the
                                             // virtual SetCount, so an override of SetCount runs
                                             // only for the start value.
                                             view->m_count = rounded;
                                             view->UpdateItemCount();
                                         },
                                         static_cast<float>(end), time);
    tween.SetEase(engine::Ease::OutQuad);
    tween.SetLink(GetGameObject());
    return tween;
}

// Ends the callbacks from the item's amount, which is not owned by this view.
void ItemCountView::OnDestroy() {
    m_item_count_sub.Dispose();
}

void ItemCountViewWithName::DisableItemName() {
    if (engine::RichText* label = m_item_name.Get()) {
        label->GetGameObject().SetActive(false);
    }
}

// Fills the label and leaves the rest to the base version; a null item blanks the name.
// SetItemCount arrives here too, through the virtual call. The label is not activated again after
// DisableItemName.
engine::Promise<ItemCountView::SpritePtr>
ItemCountViewWithName::SetItem(const static_data::Item* item, std::optional<std::string> replace_icon_path) {
    if (engine::RichText* label = m_item_name.Get()) {
        label->SetText(item != nullptr ? item->Name() : std::string());
    }
    return ItemCountView::SetItem(item, std::move(replace_icon_path));
}

void ItemCountViewWithName::RegisterTemplate(engine::Engine& engine, const std::string& path) {
    engine.RegisterTemplate(path, [](engine::GameObject& root) {
        engine::Engine& owner = root.GetEngine();
        root.AddComponent<engine::RectTransform>();
        engine::GameObject& icon = owner.CreateObject("Icon", &root);
        icon.AddComponent<engine::RectTransform>();
        auto& image = icon.AddComponent<engine::Image>();
        engine::GameObject& count = owner.CreateObject("Count", &root);
        count.AddComponent<engine::RectTransform>();
        auto& text = count.AddComponent<engine::RichText>();
        engine::GameObject& name = owner.CreateObject("Name", &root);
        name.AddComponent<engine::RectTransform>();
        auto& label = name.AddComponent<engine::RichText>();
        // Added once its widgets exist, and given no extra object, so m_extra stays empty for
        // views made from this template.
        auto& view = root.AddComponent<ItemCountViewWithName>();
        view.SetParts(&image, &text);
        view.SetNameLabel(&label);
    });
}

void ItemDecriptionView::SetParts(engine::Image* icon, engine::RichText* description) {
    m_icon = engine::Handle<engine::Image>(icon);
    m_description = engine::Handle<engine::RichText>(description);
}

engine::Promise<ItemDecriptionView::SpritePtr>
ItemDecriptionView::SetItem(const static_data::Item* item, std::optional<std::string> replace_icon_path) {
    if (item != m_item) {
        m_replace_icon_path = std::move(replace_icon_path);
    }
    engine::Promise<SpritePtr> result;
    engine::Image* icon = m_icon.Get();
    if (item != nullptr) {
        if (icon != nullptr) {
            icon->GetGameObject().SetActive(true);
            if (item == m_item) {
                result.Resolve(icon->Sprite());
            } else {
                // Read before the load begins, because an icon is kept invisible while its picture
                // is on the way. An icon at 0.5 is set back to 0.5 on arrival.
                const float alpha = icon->Alpha();
                // The base path goes in front without the prefix test of WithBasePath, so "a.png"
                // is loaded as "img/a.png".
                std::string path(BASE_PATH);
                engine::Promise<SpritePtr> load =
                    m_replace_icon_path ? IconPlacer::LoadFromAssets(icon, path += *m_replace_icon_path, true, true, false)
                                        : IconPlacer::LoadItemImage(icon, item, false);
                engine::Handle<engine::Image> handle(icon);
                load.Done(
                    [result, handle, alpha](const SpritePtr& sprite) {
                        result.Resolve(sprite);
                        if (engine::Image* alive = handle.Get()) {
                            alive->SetAlpha(alpha);
                        }
                    },
                    [result](const engine::Error&) { result.Resolve(nullptr); });
            }
        }
        if (engine::RichText* description = m_description.Get()) {
            description->SetText(item->GetDescription());
        }
    } else {
        if (icon != nullptr && HideIfNull) {
            icon->GetGameObject().SetActive(false);
        }
        if (engine::RichText* description = m_description.Get()) {
            description->SetText("");
        }
        result.Resolve(nullptr);
    }
    m_item = item;
    return result;
}

} // namespace ui_views
