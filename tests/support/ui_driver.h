#pragma once

#include "engine/engine.h"
#include "engine/math_types.h"
#include "engine/ui/pointer_press.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// Drives a UI the way a person would, through the engine's input stand-in only, and reads back what a person
// would see. Every action runs real frames of 1/60 s, so the event system, updates and tweens all take part.
//
// Actions that need their target to be reachable (Click, Drag, Wheel) check it first: when it is not (or the
// scene has no enabled EventSystem), they add a test failure naming what covers it or why the control under the
// pointer would ignore it, send nothing and return false.
//
// ScreenDump() lists, in drawing order, every shown text, image and control with its screen rect (integer
// pixels, x,y of the lower-left corner, then width x height) and state:
//     screen 1080x1920
//     canvas "Popup" layer=Default order=10
//     image "Shade" [0,0 1080x1920]
//     image "Icon" [490,910 100x100] sprite="coin"
//     text "Title" [340,1500 400x80] "Daily reward"
//     button "Claim" [390,300 300x120]
//     toggle "Sound" [100,200 80x80] on disabled
//     slider "Volume" [100,100 400x40] value=0.5
// then one block per dump provider ("[name]" and its lines indented by two spaces), in the order added:
// the extension point for services that own screen state of their own (the window stack, held input locks).
// A canvas line opens each run of elements drawn with one canvas's sorting. Objects with a control show the
// control's line instead of their own graphic's; "disabled" marks a control that would ignore a tap.
//
// What is shown follows one rule, for the dump and for IsShown alike: a graphic is seen when it is enabled on an
// active object under an enabled canvas, its alpha times its canvas groups' is above 0 (a text also needs visible
// characters), its box has an area on the screen, and no RectMask hides it. An object is shown exactly when it has
// a line in the dump: its own graphic is seen, or, without a graphic of its own, something under it is shown.
class UiDriver {
public:
    enum class PointerKind { Mouse, Touch };
    using DumpProvider = std::function<std::vector<std::string>()>;
    using GlobalDumpProvider = std::function<std::vector<std::string>(engine::Engine&)>;

    static constexpr double FRAME_SECONDS = 1.0 / 60.0;
    static constexpr int DEFAULT_SETTLE_FRAMES = 600;
    static constexpr int DEFAULT_DRAG_STEPS = 10;

    explicit UiDriver(engine::Engine& engine);
    ~UiDriver();
    UiDriver(const UiDriver&) = delete;
    UiDriver& operator=(const UiDriver&) = delete;

    engine::Engine& Engine() { return m_engine; }
    // Mouse (left button, the default) or one finger.
    void SetPointerKind(PointerKind kind) { m_pointer_kind = kind; }

    // --- acting ---
    // Presses at the object's centre and releases in the next frame.
    bool Click(engine::GameObject& object);
    // The active object found by name or "a/b" path (Engine::Find); a failure when there is none.
    bool Click(std::string_view name_or_path);
    // Presses at the centre, moves by delta in `steps` frames, releases in the frame after.
    bool Drag(engine::GameObject& object, engine::Vector2 delta, int steps = DEFAULT_DRAG_STEPS);
    // Moves the mouse to the object's centre and turns the wheel by delta (y > 0: towards the start of a list)
    // for one frame.
    bool Wheel(engine::GameObject& object, engine::Vector2 delta);
    bool Wheel(engine::GameObject& object, float delta) { return Wheel(object, {0.0f, delta}); }
    // Presses at the object's centre, moves through the offsets from it (one frame each) and releases at the last.
    bool Stroke(engine::GameObject& object, const std::vector<engine::Vector2>& offsets);
    // Taps the input field (unless it is selected already), types the text in one frame and submits it with the
    // Return key, which ends the edit. A failure when the object has no input field or the tap does not select it.
    bool Type(engine::GameObject& field, const std::string& text);
    // The back key (Escape): down for one frame, up in the next.
    void Back();
    // Frames of 1/60 s covering that time (at least one for any positive time).
    void Advance(double seconds);
    void Frames(int count);
    // Runs frames until nothing is under way, at most max_frames: no tween plays, no animator plays a state that
    // ends (a looping one never ends and does not count), no busy check (AddGlobalBusyCheck) names anything, and
    // the screen dump stays the same from one frame to the next. Fails, saying what was still under way, when it
    // did not settle (a looping tween never does).
    ::testing::AssertionResult Settle(int max_frames = DEFAULT_SETTLE_FRAMES);

    // --- reading ---
    // Shown by the rule above. The failure message says which part of it fails.
    ::testing::AssertionResult IsShown(const engine::GameObject& object);
    // Where a person can aim (active, not faded out by a canvas group, its box with an area on the screen and not
    // clipped away; a transparent graphic can be aimed at while its box is there), the UI raycast at the object's
    // centre hits the object or one of its children first, and the control that takes the tap there (the nearest
    // control or pointer handler up from what is hit) does not ignore it: a control that is not interactable, by
    // its own flag or a canvas group above it, does. The failure message names what takes the tap instead (or
    // that nothing does) and why the object's own graphics do not, or why the control ignores the tap.
    ::testing::AssertionResult IsReachable(const engine::GameObject& object);
    std::string ScreenDump();
    // Where the object's RectTransform centre is on the screen; empty without one.
    std::optional<engine::Vector2> ScreenCenter(const engine::GameObject& object);
    // The first shown object, in drawing order, whose text reads exactly that (as shown: tags stripped).
    engine::GameObject* FindText(std::string_view text);

    // --- dump providers ---
    // Lines of this driver's dumps. Returns an id for RemoveDumpProvider.
    int AddDumpProvider(std::string name, DumpProvider provider);
    void RemoveDumpProvider(int id);
    // Lines of every driver's dumps, for services that find their own state in the engine; registered once
    // (e.g. from a static initialiser of a support file). Global providers come after the driver's own.
    static int AddGlobalDumpProvider(std::string name, GlobalDumpProvider provider);
    static void RemoveGlobalDumpProvider(int id);

    // --- cover notes ---
    // A note on the object that takes the tap instead of a target, for services whose objects cover others on
    // purpose (the input locker's overlay): IsReachable adds every non-empty note to its failure message. Registered
    // like global dump providers.
    using CoverNote = std::function<std::string(const engine::GameObject& cover)>;
    static int AddGlobalCoverNote(CoverNote note);
    static void RemoveGlobalCoverNote(int id);

    // --- busy checks ---
    // What keeps the screen from being settled, for services with states of their own (a window that opens or
    // closes): empty when nothing. Settle waits while any names something. Registered like global dump providers.
    using BusyCheck = std::function<std::string(engine::Engine&)>;
    static int AddGlobalBusyCheck(BusyCheck check);
    static void RemoveGlobalBusyCheck(int id);

private:
    struct Provider {
        int id = 0;
        std::string name;
        DumpProvider lines;
    };

    std::optional<engine::Vector2> ReachableCenter(engine::GameObject& object, const char* action);
    // What is under way now (empty when nothing), the screen dump aside.
    std::string Busy();
    engine::PointerPress Pointer();
    void PressAt(engine::Vector2 point);
    void MoveTo(engine::Vector2 point);
    void ReleaseAt(engine::Vector2 point);
    void Frame();

    engine::Engine& m_engine;
    PointerKind m_pointer_kind = PointerKind::Mouse;
    std::vector<Provider> m_providers;
    int m_next_provider_id = 1;
};

} // namespace test_support
