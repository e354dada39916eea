/*
 * Pages a scroll view along one axis, with two buttons, snapping calls and drag events. Awake
 * reads the axis from the content's layout group, and ShowPages turns the content's position into
 * an item index and a page index whenever the view scrolls. The snapping calls go the other way:
 * they turn a page, item or coordinate into a position, and all end in MoveContentTo, which runs
 * the single tween and returns a promise for its end. The two directions use the same length,
 * content size plus one spacing, and have to be changed together.
 */
#include "ui/scroll_rect_controller.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/tween_manager.h"
#include "engine/ui/layout_group.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/widget_tweens.h"
#include "foundation/utils_timing.h"

#include <algorithm>
#include <cmath>

namespace ui {

void ScrollRectController::SetParts(engine::ScrollRect* scroll_rect, BasicButton* left_btn, BasicButton* right_btn) {
    m_scroll_rect = scroll_rect;
    m_left_btn = left_btn;
    m_right_btn = right_btn;
}

engine::RectTransform* ScrollRectController::Content() const {
    engine::ScrollRect* scroll = m_scroll_rect.Get();
    return scroll != nullptr ? scroll->Content() : nullptr;
}

void ScrollRectController::Awake() {
    if (engine::RectTransform* content = Content()) {
        engine::GameObject& object = content->GetGameObject();
        // A row or column group is looked for first, then a grid. With neither, the group stays
        // null, both casts below give null, and the type is Horizontal.
        engine::LayoutGroup* group = object.GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
        if (group == nullptr) {
            group = object.GetComponent<engine::GridLayoutGroup>();
        }
        m_layout_group = group;
        auto* grid = dynamic_cast<engine::GridLayoutGroup*>(group);
        // A grid with a fixed number of columns grows downwards, so it scrolls vertically; any
        // other grid counts as horizontal.
        const bool vertical = dynamic_cast<engine::VerticalLayoutGroup*>(group) != nullptr ||
                              (grid != nullptr && grid->Constraint() == engine::GridConstraint::FixedColumnCount);
        m_type = vertical ? ScrollType::Vertical : ScrollType::Horizontal;
    }
    engine::Handle<ScrollRectController> self(this);
    // The buttons are wired a frame later, and that step clears their click listeners first. A
    // listener that other code adds to these buttons before then is lost.
    foundation::Utils::NextFrame(1).Done([self] {
        ScrollRectController* controller = self.Get();
        if (controller == nullptr) {
            return;
        }
        if (BasicButton* left = controller->m_left_btn.Get()) {
            left->onClick().RemoveAllListeners();
            left->onClick().AddListener([self] {
                if (ScrollRectController* alive = self.Get()) {
                    alive->prevPage();
                }
            });
        }
        if (BasicButton* right = controller->m_right_btn.Get()) {
            right->onClick().RemoveAllListeners();
            right->onClick().AddListener([self] {
                if (ScrollRectController* alive = self.Get()) {
                    alive->nextPage();
                }
            });
        }
    });
    if (engine::ScrollRect* scroll = m_scroll_rect.Get()) {
        // Listeners already on the scroll view are dropped too, so others have to be added after
        // this Awake.
        scroll->OnValueChanged().RemoveAllListeners();
        scroll->OnValueChanged().AddListener([self](engine::Vector2 pos) {
            if (ScrollRectController* controller = self.Get()) {
                controller->ShowPages(pos);
            }
        });
        UpdateScrollBtns();
    }
}

void ScrollRectController::OnDestroy() {
    m_tween.Kill();
}

void ScrollRectController::OnBeginDrag(engine::PointerEventData& event_data) {
    (void)event_data;
    // Drags raise the same two events as animated moves, so a subscriber need not tell them apart.
    if (onScrollStart) {
        onScrollStart();
    }
}

void ScrollRectController::OnEndDrag(engine::PointerEventData& event_data) {
    (void)event_data;
    // This fires when the pointer is released, whether or not the content is still gliding.
    if (onScrollComplete) {
        onScrollComplete();
    }
}

float ScrollRectController::Spacing() const {
    engine::LayoutGroup* group = m_layout_group.Get();
    if (auto* grid = dynamic_cast<engine::GridLayoutGroup*>(group)) {
        // Only the gap along the scrolling axis matters, since the result is added to the
        // content's length on that axis.
        return m_type == ScrollType::Vertical ? grid->Spacing().y : grid->Spacing().x;
    }
    if (auto* line = dynamic_cast<engine::HorizontalOrVerticalLayoutGroup*>(group)) {
        return line->Spacing();
    }
    return 0.0f;
}

int ScrollRectController::RowsColumns() const {
    if (auto* grid = dynamic_cast<engine::GridLayoutGroup*>(m_layout_group.Get())) {
        return grid->ConstraintCount();
    }
    return 1;
}

int ScrollRectController::Lines(int item_count) const {
    const int per_line = std::max(1, RowsColumns());
    // Division rounded up: 7 items at 3 per line take 3 lines. per_line is at least 1, so a
    // constraint count of 0 cannot divide by zero.
    return (item_count + per_line - 1) / per_line;
}

int ScrollRectController::ChildCount(bool active_only) const {
    engine::RectTransform* content = Content();
    if (content == nullptr) {
        return 0;
    }
    const engine::GameObject& object = content->GetGameObject();
    int count = 0;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const engine::GameObject* child = object.Child(i);
        // Children that are no longer alive are skipped. ShowPages counts the active ones only,
        // while the snapping calls count inactive ones as well.
        if (child->IsAlive() && (!active_only || child->ActiveSelf())) {
            ++count;
        }
    }
    return count;
}

void ScrollRectController::UpdateScrollBtns() {
    if (engine::ScrollRect* scroll = m_scroll_rect.Get()) {
        // Gives the same refresh as a scroll event without the content having to move.
        ShowPages(scroll->NormalizedPosition());
    }
}

void ScrollRectController::ShowPages(engine::Vector2 pos) {
    engine::RectTransform* content = Content();
    if (content == nullptr) {
        return;
    }
    const int slots = Slots(ChildCount(true));
    const int h = (itemsCountToScroll + itemsVisible) / 2;
    const int per_page = std::max(1, itemsCountToScroll);
    // With 10 slots, 4 visible and 4 per step, h is 4 and the last page is 6 / 4 rounded up, which
    // is 2.
    maxPageIndex = static_cast<int>(std::ceil(static_cast<float>(slots - h) / static_cast<float>(per_page)));
    const bool vertical = m_type == ScrollType::Vertical;
    // One extra spacing makes the length a whole number of slots. Ten items 100 wide with gaps of
    // 10 measure 1090, and 1100 with the extra gap. At x = -330, e is 3300 and 3300 / 1100 gives
    // item 3. The sign is turned for the horizontal case because x falls as the view moves on.
    const float step = Spacing() + (vertical ? content->SizeDelta().y : content->SizeDelta().x);
    const float e = vertical ? static_cast<float>(slots) * content->AnchoredPosition().y
                             : -static_cast<float>(slots) * content->AnchoredPosition().x;
    curItemIndex = step != 0.0f ? static_cast<int>(std::nearbyint(e / step)) : 0;
    // maxPageIndex can be negative, for instance -1 with no slots, h = 4 and 4 per page. The upper
    // bound is raised to 0 because std::clamp needs a low bound no greater than the high one.
    curPageIndex = std::clamp(static_cast<int>(std::floor(static_cast<float>(curItemIndex) / static_cast<float>(per_page))),
                              0, std::max(0, maxPageIndex));
    // The end position often falls short of a page start. With 10 slots and 4 visible it is item
    // 6, which the division puts on page 1, but nothing more can be revealed, so it counts as the
    // last page, 2.
    if (slots <= curItemIndex + itemsVisible) {
        curPageIndex = maxPageIndex;
    }
    // hideBtn governs the event below as well as the buttons: when it is off, onValueChanged is
    // not raised from here.
    if (!hideBtn) {
        return;
    }
    if (BasicButton* right = m_right_btn.Get()) {
        right->GetGameObject().SetActive(curPageIndex < maxPageIndex);
    }
    if (BasicButton* left = m_left_btn.Get()) {
        left->GetGameObject().SetActive(curItemIndex > 0);
    }
    if (onValueChanged) {
        onValueChanged(pos);
    }
}

void ScrollRectController::PrepareSnap() {
    // The old tween and any leftover scroll speed have to stop first, or they would work against
    // the new move. The layout is then rebuilt so that the sizes read next are up to date.
    m_tween.Kill();
    if (engine::ScrollRect* scroll = m_scroll_rect.Get()) {
        scroll->StopMovement();
    }
    if (engine::RectTransform* content = Content()) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    }
}

engine::Promise<void> ScrollRectController::SnapToPage(int page_index, bool immediately, bool need_events) {
    if (Content() == nullptr) {
        return engine::Promise<void>::Resolved();
    }
    const int slots = Slots(ChildCount(false));
    // The target stops where the last items fill the view. With fewer slots than visible items it
    // is negative, and ScrollToFraction turns that into 0.
    int target = std::min(page_index * itemsCountToScroll, slots - itemsVisible);
    // Here the wanted page starts at the item already shown, so the snap would not move; it goes
    // one page further the same way. With 7 slots, 4 visible and 3 per step, item 3 counts as the
    // last page, 2. Going back asks for page 1, which is item 3 again, so page 0 is used and the
    // target becomes 0.
    if (target > 0 && target == curItemIndex) {
        if (page_index == curPageIndex + 1) {
            ++page_index;
        } else if (curPageIndex == page_index + 1) {
            --page_index;
        }
        target = page_index * itemsCountToScroll;
    }
    curPageIndex = page_index;
    PrepareSnap();
    const float fraction = slots > 0 ? static_cast<float>(target) / static_cast<float>(slots) : 0.0f;
    return ScrollToFraction(fraction, immediately, need_events);
}

engine::Promise<void> ScrollRectController::SnapToItem(int item_index, bool immediately, bool need_events) {
    if (Content() == nullptr) {
        return engine::Promise<void>::Resolved();
    }
    // The current item and page are not written here; ShowPages derives them from the position.
    PrepareSnap();
    const int slots = Slots(ChildCount(false));
    const int target = std::min(item_index, slots - itemsVisible);
    const float fraction = slots > 0 ? static_cast<float>(target) / static_cast<float>(slots) : 0.0f;
    return ScrollToFraction(fraction, immediately, need_events);
}

engine::Promise<void> ScrollRectController::ScrollToItemIndexPage(int item_index, bool immediately,
                                                                  bool need_events) {
    const int per_page = std::max(1, itemsCountToScroll);
    // Item 7 at 4 per page lies on page 1, so the view goes to that page's start and not to the
    // item itself.
    return SnapToPage(static_cast<int>(std::floor(static_cast<float>(item_index) / static_cast<float>(per_page))),
                      immediately, need_events);
}

engine::Promise<void> ScrollRectController::ScrollToFraction(float fraction, bool immediately, bool need_events) {
    // Callers must have checked that the content exists, as it is used here unchecked.
    engine::RectTransform* content = Content();
    const bool vertical = m_type == ScrollType::Vertical;
    const float size = vertical ? content->SizeDelta().y : content->SizeDelta().x;
    // Undoes the arithmetic of ShowPages: item 3 of 10 is the fraction 0.3, and 0.3 * 1100 gives
    // 330, moved to x = -330 or y = 330.
    const float position = std::clamp((Spacing() + size) * fraction, 0.0f, std::max(0.0f, size));
    return MoveContentTo(vertical ? position : -position, immediately, need_events);
}

engine::Promise<void> ScrollRectController::SnapToCoord(float coord, bool immediately, bool need_events) {
    engine::ScrollRect* scroll = m_scroll_rect.Get();
    engine::RectTransform* content = Content();
    if (scroll == nullptr || content == nullptr) {
        return engine::Promise<void>::Resolved();
    }
    PrepareSnap();
    engine::RectTransform* viewport = scroll->Viewport();
    const bool vertical = m_type == ScrollType::Vertical;
    // Without a viewport its size counts as 0, so the limit m becomes the content's full length.
    const float viewport_size = viewport != nullptr ? (vertical ? viewport->Height() : viewport->Width()) : 0.0f;
    const float m = (vertical ? content->Height() : content->Width()) - viewport_size;
    // For content 1090 wide in a viewport of 400, m is 690: a coord of 800 becomes 690 and one of
    // -50 becomes 0.
    const float position = coord > m ? m : std::max(coord, 0.0f);
    return MoveContentTo(vertical ? position : -position, immediately, need_events);
}

engine::Promise<void> ScrollRectController::MoveContentTo(float position, bool immediately, bool need_events) {
    engine::Promise<void> promise;
    if (need_events && onScrollStart) {
        onScrollStart();
    }
    engine::RectTransform* content = Content();
    const bool vertical = m_type == ScrollType::Vertical;
    engine::Handle<ScrollRectController> self(this);
    // An immediate move is a tween of length 0, so the completion event and the promise take the
    // same path in both cases.
    const float duration_now = immediately ? 0.0f : duration;
    m_tween = (vertical ? engine::DoAnchorPosY(*content, position, duration_now)
                        : engine::DoAnchorPosX(*content, position, duration_now))
                  .OnComplete([self, need_events, promise] {
                      // The event needs a live controller, but the promise is resolved even if the
                      // controller has gone, so a waiting caller is released.
                      if (ScrollRectController* controller = self.Get(); controller != nullptr && need_events &&
                                                                          controller->onScrollComplete) {
                          controller->onScrollComplete();
                      }
                      foundation::Utils::ResolveOnce(promise);
                  });
    return promise;
}

void ScrollRectController::prevPage() {
    if (Content() == nullptr) {
        return;
    }
    const float x = static_cast<float>(curItemIndex) / static_cast<float>(std::max(1, itemsCountToScroll));
    // Between page starts, going back first returns to the start of the current page: item 5 at 4
    // per page gives 1.25, so page 1. Exactly on a page start it takes the page before.
    const int page = x != std::floor(x) ? static_cast<int>(std::floor(x)) : curPageIndex - 1;
    SnapToPage(std::max(page, 0), false, true);
}

void ScrollRectController::nextPage() {
    if (Content() == nullptr) {
        return;
    }
    const float x = static_cast<float>(curItemIndex) / static_cast<float>(std::max(1, itemsCountToScroll));
    // Rounds up where prevPage rounds down: item 5 at 4 per page gives 1.25, so page 2. The result
    // is held to maxPageIndex as ShowPages last worked it out.
    const int page = x != std::floor(x) ? static_cast<int>(std::ceil(x)) : curPageIndex + 1;
    SnapToPage(std::min(page, maxPageIndex), false, true);
}

} // namespace ui
