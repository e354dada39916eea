/*
 * Presents a copy of a given element in a window, then flies the copy to the element's own place.
 * Of opens the window, and Init takes the input lock, makes the copy and waits; Fly moves the copy
 * to the HUD's top layer, closes the window and starts the tweens. The lock and the promise live
 * in a shared Landing, since the flight outlasts the window. A finished flight, a killed one, a
 * missing copy and an early close all end in Landing::Land.
 */
#include "tutorials/tutor_new_element_window.h"

#include "core/game_logger.h"
#include "core/locker.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween_shortcuts.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "foundation/utils_looks.h"
#include "foundation/utils_timing.h"
#include "foundation/utils_tween.h"
#include "tutorials/element_copy.h"
#include "tutorials/tutor_root.h"
#include "ui/tween_utils.h"
#include "ui/windows_controller.h"
#include "windows/window_frames.h"
#include "windows/window_kit.h"

namespace tutorials {

// Held by the window and by the flight's callbacks, so it lives until the last of them lets go.
// The locked flag is true only between Init's Lock and the first Land.
struct TutorNewElementWindow::Landing {
    engine::Handle<core::Locker> locker;
    std::string key;
    bool locked = false;
    engine::Promise<void> finish;

    // Releases the hold (once) and resolves the promise.
    void Land() {
        // Land may come twice, as a flight that has completed can also report a kill. The flag is
        // cleared before Unlock, so a nested or later call does not release the key again.
        if (locked) {
            locked = false;
            if (core::Locker* held = locker.Get()) {
                held->Unlock(key);
            }
        }
        foundation::Utils::ResolveOnce(finish);
    }
};

engine::Promise<void> TutorNewElementWindow::Of(engine::GameObject* element, float scale, const std::string& text,
                                                float time) {
    // The callback keeps a handle, so an element destroyed before the window opens reaches Init as
    // null, which Init allows for.
    engine::Handle<engine::GameObject> element_handle(element);
    engine::Handle<TutorNewElementWindow> window = windows::Of<TutorNewElementWindow>(
        false, true,
        [element_handle, scale, text, time](TutorNewElementWindow& opened) {
            opened.Init(element_handle.Get(), scale, text, time);
        });
    if (!window) {
        core::GameLogger::warning(std::string(TAG) + "the window for \"" + text + "\" did not open");
        return engine::Promise<void>::Rejected(
            engine::Error("TutorNewElementWindow", "the window for \"" + text + "\" did not open"));
    }
    return window->FinishPromise();
}

void TutorNewElementWindow::RegisterTemplate(engine::Engine& engine) {
    windows::frames::RegisterWindowTemplate<TutorNewElementWindow>(engine, [](engine::GameObject& root) {
        const windows::frames::Popup popup = windows::frames::MakePopup(root, {840.0f, 840.0f});
        engine::GameObject& content = *popup.content;
        Parts parts;
        parts.title = &windows::frames::Label(content, "Title", {760.0f, 100.0f}, {0.0f, 330.0f});
        engine::GameObject& element = content.GetEngine().CreateObject("ElementContent", &content);
        parts.element_content = &windows::frames::AddRect(element, {600.0f, 600.0f}, {0.0f, -40.0f});
        root.AddComponent<TutorNewElementWindow>().SetParts(parts);
    });
}

void TutorNewElementWindow::Init(engine::GameObject* element, float scale, const std::string& text, float time) {
    // A filled m_landing marks that Init has run. A second one would replace the record of which
    // key to unlock and start another wait.
    if (m_landing) {
        core::GameLogger::warning(std::string(TAG) + "shown already; \"" + text + "\" is not shown");
        return;
    }
    m_landing = std::make_shared<Landing>();
    // This copy shares its state with the promise that Of hands to the caller, so it can still be
    // resolved after the window is gone.
    m_landing->finish = m_finish_promise;
    m_landing->key = core::Locker::TutorNewElementWindowKey(text);
    ITutorRoot* root = Root();
    core::Locker* locker = root != nullptr ? root->Locker() : nullptr;
    // The window controller's locker is only the fallback. With neither, the window is shown
    // without a lock and the locked flag stays false.
    if (locker == nullptr && Controller() != nullptr) {
        locker = Controller()->Locker();
    }
    if (locker != nullptr) {
        locker->Lock(m_landing->key);
        m_landing->locker = locker;
        m_landing->locked = true;
    }

    if (engine::RichText* title = Title()) {
        title->SetText(text);
    }
    m_element = element;
    engine::RectTransform* content = ElementContent();
    if (element != nullptr && content != nullptr) {
        engine::GameObject& copy = CopyElementLook(*element, content->GetGameObject());
        // The copy is switched on and made opaque whatever the element's own state, so an element
        // still hidden can be presented.
        copy.SetActive(true);
        foundation::Utils::SetEnabled(&copy, true, true, false);
        foundation::Utils::SetAlpha(copy, 1.0f);
        copy.GetTransform().SetLocalScale({scale, scale, scale});
        if (auto* rect = copy.GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition({0.0f, 0.0f});
        }
        m_copy = &copy;
    } else {
        // The window still stays open for the full time; Fly then finds no copy and lands at once.
        core::GameLogger::warning(std::string(TAG) + (element == nullptr ? "no element" : "no place") +
                                  " to show for \"" + text + "\"");
    }

    engine::Handle<TutorNewElementWindow> self(this);
    foundation::Utils::Wait(time, GetGameObject(), false).Done([self] {
        if (TutorNewElementWindow* window = self.Get()) {
            window->Fly();
        }
    });
}

void TutorNewElementWindow::Fly() {
    // Set before Close, so that OnDestroy leaves the copy and the landing to the flight.
    m_flying = true;
    std::shared_ptr<Landing> landing = m_landing;
    engine::GameObject* copy = m_copy.Get();
    ITutorRoot* root = Root();
    engine::GameObject* layer = root != nullptr ? root->HudTopLayer() : nullptr;
    if (copy != nullptr && layer != nullptr) {
        // Moved out before Close, because as a child of the window the copy would be destroyed
        // with it.
        copy->SetParent(layer, true);
    } else if (copy != nullptr) {
        core::GameLogger::warning(std::string(TAG) + "no layer to fly the copy on");
        GetEngine().Destroy(*copy);
        copy = nullptr;
    }
    Close();
    if (copy == nullptr) {
        landing->Land();
        return;
    }

    engine::Transform& transform = copy->GetTransform();
    const engine::Vector3 start = transform.Position();
    engine::GameObject* element = m_element.Get();
    const engine::Vector3 end = element != nullptr ? element->GetTransform().Position() : start;
    // The control point lies off the middle of the straight line by FLIGHT_RAISE in y: from (0, 0)
    // to (400, 200) it is (200, 100 + FLIGHT_RAISE). If the element is gone, end equals start, and
    // the copy swings out and returns to where it began.
    const engine::Vector3 control{(start.x + end.x) * 0.5f, (start.y + end.y) * 0.5f + FLIGHT_RAISE,
                                  (start.z + end.z) * 0.5f};

    engine::Tweener<engine::Vector3> shrink = engine::DoScale(transform, 1.0f, FLIGHT_DURATION);
    shrink.SetLink(*copy);
    engine::Tweener<float> flight =
        ui::TweenUtils::Bezier2Tween(transform, control, end, FLIGHT_DURATION, true, engine::Ease::Linear);
    flight.SetLink(*copy);
    // The callback checks the copy by handle, so one already destroyed is not destroyed again,
    // while the landing still takes place.
    engine::Handle<engine::GameObject> copy_handle(copy);
    flight.OnComplete([landing, copy_handle] {
        if (engine::GameObject* landed = copy_handle.Get()) {
            landed->GetEngine().Destroy(*landed);
        }
        landing->Land();
    });
    // A copy destroyed in flight (its layer freed) lands at once.
    flight.OnKill([landing] { landing->Land(); });
}

void TutorNewElementWindow::OnDestroy() {
    // Gone before the flight (closed or destroyed by others): the copy goes with nothing to fly, and the lock and the
    // promise end here rather than never.
    if (!m_flying && m_landing) {
        if (engine::GameObject* copy = m_copy.Get()) {
            GetEngine().Destroy(*copy);
        }
        m_landing->Land();
    }
    AbstractWindow::OnDestroy();
}

void TutorNewElementWindow::SetParts(const Parts& parts) {
    m_title = parts.title;
    m_element_content = parts.element_content;
}

engine::RichText* TutorNewElementWindow::Title() const {
    return m_title.Get();
}

engine::RectTransform* TutorNewElementWindow::ElementContent() const {
    return m_element_content.Get();
}

engine::GameObject* TutorNewElementWindow::Copy() const {
    return m_copy.Get();
}

} // namespace tutorials
