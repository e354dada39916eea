// Reward icons in flight: the cost of one frame with 300 icons flying to their counter, and its allocations.
#include "alloc_counter.h"
#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/camera.h"
#include "engine/widgets/rect_transform.h"
#include "player/player_context.h"
#include "static_data/item_count.h"
#include "ui/item_drop_animated.h"
#include "ui_views/drop_controller.h"
#include "ui_views/item_count_view.h"

#include <benchmark/benchmark.h>

namespace {

constexpr size_t ICONS = 300;

// Serves as the hud and as both money panels at once, so drops for either currency head for the
// same fixed point. The panels are this object itself, so it must outlive the DropController that
// uses it.
class BenchHud : public ui_views::IDropHud, public ui::IItemDropAnimated {
public:
    explicit BenchHud(engine::Engine& engine) {
        engine::GameObject& hud = engine.CreateObject("Hud");
        hud.AddComponent<engine::RectTransform>();
        m_top = &engine.CreateObject("Top", &hud);
        m_top->AddComponent<engine::RectTransform>();
        m_content = &engine.CreateObject("Content", &hud);
    }
    engine::GameObject* TopLayer() override { return m_top; }
    engine::GameObject* Content() override { return m_content; }
    ui::IItemDropAnimated* Money1Panel() override { return this; }
    ui::IItemDropAnimated* Money2Panel() override { return this; }
    // Left empty so that no panel reaction is added to the frames in which icons land.
    void OnItemDropArrival() override {}
    engine::Vector3 GetPositionGlobal() override { return {400.0f, 900.0f, 0.0f}; }

private:
    engine::GameObject* m_top = nullptr;
    engine::GameObject* m_content = nullptr;
};

void BM_DropsThreeHundredIconsInFlight(benchmark::State& state) {
    engine::Engine engine;
    engine.Log().SetEcho(false);
    engine.Device().screen_height = 1920;
    engine::GameObject& camera = engine.CreateObject("Main Camera");
    camera.SetTag(engine::Camera::MAIN_CAMERA_TAG);
    camera.AddComponent<engine::Camera>();
    // The template has to be registered before the first drop, as the controller creates its icons
    // from it.
    ui_views::ItemCountViewWithName::RegisterTemplate(engine, ui_views::DropController::DEFAULT_DROP_ITEM_TEMPLATE);
    player::PlayerContext context(engine);
    BenchHud hud(engine);
    ui_views::DropController drops(hud, context);
    const static_data::ItemCount coins(1, 5);
    // A fixed seed gives each run the same sequence from the engine's random generator.
    engine.GetRandom().Seed(3);
    long long allocations = 0;
    long long frames = 0;
    // Icons that landed (and were freed) in the measured frames: a steady stream lands some in most frames.
    long long landings = 0;
    for (auto _ : state) {
        // The first pass fills from zero and later ones replace what landed. Timing is paused and
        // the allocation count is read only afterwards, so topping up enters neither figure.
        if (drops.FloatingCount() < ICONS) {
            state.PauseTiming();
            while (drops.FloatingCount() < ICONS) {
                drops.DropFromWorld(coins, {-300.0f, -500.0f, 0.0f}, false, false);
            }
            // Lets the new icons pass their first frame untimed.
            engine.RunFrames(1);
            state.ResumeTiming();
        }
        // Read after the refill frame, because icons may land in that frame too and should not
        // count as landings of the measured one.
        const size_t flying = drops.FloatingCount();
        const long long before = bench::AllocationCount();
        engine.RunFrames(1);
        allocations += bench::AllocationCount() - before;
        // Nothing is dropped during the measured frame, so the fall in the count is the number of
        // landings: 300 before and 297 after give 3.
        landings += static_cast<long long>(flying - drops.FloatingCount());
        ++frames;
    }
    state.counters["icons"] = static_cast<double>(ICONS);
    state.counters["landings_per_frame"] =
        frames > 0 ? static_cast<double>(landings) / static_cast<double>(frames) : 0.0;
    state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_DropsThreeHundredIconsInFlight)->Unit(benchmark::kMicrosecond);

} // namespace
