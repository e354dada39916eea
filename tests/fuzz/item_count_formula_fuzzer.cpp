// An item-count formula of the design data, compiled and evaluated with the player's arguments resolved by the
// player state ("item__" counts, "gps_" formulas of other items, unknown names) for a current player.
#include "engine/formula.h"
#include "fuzz_support.h"
#include "static_data/item_count_formula.h"
#include "static_data/player_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::QuietEngine quiet("item_count_formula_fuzzer");
    static_data::StaticData& design = fuzz::SampleStaticData();
    fuzz::CurrentPlayer player(quiet.engine);
    design.SetPlayerState(&player.context.PlayerState());

    const static_data::ItemCountFormula formula(1, std::string(fuzz::Text(data, size)), &design);
    if (formula.GetCount(3, 2, 1) < 0 || formula.GetCount() < 0) {
        // Counts are clamped at 0.
        __builtin_trap();
    }
    static_cast<void>(formula.GetItemCount(40, 7, 2));

    design.SetPlayerState(nullptr);
    // Compiled expressions are kept by their text for the process (the game's formulas are few); each input's go.
    engine::ClearFormulaCache();
    return 0;
}
