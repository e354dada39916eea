#pragma once

#include "battle/bullet_view.h"
#include "battle/lock_component.h"
#include "battle/monsters_path.h"
#include "battle/unit_chance.h"
#include "battle/unit_data_in_game.h"
#include "battle/unit_group_view.h"
#include "battle/unit_templates.h"
#include "battle/unit_view.h"
#include "battle/weapon_abstract_view.h"
#include "battle/weapon_registry.h"
#include "battle_fixture.h"
#include "player/user_unit.h"
#include "player/user_unit_skill.h"
#include "player/user_units.h"
#include "static_data/monster.h"
#include "static_data/unit.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace battle_test {

// The chance source of a weapon test: a skill forced to fire or not draws 0 or 1; every other draw (critical rolls
// and unforced skills) comes from a queue, then from `fallback` (1: no critical hit, no chance skill).
class ScriptedChance : public battle::UnitChance {
public:
    float Draw01(const player::UserUnitSkill* skill) override {
        if (skill != nullptr) {
            auto forced = forced_skills.find(skill->Id);
            if (forced != forced_skills.end()) {
                return forced->second ? 0.0f : 1.0f;
            }
        } else {
            ++crit_draws;
        }
        if (!queue.empty()) {
            const float draw = queue.front();
            queue.pop_front();
            return draw;
        }
        return fallback;
    }
    void OnSkillTried(const player::UserUnitSkill& skill, bool fired) override {
        tried.push_back(skill.Id);
        if (fired) {
            fired_skills.push_back(skill.Id);
        }
    }

    std::map<int, bool> forced_skills;
    std::deque<float> queue;
    float fallback = 1.0f;
    int crit_draws = 0;
    std::vector<int> tried;
    std::vector<int> fired_skills;
};

// One battle step, as the fixture runs them.
constexpr double STEP = 1.0 / 60.0;

// Still monsters (speed 0) of 1000 hit points at level 0 in one long wave that spawns nothing by itself; the test
// places them.
inline const char* WEAPON_WAVES =
    R"({"1":{"id":1,"lvl":0,"mnstr":1,"def":0,"cnt":0,"int":0,"delay":100000,"stpnts":0}})";
inline const char* WEAPON_MONSTERS = R"({"1":{"id":1,"#id":"mnstr_still","hp":1000,"php":0,"ms":0,"prefab":"still"}})";

// One unit of a given code at the world origin on the player's side, monsters at set positions and hit points, a
// scripted chance source, and readers of the hits per monster, the times of the hits and the skills tried.
class WeaponFixture : public BattleFixture {
protected:
    explicit WeaponFixture(const char* waves = WEAPON_WAVES)
        : BattleFixture({{"waves", waves}, {"monsters", WEAPON_MONSTERS}}) {
        StartBattleWith();
        Steps(1);
    }

    // Starts the battle with the scripted chance source.
    void StartBattleWith() {
        engine::GameObject* object = engine.Instantiate(battle::BattlePrefabPaths{}.playfield);
        playfield = object->GetComponent<battle::PlayfieldView>();
        auto partner = std::make_unique<player::UserData>(players, "42");
        partner->Init();
        player::UserData& coop = *partner;
        playfield->AdoptPartner(std::move(partner));
        battle::BattleContext context = Context(false);
        context.unit_chance = &chance;
        playfield->Init(context, coop);
        holder.Set(playfield);
    }

    // The player's record of unit `code` at `level` (skills unlock with it).
    player::UserUnit& UserUnitOf(const std::string& code, int level = 1) {
        const static_data::Unit* unit = data->Units().GetByCode(code);
        player::UserUnit& record = *user->Units()->Get(*unit);
        record.Update(level);
        return record;
    }

    // Places a unit of `code` on the player's first free cell and moves its group to `at` (world space). The unit's
    // start-up lock is released at once so that it may attack on the next step.
    battle::UnitView& PlaceUnit(const std::string& code, engine::Vector3 at = engine::Vector3::Zero()) {
        const static_data::Unit* unit = data->Units().GetByCode(code);
        battle::UnitView* view = playfield->Player().Positions()->PlaceUnit(*unit);
        EXPECT_NE(view, nullptr) << code;
        view->GroupView()->GetTransform().SetPosition(at);
        view->GetTransform().SetLocalPosition(engine::Vector3::Zero());
        view->Lock().ClearAllLocks();
        return *view;
    }

    // Gives unit `code` the plain weapon (melee or ranged by its attack type) with `bullet` as its projectile.
    void UsePlainWeapon(const std::string& code, battle::BulletTemplate bullet = {"bullet"}) {
        const static_data::Unit* unit = data->Units().GetByCode(code);
        battle::UnitTemplate row;
        row.code = code;
        if (unit->AttackType == static_data::UnitAttackType::MELEE) {
            row.weapon = std::string(battle::WeaponRegistry::PLAIN_MELEE);
        } else {
            row.weapon = std::string(battle::WeaponRegistry::PLAIN_RANGED);
            row.bullets.push_back(std::move(bullet));
        }
        battle::UnitTemplates::RegisterUnit(engine, row, row.TemplatePath());
    }

    // Steps until the weapon starts an attack (at most `seconds`); its start time, or -1.
    double RunUntilAttack(const battle::WeaponAbstractView& weapon, double seconds = 5.0) {
        const double before = weapon.LastAttackTime();
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            Run(1.0 / 60.0);
            if (weapon.LastAttackTime() != before) {
                return weapon.LastAttackTime();
            }
        }
        return -1.0;
    }
    // The unit's skill record; the unit reads the same record, so a change made here reaches its weapon.
    player::UserUnitSkill& SkillOf(const std::string& code, int id, int level = 1) {
        std::shared_ptr<player::UserUnitSkill> skill = UserUnitOf(code, level).GetSkill(id);
        EXPECT_NE(skill, nullptr) << code << " lacks skill " << id;
        return *skill;
    }
    void FillMana(battle::UnitView& unit) { unit.Mana().SetValue(unit.ManaCapacity()); }
    // A unit of `code` whose group and cell stand at `at` (the units' range queries measure from the cells), with
    // an attack of 20 so that several skill hits stay below a monster's 1000 hit points.
    battle::UnitView& Place(const std::string& code, engine::Vector3 at = engine::Vector3::Zero()) {
        battle::UnitView& unit = PlaceUnit(code, at);
        unit.GroupView()->Position()->GetTransform().SetPosition(at);
        unit.Data()->AddPlusDamage(20.0f - unit.Data()->Attack());
        return unit;
    }
    // Runs until the unit's next attack starts, then holds its fire (its group's lock) so that only that attack
    // lands; the attack's start time.
    double AttackOnce(battle::UnitView& unit) {
        const double start = RunUntilAttack(*unit.Weapon());
        EXPECT_GE(start, 0.0) << "the unit never attacked";
        unit.GroupView()->Lock().Lock("test");
        return start;
    }
    double HalfPeriod(const battle::UnitView& unit) const { return unit.Data()->AttackTimeDelay() / 2.0; }
    // Damage of one non-critical hit of the unit with `skill` on a monster without defence.
    float SkillHit(const battle::UnitView& unit, const player::UserUnitSkill& skill) const {
        return unit.Data()->Attack() * skill.DamageMult;
    }

    // A still monster at `at` in the playfield's space (world space while the playfield is unscaled) with `hp` hit
    // points (at most the template's 1000).
    battle::MonsterView& AddMonster(engine::Vector3 at, float hp = 1000.0f) {
        // Each monster walks a path of its own that holds it at its place (the playfield stands at the origin).
        engine::GameObject& path_object = engine.CreateObject("TestPath", &playfield->GetGameObject());
        battle::MonstersPath& path = path_object.AddComponent<battle::MonstersPath>();
        path.SetPoints({at, at + engine::Vector3(1e-3f, 0.0f, 0.0f)});
        battle::MonsterView* monster = playfield->Wave().SpawnMonster(path, *data->Monsters().Get(1));
        EXPECT_NE(monster, nullptr);
        paths[monster] = &path;
        // A pooled view may come back for a new monster: its records start afresh.
        hit_times.erase(monster);
        if (hp < monster->HP().Value()) {
            battle::DamageData wound;
            wound.Damage = monster->HP().Value() - hp;
            wound.ShowLifeChange = false;
            monster->Attack(wound);
        }
        hp_at_start[monster] = monster->HP().Value();
        return *monster;
    }

    // Holds the monster at another place from the next step on.
    void MoveMonster(battle::MonsterView& monster, engine::Vector3 at) {
        paths[&monster]->SetPoints({at, at + engine::Vector3(1e-3f, 0.0f, 0.0f)});
    }

    // Battle steps of 1/60 s, recording the time of every change of a monster's hit points.
    void Run(double seconds) {
        const int steps = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < steps; ++i) {
            std::map<const battle::MonsterView*, float> before;
            for (const auto& [monster, start] : hp_at_start) {
                before[monster] = monster->HP().Value();
            }
            playfield->Step(1.0f / 60.0f);
            for (const auto& [monster, hp] : before) {
                if (monster->HP().Value() != hp) {
                    hit_times[monster].push_back(playfield->Now());
                }
            }
        }
    }

    // Hit points taken from a monster since it was added.
    float DamageTo(const battle::MonsterView& monster) const {
        auto found = hp_at_start.find(&monster);
        return found == hp_at_start.end() ? 0.0f : found->second - monster.HP().Value();
    }
    // The battle times (seconds since the start) of the steps in which the monster lost hit points.
    const std::vector<double>& HitTimes(const battle::MonsterView& monster) { return hit_times[&monster]; }
    int HitCount(const battle::MonsterView& monster) { return static_cast<int>(HitTimes(monster).size()); }
    // The first skill tried, 0 when none was.
    int FirstTriedSkill() const { return chance.tried.empty() ? 0 : chance.tried.front(); }

    ScriptedChance chance;
    std::map<const battle::MonsterView*, battle::MonstersPath*> paths;
    std::map<const battle::MonsterView*, float> hp_at_start;
    std::map<const battle::MonsterView*, std::vector<double>> hit_times;
};

} // namespace battle_test
