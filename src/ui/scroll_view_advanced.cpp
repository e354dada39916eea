/*
 * Ties together containers that stand for the items, controllers that watch whether each container
 * overlaps the scroll view, and content views that are lent to containers.
 * ScrollViewAdvanced::Init creates the containers, lays them out and then initialises them one by
 * one, which starts their controllers. From there a scroll movement leads to Check, which calls
 * OnVisible or OnInvisible on the container, and these take a view from the pool in
 * ScrollViewAdvanced or give it back. SetPrefabs has to come before Init, since both templates are
 * read from there.
 */
#include "ui/scroll_view_advanced.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/layout_group.h"
#include "ui/renderer_extensions.h"
#include "ui/snap_scroll_view.h"

namespace ui {

namespace {

constexpr const char* TAG = "[ScrollViewAdvanced] ";

} // namespace

// --- VisibilityController ---

void VisibilityController::Init(VisibilityControlTarget* target, engine::ScrollRect* scroll_rect) {
    // The listener id belongs to the old scroll rect, so it is removed before m_scroll is
    // overwritten. An id of 0 means that no listener is registered.
    if (engine::ScrollRect* old = m_scroll.Get(); old != nullptr && m_listener != 0) {
        old->OnValueChanged().RemoveListener(m_listener);
    }
    m_scroll = scroll_rect;
    m_target = target;
    // m_target is a raw interface pointer and cannot tell when its object is gone, so this handle
    // to the same object is tested before each use. A target that is not a Component leaves the
    // handle empty, and Check then does nothing.
    m_target_component = dynamic_cast<engine::Component*>(target);
    m_inited = true;
    if (engine::RectTransform* transform = target != nullptr ? target->Transform() : nullptr) {
        transform->GetTransform().SetHasChanged(false);
    }
    m_listener = 0;
    if (scroll_rect != nullptr) {
        engine::Handle<VisibilityController> self(this);
        m_listener = scroll_rect->OnValueChanged().AddListener([self](engine::Vector2 position) {
            if (VisibilityController* controller = self.Get()) {
                controller->Check(position);
            }
        });
    }
}

bool VisibilityController::CheckIsVisible() const {
    engine::ScrollRect* scroll = m_scroll.Get();
    engine::RectTransform* view = scroll != nullptr ? scroll->GetComponent<engine::RectTransform>() : nullptr;
    engine::RectTransform* transform = m_target != nullptr ? m_target->Transform() : nullptr;
    return view != nullptr && transform != nullptr && RendererExtensions::Overlaps(*view, *transform);
}

// With a scroll rect the result is reported on each call, even when nothing changed, so a target
// must accept repeated OnVisible and OnInvisible calls. While the object is inactive the target
// keeps its last state, and ScrollViewAdvanced::OnEnable makes up for the skipped checks.
void VisibilityController::Check(engine::Vector2 position) {
    (void)position;
    if (!IsAlive() || !GetGameObject().ActiveInHierarchy() || m_target == nullptr || !m_target_component) {
        return;
    }
    if (m_scroll) {
        // This check covers every move so far: the fixed step need not check again for it.
        if (engine::RectTransform* transform = m_target->Transform()) {
            transform->GetTransform().SetHasChanged(false);
        }
        if (CheckIsVisible()) {
            m_target->OnVisible();
        } else {
            m_target->OnInvisible();
        }
        return;
    }
    // Without a scroll rect, visibility comes from the renderer test, and the target hears only of
    // changes.
    engine::RectTransform* transform = m_target->Transform();
    const bool visible = transform != nullptr && RendererExtensions::IsVisible(*transform);
    if (visible == m_target->IsVisible()) {
        return;
    }
    if (visible) {
        m_target->OnVisible();
    } else {
        m_target->OnInvisible();
    }
}

void VisibilityController::FixedUpdate() {
    if (!m_inited || m_target == nullptr || !m_target_component) {
        return;
    }
    engine::RectTransform* transform = m_target->Transform();
    if (transform == nullptr || !transform->GetTransform().HasChanged()) {
        return;
    }
    // Check resets the flag only when there is a scroll rect, so it is reset here for the other
    // case too; otherwise each later fixed step would check again.
    transform->GetTransform().SetHasChanged(false);
    Check();
}

void VisibilityController::OnDestroy() {
    if (engine::ScrollRect* scroll = m_scroll.Get(); scroll != nullptr && m_listener != 0) {
        scroll->OnValueChanged().RemoveListener(m_listener);
    }
    m_listener = 0;
}

// --- ScrollItemViewContent ---

ScrollViewAdvanced* ScrollItemViewContent::Scroll() {
    // The parent is searched only while the handle is empty. A view waiting in the pool has no
    // parent, but still finds its list through the stored handle.
    if (!m_scroll) {
        m_scroll = GetComponentInParent<ScrollViewAdvanced>(true);
    }
    return m_scroll.Get();
}

// --- ScrollItemViewAdvanced ---

engine::RectTransform* ScrollItemViewAdvanced::Transform() const {
    if (engine::RectTransform* container = m_container.Get()) {
        return container;
    }
    return GetComponent<engine::RectTransform>();
}

void ScrollItemViewAdvanced::Init(ScrollViewAdvanced& scroll, ScrollData data) {
    m_data = std::move(data);
    m_scroll = &scroll;
    engine::RectTransform* container = Transform();
    // The controller sits on the object whose rect is tested, which may be a child of this one. An
    // existing controller is reused, so a second Init does not leave two of them reporting to this
    // container.
    engine::GameObject& host = container != nullptr ? container->GetGameObject() : GetGameObject();
    VisibilityController* controller = host.GetComponent<VisibilityController>();
    if (controller == nullptr) {
        controller = &host.AddComponent<VisibilityController>();
    }
    m_controller = controller;
    controller->Init(this, scroll.ScrollRect());
    // Shows an item that is already in sight without waiting for the first scroll movement.
    // m_scroll and m_controller must be set by now, as OnVisible and Check depend on them.
    Check();
}

void ScrollItemViewAdvanced::Check() {
    if (VisibilityController* controller = m_controller.Get()) {
        controller->Check();
    }
}

void ScrollItemViewAdvanced::OnVisible() {
    ScrollViewAdvanced* scroll = m_scroll.Get();
    if (m_is_visible || scroll == nullptr) {
        return;
    }
    if (!m_content) {
        m_content = scroll->CreateContent(*this);
    }
    if (ScrollItemViewContent* content = m_content.Get()) {
        // Data is set before SetData so that the view can already read it there. It stays on the
        // view in the pool, where GetFromCache compares it.
        content->Data = m_data;
        content->SetData(m_data);
    }
    // Set even when no content could be created, so a failing template is tried once each time the
    // item comes into sight and not on every movement.
    m_is_visible = true;
}

void ScrollItemViewAdvanced::OnInvisible() {
    if (!m_is_visible) {
        return;
    }
    ScrollViewAdvanced* scroll = m_scroll.Get();
    if (ScrollItemViewContent* content = m_content.Get(); content != nullptr && scroll != nullptr) {
        scroll->OnContentBecameInvisible(*content);
    }
    // The view may soon serve another container, so this one must forget it; the next OnVisible
    // then asks for a view again.
    m_content.Reset();
    m_is_visible = false;
}

// --- ScrollViewAdvanced ---

void ScrollViewAdvanced::SetPrefabs(std::string content_prefab, std::string container_prefab) {
    m_content_prefab = std::move(content_prefab);
    m_container_prefab = std::move(container_prefab);
}

void ScrollViewAdvanced::Awake() {
    m_scroll_rect = GetComponent<engine::ScrollRect>();
    if (engine::ScrollRect* scroll = m_scroll_rect.Get()) {
        engine::Handle<ScrollViewAdvanced> self(this);
        // With containers 0 to 4 in sight, a movement that hides 0 and shows 5 puts the view of 0
        // into the pool here, and the check of 5 then takes it, so m_created does not grow. When
        // container 0 runs its own check afterwards, OnInvisible returns at once because
        // m_is_visible is already false.
        m_release_listener = scroll->OnValueChanged().AddListener([self](engine::Vector2) {
            ScrollViewAdvanced* view = self.Get();
            if (view == nullptr || !view->GetGameObject().ActiveInHierarchy()) {
                return;
            }
            for (const auto& item : view->m_items) {
                ScrollItemViewAdvanced* container = item.Get();
                if (container == nullptr || !container->IsVisible()) {
                    continue;
                }
                if (VisibilityController* controller = container->Controller();
                    controller != nullptr && !controller->CheckIsVisible()) {
                    container->OnInvisible();
                }
            }
        });
    }
}

void ScrollViewAdvanced::OnDestroy() {
    if (engine::ScrollRect* scroll = m_scroll_rect.Get(); scroll != nullptr && m_release_listener != 0) {
        scroll->OnValueChanged().RemoveListener(m_release_listener);
    }
    // Pooled views have been detached from the hierarchy, so they are destroyed explicitly here.
    Clear();
}

void ScrollViewAdvanced::OnEnable() {
    for (const auto& item : m_items) {
        if (ScrollItemViewAdvanced* container = item.Get()) {
            container->Check();
        }
    }
}

void ScrollViewAdvanced::Init(const std::vector<ScrollData>* data, std::shared_ptr<void> container) {
    m_container = std::move(container);
    // Runs before the null test, so null data also removes the previous items.
    Clear();
    if (data == nullptr) {
        return;
    }
    engine::Engine& engine = GetEngine();
    SnapScrollView* snap = GetComponent<SnapScrollView>();
    engine::RectTransform* content = m_scroll_content.Get();
    m_items.reserve(data->size());
    for (size_t i = 0; i < data->size(); ++i) {
        engine::GameObject* object = nullptr;
        if (snap != nullptr) {
            object = snap->AddPanelAtBack(m_container_prefab);
        } else if (content != nullptr) {
            object = engine.Instantiate(m_container_prefab, &content->GetGameObject());
        }
        ScrollItemViewAdvanced* item = object != nullptr ? object->GetComponent<ScrollItemViewAdvanced>() : nullptr;
        // A template without the container component is logged and its copy destroyed, and the
        // loop goes on with the next item.
        if (item == nullptr) {
            engine.LogError(std::string(TAG) + "no container from \"" + m_container_prefab + "\" for item " +
                            std::to_string(i));
            if (object != nullptr) {
                engine.Destroy(*object);
            }
            continue;
        }
        m_items.emplace_back(item);
    }
    // The containers need their final positions before the loop below, because each item->Init
    // tests the overlap at once. Checked before the layout, containers could count as visible in
    // the wrong place and create content views that are not needed.
    if (content != nullptr) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    }
    if (snap != nullptr) {
        snap->Setup();
    }
    for (size_t i = 0; i < m_items.size() && i < data->size(); ++i) {
        if (ScrollItemViewAdvanced* item = m_items[i].Get()) {
            item->Init(*this, (*data)[i]);
        }
    }
}

void ScrollViewAdvanced::Clear() {
    engine::Engine& engine = GetEngine();
    if (SnapScrollView* snap = GetComponent<SnapScrollView>()) {
        while (snap->PanelCount() > 0) {
            snap->RemovePanelAtBack();
        }
    }
    for (const auto& pooled : m_content_pool) {
        if (ScrollItemViewContent* content = pooled.Get()) {
            engine.Destroy(content->GetGameObject());
        }
    }
    for (const auto& item : m_items) {
        if (ScrollItemViewAdvanced* container = item.Get()) {
            engine.Destroy(container->GetGameObject());
        }
    }
    // The handles are dropped once their objects have been handed over for destruction. m_created
    // is not reset, so it counts across several Init calls.
    m_content_pool.clear();
    m_items.clear();
}

ScrollItemViewContent* ScrollViewAdvanced::CreateContent(ScrollItemViewAdvanced& container) {
    engine::RectTransform* target = container.Transform();
    engine::GameObject* parent = target != nullptr ? &target->GetGameObject() : &container.GetGameObject();
    // Pooled views are preferred to new ones. Handles whose view was destroyed in the meantime are
    // dropped on the way, and the loop ends at the first live view or an empty pool.
    while (!m_content_pool.empty()) {
        ScrollItemViewContent* content = m_content_pool.front().Get();
        m_content_pool.pop_front();
        if (content == nullptr) {
            continue;
        }
        engine::GameObject& object = content->GetGameObject();
        object.SetActive(true);
        if (auto* rect = object.GetComponent<engine::RectTransform>()) {
            rect->SetParent(parent, false);
        } else {
            object.SetParent(parent, false);
        }
        // The view comes from another container and may carry a position and scale from there, so
        // both are reset under the new parent.
        object.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        object.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        return content;
    }
    engine::GameObject* object = GetEngine().Instantiate(m_content_prefab, parent);
    ScrollItemViewContent* content = object != nullptr ? object->GetComponent<ScrollItemViewContent>() : nullptr;
    if (content == nullptr) {
        GetEngine().LogError(std::string(TAG) + "no content view from \"" + m_content_prefab + "\"");
        if (object != nullptr) {
            GetEngine().Destroy(*object);
        }
        return nullptr;
    }
    // Reached only for newly made views: m_on_create runs once per view, before its first SetData,
    // and not again on reuse.
    ++m_created;
    if (m_on_create) {
        m_on_create(*content);
    }
    return content;
}

void ScrollViewAdvanced::OnContentBecameInvisible(ScrollItemViewContent& content) {
    engine::GameObject& object = content.GetGameObject();
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        rect->SetParent(nullptr, true);
    } else {
        object.SetParent(nullptr, true);
    }
    object.SetActive(false);
    // Added at the back while CreateContent takes from the front, so the view that has waited
    // longest is reused first: with A and then B released, A goes out first.
    m_content_pool.emplace_back(&content);
}

// Searches only the pool, not the views attached to containers, and leaves the match in the pool.
ScrollItemViewContent* ScrollViewAdvanced::GetFromCache(const ScrollData& data) const {
    for (const auto& pooled : m_content_pool) {
        if (ScrollItemViewContent* content = pooled.Get(); content != nullptr && content->Data == data) {
            return content;
        }
    }
    return nullptr;
}

void ScrollViewAdvanced::ScrollToItem(int index) {
    engine::RectTransform* content = m_scroll_content.Get();
    engine::ScrollRect* scroll = m_scroll_rect.Get();
    // The index counts children of the scroll content, not entries of m_items; with 10 children, 0
    // to 9 are accepted and others are ignored.
    if (content == nullptr || scroll == nullptr || index < 0 ||
        static_cast<size_t>(index) >= content->GetGameObject().ChildCount()) {
        return;
    }
    engine::GameObject* child = content->GetGameObject().Child(static_cast<size_t>(index));
    const engine::Transform& view = scroll->GetTransform();
    // Both points are converted to the scroll view's space, so their difference is the child's
    // offset from the content wherever the list stands. With the content at y = 50 and the child
    // at y = -350, anchored.y becomes 400; scrolled 100 further, 150 - (-250) gives 400 again. An
    // axis that does not scroll keeps its value.
    const engine::Vector3 content_position = view.InverseTransformPoint(content->GetTransform().Position());
    const engine::Vector3 child_position = view.InverseTransformPoint(child->GetTransform().Position());
    engine::Vector2 anchored = content->AnchoredPosition();
    if (scroll->Horizontal()) {
        anchored.x = content_position.x - child_position.x;
    }
    if (scroll->Vertical()) {
        anchored.y = content_position.y - child_position.y;
    }
    content->SetAnchoredPosition(anchored);
}

} // namespace ui
