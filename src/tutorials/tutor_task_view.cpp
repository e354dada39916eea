/*
 * Shows one line of task text on the HUD's top layer and animates its entrance, its completion and
 * its removal. Of replaces whatever line is tracked, builds a new one from the shared template and
 * starts Init, which widens the content, waits, and lets SlideIn move it to its resting place. A
 * static handle names the current line. The animation callbacks hold handles rather than pointers,
 * so one that runs after its object is gone leaves the object alone.
 */
#include "tutorials/tutor_task_view.h"

#include "core/base_prefabs.h"
#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween_shortcuts.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/widget_tweens.h"
#include "foundation/utils_timing.h"
#include "foundation/utils_tween.h"
#include "tutorials/tutor_root.h"
#include "tutorials/tutor_widget_utils.h"
#include "ui/abstract_window.h"
#include "ui/tween_utils.h"
#include "ui/windows_controller.h"
#include "windows/windows_root.h"

namespace tutorials {

namespace {

// The handle does not own the line: once the view is destroyed it reads null, and so does
// Instance.
engine::Handle<TutorTaskView>& Tracked() {
    static engine::Handle<TutorTaskView> tracked;
    return tracked;
}

// A scale pulse to COMPLETE_SCALE and back, 0.2 s each way, linked to the object it moves.
engine::Promise<void> Pulse(engine::Transform& transform) {
    engine::Handle<engine::GameObject> object(&transform.Owner());
    engine::Tweener<engine::Vector3> up = engine::DoScale(transform, TutorTaskView::COMPLETE_SCALE, 0.2f);
    up.SetLink(transform.Owner());
    // Shrinking starts only after the growth is complete, so a full pulse takes 0.2 + 0.2 = 0.4 s.
    return WhenComplete(up).Then([object]() -> engine::Promise<void> {
        engine::GameObject* target = object.Get();
        if (target == nullptr) {
            // A default-constructed promise is pending, so the pulse of a destroyed object does
            // not settle.
            return engine::Promise<void>();
        }
        engine::Tweener<engine::Vector3> down = engine::DoScale(target->GetTransform(), 1.0f, 0.2f);
        down.SetLink(*target);
        return WhenComplete(down);
    });
}

} // namespace

TutorTaskView* TutorTaskView::Instance() {
    return Tracked().Get();
}

TutorTaskView* TutorTaskView::Of(const std::string& text) {
    // Runs before the checks, so the previous line goes away even when no new one can be made.
    Clear();
    ITutorRoot* root = Root();
    const core::BasePrefabs* prefabs = root != nullptr ? root->Prefabs() : nullptr;
    if (prefabs == nullptr) {
        core::GameLogger::error(std::string(TAG) + "no shared templates to make the task line from");
        return nullptr;
    }
    engine::GameObject* object = InstantiateTutorTemplate(TAG, prefabs->TutorTaskViewPrefab, root->HudTopLayer());
    TutorTaskView* view = object != nullptr ? object->GetComponent<TutorTaskView>() : nullptr;
    if (view == nullptr) {
        if (object != nullptr) {
            core::GameLogger::error(std::string(TAG) + "\"" + prefabs->TutorTaskViewPrefab + "\" has no task line");
            // The instance without the component would otherwise stay on the HUD layer with
            // nothing tracking it.
            object->GetEngine().Destroy(*object);
        }
        return nullptr;
    }
    Tracked() = view;
    view->Init(text);
    return view;
}

void TutorTaskView::Clear() {
    if (TutorTaskView* view = Instance()) {
        engine::Tweener<engine::Vector3> shrink = engine::DoScale(view->GetTransform(), 0.0f, CLEAR_DURATION);
        shrink.SetEase(engine::Ease::InBack);
        shrink.SetLink(view->GetGameObject());
    }
    // Dropped at once while the shrink still plays, so Instance returns null straight away and Of
    // can track a new line without touching the old one's animation.
    Tracked().Reset();
}

void TutorTaskView::SetParts(const Parts& parts) {
    m_text = parts.text;
    m_back = parts.back;
    m_content = parts.content;
}

void TutorTaskView::SetColors(engine::Color default_text_color, engine::Color complete_text_color) {
    m_default_text_color = default_text_color;
    m_complete_text_color = complete_text_color;
}

engine::RichText* TutorTaskView::Text() const {
    return m_text.Get();
}

engine::Image* TutorTaskView::Back() const {
    return m_back.Get();
}

engine::RectTransform* TutorTaskView::ContentRect() const {
    return m_content.Get();
}

void TutorTaskView::OnDestroy() {
    m_current_screen.Dispose();
}

void TutorTaskView::Init(const std::string& text) {
    engine::RectTransform* content = ContentRect();
    // The original width is the target of the growth, so it has to be read before START_WIDTH
    // overwrites it; the height stays the same throughout.
    const engine::Vector2 size = content != nullptr ? content->SizeDelta() : engine::Vector2{};
    if (content != nullptr) {
        content->SetSizeDelta({START_WIDTH, size.y});
    }
    if (engine::Image* back = Back()) {
        ui::TweenUtils::SetAlphaTween(back, 0.0f, 0.0f);
        ui::TweenUtils::SetAlphaTween(back, BACK_ALPHA, 0.2f);
    }
    FollowWindows();
    if (engine::RichText* label = Text()) {
        label->SetText(text);
    }
    if (content == nullptr) {
        core::GameLogger::warning(std::string(TAG) + "no content to slide in");
        return;
    }
    engine::Handle<TutorTaskView> self(this);
    engine::Tweener<engine::Vector2> grow = engine::DoSizeDelta(*content, size, 0.2f);
    grow.SetLink(content->GetGameObject());
    // From here it takes 0.2 s to grow, 1 s of waiting and 0.3 s to rise, so about 1.5 s pass
    // before m_on_show resolves. If the view is gone when the growth ends, the pending promise
    // stops the chain there.
    WhenComplete(grow)
        .Then([self]() -> engine::Promise<void> {
            TutorTaskView* view = self.Get();
            return view != nullptr ? foundation::Utils::Wait(1.0f, view->GetGameObject(), false)
                                   : engine::Promise<void>();
        })
        .Done([self] {
            if (TutorTaskView* view = self.Get()) {
                view->SlideIn();
            }
        });
}

// The task line shows only while no window is current.
void TutorTaskView::FollowWindows() {
    m_current_screen.Dispose();
    ui::WindowsController* windows = windows::WindowService();
    if (windows == nullptr) {
        core::GameLogger::warning(std::string(TAG) + "no window service: the task line stays shown under windows");
        return;
    }
    engine::Handle<TutorTaskView> self(this);
    m_current_screen =
        windows->CurrentScreen().Subscribe([self](const engine::Handle<ui::AbstractWindow>& current) {
            if (TutorTaskView* view = self.Get()) {
                view->GetGameObject().SetActive(current.Get() == nullptr);
            }
        });
}

void TutorTaskView::SlideIn() {
    engine::RectTransform* content = ContentRect();
    if (content == nullptr) {
        return;
    }
    engine::Handle<TutorTaskView> self(this);
    engine::Handle<engine::RectTransform> content_handle(content);
    engine::Tweener<float> rise = engine::DoAnchorPosY(*content, SHOWN_Y, 0.3f);
    rise.SetLink(content->GetGameObject());
    WhenComplete(rise).Done([self, content_handle] {
        if (engine::RectTransform* rect = content_handle.Get()) {
            // With -1 loops the content swings between SHOWN_Y and BOB_Y without end, so the tween
            // relies on its link to the object to stop. As the bob has no completion to wait for,
            // m_on_show is resolved right after the rise.
            engine::Tweener<float> bob = engine::DoAnchorPosY(*rect, BOB_Y, 0.5f);
            bob.SetLoops(-1, engine::LoopType::Yoyo);
            bob.SetLink(rect->GetGameObject());
        }
        if (TutorTaskView* view = self.Get()) {
            foundation::Utils::ResolveOnce(view->m_on_show);
        }
    });
    if (engine::Image* back = Back()) {
        engine::Handle<engine::GameObject> back_object(&back->GetGameObject());
        // The back serves only the entrance: it is destroyed once faded out, and Back() returns
        // null from then on.
        ui::TweenUtils::SetAlphaTween(back, 0.0f, 0.3f).Done([back_object] {
            if (engine::GameObject* object = back_object.Get()) {
                object->GetEngine().Destroy(*object);
            }
        });
    }
}

void TutorTaskView::SetText(const std::string& text) {
    engine::RichText* label = Text();
    if (label == nullptr) {
        return;
    }
    // The text changes at once while the colour takes 0.2 s to return to the default, which undoes
    // the colour left by SetComplete.
    engine::Tweener<engine::Color> colour = engine::DoColor(*label, m_default_text_color, 0.2f);
    colour.SetLink(label->GetGameObject());
    label->SetText(text);
}

engine::Promise<void> TutorTaskView::SetComplete() {
    // The parts run side by side: the colour takes 0.3 s and each pulse 0.4 s, so the whole is
    // done after about 0.4 s. A missing label or content adds no part.
    std::vector<engine::Promise<void>> parts;
    if (engine::RichText* label = Text()) {
        engine::Tweener<engine::Color> colour = engine::DoColor(*label, m_complete_text_color, 0.3f);
        colour.SetLink(label->GetGameObject());
        parts.push_back(WhenComplete(colour));
    }
    if (engine::RectTransform* content = ContentRect()) {
        parts.push_back(Pulse(content->GetTransform()));
    }
    if (engine::RichText* label = Text()) {
        parts.push_back(Pulse(label->GetTransform()));
    }
    return engine::Promise<void>::All(std::move(parts));
}

} // namespace tutorials
