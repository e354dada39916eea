#pragma once

namespace player {
class UserUnitSkill;
}

namespace battle {

class MonsterView;
class UnitDataInGame;

enum class DamageType { None = 0, Physical = 1, Magical = 2 };

// One hit, copied whole whenever it is passed. The attacker fills it; the monster that takes it writes itself into
// Monster before passing it on.
struct DamageData {
    UnitDataInGame* Unit = nullptr;
    bool IsCrit = false;
    battle::DamageType DamageType = battle::DamageType::None;
    float Slow = 0.0f;
    float Duration = 0.0f;
    float StunTime = 0.0f;
    float Damage = 0.0f;
    const player::UserUnitSkill* Skill = nullptr;
    bool IsCurrentPlayer = false;
    float DefenseDecrease = 0.0f;
    bool ShowLifeChange = true;
    MonsterView* Monster = nullptr;
};

} // namespace battle
