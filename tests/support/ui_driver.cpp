/*
 * Plays the part of a person at the screen: it sends pointer and key input frame by frame, and
 * tells in words what is visible or why something cannot be tapped. Aimed gestures first ask
 * IsReachable, which raycasts at the object's centre, and send nothing when it fails. IsShown,
 * ScreenDump and FindText share one visibility test that expects canvases to be laid out already,
 * so each of them updates the canvases first. Settle runs frames until Busy finds nothing in
 * motion and two dumps in a row are equal. Global providers, notes and checks are shared by all
 * drivers in the process, while a driver's own providers belong to it alone.
 */
#include "support/ui_driver.h"

#include "engine/tween_manager.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_press.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/sorting_layers.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/raw_image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"
#include "engine/widgets/toggle_group.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace test_support {

namespace {

using engine::Canvas;
using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::UiGeometry;
using engine::Vector2;

struct GlobalProvider {
    int id = 0;
    std::string name;
    UiDriver::GlobalDumpProvider lines;
};

// A local static is built on first use, so a provider can be registered even from another file's
// static initialiser.
std::vector<GlobalProvider>& GlobalProviders() {
    static std::vector<GlobalProvider> providers;
    return providers;
}

// One counter serves global dump providers, cover notes and busy checks, so an id is never used
// for two of them. It starts at 1, so 0 can stand for "not registered".
int s_next_global_id = 1;

// The registered callbacks of one kind (cover notes, busy checks), with their ids.
template <class Fn> struct Registered {
    int id = 0;
    Fn fn;
};

// The callback type alone picks the list. Cover notes and busy checks stay apart only as long as
// their function types differ.
template <class Fn> std::vector<Registered<Fn>>& RegisteredOf() {
    static std::vector<Registered<Fn>> entries;
    return entries;
}

template <class Fn> int Register(Fn fn) {
    const int id = s_next_global_id++;
    RegisteredOf<Fn>().push_back({id, std::move(fn)});
    return id;
}

// An id that is not in this list, such as one already removed, changes nothing.
template <class Fn> void Unregister(int id) {
    std::erase_if(RegisteredOf<Fn>(), [id](const Registered<Fn>& entry) { return entry.id == id; });
}

// Line breaks are written as \n so that each dump entry stays on one line, and quotes and
// backslashes are escaped so the end of a name is clear: a"b becomes "a\"b".
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Name(const GameObject& object) {
    return Quoted(object.Name());
}

// Each number is rounded to a whole one. Settle compares dumps as text, so a box drifting from x
// 10.1 to 10.4 prints 10 both times and counts as still.
std::string FormatRect(const Rect& r) {
    return fmt::format("[{},{} {}x{}]", std::lround(r.x), std::lround(r.y), std::lround(r.width),
                       std::lround(r.height));
}

std::string FormatPoint(Vector2 p) {
    return fmt::format("({}, {})", std::lround(p.x), std::lround(p.y));
}

// Prints up to six significant digits without trailing zeros: 1.0 gives 1 and 0.1234567 gives
// 0.123457.
std::string FormatNumber(float value) {
    return fmt::format("{:g}", value);
}

// The text as shown: tags stripped, cut to the visible characters.
std::string VisibleText(const engine::RichText& text) {
    std::string plain = text.PlainText();
    // The limit counts characters while the string holds UTF-8 bytes, so the loop steps by whole
    // characters. For "né!" and a limit of 2, i goes 0, 1, 3, and cutting at 3 bytes leaves "né".
    // A limit of zero or less leaves nothing.
    int remaining = text.MaxVisibleCharacters();
    size_t i = 0;
    while (i < plain.size() && remaining > 0) {
        const auto byte = static_cast<unsigned char>(plain[i]);
        // The lead byte tells the length of the sequence. A byte that cannot start one counts as a
        // single character, so the loop always moves on, and the min below keeps a cut-off
        // sequence within the string.
        size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 1;
        i = std::min(plain.size(), i + length);
        --remaining;
    }
    plain.resize(i);
    return plain;
}

// The climb does not stop at the first match but overwrites it, so the result is the topmost
// inactive object. Activating something below that one would not be enough to show the object.
const GameObject* FirstInactive(const GameObject& object) {
    const GameObject* found = nullptr;
    for (const GameObject* o = &object; o; o = o->Parent()) {
        if (!o->ActiveSelf()) {
            found = o;
        }
    }
    return found;
}

// Looks for one enabled group whose own alpha is zero, nearest first. It can find none, in which
// case Present prints "?" for the name.
const GameObject* FadedGroupOwner(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        for (const engine::CanvasGroup* group : o->GetComponents<engine::CanvasGroup>()) {
            if (group->IsEnabled() && group->Alpha() <= 0.0f) {
                return o;
            }
        }
    }
    return nullptr;
}

// The screen area the object covers: its box, or its position as a point without one.
Rect ScreenArea(const GameObject& object, const Canvas* canvas) {
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        return UiGeometry::ScreenRect(*rect, canvas);
    }
    const Vector2 p = UiGeometry::WorldToScreenPoint(canvas, object.GetTransform().Position());
    return {p.x, p.y, 0.0f, 0.0f};
}

// For areas of some size: one with none is seen nowhere.
bool Intersects(const Rect& area, const Rect& screen) {
    return area.Overlaps(screen);
}

// The object on which a RectMask hides the whole area, or null.
const GameObject* ClippingMask(const GameObject& object, const Rect& area) {
    // Starts at the object itself and tests each enabled mask separately, nearest first. An area
    // that a mask covers only in part still counts as visible.
    for (const GameObject* o = &object; o; o = o->Parent()) {
        const engine::RectMask* mask = o->GetComponent<engine::RectMask>();
        const RectTransform* rect = o->GetComponent<RectTransform>();
        if (mask && mask->IsEnabled() && rect) {
            const Rect clip = mask->ScreenClipRect(*rect, UiGeometry::CanvasOf(*o));
            if (!Intersects(area, clip)) {
                return o;
            }
        }
    }
    return nullptr;
}

// Disabled components are passed over, so an enabled one is found even behind a disabled one of
// the same type.
template <class T> const T* Enabled(const GameObject& object) {
    for (const T* component : object.GetComponents<T>()) {
        if (component->IsEnabled()) {
            return component;
        }
    }
    return nullptr;
}

const char* KindOf(const engine::Graphic& graphic) {
    if (dynamic_cast<const engine::RichText*>(&graphic)) {
        return "RichText";
    }
    if (dynamic_cast<const engine::Image*>(&graphic)) {
        return "Image";
    }
    if (dynamic_cast<const engine::RawImage*>(&graphic)) {
        return "RawImage";
    }
    return "Graphic";
}

// Alive, active, under an enabled canvas and not faded out by a canvas group: the part of being seen, or aimed at,
// that does not depend on the object's own box and graphic.
::testing::AssertionResult Present(const GameObject& object, const Canvas*& canvas) {
    // Being alive is checked before anything else is read from the object. The canvas is set only
    // once the object proved active, so callers use it only after success.
    if (!object.IsAlive()) {
        return ::testing::AssertionFailure() << Name(object) << " is destroyed";
    }
    if (!object.ActiveInHierarchy()) {
        const GameObject* inactive = FirstInactive(object);
        auto failure = ::testing::AssertionFailure() << Name(object) << " is inactive";
        if (inactive && inactive != &object) {
            failure << " (" << Name(*inactive) << " above it is)";
        }
        return failure;
    }
    canvas = UiGeometry::CanvasOf(object);
    if (!canvas) {
        return ::testing::AssertionFailure() << Name(object) << " is under no enabled canvas";
    }
    if (engine::CanvasGroup::AlphaAt(object) <= 0.0f) {
        const GameObject* faded = FadedGroupOwner(object);
        return ::testing::AssertionFailure() << Name(object) << " is faded out (canvas group alpha 0 on "
                                             << (faded ? Name(*faded) : std::string("?")) << ")";
    }
    return ::testing::AssertionSuccess();
}

// The object's box has an area on the screen that no RectMask hides.
::testing::AssertionResult BoxOnScreen(const GameObject& object, const Rect& area, const Rect& screen) {
    // Size comes first because the overlap tests that follow mean nothing for an empty box.
    if (area.width <= 0.0f || area.height <= 0.0f) {
        return ::testing::AssertionFailure() << Name(object) << " has no area on the screen at " << FormatRect(area);
    }
    if (!Intersects(area, screen)) {
        return ::testing::AssertionFailure() << Name(object) << " is off the screen at " << FormatRect(area);
    }
    if (const GameObject* mask = ClippingMask(object, area)) {
        return ::testing::AssertionFailure()
               << Name(object) << " at " << FormatRect(area) << " is clipped away by the RectMask on " << Name(*mask);
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ShownNow(const GameObject& object, const Rect& screen);

// The first child (in order) that is shown, or null.
const GameObject* FirstShownChild(const GameObject& object, const Rect& screen) {
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const GameObject* child = object.Child(i);
        // Calls ShownNow, which calls back here for a child without a graphic, so the search goes
        // down through nested containers. Testing for inactive children first avoids composing a
        // failure message for each of them.
        if (child->IsAlive() && child->ActiveInHierarchy() && ShownNow(*child, screen)) {
            return child;
        }
    }
    return nullptr;
}

// IsShown, with the canvases already laid out.
::testing::AssertionResult ShownNow(const GameObject& object, const Rect& screen) {
    const Canvas* canvas = nullptr;
    if (::testing::AssertionResult present = Present(object, canvas); !present) {
        return present;
    }
    // An object with an enabled graphic is judged by that graphic alone, and only one without
    // looks to its children. A panel whose image has alpha 0 is therefore not shown even if a
    // label inside it is.
    const engine::Graphic* graphic = Enabled<engine::Graphic>(object);
    if (!graphic) {
        if (const GameObject* shown = FirstShownChild(object, screen)) {
            return ::testing::AssertionSuccess() << Name(object) << " is shown through " << Name(*shown);
        }
        auto failure = ::testing::AssertionFailure() << Name(object) << " shows nothing: ";
        if (const engine::Graphic* disabled = object.GetComponent<engine::Graphic>()) {
            failure << "its " << KindOf(*disabled) << " is disabled";
        } else {
            failure << "it has no graphic";
        }
        return failure << " and nothing under it is shown";
    }
    const Rect area = ScreenArea(object, canvas);
    if (::testing::AssertionResult on_screen = BoxOnScreen(object, area, screen); !on_screen) {
        return on_screen;
    }
    if (graphic->Alpha() <= 0.0f) {
        return ::testing::AssertionFailure()
               << Name(object) << " is transparent: its " << KindOf(*graphic) << " has alpha 0";
    }
    // A text can be opaque and on the screen yet have no visible characters, for example before a
    // typing effect starts.
    if (const auto* text = dynamic_cast<const engine::RichText*>(graphic); text && VisibleText(*text).empty()) {
        return ::testing::AssertionFailure() << Name(object) << " shows no text";
    }
    return ::testing::AssertionSuccess() << Name(object) << " is shown at " << FormatRect(area);
}

// The object that takes a tap on what was hit: the nearest one up from it with a control or a pointer handler.
const GameObject* TapTaker(const GameObject* hit) {
    // A disabled Selectable does not count by itself, but an object with one still takes the tap
    // if it can handle a pointer event.
    for (const GameObject* o = hit; o; o = o->Parent()) {
        if (Enabled<engine::Selectable>(*o) || engine::UiEvents::CanHandle<engine::IPointerClickHandler>(*o) ||
            engine::UiEvents::CanHandle<engine::IPointerDownHandler>(*o) ||
            engine::UiEvents::CanHandle<engine::IDragHandler>(*o)) {
            return o;
        }
    }
    return nullptr;
}

// The object whose canvas group locks the controls under it, or null.
const GameObject* LockingGroupOwner(const GameObject& object) {
    // All enabled groups on an object are looked at before the climb stops, so a locked group
    // counts even beside one that ignores its parents. If a button's group ignores parents and is
    // interactable, a locked group further up is never reached and the result is null.
    for (const GameObject* o = &object; o; o = o->Parent()) {
        bool stop = false;
        for (const engine::CanvasGroup* group : o->GetComponents<engine::CanvasGroup>()) {
            if (!group->IsEnabled()) {
                continue;
            }
            if (!group->Interactable()) {
                return o;
            }
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop) {
            return nullptr;
        }
    }
    return nullptr;
}

// Why the control that takes the tap ignores it; empty when it does not.
std::string WhyIgnored(const GameObject& taker) {
    // A taker that has only pointer handlers has no interactable state and so never ignores the
    // tap. The control's own switch is reported before any group, and the last line covers a
    // control that neither explains.
    const engine::Selectable* control = Enabled<engine::Selectable>(taker);
    if (!control || control->IsInteractable()) {
        return {};
    }
    if (!control->Interactable()) {
        return Name(taker) + " ignores taps: it is not interactable";
    }
    if (const GameObject* group = LockingGroupOwner(taker)) {
        return Name(taker) + " ignores taps: the canvas group on " + Name(*group) + " is not interactable";
    }
    return Name(taker) + " ignores taps";
}

std::string DescribeHit(const engine::RaycastResult& hit) {
    // The hit may outlive its object or canvas, so either can be null here; the canvas part is
    // then left out.
    const GameObject* object = hit.Object();
    const Canvas* canvas = hit.canvas.Get();
    std::string text = object ? Name(*object) : std::string("(destroyed)");
    if (canvas) {
        const Canvas& sorting = canvas->SortingCanvas();
        text += fmt::format(" (canvas {}, layer {}, order {})", Name(sorting.GetGameObject()),
                            sorting.SortingLayerName(), sorting.SortingOrder());
    }
    return text;
}

// Gives lines such as: toggle "Sound" [10,20 80x40] off disabled. The last word follows
// IsInteractable, so a control locked by a canvas group is marked too, not just one switched off
// itself.
std::string ControlLine(const engine::Selectable& control, const Rect& area) {
    const GameObject& object = control.GetGameObject();
    std::string line;
    if (const auto* toggle = dynamic_cast<const engine::Toggle*>(&control)) {
        line = fmt::format("toggle {} {} {}", Name(object), FormatRect(area), toggle->IsOn() ? "on" : "off");
    } else if (const auto* slider = dynamic_cast<const engine::Slider*>(&control)) {
        line = fmt::format("slider {} {} value={}", Name(object), FormatRect(area), FormatNumber(slider->Value()));
    } else if (dynamic_cast<const engine::Button*>(&control)) {
        line = fmt::format("button {} {}", Name(object), FormatRect(area));
    } else {
        line = fmt::format("control {} {}", Name(object), FormatRect(area));
    }
    if (!control.IsInteractable()) {
        line += " disabled";
    }
    return line;
}

// The graphic's line, or empty when a person would see nothing of it.
std::string GraphicLine(const engine::Graphic& graphic, const Rect& area) {
    if (graphic.Alpha() <= 0.0f) {
        return {};
    }
    const GameObject& object = graphic.GetGameObject();
    if (const auto* text = dynamic_cast<const engine::RichText*>(&graphic)) {
        std::string visible = VisibleText(*text);
        if (visible.empty()) {
            return {};
        }
        return fmt::format("text {} {} {}", Name(object), FormatRect(area), Quoted(visible));
    }
    if (const auto* image = dynamic_cast<const engine::Image*>(&graphic)) {
        std::string line = fmt::format("image {} {}", Name(object), FormatRect(area));
        if (image->Sprite() && !image->Sprite()->Name().empty()) {
            line += " sprite=" + Quoted(image->Sprite()->Name());
        }
        // The fill is printed only for a partly filled image. A bar that is filling up thus
        // changes the dump from frame to frame, which keeps Settle waiting.
        if (image->Type() == engine::ImageType::Filled && image->FillAmount() < 1.0f) {
            line += " fill=" + FormatNumber(image->FillAmount());
        }
        return line;
    }
    if (dynamic_cast<const engine::RawImage*>(&graphic)) {
        return fmt::format("raw_image {} {}", Name(object), FormatRect(area));
    }
    return fmt::format("graphic {} {}", Name(object), FormatRect(area));
}

// Holds one object's finished line with the key to sort it by. The pointers are good only within a
// single ScreenDump, during which no frame runs.
struct DumpEntry {
    engine::DrawKey key;
    const Canvas* sorting_canvas = nullptr;
    const GameObject* object = nullptr;
    std::string line;
};

} // namespace

// Keeps a reference, so the engine must outlive the driver.
UiDriver::UiDriver(engine::Engine& engine) : m_engine(engine) {}

UiDriver::~UiDriver() = default;

// ---------------------------------------------------------------------------------------------
// Acting

void UiDriver::Frame() {
    // Each frame has the same fixed length, so results do not depend on how fast the test machine
    // is.
    m_engine.Tick(FRAME_SECONDS);
}

void UiDriver::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        Frame();
    }
}

void UiDriver::Advance(double seconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // times.
    if (!(seconds > 0.0)) {
        return;
    }
    // Rounds up, so at least the asked time passes. The small subtraction absorbs division error:
    // a quotient of 3.0000000001 gives 3 frames instead of 4, while 3.2 still gives 4.
    Frames(static_cast<int>(std::ceil(seconds / FRAME_SECONDS - 1e-6)));
}

std::string UiDriver::Busy() {
    // Returns the first reason found, tried in the order tweens, animators, registered checks; an
    // empty string means idle.
    if (const int tweens = m_engine.Tweens().PlayingCount(); tweens > 0) {
        return fmt::format("{} tween{} playing", tweens, tweens == 1 ? "" : "s");
    }
    for (const engine::Animator* animator : m_engine.FindObjectsOfType<engine::Animator>()) {
        // A stopped animator shows one still picture.
        if (!animator->IsActiveAndEnabled() || !animator->Controller() || animator->Speed() == 0.0f) {
            continue;
        }
        for (int layer = 0; layer < animator->LayerCount(); ++layer) {
            const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(layer);
            // A looping state never ends, so waiting for it would keep Settle from succeeding. A
            // state played once is busy until its normalized time reaches 1, the end of the clip.
            if (!state.name.empty() && !state.loop && state.normalized_time < 1.0f) {
                return fmt::format("the animator on {} plays {}", Name(animator->GetGameObject()), Quoted(state.name));
            }
        }
    }
    // Copied: a check may register or remove checks.
    const std::vector<Registered<BusyCheck>> checks = RegisteredOf<BusyCheck>();
    for (const Registered<BusyCheck>& entry : checks) {
        if (std::string busy = entry.fn ? entry.fn(m_engine) : std::string(); !busy.empty()) {
            return busy;
        }
    }
    return {};
}

::testing::AssertionResult UiDriver::Settle(int max_frames) {
    // Success takes one frame after which nothing is busy and the dump equals the one before it.
    // If frames 1 and 2 change the screen and frame 3 does not, it returns after frame 3. Provider
    // blocks are part of the dump, so a provider that prints a running clock prevents settling.
    // With max_frames of 0 it fails with "no frame ran".
    std::string before = ScreenDump();
    std::string busy = "no frame ran";
    for (int i = 0; i < max_frames; ++i) {
        Frame();
        std::string now = ScreenDump();
        busy = Busy();
        if (busy.empty()) {
            if (now == before) {
                return ::testing::AssertionSuccess();
            }
            busy = "the screen still changes";
        }
        before = std::move(now);
    }
    return ::testing::AssertionFailure() << "not settled after " << max_frames << " frames: " << busy;
}

// The gate for aimed gestures: on any obstacle it records a test failure naming the action and
// returns nothing, so the caller sends no input. Without an enabled EventSystem the input would go
// nowhere, which is why that is checked first.
std::optional<Vector2> UiDriver::ReachableCenter(GameObject& object, const char* action) {
    if (!engine::EventSystem::Current(m_engine)) {
        ADD_FAILURE() << action << "(" << Name(object) << "): the scene has no enabled EventSystem to take the input";
        return std::nullopt;
    }
    ::testing::AssertionResult reachable = IsReachable(object);
    if (!reachable) {
        ADD_FAILURE() << action << "(" << Name(object) << "): " << reachable.message();
        return std::nullopt;
    }
    return ScreenCenter(object);
}

// Made anew for each press, move and release, reading the pointer kind each time. Change the kind
// only between gestures, or a press and its release would use different devices.
engine::PointerPress UiDriver::Pointer() {
    return engine::PointerPress(m_engine.GetInput(), m_pointer_kind == PointerKind::Mouse
                                                         ? engine::PointerPress::Kind::Mouse
                                                         : engine::PointerPress::Kind::Touch);
}

// Like MoveTo and ReleaseAt, this neither checks what is at the point nor runs a frame; the caller
// must run one for the input to be handled.
void UiDriver::PressAt(Vector2 point) {
    Pointer().PressAt(point);
}

void UiDriver::MoveTo(Vector2 point) {
    Pointer().MoveTo(point);
}

void UiDriver::ReleaseAt(Vector2 point) {
    Pointer().ReleaseAt(point);
}

bool UiDriver::Click(GameObject& object) {
    const std::optional<Vector2> center = ReachableCenter(object, "Click");
    if (!center) {
        return false;
    }
    // Press and release each get their own frame, so the UI sees the pointer down before it goes
    // up. True means the tap was sent, not that the object reacted to it.
    PressAt(*center);
    Frame();
    ReleaseAt(*center);
    Frame();
    return true;
}

bool UiDriver::Click(std::string_view name_or_path) {
    // The search covers active objects only, and the failure carries a dump to show what was on
    // the screen instead.
    GameObject* object = m_engine.Find(name_or_path);
    if (!object) {
        ADD_FAILURE() << "Click(" << Quoted(name_or_path) << "): no active object by that name\n" << ScreenDump();
        return false;
    }
    return Click(*object);
}

bool UiDriver::Drag(GameObject& object, Vector2 delta, int steps) {
    const std::optional<Vector2> center = ReachableCenter(object, "Drag");
    if (!center) {
        return false;
    }
    // At least one step, which also keeps the division below from being by zero.
    steps = std::max(1, steps);
    PressAt(*center);
    Frame();
    for (int i = 1; i <= steps; ++i) {
        // Each point is computed from the centre, so errors do not add up. A delta of (100, 0) in
        // 4 steps moves to 25, 50, 75 and 100, then releases at 100, taking 6 frames with the
        // press and the release.
        MoveTo(*center + delta * (static_cast<float>(i) / static_cast<float>(steps)));
        Frame();
    }
    ReleaseAt(*center + delta);
    Frame();
    return true;
}

bool UiDriver::Wheel(GameObject& object, Vector2 delta) {
    const std::optional<Vector2> center = ReachableCenter(object, "Wheel");
    if (!center) {
        return false;
    }
    engine::Input& input = m_engine.GetInput();
    // The pointer is moved first so that the scroll is aimed at the object. This goes straight to
    // the input and ignores the chosen pointer kind.
    input.MovePointer(*center);
    input.SetMouseScrollDelta(delta);
    Frame();
    return true;
}

bool UiDriver::Stroke(GameObject& object, const std::vector<Vector2>& offsets) {
    const std::optional<Vector2> center = ReachableCenter(object, "Stroke");
    if (!center) {
        return false;
    }
    PressAt(*center);
    Frame();
    // Offsets are measured from the centre, not from the previous point: (10, 0) then (20, 0) ends
    // 20 to the right. With no offsets the pointer is released where it was pressed, like a click.
    Vector2 at = *center;
    for (const Vector2& offset : offsets) {
        at = *center + offset;
        MoveTo(at);
        Frame();
    }
    ReleaseAt(at);
    Frame();
    return true;
}

bool UiDriver::Type(GameObject& field, const std::string& text) {
    auto* input_field = field.GetComponent<engine::InputField>();
    if (input_field == nullptr) {
        ADD_FAILURE() << "Type: " << Name(field) << " has no input field\n" << ScreenDump();
        return false;
    }
    // A field that already has the focus is not tapped again, so typing works there even if
    // something covers it.
    if (!input_field->IsFocused() && !Click(field)) {
        return false;
    }
    // Click only promises that the tap was sent, so the focus is checked again before any text
    // goes out.
    if (!input_field->IsFocused()) {
        ADD_FAILURE() << "Type: the tap on " << Name(field) << " did not select it\n" << ScreenDump();
        return false;
    }
    // The text gets a frame of its own before Return is pressed, so the field has received it by
    // the time of the submit. Return is then held for one frame and released in the next.
    m_engine.GetInput().SetInputString(text);
    Frame();
    engine::Input& input = m_engine.GetInput();
    input.PressKey(engine::Key::Return);
    Frame();
    input.ReleaseKey(engine::Key::Return);
    Frame();
    return true;
}

void UiDriver::Back() {
    engine::Input& input = m_engine.GetInput();
    // Escape is down for one frame and up in the next, so code watching for either change gets a
    // frame to see it.
    input.PressKey(engine::Key::Escape);
    Frame();
    input.ReleaseKey(engine::Key::Escape);
    Frame();
}

// ---------------------------------------------------------------------------------------------
// Reading

std::optional<Vector2> UiDriver::ScreenCenter(const GameObject& object) {
    return engine::PointerPress::ScreenCenter(object);
}

::testing::AssertionResult UiDriver::IsShown(const GameObject& object) {
    // The layout is needed only for a live, active object; ShownNow rejects the others before it
    // reads any geometry.
    if (object.IsAlive() && object.ActiveInHierarchy()) {
        Canvas::ForceUpdateCanvases(m_engine);
    }
    return ShownNow(object, UiGeometry::ScreenArea(m_engine));
}

::testing::AssertionResult UiDriver::IsReachable(const GameObject& object) {
    if (object.IsAlive() && object.ActiveInHierarchy()) {
        Canvas::ForceUpdateCanvases(m_engine);
    }
    const Canvas* canvas = nullptr;
    ::testing::AssertionResult aimable = Present(object, canvas);
    // Stays null when the object is not present, so that reason is the one reported and not a
    // missing RectTransform.
    const RectTransform* rect = aimable ? object.GetComponent<RectTransform>() : nullptr;
    if (aimable && !rect) {
        return ::testing::AssertionFailure() << Name(object) << " has no RectTransform to tap";
    }
    if (aimable) {
        // Only the box is tested, not a graphic: an object without one can still be tapped through
        // a child that has one.
        aimable = BoxOnScreen(object, UiGeometry::ScreenRect(*rect, canvas), UiGeometry::ScreenArea(m_engine));
    }
    if (!aimable) {
        return ::testing::AssertionFailure() << "not reachable: " << aimable.message();
    }
    const std::optional<Vector2> center = ScreenCenter(object);
    if (!center) {
        return ::testing::AssertionFailure() << Name(object) << " has no RectTransform to tap";
    }
    // A box may reach into the screen while its centre lies outside. On a screen 1000 wide, a box
    // at x 950 with width 200 has its centre at 1050, where no tap could land.
    if (!UiGeometry::ScreenArea(m_engine).Contains(*center)) {
        return ::testing::AssertionFailure()
               << Name(object) << " has its centre " << FormatPoint(*center) << " off the screen";
    }
    std::vector<engine::RaycastResult> hits;
    engine::UiRaycaster::RaycastAll(m_engine, *center, hits);
    // A hit on any descendant counts as the object's own, since a button is often hit on its label
    // or icon.
    auto is_own = [&object](const engine::RaycastResult& hit) {
        const GameObject* hit_object = hit.Object();
        return hit_object && (hit_object == &object || hit_object->IsChildOf(object));
    };
    if (!hits.empty() && is_own(hits.front())) {
        // The control taking the tap may sit above the object, and its state decides. Without any
        // taker the result is still success: it says where the tap lands, not that something
        // responds.
        if (const GameObject* taker = TapTaker(hits.front().Object())) {
            if (std::string ignored = WhyIgnored(*taker); !ignored.empty()) {
                return ::testing::AssertionFailure()
                       << Name(object) << " is not reachable at " << FormatPoint(*center) << ": " << ignored;
            }
        }
        return ::testing::AssertionSuccess() << Name(object) << " takes taps at " << FormatPoint(*center);
    }
    auto failure = ::testing::AssertionFailure()
                   << Name(object) << " is not reachable at " << FormatPoint(*center) << ": ";
    if (hits.empty()) {
        failure << "nothing takes taps there";
    } else {
        failure << "covered by " << DescribeHit(hits.front());
        if (const GameObject* cover = hits.front().Object()) {
            // Copied: a note may register or remove notes.
            const std::vector<Registered<CoverNote>> notes = RegisteredOf<CoverNote>();
            for (const Registered<CoverNote>& entry : notes) {
                const std::string note = entry.fn ? entry.fn(*cover) : std::string();
                if (!note.empty()) {
                    failure << "; " << note;
                }
            }
        }
        // The object may have been hit further back; its position in the hit list shows how much
        // lies in front. The index counts from zero, hence the plus one.
        auto own = std::find_if(hits.begin(), hits.end(), is_own);
        if (own != hits.end()) {
            failure << "; it lies underneath, hit number " << (own->index + 1) << " of " << hits.size();
        }
    }
    std::vector<engine::Graphic*> graphics = object.GetComponentsInChildren<engine::Graphic>(true);
    if (graphics.empty()) {
        failure << "; it has no graphic of its own to take taps";
    }
    // Limits how many graphics are tested, not how many reasons are printed, so a large panel does
    // not flood the message.
    constexpr size_t MAX_REASONS = 4;
    for (size_t i = 0; i < graphics.size() && i < MAX_REASONS; ++i) {
        const engine::RaycastMiss miss = engine::UiRaycaster::Test(*graphics[i], *center);
        if (miss != engine::RaycastMiss::None) {
            failure << "; its graphic on " << Name(graphics[i]->GetGameObject()) << " "
                    << engine::UiRaycaster::Describe(miss);
        }
    }
    return failure;
}

std::string UiDriver::ScreenDump() {
    Canvas::ForceUpdateCanvases(m_engine);
    const Rect screen = UiGeometry::ScreenArea(m_engine);
    std::vector<DumpEntry> entries;
    std::vector<const GameObject*> stack;
    // Roots and children are pushed in reverse, so the stack gives them back in hierarchy order,
    // parents before their children.
    for (auto it = m_engine.Roots().rbegin(); it != m_engine.Roots().rend(); ++it) {
        stack.push_back(it->get());
    }
    while (!stack.empty()) {
        const GameObject* object = stack.back();
        stack.pop_back();
        // Skips the whole subtree, as nothing under an inactive object is active either.
        if (!object->IsAlive() || !object->ActiveInHierarchy()) {
            continue;
        }
        // Children are pushed before the object itself is judged, so those of an object that gets
        // no line are still visited.
        for (size_t i = object->ChildCount(); i > 0; --i) {
            stack.push_back(object->Child(i - 1));
        }
        const engine::Selectable* control = Enabled<engine::Selectable>(*object);
        const engine::Graphic* graphic = Enabled<engine::Graphic>(*object);
        if (!control && !graphic) {
            continue;
        }
        const Canvas* canvas = UiGeometry::CanvasOf(*object);
        if (!canvas || !ShownNow(*object, screen)) {
            continue;
        }
        const Rect area = ScreenArea(*object, canvas);
        // An object with both a control and a graphic gets the control's line only, so a button
        // with an image is listed once, as a button.
        std::string line = control ? ControlLine(*control, area) : GraphicLine(*graphic, area);
        if (line.empty()) {
            continue;
        }
        entries.push_back(
            {engine::DrawOrder::KeyOf(*object, *canvas), &canvas->SortingCanvas(), object, std::move(line)});
    }
    // The stable sort keeps hierarchy order among entries that draw equally, so an unchanged
    // screen gives the same text each time.
    std::stable_sort(entries.begin(), entries.end(), [](const DumpEntry& a, const DumpEntry& b) {
        return engine::DrawOrder::DrawsBefore(a.key, b.key);
    });

    std::string dump = fmt::format("screen {}x{}\n", std::lround(screen.width), std::lround(screen.height));
    const Canvas* current = nullptr;
    for (const DumpEntry& entry : entries) {
        // A heading is written whenever the sorting canvas changes, so a canvas whose entries are
        // interleaved with another's appears more than once.
        if (entry.sorting_canvas != current) {
            current = entry.sorting_canvas;
            dump += fmt::format("canvas {} layer={} order={}\n", Name(current->GetGameObject()),
                                current->SortingLayerName(), current->SortingOrder());
        }
        dump += entry.line + "\n";
    }
    auto append_block = [&dump](const std::string& name, const std::vector<std::string>& lines) {
        dump += "[" + name + "]\n";
        for (const std::string& line : lines) {
            dump += "  " + line + "\n";
        }
    };
    // Walked in place, unlike the global list below, so a driver's own provider must not add or
    // remove providers on that driver while it runs.
    for (const Provider& provider : m_providers) {
        if (provider.lines) {
            append_block(provider.name, provider.lines());
        }
    }
    // Copied: a provider may register or remove providers.
    const std::vector<GlobalProvider> globals = GlobalProviders();
    for (const GlobalProvider& provider : globals) {
        if (provider.lines) {
            append_block(provider.name, provider.lines(m_engine));
        }
    }
    return dump;
}

GameObject* UiDriver::FindText(std::string_view text) {
    Canvas::ForceUpdateCanvases(m_engine);
    const Rect screen = UiGeometry::ScreenArea(m_engine);
    GameObject* best = nullptr;
    engine::DrawKey best_key;
    for (engine::Graphic* graphic : engine::Graphic::EnabledGraphics()) {
        auto* rich = dynamic_cast<engine::RichText*>(graphic);
        // The list of enabled graphics is not limited to one engine, hence the engine check. The
        // whole text without its tags must match: "Play" does not find "Play again".
        if (!rich || &rich->GetEngine() != &m_engine || rich->PlainText() != text) {
            continue;
        }
        GameObject& object = rich->GetGameObject();
        const Canvas* canvas = UiGeometry::CanvasOf(object);
        if (!canvas || !ShownNow(object, screen)) {
            continue;
        }
        engine::DrawKey key = engine::DrawOrder::KeyOf(object, *canvas);
        // Among several matches the one drawn first wins, which is the one furthest back. No match
        // gives null without failing the test.
        if (!best || engine::DrawOrder::DrawsBefore(key, best_key)) {
            best = &object;
            best_key = std::move(key);
        }
    }
    return best;
}

// ---------------------------------------------------------------------------------------------
// Dump providers

int UiDriver::AddDumpProvider(std::string name, DumpProvider provider) {
    // These ids are counted per driver, apart from the global ones, so the same number can exist
    // in both; remove each with the method of its own kind.
    const int id = m_next_provider_id++;
    m_providers.push_back({id, std::move(name), std::move(provider)});
    return id;
}

void UiDriver::RemoveDumpProvider(int id) {
    std::erase_if(m_providers, [id](const Provider& p) { return p.id == id; });
}

int UiDriver::AddGlobalDumpProvider(std::string name, GlobalDumpProvider provider) {
    const int id = s_next_global_id++;
    // Stays registered after the driver is gone, until it is removed by id. Whatever the provider
    // captures must live until then.
    GlobalProviders().push_back({id, std::move(name), std::move(provider)});
    return id;
}

void UiDriver::RemoveGlobalDumpProvider(int id) {
    std::erase_if(GlobalProviders(), [id](const GlobalProvider& p) { return p.id == id; });
}

int UiDriver::AddGlobalCoverNote(CoverNote note) {
    // The argument's type selects the list, so the matching removal has to name the same type.
    return Register(std::move(note));
}

void UiDriver::RemoveGlobalCoverNote(int id) {
    Unregister<CoverNote>(id);
}

int UiDriver::AddGlobalBusyCheck(BusyCheck check) {
    // The check runs on each Busy call that finds no tween or animator at work, which within
    // Settle can be once per frame.
    return Register(std::move(check));
}

void UiDriver::RemoveGlobalBusyCheck(int id) {
    Unregister<BusyCheck>(id);
}

} // namespace test_support
