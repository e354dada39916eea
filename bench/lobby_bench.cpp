// The lobby's two heavy redraws on the sample data: the shop page laying out 300 packs in 40 groups, and the units
// page sorting 200 cards. Both report their cost per pack or per card.
#include "battle/playfield_holder.h"
#include "support/source_dir.h"
#include "engine/engine.h"
#include "engine/json.h"
#include "hud/hud_controller.h"
#include "hud/lobby/lobby_hooks.h"
#include "hud/lobby/main_screen.h"
#include "hud/lobby/shop_screen.h"
#include "hud/lobby/units_screen.h"
#include "network/server_user.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "sample_data.h"
#include "static_data/static_data.h"
#include "ui_views/views_hooks.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr int PACKS = 300;
constexpr int GROUPS = 40;
// Cards on the units page: the sample's units and as many more as it takes.
constexpr int CARDS = 200;
// Added units count up from here, and their cards are 100000 higher: unit 1000 has card 101000.
constexpr int FIRST_UNIT = 1000;

// A file that cannot be opened gives an empty string here, with no error raised.
std::string ReadSample(const std::string& name) {
    std::ifstream in(std::filesystem::path(brantholm::SourceDir()) / "data" / "grp_0" / (name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sample units and items with more units of every rarity but mythic, each with its card, CARDS in all; returns how
// many were added.
int AddUnits(engine::Engine& e) {
    engine::json::Json units = engine::json::Parse(ReadSample("units"));
    // Never negative: a sample that already has CARDS units or more gets none added.
    const int added = std::max(0, CARDS - static_cast<int>(units.size()));
    engine::json::Json items = engine::json::Parse(ReadSample("items"));
    // A copy, so the insertions into units below cannot disturb the model. The sample must hold at
    // least one unit.
    const engine::json::Json model = units.begin().value();
    for (int i = 0; i < added; ++i) {
        const int id = FIRST_UNIT + i;
        engine::json::Json unit = model;
        unit["id"] = id;
        unit["#id"] = "unit_" + std::to_string(id);
        // Cycles through 1, 2, 3, 4 and back to 1.
        unit["type"] = 1 + i % 4;
        // The link runs both ways: the unit names its card here, and the card's record below names
        // the unit.
        unit["item"] = 100000 + id;
        units[std::to_string(id)] = unit;
        items[std::to_string(100000 + id)] = {
            {"id", 100000 + id}, {"#id", "card_unit_" + std::to_string(id)}, {"type", "unit"}, {"unit", id}};
    }
    // A unit's card is the item its level-ups ask for besides the first currency: each added unit gets the model's
    // costs with its own card.
    engine::json::Json costs = engine::json::Parse(ReadSample("unit_level_cost"));
    engine::json::Json model_cost;
    // Takes the first cost record of the model unit. If there is none, model_cost stays null and
    // the next loop adds no costs.
    for (const auto& entry : costs) {
        if (entry.value("unit", 0) == model.value("id", 0)) {
            model_cost = entry;
            break;
        }
    }
    const int model_card = model.value("item", 0);
    int next_cost_id = 100000;
    for (int i = 0; i < added && !model_cost.is_null(); ++i) {
        const int id = FIRST_UNIT + i;
        engine::json::Json cost = model_cost;
        // Incremented before use, so the first added record is 100001, and the same number serves
        // as its key below.
        cost["id"] = ++next_cost_id;
        cost["unit"] = id;
        for (auto& level : cost["cost"]) {
            for (auto& item : level) {
                // Only the model's card is swapped for the unit's own; other items in the level,
                // such as the currency, keep their ids.
                if (item.value("id", 0) == model_card) {
                    item["id"] = 100000 + id;
                }
            }
        }
        costs[std::to_string(next_cost_id)] = cost;
    }
    // The three tables go in under the names of the sample's own files, so this has to happen
    // after the folder is added and before the static data is loaded.
    e.GetResources().RegisterText("Static/grp_0/unit_level_cost", costs.dump());
    e.GetResources().RegisterText("Static/grp_0/units", units.dump());
    e.GetResources().RegisterText("Static/grp_0/items", items.dump());
    return added;
}

// The real HUD over a player who owns the added units at mixed levels and holds PACKS packs in GROUPS groups.
class LobbyBench {
public:
    LobbyBench()
        : m_root(std::filesystem::temp_directory_path() /
                 ("lobby_bench_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))) {
        e.Log().SetEcho(false);
        e.SetFileRoot(m_root);
        // The screen size is set before the HUD is created, so the pages are laid out for it from
        // the start.
        e.Device().screen_width = 1080;
        e.Device().screen_height = 1920;
        e.GetResources().AddTextFolder(std::filesystem::path(brantholm::SourceDir()) / "data", "Static/");
        const int added = AddUnits(e);
        m_loaded = bench::LoadStaticData(e, data);
        if (!m_loaded) {
            return;
        }
        players.SetStaticData(&data);
        data.SetPlayerState(&players.PlayerState());
        players.SetCurrentUser(&user);
        user.Init();
        // Both start as empty objects rather than null, so "units" is still an object when no unit
        // was added.
        engine::json::Json record = {{"bank_packs", engine::json::Json::object()}, {"units", engine::json::Json::object()}};
        for (int i = 0; i < PACKS; ++i) {
            // Packs are dealt out to the groups in turn: packs 1 and 41 both go to group 1. As 300
            // is 7 times 40 plus 20, groups 1 to 20 get eight packs and groups 21 to 40 get seven.
            record["bank_packs"][std::to_string(i + 1)] = {
                {"id", i + 1}, {"group", 1 + i % GROUPS}, {"group_sort", i % GROUPS}, {"sort", i}, {"bookmark", 1}};
        }
        for (int i = 0; i < added; ++i) {
            // The levels run 1, 8, 6, 4, 2, 9, 7, 5, 3 and then repeat, so neighbouring units
            // differ and all nine levels occur.
            record["units"][std::to_string(FIRST_UNIT + i)] = 1 + (i * 7) % 9;
        }
        const auto server_user = engine::json::ReadText<network::ServerUser>(record.dump());
        user.Update(&server_user);
        // These hooks live outside this object and now point at its members; the destructor has to
        // reset them before the members go.
        ui_views::Hooks().player = &players;
        hud::Lobby().playfield = &holder;
        hud::HudServices services;
        services.player = &players;
        services.playfield = &holder;
        hud::HUDController::Create(nullptr, std::move(services)).InitHud();
        // The screen is looked up only after the new HUD has had two frames to run.
        e.RunFrames(2);
        m_screen = hud::CurrentMainScreen();
    }
    ~LobbyBench() {
        // The shared hooks are replaced with empty ones first, so nothing reaches this object
        // through them during or after the unload. One more frame then completes deferred
        // destruction before the user is detached.
        hud::Lobby() = hud::LobbyHooks{};
        ui_views::Hooks() = ui_views::ViewsHooks{};
        e.UnloadScene();
        e.RunFrames(1);
        players.SetCurrentUser(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    LobbyBench(const LobbyBench&) = delete;
    LobbyBench& operator=(const LobbyBench&) = delete;

    // Null after a failed load, which the benchmarks turn into a skipped row.
    hud::MainScreen* Screen() const { return m_loaded ? m_screen : nullptr; }

    engine::Engine e;
    static_data::StaticData data;
    player::PlayerContext players{e};
    player::UserData user{players, "1"};
    battle::PlayfieldHolder holder;

private:
    std::filesystem::path m_root;
    bool m_loaded = false;
    hud::MainScreen* m_screen = nullptr;
};

void BM_ShopRedraw(benchmark::State& state) {
    LobbyBench lobby;
    hud::ShopScreen* shop = lobby.Screen() != nullptr ? lobby.Screen()->ShopScreen() : nullptr;
    if (shop == nullptr) {
        state.SkipWithError("no lobby on the sample data");
        return;
    }
    // The tab is opened and given a frame before timing starts, so the cost of switching to it is
    // not measured.
    lobby.Screen()->SelectTab(hud::MainScreen::TAB_SHOP, false);
    lobby.e.RunFrames(1);
    for (auto _ : state) {
        shop->Redraw();
        // The cleanup frame runs with the clock stopped, so only Redraw is timed. Without that
        // frame the replaced views would pile up from one iteration to the next.
        state.PauseTiming();
        // The replaced group views go at the end of a frame.
        lobby.e.RunFrames(1);
        state.ResumeTiming();
    }
    state.counters["groups"] = static_cast<double>(shop->Groups().size());
    // An inverted rate, which is elapsed time divided by packs times iterations: a redraw of 3 ms
    // over 300 packs shows as 10 us.
    state.counters["per_pack"] =
        benchmark::Counter(static_cast<double>(PACKS), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_ShopRedraw)->Unit(benchmark::kMillisecond);

void BM_UnitsSort(benchmark::State& state) {
    LobbyBench lobby;
    hud::UnitsScreen* units = lobby.Screen() != nullptr ? lobby.Screen()->UnitsScreen() : nullptr;
    if (units == nullptr) {
        state.SkipWithError("no lobby on the sample data");
        return;
    }
    lobby.Screen()->SelectTab(hud::MainScreen::TAB_UNITS, false);
    lobby.e.RunFrames(1);
    for (auto _ : state) {
        units->Sort();
    }
    state.counters["cards"] = static_cast<double>(units->All().size());
    // Divides by the cards the page really holds rather than by CARDS, so the figure stays right
    // if the two differ.
    state.counters["per_card"] =
        benchmark::Counter(static_cast<double>(units->All().size()), benchmark::Counter::kIsIterationInvariantRate |
                                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_UnitsSort)->Unit(benchmark::kMicrosecond);

} // namespace
