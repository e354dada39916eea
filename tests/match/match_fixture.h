#pragma once

#include "battle/battle_fixture.h"
#include "battle/unit_group_base.h"
#include "battle/unit_view_base.h"
#include "match/abilities_controller.h"
#include "match/artifact_wheel_opener.h"
#include "match/hunting_component.h"
#include "match/match_rules.h"
#include "match/missions_controller.h"
#include "static_data/unit.h"

#include <map>
#include <string>
#include <vector>

namespace match_test {

// One long quiet wave (one monster a side), then a wheel wave: the battle stays where a test puts it.
inline const char* QUIET_WAVES = R"({
  "1":{"id":1,"lvl":0,"mnstr":1,"def":0,"cnt":1,"int":0,"delay":100000,"stpnts":0},
  "2":{"id":2,"lvl":1,"mnstr":1,"def":0,"cnt":1,"int":0,"delay":100000,"stpnts":0,"artifact":true}
})";

// Records the wheel openings of the local player.
class RecordingWheel : public match::ArtifactWheelOpener {
public:
    void Open(match::AbilitiesController& abilities) override { opened.push_back(&abilities); }
    std::vector<match::AbilitiesController*> opened;
};

// A unit on the field standing for the unit views, which only need their static unit here.
class TestUnit : public battle::UnitViewBase {
public:
    const static_data::Unit* StaticUnit() const override { return unit; }
    const static_data::Unit* unit = nullptr;
};

// A group whose units the test adds and removes.
class TestGroup : public battle::UnitGroupBase {
public:
    void Add(battle::UnitViewBase& unit) {
        m_units.push_back(&unit);
        unit.SetGroup(this);
    }
    void RemoveAll() { m_units.clear(); }
};

// A battle run by the match rules: the quiet waves unless the test gives others.
class MatchFixture : public battle_test::BattleFixture {
protected:
    explicit MatchFixture(std::map<std::string, std::string> overrides = {}, uint64_t seed = 7)
        : BattleFixture(WithQuietWaves(std::move(overrides)), seed) {}

    static std::map<std::string, std::string> WithQuietWaves(std::map<std::string, std::string> overrides) {
        overrides.emplace("waves", QUIET_WAVES);
        return overrides;
    }

    battle::BattleContext MatchContext() {
        battle::BattleContext context = Context(false);
        rules.Install(context.hooks);
        if (!with_bot) {
            context.hooks.add_bot = nullptr;
        }
        return context;
    }

    battle::PlayfieldView& StartMatch() {
        engine::GameObject* object = engine.Instantiate(battle::BattlePrefabPaths{}.playfield);
        playfield = object->GetComponent<battle::PlayfieldView>();
        auto partner = std::make_unique<player::UserData>(players, "42");
        partner->Init();
        partner_user = partner.get();
        playfield->AdoptPartner(std::move(partner));
        playfield->Init(MatchContext(), *partner_user);
        holder.Set(playfield);
        return *playfield;
    }

    match::AbilitiesController& Store() const {
        return dynamic_cast<match::AbilitiesController&>(playfield->Abilities());
    }
    match::MissionsController& Missions(battle::PlayerComponent& side) const {
        return *side.GetGameObject().GetComponent<match::MissionsController>();
    }
    match::HuntingComponent& Hunting(battle::PlayerComponent& side) const {
        return *side.GetGameObject().GetComponent<match::HuntingComponent>();
    }

    const static_data::Unit& UnitData(int id) const { return *data->Units().Get(id); }

    // A unit of that static unit on the side's cell (a new group on the cell when it has none).
    TestUnit& Place(battle::PlayerComponent& side, int cell_id, int unit_id) {
        battle::UnitPositionView* cell = side.Positions()->GetById(cell_id);
        auto* group = dynamic_cast<TestGroup*>(cell->UnitGroup());
        if (group == nullptr) {
            group = &cell->GetGameObject().AddComponent<TestGroup>();
            group->SetPositionLink(cell);
            cell->SetUnitGroup(group);
        }
        TestUnit& unit = group->GetGameObject().AddComponent<TestUnit>();
        unit.unit = &UnitData(unit_id);
        group->Add(unit);
        side.UpdateUnitsCount(&unit);
        return unit;
    }
    void Clear(battle::PlayerComponent& side, int cell_id) {
        battle::UnitPositionView* cell = side.Positions()->GetById(cell_id);
        if (auto* group = dynamic_cast<TestGroup*>(cell->UnitGroup())) {
            group->RemoveAll();
        }
        side.UpdateUnitsCount();
    }
    // Battle steps of `dt` until the battle clock reaches `time`.
    void RunUntil(double time, float dt = 0.25f) {
        while (playfield->Now() < time && !playfield->IsFinished()) {
            playfield->Step(dt);
        }
    }

    RecordingWheel wheel;
    match::MatchRules rules{&wheel};
    player::UserData* partner_user = nullptr;
    // Whether the partner's side plays with its bot.
    bool with_bot = true;
};

} // namespace match_test
