// The shop rebuilds every group on each bank update: one ordinary group view of 100 packs (common, unit-card and
// artifact-card item views) built from its template and destroyed, per pack view, with its allocations.
#include "alloc_counter.h"
#include "sample_player.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "hud/lobby/shop_screen.h"
#include "network/server_bank_pack.h"
#include "player/player_context.h"
#include "player/user_bank_packs.h"
#include "player/user_data.h"
#include "static_data/file_resources_loader.h"
#include "static_data/items.h"
#include "static_data/static_data.h"
#include "static_data/static_data_file_name.h"
#include "static_data/static_data_parser.h"
#include "ui_views/views_hooks.h"
#include "windows/bank_views.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Also the divisor of the per-view counters below, so the group size and the reported figures
// change together.
constexpr int PACKS = 100;

void BM_BankGroupOfHundredPacksBuiltAndDestroyed(benchmark::State& state) {
    bench::SamplePlayer sample("bank_bench");
    if (!sample.Loaded()) {
        state.SkipWithError("the sample data did not load");
        return;
    }
    engine::Engine& e = sample.engine;
    static_data::StaticData& data = sample.data;
    player::UserData& user = *sample.user;

    // A third each of plain items, unit cards and artifact cards, priced in the first currency.
    std::vector<int32_t> main_items;
    for (const auto& [id, item] : data.Items().All()) {
        // Cards are taken whatever the list's length, other items only while it holds fewer than
        // three ids.
        if (item.IsUnitCard() || item.IsArtifactCard() || main_items.size() < 3) {
            main_items.push_back(id);
        }
    }
    std::map<int32_t, network::ServerBankPack> records;
    for (int i = 0; i < PACKS; ++i) {
        network::ServerBankPack pack;
        pack.Id = i + 1;
        pack.Group = 7;
        pack.Bookmark = 1;
        pack.Sort = i;
        pack.Color = "#ff8800";
        // The index wraps round the chosen ids, so ids repeat when there are fewer than 100: with
        // 30 ids, i = 31 takes main_items[1]. The list must hold at least one id.
        pack.Items = std::vector<static_data::ItemCountFormula>{
            static_data::ItemCountFormula(main_items[static_cast<size_t>(i) % main_items.size()], 5, &data)};
        // The price is 100 of the first currency; id 1 stands in when the item table gives none.
        pack.NeedItems = std::vector<static_data::ItemCountFormula>{
            static_data::ItemCountFormula(data.Items().Money1() != nullptr ? data.Items().Money1()->Id : 1, 100,
                                          &data)};
        records.emplace(pack.Id, std::move(pack));
    }
    user.BankPacks()->Update(records, std::nullopt);
    std::vector<const player::UserBankPackItem*> packs;
    for (const auto& entry : user.BankPacks()->All()) {
        // These are pointers to the bank's own entries, so the bank must not be updated again
        // while the groups are built from them.
        packs.push_back(&entry.second);
    }
    windows::RegisterBankTemplates(e);
    engine::GameObject& content = e.CreateObject("Content");

    long long allocations = 0;
    long long rounds = 0;
    for (auto _ : state) {
        // Read before Instantiate and again after the tick, so the difference takes in creation,
        // Init and the completed destroy.
        const long long before = bench::AllocationCount();
        engine::GameObject* made = e.Instantiate(hud::BANK_GROUP_TEMPLATE, &content);
        auto* group = made != nullptr ? made->GetComponent<windows::BankGroupView>() : nullptr;
        // The break can leave rounds at zero, which is why the allocation counter below checks it
        // before dividing.
        if (group == nullptr) {
            state.SkipWithError("no group view");
            break;
        }
        group->Init(packs, "title");
        benchmark::DoNotOptimize(group->Items().size());
        e.Destroy(*made);
        // The destroy completes at the end of the frame.
        e.Tick(1.0 / 60.0);
        allocations += bench::AllocationCount() - before;
        ++rounds;
    }
    state.SetItemsProcessed(state.iterations() * PACKS);
    // A rate that is then inverted reads as seconds per pack view: 10 iterations are 1,000 views,
    // and over 0.02 s that is 50,000 a second, shown as 20 microseconds.
    state.counters["per_pack_view"] =
        benchmark::Counter(static_cast<double>(state.iterations() * PACKS), benchmark::Counter::kIsRate |
                                                                               benchmark::Counter::kInvert);
    // Divides by completed rounds only: 60,000 allocations over 5 rounds of 100 packs give 120 per
    // view.
    state.counters["allocations_per_pack_view"] =
        rounds > 0 ? static_cast<double>(allocations) / static_cast<double>(rounds * PACKS) : 0.0;
}

BENCHMARK(BM_BankGroupOfHundredPacksBuiltAndDestroyed)->Unit(benchmark::kMillisecond);

} // namespace
