/*
 * Runs the course that the scripted tutorial battles share, on the playfield's own object. Awake
 * finds the playfield; OnTutorInited then finds the player's side, settles which wave is the last
 * and enters the current step. While the battle runs, the two script getters hand out fixed units
 * from the front of their lists, and a monster's death checks whether the battle is over.
 * OnDestroy gives the HUD buttons back and ends the subscriptions once. Playfield and side are
 * kept as handles and the HUD is looked up at each call, so a null is tested for before use.
 */
#include "tutorials/playfield_tutor_controller_base.h"

#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "battle/wave_controller.h"
#include "core/game_logger.h"
#include "engine/game_object.h"
#include "foundation/game_hooks.h"
#include "hud/battle/in_game_content.h"
#include "hud/hud_content.h"
#include "hud/hud_controller.h"
#include "static_data/static_data.h"
#include "static_data/unit.h"
#include "static_data/wave.h"
#include "tutorials/tutor_hand_anim.h"
#include "tutorials/tutor_task_view.h"

#include <algorithm>

namespace tutorials {

void PlayfieldTutorControllerBase::Awake() {
    m_playfield = engine::Handle<battle::PlayfieldView>(GetComponent<battle::PlayfieldView>());
}

void PlayfieldTutorControllerBase::OnTutorInited() {
    battle::PlayfieldView* playfield = Playfield();
    if (playfield == nullptr) {
        core::GameLogger::error(std::string(TAG) + "No playfield on the tutorial's object");
        return;
    }
    // Side() answers null until this line has run, so a step that subscribes to the side's events
    // can only be entered after it.
    m_side = engine::Handle<battle::PlayerComponent>(&playfield->Player());
    const int waves = static_cast<int>(std::min<std::size_t>(TUTOR_WAVES, playfield->Static().Waves().All().size()));
    if (waves < TUTOR_WAVES) {
        // The battle would wait for a wave that never comes: it ends after the last one there is.
        core::GameLogger::warning(std::string(TAG) + "The data have " + std::to_string(waves) + " of the " +
                                  std::to_string(TUTOR_WAVES) + " tutorial waves; wave " + std::to_string(waves + 1) +
                                  " is missing, the battle ends after wave " + std::to_string(waves));
        // The index counts from zero: with 3 waves in the data it becomes 2, and clearing the
        // third wave ends the battle. With no waves the maximum keeps it at 0 instead of -1. With
        // all 4 waves the default of 3 stands.
        m_last_wave_index = std::max(0, waves - 1);
    }
    // Comes last because the step's entry actions may already need the side and the last wave
    // index set above.
    SetTutorStep(m_tutor_step);
}

void PlayfieldTutorControllerBase::OnDestroy() {
    // The flag is raised before the call, so the virtual CleanUp, with what a battle's controller
    // adds to it, is not entered from here a second time.
    if (!m_cleaned) {
        m_cleaned = true;
        CleanUp();
    }
    m_subscriptions.clear();
}

void PlayfieldTutorControllerBase::CleanUp() {
    SetButtonsActive(true);
    // A subscription is only ended while the side that raises it is there; a gone side took its events with it.
    if (Playfield() != nullptr && Side() != nullptr) {
        for (const engine::Disposable& subscription : m_subscriptions) {
            subscription.Dispose();
        }
    }
    m_subscriptions.clear();
    TutorTaskView::Clear();
    // A hand points at a control of the battle HUD, which outlives the battle: a lesson that ends before its hand
    // was cleared would leave it on that control in every later battle.
    TutorHandAnim::Clear();
}

void PlayfieldTutorControllerBase::OnMonsterDied(battle::MonsterView& monster) {
    (void)monster;
    battle::PlayfieldView* playfield = Playfield();
    // A battle that has already finished must not be lost again by a monster that dies afterwards.
    if (playfield == nullptr || playfield->IsFinished()) {
        return;
    }
    battle::WaveController& wave = playfield->Wave();
    // Both halves are needed: the count also reaches zero when an earlier wave is cleared, and the
    // last wave is current while its monsters are still alive. The count is taken as it stands
    // during this call, so the dying monster must already be out of it for the final death to end
    // the battle.
    if (wave.CurrentWaveIndex().Value() == m_last_wave_index && wave.MonstersCount() == 0) {
        EndBattle();
    }
}

void PlayfieldTutorControllerBase::EndBattle() {
    TutorTaskView::Clear();
    // The task line is cleared even when the playfield is gone; only the loss needs it.
    if (battle::PlayfieldView* playfield = Playfield()) {
        playfield->Lose();
    }
}

void PlayfieldTutorControllerBase::CompleteTaskLine(TutorTaskView* task) {
    if (task == nullptr) {
        return;
    }
    // The completion animation ends later, and the line may have been cleared by then, for example
    // by EndBattle. The callback therefore holds a handle and changes the text only if the line
    // still exists.
    engine::Handle<TutorTaskView> handle(task);
    task->SetComplete().Then([handle] {
        if (TutorTaskView* line = handle.Get()) {
            line->SetText(foundation::Localize(DEFENCE_TEXT));
        }
    });
}

battle::PlayerComponent* PlayfieldTutorControllerBase::Side() const { return m_side.Get(); }

// Walks from the HUD root to its content, to the battle half's object and to the component on it.
// A missing link at any point, an unset service included, gives null instead of a crash, and
// nothing is cached between calls.
hud::InGameContent* PlayfieldTutorControllerBase::Hud() const {
    hud::HUDController* root = m_services.hud ? m_services.hud() : nullptr;
    hud::HUDContent* content = root != nullptr ? root->Content() : nullptr;
    engine::GameObject* half = content != nullptr ? content->InGameContent() : nullptr;
    return half != nullptr ? half->GetComponent<hud::InGameContent>() : nullptr;
}

engine::GameObject* PlayfieldTutorControllerBase::HudTopLayer() const {
    hud::HUDController* root = m_services.hud ? m_services.hud() : nullptr;
    return root != nullptr ? root->HudTopLayer() : nullptr;
}

engine::GameObject* PlayfieldTutorControllerBase::HudTopLayerNotSafe() const {
    hud::HUDController* root = m_services.hud ? m_services.hud() : nullptr;
    return root != nullptr ? root->HudTopLayerNotSafe() : nullptr;
}

core::Locker* PlayfieldTutorControllerBase::Locker() const {
    hud::HUDController* root = m_services.hud ? m_services.hud() : nullptr;
    return root != nullptr ? root->Locker() : nullptr;
}

const static_data::Unit* PlayfieldTutorControllerBase::GetCurrentSummonUnit() {
    if (m_summon_units.empty()) {
        return nullptr;
    }
    const static_data::Unit* unit = m_summon_units.front();
    // The entry is used up even when it is null, which keeps later entries in step with their
    // summons. With a script of A, null, B the first summon gets A, the second gets no fixed unit
    // and the third gets B.
    m_summon_units.erase(m_summon_units.begin());
    return unit;
}

const static_data::Unit* PlayfieldTutorControllerBase::GetCurrentMergeUnit(const static_data::UnitType& merge_type) {
    if (m_merge_units.empty()) {
        return nullptr;
    }
    const static_data::Unit* unit = m_merge_units.front();
    // Rarities are compared by address, so merge_type has to be the very object the unit refers
    // to, not an equal copy. On a mismatch the entry stays at the front and waits for a later
    // merge of its own rarity.
    if (unit == nullptr || unit->GetUnitType() != &merge_type) {
        return nullptr;
    }
    m_merge_units.erase(m_merge_units.begin());
    return unit;
}

void PlayfieldTutorControllerBase::SetButtonsActive(bool val) {
    hud::InGameContent* content = Hud();
    if (content == nullptr) {
        core::GameLogger::warning(std::string(TAG) + "No battle HUD to " + (val ? "show" : "hide") + " the buttons of");
        return;
    }
    const engine::Component* controls[] = {content->MythicButton(),      content->UpgradesButton(),
                                           content->SummonByTypeButton(), content->GetSpeedUpButton(),
                                           content->BtnMissions(),        content->BtnSettings()};
    for (const engine::Component* control : controls) {
        // A control the HUD does not have is skipped, and the others are still switched.
        if (control != nullptr) {
            control->GetGameObject().SetActive(val);
        }
    }
}

void PlayfieldTutorControllerBase::SetSummonScript(std::initializer_list<const char*> codes) {
    // The assignment drops whatever was left of the previous script, so a step can set a new one
    // at any time without emptying the old one.
    m_summon_units = Script(codes);
}

void PlayfieldTutorControllerBase::SetMergeScript(std::initializer_list<const char*> codes) {
    m_merge_units = Script(codes);
}

std::vector<const static_data::Unit*> PlayfieldTutorControllerBase::Script(std::initializer_list<const char*> codes) const {
    std::vector<const static_data::Unit*> units;
    units.reserve(codes.size());
    for (const char* code : codes) {
        // Every code yields exactly one entry, null included, so positions in the list match
        // positions in the script. A null code must not reach UnitByCode, because building a
        // std::string from a null pointer is undefined; it also stays out of the log, unlike a
        // code the data lack.
        units.push_back(code != nullptr ? UnitByCode(code) : nullptr);
    }
    return units;
}

const static_data::Unit* PlayfieldTutorControllerBase::UnitByCode(const std::string& code) const {
    battle::PlayfieldView* playfield = Playfield();
    if (playfield == nullptr) {
        return nullptr;
    }
    const static_data::Units& units = playfield->Static().Units();
    const static_data::Unit* unit = units.Get(code, false);
    // The data's placeholder for unknown items counts as a missing unit too; otherwise it would be
    // handed to the match as a fixed unit.
    if (unit == nullptr || unit == units.UnknownItem()) {
        core::GameLogger::warning(std::string(TAG) + "The units lack \"" + code + "\": that entry of the script stays random");
        return nullptr;
    }
    return unit;
}

} // namespace tutorials
