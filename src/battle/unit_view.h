#pragma once

#include "battle/unit_view_base.h"
#include "engine/disposable.h"
#include "engine/math_types.h"
#include "engine/promise.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace battle {

class PlayfieldView;
class SkillAbstractView;
class UnitDataInGame;
class UnitGroupView;
class WeaponAbstractView;

// The rarity marks of the units by unit type code.
using TypeIndicatorSprites = std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>>;

// A unit on the playfield: owns its battle values, finds its weapon and skill components, plays its idle, move and
// attack animations, fills its mana each battle step and empties it when its ultimate is used. It always stands in
// a UnitGroupView.
class UnitView : public UnitViewBase {
public:
    static constexpr const char* IDLE = "idle";
    static constexpr const char* ATTACK = "attack";
    static constexpr const char* ATTACK2 = "attack_2";
    static constexpr const char* ATTACK3 = "attack_3";
    static constexpr const char* ATTACK4 = "attack_4";
    static constexpr const char* MOVE = "move";
    static constexpr const char* SPEED = "speed";
    // Seconds of an attack clip played at speed 1.
    static constexpr float ATTACK_CLIP_TIME = 1.0f;
    static constexpr float INIT_LOCK_TIME = 0.5f;
    static constexpr float APPEAR_TIME = 0.3f;
    static constexpr float APPEAR_UNLOCK_TIME = 0.5f;

    UnitView();
    ~UnitView() override;

    // Prepares a newly created unit: takes its values, binds it to `group`, shows the upgrade effect for every
    // in-battle level of its rarity group (the current one at once) and its rarity mark, finds and initialises its
    // skills.
    void Init(std::unique_ptr<UnitDataInGame> data, UnitGroupView& group);
    // The template's rarity marks; the mark is drawn by the "TypeIndicator" child's sprite renderer.
    void SetTypeIndicatorSprites(std::shared_ptr<const TypeIndicatorSprites> sprites) {
        m_type_indicator_sprites = std::move(sprites);
    }
    engine::SpriteRenderer* TypeIndicator() const { return m_type_indicator; }

    const static_data::Unit* StaticUnit() const override;
    void Tick(float dt) override;
    void OnEnemyKilled() override;
    bool IsManaSkillAvailable() const override;
    float ManaCapacity() const override;

    UnitDataInGame* Data() const { return m_data.get(); }
    WeaponAbstractView* Weapon() const { return m_weapon; }
    const std::vector<SkillAbstractView*>& Skills() const { return m_skills; }
    PlayfieldView* Playfield() const { return m_playfield; }
    UnitGroupView* GroupView() const;

    // Moves this unit alone into `group`; rejected (changing nothing) for its own group.
    engine::Promise<void> SetGroup(UnitGroupView& group, float move_time);
    // The summon appearance from a world point (the summon control).
    void Appear(engine::Vector3 from);
    // Plays an attack animation (not restarted while one runs); resolves half an attack period later, the moment
    // of the hit or shot.
    engine::Promise<void> AttackAnimation(std::string_view anim);
    // The same without a promise; returns the half attack period to wait.
    double PlayAttackAnimation(std::string_view anim);
    void IdleAnimation();
    void MoveAnimation();
    // Faces the art towards a world position (equal x faces left).
    void UpdateDirection(engine::Vector3 target);
    void UseUltimate();
    void RestoreMana(float prc);

    const std::string& Animation() const { return m_animation; }
    float AnimationSpeed() const { return m_animation_speed; }
    bool IsAttacking() const { return m_is_attacking; }
    // +1 facing right, -1 facing left.
    float Facing() const;
    // The number of attack animations started (a running one is not restarted).
    int AttackAnimationsPlayed() const { return m_attack_animations; }

protected:
    void Awake() override;
    // Each frame: the mana regain (per frame, see RegainMana) and the walk to the group.
    void Update() override;
    void OnDestroy() override;

private:
    // The frame's mana gain while the battle runs.
    void RegainMana();
    friend class UnitGroupView;
    void StartMove(engine::Vector3 to, double duration);
    void StepMove();

    void ShowTypeIndicator();

    std::unique_ptr<UnitDataInGame> m_data;
    engine::Disposable m_upgrade_level_subscription;
    engine::SpriteRenderer* m_type_indicator = nullptr;
    std::shared_ptr<const TypeIndicatorSprites> m_type_indicator_sprites;
    WeaponAbstractView* m_weapon = nullptr;
    std::vector<SkillAbstractView*> m_skills;
    PlayfieldView* m_playfield = nullptr;
    engine::GameObject* m_content = nullptr;
    std::string m_animation = IDLE;
    float m_animation_speed = 1.0f;
    bool m_is_attacking = false;
    int m_attack_animations = 0;
    std::uint32_t m_attack_play = 0;
    bool m_moving = false;
    engine::Vector3 m_move_from;
    engine::Vector3 m_move_to;
    double m_move_start = 0.0;
    double m_move_duration = 0.0;
};

} // namespace battle
