/*
 * Turns touches and the mouse into pointer events on UI objects. In the input stage the first
 * event system registered for an engine runs ProcessFrame, which keeps Dispatch from being entered
 * twice. Dispatch holds one PointerEventData per finger and one for the mouse, and takes each
 * through ProcessPointer, which raycasts and then updates hover, press, drag, scroll and release.
 * Handlers run in the middle of this and may destroy objects or disable the system, so objects are
 * kept as handles across calls and Dispatch checks between steps whether to stop.
 */
#include "engine/ui/event_system.h"

#include "engine/engine.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/widgets/canvas.h"

#include <algorithm>

namespace engine {

namespace {

// Measured from press to press, not from release to press.
constexpr double MULTI_CLICK_SECONDS = 0.3;

// The enabled event systems of all engines, in the order they were enabled. The pointers are raw,
// so OnDisable has to take out what OnEnable put in.
std::vector<EventSystem*>& Registry() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// Phones and tablets: the platforms without a mouse.
bool OnTouchScreen(Engine& engine) {
    const Platform platform = engine.Device().platform;
    return platform == Platform::Android || platform == Platform::IPhonePlayer;
}

// Empties a hit but keeps its draw path's storage, so that the next hit copied in allocates nothing.
void ClearRaycast(RaycastResult& result) {
    std::vector<int> path = std::move(result.draw_path);
    path.clear();
    result = RaycastResult{};
    result.draw_path = std::move(path);
}

// The object must not be null: a handle whose object is gone also gives null and would count as a
// match.
bool Contains(const std::vector<Handle<GameObject>>& list, const GameObject* object) {
    return std::any_of(list.begin(), list.end(), [object](const Handle<GameObject>& h) { return h.Get() == object; });
}

} // namespace

EventSystem* EventSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? Current(*engine) : nullptr;
}

// The earliest enabled system of the engine wins; once it is disabled, the next one in the list
// becomes current.
EventSystem* EventSystem::Current(Engine& engine) {
    for (EventSystem* system : Registry()) {
        if (&system->GetEngine() == &engine) {
            return system;
        }
    }
    return nullptr;
}

void EventSystem::OnEnable() {
    // Looked up before this system is registered, so whatever is found is another one. This one is
    // registered all the same and stands by.
    if (EventSystem* other = Current(GetEngine())) {
        GetEngine().LogWarning("[EventSystem] \"" + Name() + "\" stays idle: \"" + other->Name() +
                               "\" is the scene's event system already");
    }
    Registry().push_back(this);
    m_stage_callback = GetEngine().AddStageCallback(FrameStage::Input, [this] {
        // Asked every frame rather than once on enabling, so that an idle system takes over when
        // the current one goes.
        if (Current(GetEngine()) == this) {
            ProcessFrame();
        }
    });
}

void EventSystem::OnDisable() {
    std::erase(Registry(), this);
    GetEngine().RemoveStageCallback(m_stage_callback);
    m_stage_callback = 0;
    // No events on the way out: this may be the scene being torn down.
    if (m_processing) {
        // Dispatch is still using entries of the map further up the call stack, so ProcessFrame
        // empties it after Dispatch returns.
        m_forget_pointers = true;
    } else {
        m_pointers.clear();
    }
}

bool EventSystem::IsPointerOverGameObject() const {
    return std::any_of(m_pointers.begin(), m_pointers.end(),
                       [](const auto& entry) { return entry.second.current_raycast.IsValid(); });
}

bool EventSystem::IsPointerOverGameObject(int pointer_id) const {
    const PointerEventData* data = Pointer(pointer_id);
    return data && data->current_raycast.IsValid();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen_point) const {
    std::vector<RaycastResult> out;
    RaycastAll(screen_point, out);
    return out;
}

void EventSystem::RaycastAll(Vector2 screen_point, std::vector<RaycastResult>& out) const {
    // A caller may come at any point of the frame, so the canvases are updated first, as Dispatch
    // does before its own raycasts.
    Canvas::ForceUpdateCanvases(GetEngine());
    UiRaycaster::RaycastAll(GetEngine(), screen_point, out);
}

const PointerEventData* EventSystem::Pointer(int pointer_id) const {
    auto it = m_pointers.find(pointer_id);
    return it == m_pointers.end() ? nullptr : &it->second;
}

void EventSystem::ProcessFrame() {
    // A handler that leads back here must not start a second pass over pointers that are half
    // processed.
    if (m_processing) {
        return;
    }
    m_processing = true;
    Dispatch();
    m_processing = false;
    if (m_forget_pointers) {
        m_forget_pointers = false;
        m_pointers.clear();
    }
}

void EventSystem::Dispatch() {
    Engine& engine = GetEngine();
    const Handle<EventSystem> self(this);
    // A handler destroyed or disabled this event system: the rest of the frame is not its to dispatch.
    auto stopped = [&] { return !self || m_forget_pointers; };
    Canvas::ForceUpdateCanvases(engine);
    Input& input = engine.GetInput();
    // Read before any handler runs, but announced only after all pointers are done.
    m_back_pressed = input.GetKeyDown(Key::Escape);

    // Copied: handlers may feed the input while it is being read.
    const std::vector<Touch> touches = input.Touches();
    std::vector<int> fingers;
    for (const Touch& touch : touches) {
        fingers.push_back(touch.finger_id);
        auto [it, added] = m_pointers.try_emplace(touch.finger_id);
        PointerEventData& data = it->second;
        if (added) {
            // A new finger starts at its own position, so its first delta is zero and not a jump
            // from the origin.
            data.pointer_id = touch.finger_id;
            data.position = touch.position;
        }
        const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        ProcessPointer(data, touch.position, touch.phase == TouchPhase::Began, released, {}, true);
        if (stopped()) {
            return;
        }
    }
    // A finger that ended this frame is still listed, so its record goes in a later frame, when
    // Release finds nothing pressed.
    CancelTouchesNotIn(fingers);

    auto [mouse_it, mouse_added] = m_pointers.try_emplace(PointerEventData::MOUSE_POINTER_ID);
    PointerEventData& mouse = mouse_it->second;
    if (mouse_added) {
        mouse.position = input.PointerPosition();
    }
    if (touches.empty()) {
        const bool down = input.GetMouseButtonDown(0);
        const bool up = input.GetMouseButtonUp(0);
        const Vector2 scroll = input.MouseScrollDelta();
        if (!OnTouchScreen(engine)) {
            ProcessPointer(mouse, input.PointerPosition(), down, up, scroll, false);
        } else if (down || up || mouse.pressed || input.GetMouseButton(0) || scroll != Vector2{}) {
            // A phone has no mouse: what feeds it stands for a finger, over something only while it is down.
            ProcessPointer(mouse, input.PointerPosition(), down, up, scroll, true);
        } else {
            // Lifted: over nothing, and not raycast while it rests.
            UpdateHover(mouse, nullptr);
            ClearRaycast(mouse.current_raycast);
            // ProcessPointer, which sets these each time, is not called here, so the last movement
            // and scroll would otherwise linger.
            mouse.delta = Vector2{};
            mouse.scroll_delta = Vector2{};
        }
    } else {
        // Fingers drive the UI this frame; the mouse is not over anything.
        UpdateHover(mouse, nullptr);
        ClearRaycast(mouse.current_raycast);
    }
    if (stopped()) {
        return;
    }
    // Set once all pointers have this frame's hits. A finger lifted in this frame keeps its hit
    // and so still counts as over the UI.
    input.SetPointerOverUi(IsPointerOverGameObject());
    if (m_back_pressed) {
        m_on_back_pressed.Invoke();
    }
}

// The order matters: press comes before release, so a tap that begins and ends within one frame
// still gives down, up and click.
void EventSystem::ProcessPointer(PointerEventData& data, Vector2 position, bool pressed, bool released, Vector2 scroll,
                                 bool touch) {
    // Taken before the old position is overwritten: from (10, 5) to (13, 5) gives (3, 0).
    data.delta = position - data.position;
    data.position = position;
    data.scroll_delta = scroll;
    data.used = false;
    UiRaycaster::RaycastAll(GetEngine(), position, m_hits);
    // Assigned, not built through a temporary: the hit's draw path reuses the storage it had.
    if (m_hits.empty()) {
        ClearRaycast(data.current_raycast);
    } else {
        data.current_raycast = m_hits.front();
    }
    // A handle, because hover, press and drag handlers may destroy the object before scroll and
    // release use it.
    const Handle<GameObject> over(data.current_raycast.Object());

    // The mouse hovers at all times, a finger only from its press to its release.
    if (!touch || pressed || data.pressed) {
        UpdateHover(data, over.Get());
    }
    if (pressed) {
        // A press while still pressed (its release was never seen) ends the old one without a click.
        Release(data, nullptr);
        Press(data, over.Get());
    }
    Drag(data);
    if (data.IsScrolling() && over) {
        UiEvents::ExecuteHierarchy<IScrollHandler>(over.Get(), data, &IScrollHandler::OnScroll);
    }
    if (released) {
        Release(data, over.Get());
        // A lifted finger is over nothing, so the exits follow its up and click.
        if (touch) {
            UpdateHover(data, nullptr);
        }
    }
}

// Moves the hover to a new object. The hovered list holds that object and its ancestors, deepest
// first; those shared by the old and new chains get no event, the rest of the old chain gets exit,
// then the rest of the new one enter. Going from button A to its sibling B in panel P, A exits, B
// enters and P hears nothing.
void EventSystem::UpdateHover(PointerEventData& data, GameObject* over) {
    // Two nulls alone do not mean nothing changed: pointer_enter also reads null when its object
    // was destroyed, while the ancestors still in the list are owed their exit.
    if (over == data.pointer_enter.Get() && (over != nullptr || data.hovered.empty())) {
        return;
    }
    const Handle<GameObject> target(over);
    // Buffers kept between calls (taken out while in use, should a handler come back here).
    static thread_local std::vector<Handle<GameObject>> kept_buffer;
    static thread_local std::vector<Handle<GameObject>> left_buffer;
    static thread_local std::vector<Handle<GameObject>> entered_buffer;
    struct Borrowed {
        std::vector<Handle<GameObject>>& home;
        std::vector<Handle<GameObject>> list;
        // Swapping leaves the shared buffer empty, so a nested call works on a list of its own
        // instead of overwriting this one.
        explicit Borrowed(std::vector<Handle<GameObject>>& h) : home(h) {
            list.swap(home);
            list.clear();
        }
        ~Borrowed() {
            list.clear();
            // A nested call may have put back a buffer meanwhile; the roomier of the two is kept.
            if (list.capacity() > home.capacity()) {
                home.swap(list);
            }
        }
    };
    Borrowed kept_list(kept_buffer);
    Borrowed left_list(left_buffer);
    Borrowed entered_list(entered_buffer);
    std::vector<Handle<GameObject>>& kept = kept_list.list;
    std::vector<Handle<GameObject>>& left = left_list.list;
    std::vector<Handle<GameObject>>& entered = entered_list.list;
    for (const Handle<GameObject>& handle : data.hovered) {
        GameObject* o = handle.Get();
        if (!o) {
            continue;
        }
        (over && (over == o || over->IsChildOf(*o)) ? kept : left).push_back(handle);
    }
    // Stored before the exits go out, so that a handler, or a nested call, finds the new state and
    // no object is sent its exit twice.
    data.hovered = kept;
    data.pointer_enter = target;
    for (const Handle<GameObject>& handle : left) {
        UiEvents::Execute<IPointerExitHandler>(handle.Get(), data, &IPointerExitHandler::OnPointerExit);
    }
    // The target is resolved again, as an exit handler may have destroyed it, in which case
    // nothing is entered. The climb stops at the first object that was hovered already.
    for (GameObject* o = target.Get(); o && !Contains(kept, o); o = o->Parent()) {
        entered.emplace_back(o);
    }
    // Deepest first, as the events go out.
    entered.insert(entered.end(), kept.begin(), kept.end());
    data.hovered = entered;
    // The kept objects form the tail and are skipped: with 3 entries of which 2 are kept, only the
    // first gets an enter.
    for (size_t i = 0; i + kept.size() < entered.size(); ++i) {
        UiEvents::Execute<IPointerEnterHandler>(entered[i].Get(), data, &IPointerEnterHandler::OnPointerEnter);
    }
}

void EventSystem::Press(PointerEventData& data, GameObject* over) {
    const Handle<GameObject> target(over);
    data.pressed = true;
    data.eligible_for_click = true;
    data.dragging = false;
    data.use_drag_threshold = true;
    // Cleared so that the jump to the place of the press does not reach Drag, which runs next, as
    // movement.
    data.delta = Vector2{};
    data.press_position = data.position;
    data.press_raycast = data.current_raycast;
    data.raw_pointer_press = target;

    // The drag candidate is settled first, so it hears of the press before any OnPointerDown.
    data.pointer_drag = UiEvents::GetEventHandler<IDragHandler>(target.Get());
    if (GameObject* drag = data.pointer_drag.Get()) {
        UiEvents::Execute<IInitializePotentialDragHandler>(drag, data,
                                                           &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    GameObject* down =
        UiEvents::ExecuteHierarchy<IPointerDownHandler>(target.Get(), data, &IPointerDownHandler::OnPointerDown);
    GameObject* click = UiEvents::GetEventHandler<IPointerClickHandler>(target.Get());
    // With no down handler, the click handler's object stands as the pressed one, so multi-clicks
    // are counted on it as well.
    if (!down) {
        down = click;
    }
    const double now = GetEngine().Time().unscaled_time;
    // Presses on one object at 1.00, 1.25 and 1.50 seconds count 1, 2, 3, as each is compared with
    // the one before; the next at 2.00 starts again at 1. Unscaled time keeps this working when
    // the game's time is slowed or stopped.
    if (down && down == data.last_press.Get() && now - data.click_time < MULTI_CLICK_SECONDS) {
        ++data.click_count;
    } else {
        data.click_count = 1;
    }
    data.click_time = now;
    data.last_press = down;
    data.pointer_press = down;
    data.pointer_click = click;
}

void EventSystem::Drag(PointerEventData& data) {
    if (!data.pressed || !data.IsPointerMoving()) {
        return;
    }
    if (!data.dragging) {
        const float threshold = static_cast<float>(m_drag_threshold);
        // Squared lengths spare a square root. With a threshold of 10, a move of (6, 7) gives 85 <
        // 100 and waits, while (6, 8) gives 100 and starts the drag.
        if (data.use_drag_threshold && (data.position - data.press_position).SqrMagnitude() < threshold * threshold) {
            return;
        }
        data.dragging = true;
        // Moving past the threshold costs the click even when no object takes the drag.
        data.eligible_for_click = false;
        if (GameObject* drag = data.pointer_drag.Get()) {
            UiEvents::Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
            GameObject* press = data.pointer_press.Get();
            // A pressed object other than the dragged one, such as a button in a scrolling list,
            // gets its up now. The resets keep Release from sending it a second up or a click.
            if (press && press != data.pointer_drag.Get()) {
                UiEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
                data.pointer_press.Reset();
                data.raw_pointer_press.Reset();
                data.pointer_click.Reset();
            }
        }
    }
    // Looked up again, since OnBeginDrag may have destroyed the object. The frame that begins a
    // drag sends its first OnDrag too.
    if (GameObject* drag = data.pointer_drag.Get()) {
        UiEvents::Execute<IDragHandler>(drag, data, &IDragHandler::OnDrag);
    }
}

// Ends a press by sending up, then click, then end of drag. A null object ends it without a click,
// and a pointer that is not pressed is left alone.
void EventSystem::Release(PointerEventData& data, GameObject* over) {
    if (!data.pressed) {
        return;
    }
    const Handle<GameObject> target(over);
    if (GameObject* press = data.pointer_press.Get()) {
        UiEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
    }
    GameObject* click = data.pointer_click.Get();
    // Compares click handlers, not the objects hit: pressing a button's label and releasing over
    // its icon is still a click on the button.
    if (click && data.eligible_for_click && click == UiEvents::GetEventHandler<IPointerClickHandler>(target.Get())) {
        UiEvents::Execute<IPointerClickHandler>(click, data, &IPointerClickHandler::OnPointerClick);
    }
    if (data.dragging) {
        if (GameObject* drag = data.pointer_drag.Get()) {
            UiEvents::Execute<IEndDragHandler>(drag, data, &IEndDragHandler::OnEndDrag);
        }
    }
    // Cleared after the events, so that the handlers still see the press and drag they belong to.
    // last_press, click_time and click_count stay, as the next Press needs them to count
    // multi-clicks.
    data.pressed = false;
    data.eligible_for_click = false;
    data.dragging = false;
    data.pointer_press.Reset();
    data.raw_pointer_press.Reset();
    data.pointer_click.Reset();
    data.pointer_drag.Reset();
}

void EventSystem::CancelTouchesNotIn(const std::vector<int>& finger_ids) {
    for (auto it = m_pointers.begin(); it != m_pointers.end();) {
        const int id = it->first;
        // The mouse is never in the finger list, and its record has to last between frames.
        if (id == PointerEventData::MOUSE_POINTER_ID ||
            std::find(finger_ids.begin(), finger_ids.end(), id) != finger_ids.end()) {
            ++it;
            continue;
        }
        // A finger that went without an end: no click, but the pressed and hovered objects hear of it.
        Release(it->second, nullptr);
        UpdateHover(it->second, nullptr);
        it = m_pointers.erase(it);
    }
}

} // namespace engine
