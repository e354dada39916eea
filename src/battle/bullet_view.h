#pragma once

#include "battle/unit_template.h"
#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/promise.h"

#include <cstdint>
#include <memory>
#include <string>

namespace player {
class UserUnitSkill;
}

namespace battle {

class MonsterView;
class PlayfieldView;
class WeaponRangedView;

// The projectile of a ranged weapon: a pooled object that flies from the weapon to a point fixed at launch along a
// straight line, a straight line of a full attack range, or an arc, carries the skill that fired it and tells its
// weapon when it has arrived. The flight runs on battle time: its arrival is a battle timer, and the drawn position
// follows the battle clock each frame.
class BulletView : public engine::Component {
public:
    static constexpr float DEFAULT_DURATION = 0.2f;
    // The rise of the arc's control point above the middle of the flight.
    static constexpr float BEZIER_RISE = 2.0f;

    void Configure(const BulletTemplate& bullet_template, std::string template_path);
    // Places and launches the projectile at `monster` for `weapon`; the promise resolves when the flight has ended
    // and the weapon has applied its hit.
    engine::Promise<void> Init(WeaponRangedView& weapon, MonsterView& monster, const player::UserUnitSkill* skill);
    // The same without a promise.
    void Launch(WeaponRangedView& weapon, MonsterView& monster, const player::UserUnitSkill* skill);

    // The point of the flight at fraction t in [0, 1] of its duration.
    engine::Vector3 Evaluate(float t) const;
    const player::UserUnitSkill* Skill() const { return m_skill; }
    BulletMoveType MoveType() const { return m_move_type; }
    float Duration() const { return m_duration; }
    bool NeedRotateTowards() const { return m_need_rotate_towards; }
    bool Flying() const { return m_flying; }
    engine::Vector3 StartPoint() const { return m_start; }
    engine::Vector3 EndPoint() const { return m_end; }
    engine::Vector3 ControlPoint() const { return m_control; }
    const std::string& TemplatePath() const { return m_template_path; }
    // The monster aimed at, when it is still in the life it had at the shot.
    MonsterView* Target() const;
    // Turns the projectile along its motion since the last call (nothing when it did not move).
    void RotateAlongMotion();

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Arrive(std::uint32_t flight);

    bool m_need_rotate_towards = true;
    BulletMoveType m_move_type = BulletMoveType::LINE;
    float m_duration = DEFAULT_DURATION;
    std::string m_template_path;
    const player::UserUnitSkill* m_skill = nullptr;
    engine::Handle<WeaponRangedView> m_weapon;
    engine::Handle<PlayfieldView> m_playfield;
    engine::Handle<MonsterView> m_target;
    std::uint32_t m_target_life = 0;
    std::uint32_t m_flight = 0;
    bool m_flying = false;
    double m_start_time = 0.0;
    engine::Vector3 m_start;
    engine::Vector3 m_end;
    engine::Vector3 m_control;
    engine::Vector2 m_last_position;
    engine::Vector2 m_velocity;
    // The promise of Init's flight; Launch alone leaves none.
    std::shared_ptr<engine::Promise<void>> m_done;
};

} // namespace battle
