// The UI event system under a full screen: 20 canvases of 100 raycast-target images each (2,000 in all),
// grouped as windows of rows the way game screens are built.
#include "alloc_counter.h"
#include "engine/engine.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic_raycaster.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"

#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int CANVASES = 20;
constexpr int ROWS = 9;
constexpr int BUTTONS_PER_ROW = 10;
// A panel, and per row the row's image and its buttons.
constexpr int GRAPHICS_PER_CANVAS = 1 + ROWS * (1 + BUTTONS_PER_ROW);
static_assert(CANVASES * GRAPHICS_PER_CANVAS == 2000);

engine::GameObject& Box(engine::Engine& e, const std::string& name, engine::GameObject& parent, engine::Vector2 at,
                        engine::Vector2 size) {
    engine::GameObject& object = e.CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    object.AddComponent<engine::Image>();
    return object;
}

// Every canvas is a window: a panel of nine rows of ten buttons, stacked over the others at the same place,
// so a tap in the middle lands on a button, a row and a panel of every canvas.
void BuildScreen(engine::Engine& e) {
    e.Device().screen_width = 1080;
    e.Device().screen_height = 1920;
    e.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    for (int c = 0; c < CANVASES; ++c) {
        engine::GameObject& root = e.CreateObject("Canvas" + std::to_string(c));
        root.AddComponent<engine::Canvas>().SetSortingOrder(c);
        root.AddComponent<engine::GraphicRaycaster>();
        engine::GameObject& panel = Box(e, "Panel", root, {0, 0}, {1000, 1800});
        for (int r = 0; r < ROWS; ++r) {
            engine::GameObject& row = Box(e, "Row" + std::to_string(r), panel, {0, -720.0f + 180.0f * r}, {960, 160});
            for (int b = 0; b < BUTTONS_PER_ROW; ++b) {
                Box(e, "Button" + std::to_string(b), row, {-405.0f + 90.0f * b, 0}, {80, 80})
                    .AddComponent<engine::Button>();
            }
        }
    }
}

// Every raycast target's box in screen space, as a bare loop would test them.
std::vector<engine::Rect> ScreenBoxes() {
    std::vector<engine::Rect> boxes;
    for (engine::Graphic* graphic : engine::Graphic::EnabledGraphics()) {
        const std::array<engine::Vector3, 4> corners = graphic->GetRectTransform()->WorldCorners();
        boxes.push_back({corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y});
    }
    return boxes;
}

// One press (and, every other iteration, its release) at a point covered by every canvas: the layout pass,
// the raycast over all 2,000 graphics and the dispatch. The floor, timed in the same iteration, is 2,000 bare
// rect-contains tests of the same point against the graphics' screen boxes; event_us and floor_us are per
// event, ratio is the one over the other.
void BM_PointerEventOver2000Graphics(benchmark::State& state) {
    engine::Engine e;
    e.Log().SetEcho(false);
    BuildScreen(e);
    e.RunFrames(3);
    engine::EventSystem& events = *engine::EventSystem::Current(e);
    engine::Input& input = e.GetInput();
    // Row 4, button 4.
    const engine::Vector2 point{540 - 405 + 90 * 4, 960 - 720 + 180 * 4};
    const std::vector<engine::Rect> boxes = ScreenBoxes();
    bool down = false;
    // The first event warms the buffers; the allocations counted are those of the events after it.
    input.PressPointer(point);
    events.ProcessFrame();
    input.BeginFrame();
    input.ReleasePointer();
    events.ProcessFrame();
    input.BeginFrame();
    using Clock = std::chrono::steady_clock;
    double event_seconds = 0.0;
    double floor_seconds = 0.0;
    long long allocations = 0;
    long long events_sent = 0;
    int inside = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const long long allocations_before = bench::AllocationCount();
        if (down) {
            input.ReleasePointer();
        } else {
            input.PressPointer(point);
        }
        down = !down;
        events.ProcessFrame();
        input.BeginFrame();
        allocations += bench::AllocationCount() - allocations_before;
        const Clock::time_point sent = Clock::now();
        for (const engine::Rect& box : boxes) {
            inside += box.Contains(point) ? 1 : 0;
        }
        benchmark::DoNotOptimize(inside);
        const Clock::time_point bare = Clock::now();
        event_seconds += std::chrono::duration<double>(sent - start).count();
        floor_seconds += std::chrono::duration<double>(bare - sent).count();
        state.SetIterationTime(std::chrono::duration<double>(sent - start).count());
        ++events_sent;
    }
    const double n = static_cast<double>(events_sent);
    state.counters["allocations_per_event"] = static_cast<double>(allocations) / n;
    state.counters["event_us"] = event_seconds * 1e6 / n;
    state.counters["floor_us"] = floor_seconds * 1e6 / n;
    state.counters["ratio"] = floor_seconds > 0.0 ? event_seconds / floor_seconds : 0.0;
    state.counters["hits"] = static_cast<double>(events.RaycastAll(point).size());
}
BENCHMARK(BM_PointerEventOver2000Graphics)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A whole engine frame of the same screen with its event system and no input at all, as in a headless battle:
// time and allocations per frame (the goal is none).
void BM_IdleFrameWithCanvasesAndEventSystem(benchmark::State& state) {
    engine::Engine e;
    e.Log().SetEcho(false);
    BuildScreen(e);
    e.RunFrames(3);
    const long long allocations_before = bench::AllocationCount();
    for (auto _ : state) {
        e.Tick(1.0 / 60.0);
    }
    state.counters["allocations_per_frame"] = static_cast<double>(bench::AllocationCount() - allocations_before) /
                                              static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleFrameWithCanvasesAndEventSystem)->Unit(benchmark::kMicrosecond);

// The raycast alone, as game code asks for it.
void BM_RaycastAllOver2000Graphics(benchmark::State& state) {
    engine::Engine e;
    e.Log().SetEcho(false);
    BuildScreen(e);
    e.RunFrames(3);
    engine::EventSystem& events = *engine::EventSystem::Current(e);
    std::vector<engine::RaycastResult> hits;
    const engine::Vector2 point{540 - 405 + 90 * 4, 960 - 720 + 180 * 4};
    for (auto _ : state) {
        events.RaycastAll(point, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_RaycastAllOver2000Graphics)->Unit(benchmark::kMicrosecond);

} // namespace
