/*
 * Fills a content object with views made from a template, one list at a time. Init destroys the
 * views of the previous list, then instantiates, fills, announces and, if wanted, makes clickable
 * a view for each element. Derived classes supply OnViewCreate to put the element into its view,
 * and may use OnInited to act once the list stands.
 */
#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "foundation/util.h"
#include "static_data/item_count.h"
#include "ui/basic_button.h"
#include "ui_views/item_count_view.h"

#include <functional>
#include <string>
#include <vector>

namespace ui_views {

// Builds one view per element of a list from the item template (a template path; the template's own object in the
// layout, when there is one, is shown only while views are made).
template <class TItem, class TView> class AbstractItemListWidget : public engine::Component {
public:
    using OnItemClick = std::function<void(engine::GameObject& view_transform, const TItem& item)>;
    using InstanceHandler = std::function<void(TView& view)>;

    void SetParts(engine::RectTransform* content, engine::RichText* caption, std::string item_prefab,
                  engine::GameObject* template_object = nullptr) {
        m_content = engine::Handle<engine::RectTransform>(content);
        m_caption = engine::Handle<engine::RichText>(caption);
        m_item_prefab = std::move(item_prefab);
        m_template_object = engine::Handle<engine::GameObject>(template_object);
    }

    void Init(const std::string& caption, const std::vector<TItem>& items, OnItemClick on_item_click) {
        if (engine::RichText* text = m_caption.Get()) {
            text->SetText(caption);
        }
        Init(items, std::move(on_item_click));
    }

    // Handlers run inside the loop over m_instance_created, so they must not add or clear
    // handlers; changing that vector would invalidate the loop's iterators.
    void Init(const std::vector<TItem>& items, OnItemClick on_item_click) {
        if (!IsAlive()) {
            return;
        }
        for (const engine::Handle<TView>& view : m_views) {
            if (TView* alive = view.Get()) {
                GetEngine().Destroy(alive->GetGameObject());
            }
        }
        m_views.clear();
        if (!items.empty()) {
            SetTemplateActive(true);
            for (const TItem& item : items) {
                engine::GameObject* object = GetEngine().Instantiate(m_item_prefab, &GetContent());
                TView* view = object != nullptr ? object->GetComponent<TView>() : nullptr;
                // An element whose template yields no TView is skipped, so Views() can be shorter
                // than the list and its indices need not match.
                if (view == nullptr) {
                    continue;
                }
                // Comes before the handlers, which can thus rely on a view that already shows its
                // element.
                OnViewCreate(*view, item);
                for (const InstanceHandler& handler : m_instance_created) {
                    if (handler) {
                        handler(*view);
                    }
                }
                m_views.emplace_back(view);
                if (on_item_click) {
                    auto* button = foundation::Util::GetOrAddComponent<ui::BasicButton>(object);
                    engine::Handle<engine::GameObject> target(object);
                    // The element is captured by copy, because the caller's vector may be gone by
                    // the time of a click; the object is held by handle, so a click after its
                    // destruction does nothing.
                    button->SetOnClick([on_item_click, target, item] {
                        if (engine::GameObject* alive = target.Get()) {
                            on_item_click(*alive, item);
                        }
                    });
                }
            }
        }
        // Runs for an empty list too, so the layout's own template object is left hidden in both
        // cases, and OnInited follows either way.
        SetTemplateActive(false);
        OnInited();
    }

    // Views go below the widget's own object when no content was set or it has been destroyed.
    engine::GameObject& GetContent() {
        engine::RectTransform* content = m_content.Get();
        return content != nullptr ? content->GetGameObject() : GetGameObject();
    }
    std::vector<TView*> Views() const {
        std::vector<TView*> views;
        for (const engine::Handle<TView>& view : m_views) {
            if (TView* alive = view.Get()) {
                views.push_back(alive);
            }
        }
        return views;
    }

    // Replaces all earlier handlers, while AddInstanceCreated keeps them. Handlers outlive Init
    // and see only views created after they were added.
    void SubscribeInstance(InstanceHandler handler) {
        m_instance_created.clear();
        m_instance_created.push_back(std::move(handler));
    }
    void SubscribeClear() { m_instance_created.clear(); }
    void AddInstanceCreated(InstanceHandler handler) { m_instance_created.push_back(std::move(handler)); }

protected:
    virtual void OnInited() {}
    virtual void OnViewCreate(TView& view, const TItem& item) = 0;

private:
    void SetTemplateActive(bool active) {
        if (engine::GameObject* object = m_template_object.Get()) {
            object->SetActive(active);
        }
    }

    engine::Handle<engine::RectTransform> m_content;
    engine::Handle<engine::RichText> m_caption;
    std::string m_item_prefab;
    engine::Handle<engine::GameObject> m_template_object;
    // Handles rather than pointers, as a view may be destroyed from elsewhere between two calls of
    // Init.
    std::vector<engine::Handle<TView>> m_views;
    std::vector<InstanceHandler> m_instance_created;
};

// The form for item counts.
class ItemCountList : public AbstractItemListWidget<static_data::ItemCount, ItemCountView> {
protected:
    void OnViewCreate(ItemCountView& view, const static_data::ItemCount& item) override {
        // No path is passed, so a ReplaceIconPath carried by the element itself decides the
        // picture.
        view.SetItemCount(&item, std::nullopt);
    }
};

} // namespace ui_views
