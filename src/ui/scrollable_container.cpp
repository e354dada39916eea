/*
 * Plays the entrance of the list's elements one after another in a single sequence and scrolls to
 * each as it appears. The elements are collected by PopulateContainer and AddItem, so Animate has
 * to come after them, and it works on the list as it stands at the call.
 */
#include "ui/scrollable_container.h"

#include "engine/ui/layout_group.h"
#include "foundation/utils_children.h"

namespace ui {

void ScrollableContainer::Awake() {
    if (engine::ScrollRect* scroll = m_scroll_rect.Get()) {
        m_content = scroll->Content();
    }
}

// Falls back to the scroll rect for calls made before Awake has stored the content.
engine::RectTransform* ScrollableContainer::Content() const {
    if (engine::RectTransform* content = m_content.Get()) {
        return content;
    }
    engine::ScrollRect* scroll = m_scroll_rect.Get();
    return scroll != nullptr ? scroll->Content() : nullptr;
}

void ScrollableContainer::ClearContent(engine::RectTransform& content) {
    foundation::Utils::ClearChildren(content.GetGameObject(), {});
}

void ScrollableContainer::ScrollToElement(engine::RectTransform& target) {
    engine::ScrollRect* scroll = m_scroll_rect.Get();
    if (scroll == nullptr) {
        return;
    }
    foundation::Utils::ScrollToElement(*scroll, target, _options.value_or(foundation::Utils::ScrollToOptions{}));
}

void ScrollableContainer::Animate(std::function<void()> on_complete) {
    // Ends a previous run, so that two sequences do not shrink and show the same elements.
    m_sequence.Kill();
    m_sequence = GetEngine().Tweens().CreateSequence();
    engine::Handle<ScrollableContainer> self(this);
    for (size_t i = 0; i < m_elements.size(); ++i) {
        // With a delay of 0.1 and three elements, they start at 0.1, 0.2 and 0.3 seconds. The
        // final callback has no interval of its own, so on_complete does not wait for the last
        // scale-up.
        m_sequence.AppendInterval(_animationDelay);
        engine::Handle<engine::RectTransform> element = m_elements[i];
        m_sequence.AppendCallback([self, element] {
            ScrollableContainer* container = self.Get();
            engine::RectTransform* rect = element.Get();
            if (container == nullptr || rect == nullptr) {
                return;
            }
            engine::GameObject& object = rect->GetGameObject();
            object.GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
            object.SetActive(true);
            engine::DoScale(object.GetTransform(), 1.0f, container->_scaleAnimationTime)
                .SetEase(engine::Ease::OutBack)
                .SetLink(object);
            // Activating the element can shift the layout, so it is rebuilt before the scroll
            // target is measured.
            if (engine::RectTransform* content = container->Content()) {
                engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
            }
            container->ScrollToElement(*rect);
        });
    }
    m_sequence.AppendCallback([on_complete = std::move(on_complete)] {
        if (on_complete) {
            on_complete();
        }
    });
    m_sequence.SetLink(GetGameObject());
}

} // namespace ui
