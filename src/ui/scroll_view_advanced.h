#pragma once

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class ScrollViewAdvanced;
class SnapScrollView;

// An item of a virtualised list: any object, compared by identity.
using ScrollData = std::shared_ptr<void>;

// What a visibility watcher reports to.
class VisibilityControlTarget {
public:
    virtual ~VisibilityControlTarget() = default;
    virtual bool IsVisible() const = 0;
    virtual void OnVisible() = 0;
    virtual void OnInvisible() = 0;
    virtual engine::RectTransform* Transform() const = 0;
};

// Decides whether its target is visible: on every movement of its scroll view, on every fixed step after the
// target's transform changed, and when asked.
class VisibilityController : public engine::Component {
public:
    void Init(VisibilityControlTarget* target, engine::ScrollRect* scroll_rect);
    // The position is not used.
    void Check(engine::Vector2 position = {});
    bool CheckIsVisible() const;
    bool Inited() const { return m_inited; }

protected:
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    VisibilityControlTarget* m_target = nullptr;
    engine::Handle<engine::Component> m_target_component;
    engine::Handle<engine::ScrollRect> m_scroll;
    int m_listener = 0;
    bool m_inited = false;
};

// The heavy view of one item, moved between containers; SetData draws it completely.
class ScrollItemViewContent : public engine::Component {
public:
    ScrollData Data;
    ScrollViewAdvanced* Scroll();
    virtual void SetData(const ScrollData& data) = 0;

private:
    engine::Handle<ScrollViewAdvanced> m_scroll;
};

// The light placeholder of one item in the layout; it holds a content view only while it is visible.
class ScrollItemViewAdvanced : public engine::Component, public VisibilityControlTarget {
public:
    // The rect that receives the content view, as set on the template; its own rect when unset.
    void SetContainer(engine::RectTransform* container) { m_container = container; }
    void Init(ScrollViewAdvanced& scroll, ScrollData data);
    void Check();

    bool IsVisible() const override { return m_is_visible; }
    void OnVisible() override;
    void OnInvisible() override;
    engine::RectTransform* Transform() const override;

    const ScrollData& Data() const { return m_data; }
    ScrollViewAdvanced* Scroll() const { return m_scroll.Get(); }
    ScrollItemViewContent* Content() const { return m_content.Get(); }
    VisibilityController* Controller() const { return m_controller.Get(); }

private:
    engine::Handle<engine::RectTransform> m_container;
    ScrollData m_data;
    engine::Handle<ScrollViewAdvanced> m_scroll;
    engine::Handle<ScrollItemViewContent> m_content;
    engine::Handle<VisibilityController> m_controller;
    bool m_is_visible = false;
};

// A long list in a scroll view with a content view only for the items in sight: every item gets a container in
// the layout, and content views that scroll out of sight wait in a pool for the next container that comes in.
class ScrollViewAdvanced : public engine::Component {
public:
    void SetScrollContent(engine::RectTransform* content) { m_scroll_content = content; }
    // Template paths of the content view (a ScrollItemViewContent) and the container (a ScrollItemViewAdvanced).
    void SetPrefabs(std::string content_prefab, std::string container_prefab);

    // Null data leaves the view empty.
    void Init(const std::vector<ScrollData>* data, std::shared_ptr<void> container);
    void Clear();
    void ScrollToItem(int index);
    ScrollItemViewContent* CreateContent(ScrollItemViewAdvanced& container);
    void OnContentBecameInvisible(ScrollItemViewContent& content);
    ScrollItemViewContent* GetFromCache(const ScrollData& data) const;

    const std::vector<engine::Handle<ScrollItemViewAdvanced>>& Items() const { return m_items; }
    const std::shared_ptr<void>& Container() const { return m_container; }
    const std::string& ContainerPrefab() const { return m_container_prefab; }
    const std::string& ContentPrefab() const { return m_content_prefab; }
    engine::ScrollRect* ScrollRect() const { return m_scroll_rect.Get(); }
    const std::function<void(ScrollItemViewContent&)>& OnCreate() const { return m_on_create; }
    void SetOnCreate(std::function<void(ScrollItemViewContent&)> on_create) { m_on_create = std::move(on_create); }
    size_t PoolSize() const { return m_content_pool.size(); }
    // Content views made so far (pooled and attached).
    int CreatedContents() const { return m_created; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::RectTransform> m_scroll_content;
    std::string m_content_prefab;
    std::string m_container_prefab;
    std::deque<engine::Handle<ScrollItemViewContent>> m_content_pool;
    std::vector<engine::Handle<ScrollItemViewAdvanced>> m_items;
    std::shared_ptr<void> m_container;
    engine::Handle<engine::ScrollRect> m_scroll_rect;
    std::function<void(ScrollItemViewContent&)> m_on_create;
    int m_created = 0;
    // Runs before the containers' own checks on each scroll movement and frees the views of the containers that
    // left the view first, so that those coming in take them from the pool instead of making new ones.
    int m_release_listener = 0;
};

} // namespace ui
