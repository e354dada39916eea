/*
 * Builds single units and adjusted skills on the weapon fixture and compares the resulting numbers
 * with values worked out from the unit's own base attack. Hits are read through GetDamage, which
 * returns a filled record; the high defence test then hands such a record to the monster's Attack.
 * The ability store and the queue of random draws are shared fixture state, so a test sets them
 * before asking for a hit.
 */
#include "static_data/skill.h"
#include "weapon_fixture.h"

#include <memory>

namespace {

using battle::DamageType;

// Monsters of a wave with the given defence.
const char* DefenceWaves(int defence) {
    // Static storage keeps the returned pointer valid after the return. Each call rewrites the
    // same string, so an earlier pointer must not be used after a later call. A count of 0 leaves
    // the wave without monsters of its own, so a test sees just those it adds.
    static std::string text;
    text = R"({"1":{"id":1,"lvl":0,"mnstr":1,"def":)" + std::to_string(defence) +
           R"(,"cnt":0,"int":0,"delay":100000,"stpnts":0}})";
    return text.c_str();
}

class UnitDamageTest : public battle_test::WeaponFixture {
protected:
    // Defence enters through the constructor because the wave text has to exist before the base
    // fixture is built; a derived fixture passes another number.
    explicit UnitDamageTest(int defence = 0) : WeaponFixture(DefenceWaves(defence)) {}

    std::unique_ptr<battle::UnitDataInGame> Unit(const std::string& code = "unit_13") {
        return std::make_unique<battle::UnitDataInGame>(playfield->Player(), *data->Units().GetByCode(code));
    }
    // A skill of the unit's record with the given damage type and values.
    std::unique_ptr<player::UserUnitSkill> Skill(DamageType type, float damage_mult, float stun = 0.0f,
                                                 float slow = 0.0f, float defense = 0.0f, float duration = 0.0f) {
        const player::UserUnit& record = UserUnitOf("unit_13");
        auto skill = std::make_unique<player::UserUnitSkill>(record, *data->Skills().Get(131));
        // The cast needs both DamageType enums to give the same number to the same kind.
        skill->SkillDamageType = static_cast<static_data::DamageType>(type);
        skill->DamageMult = damage_mult;
        skill->StunTime = stun;
        skill->Slow = slow;
        skill->DefenseDecrease = defense;
        skill->Duration = duration;
        return skill;
    }
};

TEST_F(UnitDamageTest, HitRecordsFollowTheSkillTheDrawAndTheStore) {
    auto unit = Unit();
    battle::MonsterView& monster = AddMonster(engine::Vector3(1.0f, 0.0f, 0.0f));
    const float attack = unit->Attack();
    const float crit_mult = unit->UserUnit()->CritAttackMultiplayer();
    auto magical = Skill(DamageType::Magical, 2.0f);
    auto none = Skill(DamageType::None, 3.0f, -1.0f, 0.0f, 0.0f, 4.0f);
    auto physical = Skill(DamageType::Physical, 1.5f, 2.0f, 30.0f, 5.0f, 3.0f);
    // The inputs come first, then the expected record. Duration stands before defence here, while
    // Skill takes defence before duration: the physical skill made with 5 and 3 is expected as 3
    // and 5.
    struct Case {
        const char* name;
        const player::UserUnitSkill* skill;
        bool force_crit;
        float draw;
        float magic_crit;
        float magic_mult;
        bool crit;
        DamageType type;
        float damage;
        float stun;
        float slow;
        float duration;
        float defense;
    };
    // A roll is critical when the draw is below the chance of 0.05, so 0.0 is a critical and 0.05
    // is not. Factors multiply: a magical skill of 2 with a magic multiplier of 3 gives six times
    // the attack, while type None ignores the magic multiplier of 5 and stays at three times.
    const Case cases[] = {
        {"plain, no critical", nullptr, false, 1.0f, 1.0f, 1.0f, false, DamageType::Physical, attack, 0, 0, 0, 0},
        {"plain, critical draw", nullptr, false, 0.0f, 1.0f, 1.0f, true, DamageType::Physical, attack * crit_mult, 0, 0,
         0, 0},
        {"draw at the chance is no critical", nullptr, false, 0.05f, 1.0f, 1.0f, false, DamageType::Physical, attack, 0,
         0, 0, 0},
        {"forced critical", nullptr, true, 1.0f, 1.0f, 1.0f, true, DamageType::Physical, attack * crit_mult, 0, 0, 0,
         0},
        {"magical skill", magical.get(), false, 1.0f, 1.0f, 3.0f, false, DamageType::Magical, attack * 2.0f * 3.0f, 0,
         0, 0, 0},
        {"magical skill cannot crit at MagicCritDamageMult 0", magical.get(), false, 0.0f, 0.0f, 1.0f, false,
         DamageType::Magical, attack * 2.0f, 0, 0, 0, 0},
        {"magical skill crits while MagicCritDamageMult is above 0", magical.get(), false, 0.0f, 1.0f, 1.0f, true,
         DamageType::Magical, attack * crit_mult * 2.0f, 0, 0, 0, 0},
        {"skill of type None: no factor, no negative stun, no duration without slow or defence", none.get(), false,
         1.0f, 1.0f, 5.0f, false, DamageType::None, attack * 3.0f, 0, 0, 0, 0},
        {"physical skill carries stun, slow and defence", physical.get(), false, 1.0f, 1.0f, 1.0f, false,
         DamageType::Physical, attack * 1.5f, 2.0f, 30.0f, 3.0f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        abilities->MagicCritDamageMult.SetValue(c.magic_crit);
        abilities->MagicDamageMultiplayer.SetValue(c.magic_mult);
        // Assigning the whole queue drops a leftover draw: the forced critical uses none, and its
        // value would otherwise be taken by the next case.
        chance.queue = {c.draw};
        const int draws = chance.crit_draws;
        const battle::DamageData hit = unit->GetDamage(monster, c.skill, c.force_crit);
        EXPECT_EQ(hit.IsCrit, c.crit);
        EXPECT_EQ(hit.DamageType, c.type);
        EXPECT_NEAR(hit.Damage, c.damage, 1e-3f);
        EXPECT_FLOAT_EQ(hit.StunTime, c.stun);
        EXPECT_FLOAT_EQ(hit.Slow, c.slow);
        EXPECT_FLOAT_EQ(hit.Duration, c.duration);
        EXPECT_FLOAT_EQ(hit.DefenseDecrease, c.defense);
        EXPECT_EQ(hit.Unit, unit.get());
        EXPECT_EQ(hit.Monster, nullptr);
        EXPECT_TRUE(hit.ShowLifeChange);
        EXPECT_TRUE(hit.IsCurrentPlayer);
        EXPECT_EQ(chance.crit_draws - draws, c.force_crit ? 0 : 1) << "the critical roll is the only draw";
    }
}

TEST_F(UnitDamageTest, AStunnedMonsterTakesTheStunMultiplier) {
    auto unit = Unit();
    battle::MonsterView& monster = AddMonster(engine::Vector3(1.0f, 0.0f, 0.0f));
    abilities->DamageWhenStunMultiplayer.SetValue(2.5f);
    battle::DamageData stun;
    stun.StunTime = 5.0f;
    stun.ShowLifeChange = false;
    monster.Attack(stun);
    Steps(1);
    ASSERT_TRUE(monster.IsStunned());
    EXPECT_NEAR(unit->GetDamage(monster).Damage, unit->Attack() * 2.5f, 1e-3f);
}

TEST_F(UnitDamageTest, AttackSpeedChangesAreUndoneAndKeptAboveZero) {
    auto unit = Unit();
    const float speed = unit->AttackSpeed();
    const float delay = unit->AttackTimeDelay();
    unit->ChangeAttackSpeedMultiplayer(0.5f);
    EXPECT_NEAR(unit->AttackSpeed(), speed * 1.5f, 1e-4f);
    unit->ChangeAttackSpeedMultiplayer(-0.5f);
    EXPECT_FLOAT_EQ(unit->AttackSpeed(), speed);
    EXPECT_FLOAT_EQ(unit->AttackTimeDelay(), delay);
    // The changes add up on a base of 1, so -3 would give a speed of -2 times the normal one. The
    // lower limit also keeps the delay, which is 1 divided by the speed, positive and finite.
    unit->ChangeAttackSpeedMultiplayer(-3.0f);
    EXPECT_FLOAT_EQ(unit->AttackSpeed(), battle::UnitDataInGame::MIN_ATTACK_SPEED);
    EXPECT_FLOAT_EQ(unit->AttackTimeDelay(), 1.0f / battle::UnitDataInGame::MIN_ATTACK_SPEED);
}

TEST_F(UnitDamageTest, StoreChangesRecomputeTheAttack) {
    auto unit = Unit();
    const float attack = unit->Attack();
    abilities->AttackMultiplayer.SetValue(2.0f);
    abilities->Updated.OnNext();
    EXPECT_NEAR(unit->Attack(), attack * 2.0f, 1e-3f);
    EXPECT_NEAR(unit->AttackAdd().Value(), attack, 1e-3f);
    // Plus damage is added after the multiplier: the result is attack x 2 + 10, not (attack + 10)
    // x 2.
    unit->AddPlusDamage(10.0f);
    EXPECT_NEAR(unit->Attack(), attack * 2.0f + 10.0f, 1e-3f);
    unit->Dispose();
    abilities->AttackMultiplayer.SetValue(1.0f);
    abilities->Updated.OnNext();
    EXPECT_NEAR(unit->Attack(), attack * 2.0f + 10.0f, 1e-3f) << "a disposed unit stops recomputing";
}

class HighDefenceDamageTest : public UnitDamageTest {
protected:
    HighDefenceDamageTest() : UnitDamageTest(200) {}
};

TEST_F(HighDefenceDamageTest, APhysicalHitNeverHealsAboveMaximum) {
    auto unit = Unit();
    battle::MonsterView& monster = AddMonster(engine::Vector3(1.0f, 0.0f, 0.0f), 500.0f);
    // def_b -0.9 x 200 / 100 + 1 = -0.8: kept at 0.
    const battle::DamageData hit = unit->GetDamage(monster);
    EXPECT_FLOAT_EQ(hit.Damage, 0.0f);
    // Without the limit a negative hit would add hit points here; the monster has its full 500, so
    // a gain would show as a higher value.
    monster.Attack(hit);
    EXPECT_FLOAT_EQ(monster.HP().Value(), 500.0f);
}

} // namespace
