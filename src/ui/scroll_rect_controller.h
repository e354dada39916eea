#pragma once

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/promise.h"
#include "engine/tween.h"
#include "engine/ui/event_handlers.h"
#include "engine/widgets/scroll_rect.h"
#include "ui/basic_button.h"

#include <functional>

namespace engine {
class LayoutGroup;
}

namespace ui {

enum class ScrollType { Horizontal = 0, Vertical = 1 };

// Turns a list or grid in a scroll view into pages with previous and next buttons, and snaps to pages, items or
// coordinates with promises that resolve when the content has arrived.
//
// A grid of n items counts ceil(n / columns) lines (the last line may be short), and ceil(n / columns) × columns
// slots.
class ScrollRectController : public engine::Component,
                             public engine::IBeginDragHandler,
                             public engine::IEndDragHandler {
public:
    int itemsCountToScroll = 1;
    int itemsVisible = 1;
    float duration = 0.3f;
    bool hideBtn = true;
    int curPageIndex = 0;
    int maxPageIndex = 0;
    int curItemIndex = 0;
    std::function<void(engine::Vector2)> onValueChanged;
    std::function<void()> onScrollStart;
    std::function<void()> onScrollComplete;

    void SetParts(engine::ScrollRect* scroll_rect, BasicButton* left_btn, BasicButton* right_btn);

    engine::Promise<void> SnapToPage(int page_index, bool immediately, bool need_events);
    engine::Promise<void> SnapToItem(int item_index, bool immediately, bool need_events);
    engine::Promise<void> SnapToCoord(float coord, bool immediately, bool need_events);
    engine::Promise<void> ScrollToPage(int page, bool immediately, bool need_events) {
        return SnapToPage(page, immediately, need_events);
    }
    engine::Promise<void> ScrollToItemIndexPage(int item_index, bool immediately, bool need_events);
    engine::Promise<void> ScrollToItemIndex(int item_index, bool immediately, bool need_events) {
        return SnapToItem(item_index, immediately, need_events);
    }
    void prevPage();
    void nextPage();
    void ShowPages(engine::Vector2 pos);
    void UpdateScrollBtns();
    void SetItemsVisible(int count) { itemsVisible = count; }
    int ItemsVisible() const { return itemsVisible; }
    int ItemsCountToScroll() const { return itemsCountToScroll; }
    float Duration() const { return duration; }
    ScrollType Type() const { return m_type; }

    // Lines and slots of n items in the current layout.
    int Lines(int item_count) const;
    int Slots(int item_count) const { return Lines(item_count) * RowsColumns(); }

    void OnBeginDrag(engine::PointerEventData& event_data) override;
    void OnEndDrag(engine::PointerEventData& event_data) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::RectTransform* Content() const;
    float Spacing() const;
    int RowsColumns() const;
    int ChildCount(bool active_only) const;
    void PrepareSnap();
    engine::Promise<void> ScrollToFraction(float fraction, bool immediately, bool need_events);
    engine::Promise<void> MoveContentTo(float position, bool immediately, bool need_events);

    engine::Handle<engine::ScrollRect> m_scroll_rect;
    engine::Handle<BasicButton> m_left_btn;
    engine::Handle<BasicButton> m_right_btn;
    engine::Tween m_tween;
    ScrollType m_type = ScrollType::Horizontal;
    engine::Handle<engine::LayoutGroup> m_layout_group;
};

} // namespace ui
