// The pass window builds one level view per pass level each time it opens: a window of 100 levels opened (its list
// populated), one frame run, and closed until gone, per level view, with its allocations.
#include "alloc_counter.h"
#include "core/locker.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "network/server_user.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "static_data/mission.h"
#include "static_data/player_level.h"
#include "static_data/record_table.h"
#include "static_data/static_data.h"
#include "static_data/static_data_files.h"
#include "ui/locker_overlay.h"
#include "ui/windows_controller.h"
#include "ui_views/views_hooks.h"
#include "windows/pass_window.h"
#include "windows/windows_root.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <string>

namespace {

// Shared by the design, the check that the window is fully populated and the per-view counters, so
// changing it keeps all three in step.
constexpr int LEVELS = 100;

// The least a windows root must offer here: the window service and texts reported as loaded. The
// other getters answer null or false, so a window opened under it must manage without settings,
// buttons or an application. It keeps only a reference to the controller, which must therefore
// outlive it.
class BenchRoot : public windows::IWindowsRoot {
public:
    explicit BenchRoot(ui::WindowsController& service) : m_service(service) {}
    ui::WindowsController* WindowService() override { return &m_service; }
    const core::ButtonsDictionary* Buttons() override { return nullptr; }
    bool TextsLoaded() override { return true; }
    void UpdateBuild() override {}
    void Quit() override {}
    bool IsMobileNetwork() override { return false; }
    const core::Settings* Settings() override { return nullptr; }
    engine::sdk::IApplication* Application() override { return nullptr; }
    engine::sdk::IConsentDialog* ConsentDialog() override { return nullptr; }

private:
    ui::WindowsController& m_service;
};

// Builds a small design from JSON text. The points asked for by level n are n * 10, so the 420
// points the benchmark gives its player reach the figure of level 42 exactly and fall short of
// level 43, which asks for 430. The window thus shows levels on both sides of the player's points.
std::unique_ptr<static_data::StaticData> PassData() {
    using namespace static_data;
    std::string levels = "{";
    for (int n = 1; n <= LEVELS; ++n) {
        // Doubled braces come out as single ones. The comma goes in front of every record but the
        // first, so n = 3 appends a record starting with ,"3": {"id": 3 and asking for 30 points.
        levels += fmt::format(R"({}"{}": {{"id": {}, "need": {{"id": 8, "cnt": {}}}, "free_reward": {{"id": 1, "cnt": 5}},
            "paid_reward": {{"id": 2, "cnt": 1}}}})",
                              n == 1 ? "" : ",", n, n, n * 10);
    }
    StaticDataResponse response;
    response.Files.ItemsJson = JsonTextReader<RecordTable<Item>>::Read(
        R"({"1": {"id": 1, "#id": "Money1"}, "2": {"id": 2, "#id": "Money2"}, "7": {"id": 7, "#id": "hunt_pass_paid"},
            "8": {"id": 8, "#id": "hunt_pass_point"}, "11": {"id": 11, "#id": "Exp"}})");
    response.Files.Levels = JsonTextReader<RecordTable<PlayerLevel>>::Read(
        R"({"1": {"id": 1, "need": {"id": 11, "cnt": 100}}})");
    // The text built above is still an open object; the closing brace is added only here.
    response.Files.PassLevels =
        JsonTextReader<RecordTable<PassLevel>>::Read(levels + "}");
    auto data = std::make_unique<StaticData>();
    data->Load(std::move(response));
    return data;
}

void BM_PassWindowOfHundredLevelsOpenedAndClosed(benchmark::State& state) {
    engine::Engine e;
    e.Log().SetEcho(false);
    e.Device().screen_width = 1080;
    e.Device().screen_height = 1920;
    std::unique_ptr<static_data::StaticData> data = PassData();
    // The context is built on the engine and the user on the context, so the order of these locals
    // matters: they are destroyed in reverse, user first and engine last.
    player::PlayerContext players{e};
    players.SetStaticData(data.get());
    data->SetPlayerState(&players.PlayerState());
    player::UserData user{players, "1"};
    players.SetCurrentUser(&user);
    user.Init();
    const auto record = engine::json::ReadText<network::ServerUser>(
        R"({"items": {"8": 420}, "hunt_pass": {"level": 40, "free_get": {}, "paid_get": {}, "tm": 1900000000}})");
    user.Update(&record);
    // The hooks and the windows root are process-wide and are given the addresses of locals of
    // this function, so both are put back before it returns.
    ui_views::Hooks().player = &players;

    windows::PassWindow::RegisterTemplate(e);
    engine::GameObject& service_object = e.CreateObject("Windows");
    ui::WindowsServices services;
    services.locker = &ui::LockerOverlay::Create(e);
    auto& service = service_object.AddComponent<ui::WindowsController>(services);
    BenchRoot root(service);
    windows::SetRoot(&root);
    // One frame runs before the loop, which keeps the work that falls due in it out of the first
    // measured round.
    e.Tick(1.0 / 60.0);

    long long allocations = 0;
    long long rounds = 0;
    for (auto _ : state) {
        const long long before = bench::AllocationCount();
        windows::PassWindow* window = windows::PassWindow::Of().Get();
        // A window with fewer views would make the per-view figures look better than they are, so
        // a wrong count ends the run with an error. The break is needed because SkipWithError does
        // not leave the loop itself.
        if (window == nullptr || window->LevelViews().size() != static_cast<size_t>(LEVELS)) {
            state.SkipWithError("the window did not open with its levels");
            break;
        }
        e.Tick(1.0 / 60.0);
        window->Close();
        // Closing may take several frames. The wait ends once the service no longer reports the
        // window open, or after 120 frames, which is two seconds of game time.
        for (int frame = 0; frame < 120 && service.GetOpenWindow<windows::PassWindow>() != nullptr; ++frame) {
            e.Tick(1.0 / 60.0);
        }
        e.Tick(1.0 / 60.0);
        // Opening, the first frame, closing and the last frame all fall between the two readings.
        // A round left by the break above adds neither allocations nor a round.
        allocations += bench::AllocationCount() - before;
        ++rounds;
    }
    windows::SetRoot(nullptr);
    ui_views::Hooks() = ui_views::ViewsHooks{};
    state.SetItemsProcessed(state.iterations() * LEVELS);
    // An inverted rate is time divided by count, so a round of 2 ms over 100 levels reads as 20
    // microseconds per level view.
    state.counters["per_level_view"] =
        benchmark::Counter(static_cast<double>(state.iterations() * LEVELS),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Divides by the rounds that were completed: 50000 allocations in 5 rounds give 50000 / 500 =
    // 100 per view. With no completed round it reports 0 instead of dividing by zero.
    state.counters["allocations_per_level_view"] =
        rounds > 0 ? static_cast<double>(allocations) / static_cast<double>(rounds * LEVELS) : 0.0;
}

BENCHMARK(BM_PassWindowOfHundredLevelsOpenedAndClosed)->Unit(benchmark::kMillisecond);

} // namespace
