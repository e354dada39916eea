// One open/close cycle of a window through the window service: the opening road (template instance, stack,
// current window, events), the appear and hide animations frame by frame, and the removal one frame after the
// close, until the window's object is freed. Also the bare road without animations.
#include "alloc_counter.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/rect_transform.h"
#include "ui/abstract_window.h"
#include "ui/windows_controller.h"
#include "ui/windows_holder.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double FRAME = 1.0 / 60.0;

class BenchWindow : public ui::AbstractWindow {};

struct Scene {
    engine::Engine engine;
    ui::WindowsController* controller = nullptr;

    explicit Scene(bool animated) {
        engine.Log().SetEcho(false);
        ui::WindowsHolder::Register<BenchWindow>("Windows/BenchWindow");
        engine.RegisterTemplate("Windows/BenchWindow", [this, animated](engine::GameObject& object) {
            object.AddComponent<engine::RectTransform>();
            object.AddComponent<engine::CanvasGroup>();
            engine.CreateObject("Content", &object).AddComponent<engine::RectTransform>();
            auto& window = object.AddComponent<BenchWindow>();
            window.SetAnimationOnAppear(animated);
            window.SetAnimationOnDisappear(animated);
        });
        controller = &engine.CreateObject("WindowsController").AddComponent<ui::WindowsController>();
        // Nothing reads the log here, as in a game without a log capture: the debug lines are not built.
        engine.Tick(FRAME);
    }

    // Returns the frames the cycle took.
    int Cycle() {
        BenchWindow* window = controller->ScreenChange<BenchWindow>(false);
        engine::Handle<BenchWindow> handle(window);
        // The opening starts on the window's first frame.
        engine.Tick(FRAME);
        int frames = 1;
        while (handle && handle->IsOpening()) {
            engine.Tick(FRAME);
            ++frames;
        }
        engine.Tick(FRAME);
        ++frames;
        handle->Close();
        while (handle || controller->OpenedWindowsCount() > 0) {
            engine.Tick(FRAME);
            ++frames;
        }
        return frames;
    }
};

void RunCycles(benchmark::State& state, bool animated) {
    Scene scene(animated);
    scene.Cycle();
    const long long allocations_before = bench::AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        frames += scene.Cycle();
    }
    const double cycles = static_cast<double>(state.iterations());
    state.counters["frames_per_cycle"] = benchmark::Counter(static_cast<double>(frames) / cycles);
    state.counters["allocs_per_cycle"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocations_before) / cycles);
    state.counters["live_objects"] =
        benchmark::Counter(static_cast<double>(engine::ObjectRegistry::Instance().LiveCount()));
}

void BM_WindowOpenCloseCycle(benchmark::State& state) {
    RunCycles(state, true);
}
BENCHMARK(BM_WindowOpenCloseCycle);

void BM_WindowOpenCloseCycleWithoutAnimations(benchmark::State& state) {
    RunCycles(state, false);
}
BENCHMARK(BM_WindowOpenCloseCycleWithoutAnimations);

} // namespace
