#pragma once

#include "battle/playfield_tutor_controller_base.h"
#include "engine/disposable.h"
#include "engine/object.h"
#include "match/tutor_rules.h"
#include "tutorials/playfield_tutor_factory.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace battle {
class PlayerComponent;
class PlayfieldView;
} // namespace battle
namespace core {
class Locker;
}
namespace engine {
class GameObject;
}
namespace hud {
class InGameContent;
}

namespace tutorials {

class TutorTaskView;

// The common part of the three scripted tutorial battles: the summon and merge scripts the match rules take fixed
// units from, the step, the six HUD controls the scripts hide, and the end of the battle once the last tutorial wave
// has no monster left. Each battle's controller gives the steps.
class PlayfieldTutorControllerBase : public battle::PlayfieldTutorControllerBase, public match::TutorRules {
public:
    static constexpr const char* TAG = "[PlayfieldTutorController] ";
    // The tutorial battles play the first four waves; the battle ends once the last one has no monster left.
    static constexpr int TUTOR_WAVES = 4;
    // The task text once the lesson is done.
    static constexpr const char* DEFENCE_TEXT = "tutor_text_2";

    // Before the playfield's tutorial initialisation, which starts the first step.
    void SetServices(PlayfieldTutorServices services) { m_services = std::move(services); }

    // Stores the step and performs its entry actions.
    virtual void SetTutorStep(int val) = 0;
    int TutorStep() const { return m_tutor_step; }

    // The next summon's fixed unit, taken off the script; none when the script is used up (or the entry is none).
    const static_data::Unit* GetCurrentSummonUnit() override;
    // The next merge's fixed unit when the script's first entry is of the merge result's rarity (taken off it);
    // otherwise none and the script stays.
    const static_data::Unit* GetCurrentMergeUnit(const static_data::UnitType& merge_type);
    const static_data::Unit* GetMergeUnit(const static_data::UnitType& merge_type) override {
        return GetCurrentMergeUnit(merge_type);
    }

    // Shows or hides the mythic summon, upgrades, gamble panel, speed-up, missions and settings buttons of the battle
    // HUD; the normal summon button is not among them.
    void SetButtonsActive(bool val);

    const std::vector<const static_data::Unit*>& SummonUnits() const { return m_summon_units; }
    const std::vector<const static_data::Unit*>& MergeUnits() const { return m_merge_units; }

protected:
    void Awake() override;
    void OnTutorInited() override;
    void OnDestroy() override;
    void OnMonsterDied(battle::MonsterView& monster) override;
    // When the battle's objects go: shows the six controls again, ends the side's subscriptions and clears the task
    // line; a battle's controller adds its own after.
    virtual void CleanUp();
    // Clears the task line and ends the battle as a loss (which sends the level end).
    void EndBattle();
    // The last step's task line: its completion animation, then the text of "tutor_text_2".
    static void CompleteTaskLine(TutorTaskView* task);

    const PlayfieldTutorServices& Services() const { return m_services; }
    battle::PlayfieldView* Playfield() const { return m_playfield.Get(); }
    // The local player's side while the playfield and the side exist.
    battle::PlayerComponent* Side() const;
    hud::InGameContent* Hud() const;
    engine::GameObject* HudTopLayer() const;
    engine::GameObject* HudTopLayerNotSafe() const;
    core::Locker* Locker() const;

    // Replace the whole script; a null code leaves that summon random. A code the data lack is logged by name and
    // leaves its entry random too.
    void SetSummonScript(std::initializer_list<const char*> codes);
    void SetMergeScript(std::initializer_list<const char*> codes);
    const static_data::Unit* UnitByCode(const std::string& code) const;

    // Keeps a subscription to the side's events until the clean-up.
    void Track(engine::Disposable subscription) { m_subscriptions.push_back(std::move(subscription)); }

    int m_tutor_step = 1;

private:
    std::vector<const static_data::Unit*> Script(std::initializer_list<const char*> codes) const;

    PlayfieldTutorServices m_services;
    engine::Handle<battle::PlayfieldView> m_playfield;
    engine::Handle<battle::PlayerComponent> m_side;
    std::vector<const static_data::Unit*> m_summon_units;
    std::vector<const static_data::Unit*> m_merge_units;
    std::vector<engine::Disposable> m_subscriptions;
    int m_last_wave_index = TUTOR_WAVES - 1;
    bool m_cleaned = false;
};

} // namespace tutorials
