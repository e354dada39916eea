#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/tween_manager.h"
#include "engine/tween_shortcuts.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "foundation/utils_scroll.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// Fills a list from a template and brings new items in with a scale-up and a scroll to each.
class ScrollableContainer : public engine::Component {
public:
    float _animationDelay = 0.1f;
    float _scaleAnimationTime = 0.1f;
    std::optional<foundation::Utils::ScrollToOptions> _options;

    void SetScrollRect(engine::ScrollRect* scroll) { m_scroll_rect = scroll; }
    const std::vector<engine::Handle<engine::RectTransform>>& Elements() const { return m_elements; }

    // Replaces every child of the content by one copy of the template per item, without animation.
    template <class T>
    void PopulateContainer(const std::vector<T>& items, const std::string& template_path,
                           const std::function<void(const T&, engine::GameObject&)>& setup_action) {
        m_elements.clear();
        engine::RectTransform* content = Content();
        if (content == nullptr) {
            return;
        }
        ClearContent(*content);
        for (const T& item : items) {
            if (engine::GameObject* copy = GetEngine().Instantiate(template_path, &content->GetGameObject())) {
                if (setup_action) {
                    setup_action(item, *copy);
                }
                m_elements.emplace_back(copy->GetComponent<engine::RectTransform>());
            }
        }
    }

    // A copy of the template at the end, scaled in from 0 and scrolled to when its scale-up ends.
    template <class T>
    void AddItem(const T& data, const std::string& template_path,
                 const std::function<void(const T&, engine::GameObject&)>& setup_action) {
        engine::RectTransform* content = Content();
        engine::GameObject* copy =
            content != nullptr ? GetEngine().Instantiate(template_path, &content->GetGameObject()) : nullptr;
        if (copy == nullptr) {
            return;
        }
        if (setup_action) {
            setup_action(data, *copy);
        }
        copy->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
        copy->SetActive(true);
        auto* rect = copy->GetComponent<engine::RectTransform>();
        m_elements.emplace_back(rect);
        engine::Handle<ScrollableContainer> self(this);
        engine::Handle<engine::RectTransform> target(rect);
        engine::DoScale(copy->GetTransform(), 1.0f, _scaleAnimationTime)
            .SetEase(engine::Ease::OutBack)
            .SetLink(*copy)
            .OnComplete([self, target] {
                ScrollableContainer* container = self.Get();
                if (engine::RectTransform* element = target.Get(); container != nullptr && element != nullptr) {
                    container->ScrollToElement(*element);
                }
            });
    }

    // One element every _animationDelay seconds: shrunk, shown, scaled up and scrolled to; then on_complete.
    void Animate(std::function<void()> on_complete);
    void ScrollToElement(engine::RectTransform& target);

protected:
    void Awake() override;
    void OnDestroy() override { m_sequence.Kill(); }

private:
    engine::RectTransform* Content() const;
    void ClearContent(engine::RectTransform& content);

    engine::Handle<engine::ScrollRect> m_scroll_rect;
    engine::Handle<engine::RectTransform> m_content;
    std::vector<engine::Handle<engine::RectTransform>> m_elements;
    engine::Sequence m_sequence;
};

} // namespace ui
