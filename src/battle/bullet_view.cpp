/*
 * Flies one projectile from a ranged weapon towards a monster. Configure sets the manner of
 * flight, Launch fixes the path and schedules the arrival on the battle's timers, and Update
 * merely places the object along that path by the playfield's clock. Arrive ends the flight and
 * hands the projectile to its weapon, or to the pool if the weapon is gone. The end point is fixed
 * at launch and does not follow the monster.
 */
#include "battle/bullet_view.h"

#include "battle/bullet_pool.h"
#include "battle/monster_view.h"
#include "battle/playfield_view.h"
#include "battle/weapon_ranged_view.h"
#include "engine/game_object.h"

#include <algorithm>
#include <cmath>

namespace battle {

namespace {

constexpr float RAD_TO_DEG = 57.29578f;

engine::Vector2 Flat(engine::Vector3 v) {
    return {v.x, v.y};
}

} // namespace

void BulletView::Configure(const BulletTemplate& bullet_template, std::string template_path) {
    m_need_rotate_towards = bullet_template.rotate;
    m_move_type = bullet_template.move_type;
    m_duration = bullet_template.duration;
    m_template_path = std::move(template_path);
}

// A monster object can be pooled and reused, so a valid handle is not enough. If the life noted at
// launch was 3 and the monster now reports 4, the target is gone and the result is null.
MonsterView* BulletView::Target() const {
    MonsterView* monster = m_target.Get();
    return monster != nullptr && monster->Life() == m_target_life && !monster->InPool() ? monster : nullptr;
}

engine::Promise<void> BulletView::Init(WeaponRangedView& weapon, MonsterView& monster,
                                       const player::UserUnitSkill* skill) {
    engine::Promise<void> done;
    // Stored before Launch, which may arrive at once and clear m_done; the local copy is what the
    // caller gets.
    m_done = engine::MakePooled<engine::Promise<void>>(done);
    Launch(weapon, monster, skill);
    return done;
}

void BulletView::Launch(WeaponRangedView& weapon, MonsterView& monster, const player::UserUnitSkill* skill) {
    m_weapon = engine::Handle<WeaponRangedView>(&weapon);
    m_playfield = engine::Handle<PlayfieldView>(weapon.Playfield());
    m_target = engine::Handle<MonsterView>(&monster);
    m_target_life = monster.Life();
    m_skill = skill;
    m_start = weapon.Position() + weapon.DeltaStartPosition();
    GetTransform().SetPosition(m_start);
    // Starts the motion afresh, so the first rotation is not measured from where the previous
    // flight ended.
    m_last_position = Flat(m_start);
    m_velocity = engine::Vector2();
    const engine::Vector3 monster_position = monster.GetTransform().Position();
    const engine::Vector3 aim = monster_position + weapon.DeltaToPosition();
    switch (m_move_type) {
    case BulletMoveType::LINE:
        m_end = aim;
        break;
    case BulletMoveType::LINE_PIERCING: {
        const engine::Vector3 to = aim - m_start;
        const float length = to.Magnitude();
        // With the aim on top of the start there is no direction; zero avoids the division and
        // leaves the end at the start.
        const engine::Vector3 direction = length > 1e-5f ? to / length : engine::Vector3::Zero();
        // The flight covers the full attack range, past the target if need be: from (0, 0) with
        // the aim at (3, 4) and a range of 10, the direction is (0.6, 0.8) and the end (6, 8).
        m_end = m_start + direction * weapon.AttackRange();
        break;
    }
    default:
        m_end = aim;
        // The control point is the midpoint raised by BEZIER_RISE. At t = 0.5 it weighs 2 * 0.5 *
        // 0.5 = 0.5, so the curve there gains half of that rise.
        m_control = (monster_position + m_start) * 0.5f + engine::Vector3(0.0f, BEZIER_RISE, 0.0f);
        break;
    }
    if (m_move_type != BulletMoveType::BEZIER && m_move_type != BulletMoveType::LINE &&
        m_move_type != BulletMoveType::LINE_PIERCING) {
        // Other values took the curve in the default branch above. Evaluate tests for BEZIER, so
        // without this they would fly straight.
        m_move_type = BulletMoveType::BEZIER;
    }
    const std::uint32_t flight = ++m_flight;
    m_flying = true;
    PlayfieldView* playfield = m_playfield.Get();
    if (playfield == nullptr) {
        // Without a playfield there is no clock to fly by, so the projectile arrives before Launch
        // returns.
        Arrive(flight);
        return;
    }
    m_start_time = playfield->Now();
    // The projectile may be destroyed before the timer fires, so the callback holds a handle and
    // not a bare pointer.
    engine::Handle<BulletView> self(this);
    playfield->Timers().Schedule(m_duration, [self, flight] {
        if (BulletView* bullet = self.Get()) {
            bullet->Arrive(flight);
        }
    });
}

engine::Vector3 BulletView::Evaluate(float t) const {
    // A frame can fall after the due time; clamping keeps the projectile from overshooting its
    // end.
    const float s = std::clamp(t, 0.0f, 1.0f);
    if (m_move_type == BulletMoveType::BEZIER) {
        const float u = 1.0f - s;
        return m_start * (u * u) + m_control * (2.0f * u * s) + m_end * (s * s);
    }
    return engine::Vector3::Lerp(m_start, m_end, s);
}

void BulletView::Arrive(std::uint32_t flight) {
    // A timer left from flight 1 finds m_flight at 2 after a relaunch and does nothing. m_flying
    // stops a second arrival of the same flight.
    if (flight != m_flight || !m_flying) {
        return;
    }
    m_flying = false;
    GetTransform().SetPosition(m_end);
    // Taken out before the handover below, because the weapon or pool may put this projectile to
    // use again and a new Init would then replace m_done. The promise resolves last, after the
    // handover.
    const std::shared_ptr<engine::Promise<void>> done = std::move(m_done);
    m_done.reset();
    if (WeaponRangedView* weapon = m_weapon.Get()) {
        weapon->OnBulletArrived(*this);
    } else if (PlayfieldView* playfield = m_playfield.Get()) {
        playfield->Bullets().Return(*this);
    }
    if (done) {
        done->Resolve();
    }
}

void BulletView::RotateAlongMotion() {
    const engine::Vector2 position = Flat(GetTransform().Position());
    // This is the movement since the last update, not a speed per second; only its direction
    // matters here.
    m_velocity = position - m_last_position;
    m_last_position = position;
    // A projectile that barely moved keeps its previous angle, as so short a step gives no
    // reliable direction. A step of (0, 1) turns it to 90 degrees.
    if (m_velocity.SqrMagnitude() >= 1e-10f) {
        GetTransform().SetEulerAngles(engine::Vector3(0.0f, 0.0f, std::atan2(m_velocity.y, m_velocity.x) * RAD_TO_DEG));
    }
}

void BulletView::Update() {
    const PlayfieldView* playfield = m_playfield.Get();
    if (!m_flying || playfield == nullptr) {
        return;
    }
    const double elapsed = playfield->Now() - m_start_time;
    // A duration of 0.4 with 0.1 elapsed gives 0.25. A duration of zero or less goes straight to
    // the end and avoids the division.
    const float t = m_duration > 0.0f ? static_cast<float>(elapsed / static_cast<double>(m_duration)) : 1.0f;
    GetTransform().SetPosition(Evaluate(t));
    if (m_need_rotate_towards) {
        RotateAlongMotion();
    }
}

void BulletView::OnDisable() {
    // A reused projectile must not draw a streak from its old position; trails are drawn from these points.
    m_last_position = Flat(GetTransform().Position());
    m_velocity = engine::Vector2();
}

} // namespace battle
