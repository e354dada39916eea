#pragma once

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/raycast_result.h"
#include "engine/widgets/callback_list.h"

#include <map>
#include <vector>

namespace engine {

class Engine;

// The scene's UI event system: once a frame, in FrameStage::Input (after the fixed steps, before Update), it
// lays the root canvases out for the screen, reads the input stand-in and sends pointer events to the
// handler interfaces of event_handlers.h.
//
// Pointers: every touch is a pointer of its own (its finger id); the mouse's left button is pointer -1 and is
// read only in frames without touches. On a phone or tablet (Device().platform Android or IPhonePlayer) there is
// no mouse: what feeds the mouse stands for one finger, read only in frames where its button is down, held or
// released or its wheel turns, and over something only while pressed, as a touch is. Each frame, for each pointer:
//   1. raycast at its position (UiRaycaster); the top-most hit is what the pointer is over;
//   2. enter and exit: when that object changes, OnPointerExit goes to each object the pointer left (the old
//      object and its ancestors up to the one both share) and OnPointerEnter to each it came into; touches are
//      over something only while pressed;
//   3. press: OnInitializePotentialDrag to the drag handler, OnPointerDown to the first object up the chain
//      with a down handler; what takes the click is fixed now (the first click handler up the chain);
//   4. drag, while pressed and moving: once the pointer is `PixelDragThreshold()` pixels or more from where
//      it was pressed the press becomes a drag (never a click): OnBeginDrag to the drag handler and, when
//      that is another object, OnPointerUp to the pressed one at once; then OnDrag on every movement;
//   5. wheel: OnScroll up the chain from the object under the mouse;
//   6. release: OnPointerUp to the pressed object, OnPointerClick when the release is over the same click
//      handler and the press never became a drag, OnEndDrag when it did.
// A press and a release in one frame make a click. Only the left mouse button presses.
//
// One per scene: a second enabled event system warns and stays idle while the first one is enabled.
class EventSystem : public Component {
public:
    static constexpr int DEFAULT_DRAG_THRESHOLD = 10;

    // The enabled event system of the current engine, or null.
    static EventSystem* Current();
    static EventSystem* Current(Engine& engine);

    int PixelDragThreshold() const { return m_drag_threshold; }
    // Pixels; a negative value is taken as 0 (every movement drags).
    void SetPixelDragThreshold(int pixels) { m_drag_threshold = pixels < 0 ? 0 : pixels; }

    // Whether the last raycast of that pointer hit a UI element. Without an id: the mouse or any touch.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointer_id) const;
    // Everything under a screen point, top-most first, after laying the root canvases out for the screen; for
    // game code (the event system itself does the same).
    std::vector<RaycastResult> RaycastAll(Vector2 screen_point) const;
    void RaycastAll(Vector2 screen_point, std::vector<RaycastResult>& out) const;

    // The state of a pointer as of this frame's dispatch, or null for a pointer not seen.
    const PointerEventData* Pointer(int pointer_id) const;
    // The back key (Escape) went down this frame; OnBackPressed listeners ran after the pointer events.
    bool BackPressedThisFrame() const { return m_back_pressed; }
    CallbackList<>& OnBackPressed() { return m_on_back_pressed; }

    // Reads the input and sends this frame's events. The frame loop calls it; tests and benchmarks may too.
    void ProcessFrame();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Dispatch();
    void ProcessPointer(PointerEventData& data, Vector2 position, bool pressed, bool released, Vector2 scroll,
                        bool touch);
    void UpdateHover(PointerEventData& data, GameObject* over);
    void Press(PointerEventData& data, GameObject* over);
    void Drag(PointerEventData& data);
    void Release(PointerEventData& data, GameObject* over);
    void CancelTouchesNotIn(const std::vector<int>& finger_ids);

    int m_drag_threshold = DEFAULT_DRAG_THRESHOLD;
    int m_stage_callback = 0;
    bool m_back_pressed = false;
    // While a frame is being dispatched the pointer states are in use: a disable then only marks them.
    bool m_processing = false;
    bool m_forget_pointers = false;
    std::map<int, PointerEventData> m_pointers;
    std::vector<RaycastResult> m_hits;
    CallbackList<> m_on_back_pressed;
};

} // namespace engine
