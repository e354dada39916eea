// The game's controls under load: a virtualised list of 2,000 rows scrolled frame by frame, and button presses.
#include "alloc_counter.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic_raycaster.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "ui/basic_button.h"
#include "ui/scroll_view_advanced.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int ROWS = 2000;
constexpr int FRAMES = 600;
constexpr double FRAME_SECONDS = 1.0 / 60.0;

// The row content keeps just the number it was last given; -1 means no data has reached it yet.
class BenchRow : public ui::ScrollItemViewContent {
public:
    int shown = -1;
    // The cast holds only because ListScene fills its data with shared ints; a change of element
    // type there must be made here too.
    void SetData(const ui::ScrollData& data) override { shown = *static_cast<int*>(data.get()); }
};

// Sets the screen size before the canvas is created. BM_ButtonPress relies on these dimensions for
// its pointer position.
engine::Canvas& MakeCanvas(engine::Engine& e) {
    e.Device().screen_width = 1080;
    e.Device().screen_height = 1920;
    e.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    engine::GameObject& root = e.CreateObject("Canvas");
    auto& canvas = root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::GraphicRaycaster>();
    return canvas;
}

// A 1,000 px tall list of 100 px rows: about eleven in view at a time.
struct ListScene {
    engine::Engine e;
    // Both pointers refer to components on objects that belong to the engine above, so they are
    // valid only as long as it is.
    engine::ScrollRect* scroll = nullptr;
    ui::ScrollViewAdvanced* view = nullptr;
    // The view is given this vector's address, so the scene has to stay where it was built.
    std::vector<ui::ScrollData> data;

    ListScene() {
        engine::Canvas& canvas = MakeCanvas(e);
        e.RegisterTemplate("Bench/Row", [](engine::GameObject& root) {
            root.AddComponent<engine::RectTransform>().SetSizeDelta({800, 100});
            root.AddComponent<ui::ScrollItemViewAdvanced>();
        });
        e.RegisterTemplate("Bench/RowContent", [](engine::GameObject& root) {
            auto& rect = root.AddComponent<engine::RectTransform>();
            // Anchors on opposite corners with a zero size delta stretch the content over the row
            // that holds it.
            rect.SetAnchorMin({0, 0});
            rect.SetAnchorMax({1, 1});
            rect.SetSizeDelta({0, 0});
            root.AddComponent<engine::Image>().SetRaycastTarget(false);
            root.AddComponent<BenchRow>();
        });
        engine::GameObject& list = e.CreateObject("List", &canvas.GetGameObject());
        list.AddComponent<engine::RectTransform>().SetSizeDelta({800, 1000});
        list.AddComponent<engine::Image>();
        list.AddComponent<engine::RectMask>();
        scroll = &list.AddComponent<engine::ScrollRect>();
        // With inertia off, the list moves only by the position the benchmark sets for each frame.
        scroll->SetHorizontal(false);
        scroll->SetInertia(false);
        engine::GameObject& content_object = e.CreateObject("Content", &list);
        auto& content = content_object.AddComponent<engine::RectTransform>();
        // The content hangs from the top edge and its height comes from the layout group through
        // the size fitter, so it grows downwards with the rows.
        content.SetAnchorMin({0, 1});
        content.SetAnchorMax({1, 1});
        content.SetPivot({0, 1});
        content.SetSizeDelta({0, 0});
        content_object.AddComponent<engine::VerticalLayoutGroup>();
        content_object.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::FitMode::PreferredSize);
        scroll->SetContent(&content);
        view = &list.AddComponent<ui::ScrollViewAdvanced>();
        view->SetScrollContent(&content);
        // The content template comes first and the row container second; swapping them would put
        // each component set in the other's role.
        view->SetPrefabs("Bench/RowContent", "Bench/Row");
        for (int i = 0; i < ROWS; ++i) {
            data.push_back(std::make_shared<int>(i));
        }
        view->Init(&data, nullptr);
        // Runs the new list's first frame here, so its cost stays out of the measured loop.
        e.Tick(FRAME_SECONDS);
    }
};

// 600 frames, each moving the list by a bit more than a row (so rows come and go every frame), there and back.
void BM_VirtualisedListOf2000Scrolled600Frames(benchmark::State& state) {
    ListScene scene;
    float position = 0.0f;
    // One step is 1/350 of the scroll range, so a full pass takes about 350 frames. The rows alone
    // make 200,000 px, and less the 1,000 px in view that is roughly 569 px a frame. Position and
    // direction carry over from one iteration to the next.
    float step = 1.0f / 350.0f;
    long long frames = 0;
    long long allocations = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const long long before = bench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < FRAMES; ++f) {
            position += step;
            // Past either end, the step turns round and is applied twice, once to undo the
            // overshoot and once to move back. From 0.999 the step leads to about 1.0019, then to
            // 0.9961, so this frame also moves the list by one step and the position stays in
            // range.
            if (position > 1.0f || position < 0.0f) {
                step = -step;
                position += 2.0f * step;
            }
            // The position counts from the start of the list while the normalized value runs the
            // other way: 0 is passed as 1.0 and 1 as 0.0.
            scene.scroll->SetVerticalNormalizedPosition(1.0f - position);
            scene.e.Tick(FRAME_SECONDS);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += bench::AllocationCount() - before;
        frames += FRAMES;
    }
    // Each frame moves the list once, so every container's watcher checks once.
    state.counters["us_per_frame"] = seconds * 1e6 / static_cast<double>(frames);
    // Spreads the whole frame time over the 2,000 rows, so it includes all other frame work: 2,000
    // microseconds a frame reads as 1 per check.
    state.counters["us_per_container_check"] = seconds * 1e6 / (static_cast<double>(frames) * ROWS);
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["content_views"] = scene.view->CreatedContents();
}
BENCHMARK(BM_VirtualisedListOf2000Scrolled600Frames)->Unit(benchmark::kMillisecond);

// A press and release on a button of the game (engine button, squash animations, click sound), after a first one.
void BM_ButtonPress(benchmark::State& state) {
    engine::Engine e;
    engine::Canvas& canvas = MakeCanvas(e);
    engine::GameObject& object = e.CreateObject("Buy", &canvas.GetGameObject());
    object.AddComponent<engine::RectTransform>().SetSizeDelta({300, 120});
    object.AddComponent<engine::Image>();
    object.AddComponent<engine::Button>();
    auto& button = object.AddComponent<ui::BasicButton>();
    int clicks = 0;
    button.onClick().AddListener([&clicks] { ++clicks; });
    engine::Input& input = e.GetInput();
    // The middle of the 1080 by 1920 screen set in MakeCanvas, where the button lies.
    const engine::Vector2 centre{540, 960};
    auto press = [&] {
        // Press and release each get their own tick, so the engine sees the pointer down in one
        // frame and up in the next.
        input.PressPointer(centre);
        e.Tick(FRAME_SECONDS);
        input.ReleasePointer();
        e.Tick(FRAME_SECONDS);
        // Twenty more frames, a third of a second, let the animations run inside the measured
        // press, so their allocations count towards it.
        for (int i = 0; i < 20; ++i) {
            e.Tick(FRAME_SECONDS);
        }
    };
    // What is allocated only on the first press is spent here, before counting starts.
    press();
    long long presses = 0;
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench::AllocationCount();
        press();
        allocations += bench::AllocationCount() - before;
        ++presses;
    }
    state.counters["allocations_per_press"] = static_cast<double>(allocations) / static_cast<double>(presses);
    // The same press once more, frame by frame.
    {
        // Four readings split one press into three parts: 1000, 1010, 1030 and 1030 would give 10
        // for the press frame, 20 for the release frame and 0 for the rest. This runs after the
        // loop and so is not timed.
        long long a = bench::AllocationCount();
        input.PressPointer(centre);
        e.Tick(FRAME_SECONDS);
        long long b = bench::AllocationCount();
        input.ReleasePointer();
        e.Tick(FRAME_SECONDS);
        long long c = bench::AllocationCount();
        for (int i = 0; i < 20; ++i) {
            e.Tick(FRAME_SECONDS);
        }
        long long d = bench::AllocationCount();
        state.counters["allocations_press_frame"] = static_cast<double>(b - a);
        state.counters["allocations_release_frame"] = static_cast<double>(c - b);
        state.counters["allocations_20_frames_after"] = static_cast<double>(d - c);
    }
    // Includes the first press and the split one: if each press registers once, 1,000 iterations
    // show 1,002.
    state.counters["clicks"] = clicks;
}
BENCHMARK(BM_ButtonPress)->Unit(benchmark::kMicrosecond);

} // namespace
