// What the first tutorial battle adds to a battle frame: the same battle with the HUD (100 living monsters, the wave
// coins changing every frame), once plain and once with the first battle's pointing hand on the summon button and
// its task line on the HUD's top layer. The ratio of the two frames is the tutorial's share (the goal is at most
// 1.05); the allocations per frame are reported for both. The battle's script itself has no frame hook: it acts on
// summons, merges and monster deaths only, so these two are what a frame of the first battle adds.
#include "hud_bench_battle.h"

#include "core/base_prefabs.h"
#include "engine/game_object.h"
#include "hud/battle/in_game_content.h"
#include "hud/hud_content.h"
#include "tutorials/tutor_hand_anim.h"
#include "tutorials/tutor_root.h"
#include "tutorials/tutor_task_view.h"
#include "tutorials/tutor_templates.h"
#include "ui/button_text.h"

#include <benchmark/benchmark.h>

namespace {

using bench::HudBenchBattle;

void BattleFrame(benchmark::State& state, bool with_tutorial) {
    HudBenchBattle battle(true);
    if (!battle.Loaded() || battle.hud == nullptr) {
        state.SkipWithError("the sample data did not load");
        return;
    }
    auto& prefabs = battle.e.CreateObject("Prefabs").AddComponent<core::BasePrefabs>();
    tutorials::RegisterTutorTemplates(battle.e, prefabs);
    tutorials::HudTutorRoot root(battle.hud, &prefabs);
    tutorials::SetRoot(&root);
    if (with_tutorial) {
        hud::HUDContent* content = battle.hud->Content();
        engine::GameObject* in_game = content != nullptr ? content->InGameContent() : nullptr;
        hud::InGameContent* controls = in_game != nullptr ? in_game->GetComponent<hud::InGameContent>() : nullptr;
        ui::ButtonText* summon = controls != nullptr ? controls->SummonButton() : nullptr;
        tutorials::TutorTaskView* task = tutorials::TutorTaskView::Of("tutor_text_1");
        tutorials::TutorHandAnim* hand =
            summon != nullptr ? tutorials::TutorHandAnim::Of(&summon->GetGameObject(), true) : nullptr;
        if (task == nullptr || hand == nullptr) {
            tutorials::SetRoot(nullptr);
            state.SkipWithError("the task line or the hand was not made");
            return;
        }
        hand->SetRotation(tutorials::TutorHandAnim::Rotation::UP);
        // The task line's entrance is over before the frames are timed.
        battle.e.RunFrames(120);
    }
    battle.Run(state);
    tutorials::SetRoot(nullptr);
}

void BM_BattleFrameNormal(benchmark::State& state) {
    BattleFrame(state, false);
}
BENCHMARK(BM_BattleFrameNormal)->Unit(benchmark::kMicrosecond);

void BM_BattleFrameFirstTutorial(benchmark::State& state) {
    BattleFrame(state, true);
}
BENCHMARK(BM_BattleFrameFirstTutorial)->Unit(benchmark::kMicrosecond);

} // namespace
