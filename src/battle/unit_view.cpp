/*
 * Runs one unit in battle. Awake finds the art children, then Init attaches the battle values,
 * upgrade subscription, weapon and skills; after that Tick drives the weapon, while Update regains
 * mana and advances a walk. Everything that ends later is scheduled on the playfield's timers, and
 * callbacks that touch the unit, its lock or its group go through handles, so an object destroyed
 * in the meantime is skipped. Init, SetGroup and Appear each lock the unit under a key of their
 * own, so one ending does not release another's hold.
 */
#include "battle/unit_view.h"

#include "battle/abilities_controller.h"
#include "battle/lock_component.h"
#include "battle/player_component.h"
#include "battle/player_unit_upgrades_base.h"
#include "battle/playfield_view.h"
#include "battle/skill_abstract_view.h"
#include "battle/unit_data_in_game.h"
#include "battle/unit_group_view.h"
#include "battle/weapon_abstract_view.h"
#include "core/game_logger.h"
#include "core/settings.h"
#include "core/sound_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/reactive_property.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/sprite_renderer.h"
#include "player/user_unit.h"
#include "static_data/unit.h"
#include "static_data/unit_type.h"

#include <algorithm>
#include <cmath>

namespace battle {

UnitView::UnitView() = default;
UnitView::~UnitView() = default;

void UnitView::Awake() {
    m_content = GetGameObject().Find("Content");
    if (engine::GameObject* indicator = GetGameObject().Find("TypeIndicator")) {
        m_type_indicator = indicator->GetComponent<engine::SpriteRenderer>();
    }
}

// The level subscription captures this unit, so it is dropped first, before the battle values are
// disposed.
void UnitView::OnDestroy() {
    m_upgrade_level_subscription.Dispose();
    if (m_data) {
        m_data->Dispose();
    }
}

const static_data::Unit* UnitView::StaticUnit() const {
    return m_data ? &m_data->Data() : nullptr;
}

UnitGroupView* UnitView::GroupView() const {
    return dynamic_cast<UnitGroupView*>(Group());
}

// The data must not be null, as it is read right away. The unit must already stand below the
// playfield in the object tree, because the playfield is found through the parents.
void UnitView::Init(std::unique_ptr<UnitDataInGame> data, UnitGroupView& group) {
    // The group is set before the subscription below, whose callback runs at once and needs
    // GroupView to find it.
    UnitViewBase::SetGroup(&group);
    m_data = std::move(data);
    m_mana.SetValue(0.0f);
    m_upgrade_level_subscription.Dispose();
    const static_data::UnitType* type = m_data->Data().GetUnitType();
    PlayerComponent* side = m_data->Player();
    PlayerUnitUpgradesBase* upgrades = side != nullptr ? side->UnitUpgrades() : nullptr;
    if (upgrades != nullptr && type != nullptr) {
        if (const engine::ReadOnlyReactiveProperty<int>* level = upgrades->GetLevelByUnitType(*type)) {
            // The level hands its current value at once: a new unit shows the effect when it is made.
            m_upgrade_level_subscription = level->Subscribe([this](const int&) {
                if (UnitGroupView* view = GroupView()) {
                    view->ShowTypeEffect(false, *this);
                }
            });
        }
    }
    m_playfield = GetComponentInParent<PlayfieldView>(true);
    ShowTypeIndicator();
    m_skills = GetGameObject().GetComponents<SkillAbstractView>();
    m_weapon = GetComponentInParent<WeaponAbstractView>(true);
    // Skills are initialised last, so each receives a unit whose data, playfield and weapon are
    // already in place.
    for (SkillAbstractView* skill : m_skills) {
        skill->Init(*this);
    }
    // The promise is resolved only once, even if Init is called again.
    if (!m_on_init.IsResolved()) {
        m_on_init.Resolve();
    }
    LockComponent& lock = Lock();
    lock.Lock(LockComponent::INIT_LOCK_KEY);
    if (m_playfield != nullptr) {
        engine::Handle<LockComponent> handle(&lock);
        m_playfield->Timers().Schedule(INIT_LOCK_TIME, [handle] {
            if (LockComponent* held = handle.Get()) {
                held->Unlock(LockComponent::INIT_LOCK_KEY);
            }
        });
    }
}

// Called from Init alone, so the sprites have to be set before that; setting them later does not
// redraw the mark.
void UnitView::ShowTypeIndicator() {
    const static_data::UnitType* type = StaticUnit() != nullptr ? StaticUnit()->GetUnitType() : nullptr;
    if (m_type_indicator == nullptr || m_type_indicator_sprites == nullptr || type == nullptr) {
        return;
    }
    auto found = m_type_indicator_sprites->find(type->ModelId);
    if (found == m_type_indicator_sprites->end()) {
        core::GameLogger::error("[UnitView] No rarity mark for unit type \"" + type->ModelId + "\"");
        return;
    }
    m_type_indicator->SetSprite(found->second);
}

// Only the weapon is driven here, and it gets no time step; mana is regained in Update.
void UnitView::Tick(float dt) {
    (void)dt;
    if (StaticUnit() == nullptr || m_playfield == nullptr) {
        return;
    }
    if (m_weapon != nullptr) {
        m_weapon->TickAttack();
    }
}

// A static mana of 0 marks a unit without mana, which never fills. The gain is capped: with a
// capacity of 100, a value of 99 and a gain of 2, the result is 100, and later frames leave the
// value untouched.
void UnitView::RegainMana() {
    const static_data::Unit* unit = StaticUnit();
    if (unit == nullptr || unit->Mana == 0.0f || m_playfield == nullptr || !m_playfield->Inited() ||
        m_playfield->IsFinished() || m_playfield->IsPaused()) {
        return;
    }
    // Per frame on purpose, without a time factor: the fill rate follows the frame rate, not the game speed.
    const float gain = m_playfield->Settings().ManaRestoreSpeed * m_playfield->Abilities().ManaRecoveryMult.Value();
    const float mana = std::min(unit->Mana, m_mana.Value() + gain);
    if (mana != m_mana.Value()) {
        m_mana.SetValue(mana);
    }
}

void UnitView::OnEnemyKilled() {
    if (m_weapon != nullptr) {
        m_weapon->OnEnemyKilled();
    }
}

bool UnitView::IsManaSkillAvailable() const {
    return m_weapon != nullptr && m_weapon->IsManaSkillAvailable();
}

// The player's own unit data takes precedence over the static value; before Init the result is 0.
float UnitView::ManaCapacity() const {
    if (m_data && m_data->UserUnit() != nullptr) {
        return m_data->UserUnit()->Mana();
    }
    return StaticUnit() != nullptr ? StaticUnit()->Mana : 0.0f;
}

// The plain attack plays at twice the attack speed but never below 2: a speed of 0.8 gives 2, a
// speed of 1.5 gives 3 and a clip of a third of a second. Other clips play at 1.5. The returned
// wait is half the attack period whether or not a new clip was started.
double UnitView::PlayAttackAnimation(std::string_view anim) {
    if (!m_is_attacking) {
        const float speed = m_data ? m_data->AttackSpeed() : 1.0f;
        m_animation_speed = anim == ATTACK ? std::max(2.0f * speed, 2.0f) : 1.5f;
        m_is_attacking = true;
        m_animation.assign(anim);
        ++m_attack_animations;
        // The number ties the timer to its own clip. IdleAnimation or MoveAnimation may end an
        // attack early and a new one may start; the old timer then finds a different number and
        // leaves the new clip running.
        const std::uint32_t play = ++m_attack_play;
        if (m_playfield != nullptr) {
            engine::Handle<UnitView> self(this);
            m_playfield->Timers().Schedule(ATTACK_CLIP_TIME / m_animation_speed, [self, play] {
                UnitView* unit = self.Get();
                if (unit != nullptr && unit->m_attack_play == play) {
                    unit->m_is_attacking = false;
                }
            });
        }
    }
    return static_cast<double>(m_data ? m_data->AttackTimeDelay() : 0.0f) * 0.5;
}

// The callback holds only the promise, so it resolves even if the unit is gone by then; whoever
// waits on it must check the unit again.
engine::Promise<void> UnitView::AttackAnimation(std::string_view anim) {
    const double wait = PlayAttackAnimation(anim);
    engine::Promise<void> done;
    if (m_playfield == nullptr) {
        done.Resolve();
        return done;
    }
    m_playfield->Timers().Schedule(wait, [done] { done.Resolve(); });
    return done;
}

void UnitView::IdleAnimation() {
    m_is_attacking = false;
    m_animation = IDLE;
}

void UnitView::MoveAnimation() {
    m_is_attacking = false;
    m_animation = MOVE;
}

float UnitView::Facing() const {
    if (m_content == nullptr) {
        return 1.0f;
    }
    return m_content->GetTransform().LocalScale().x < 0.0f ? -1.0f : 1.0f;
}

// Only the content child is mirrored, so the rarity mark and mana bar keep their orientation. The
// absolute value preserves the art's size: a scale of 1.5 becomes -1.5 and back.
void UnitView::UpdateDirection(engine::Vector3 target) {
    if (m_content == nullptr) {
        return;
    }
    engine::Transform& content = m_content->GetTransform();
    engine::Vector3 scale = content.LocalScale();
    const float size = std::fabs(scale.x);
    scale.x = target.x > GetTransform().Position().x ? size : -size;
    content.SetLocalScale(scale);
}

// The argument is a percentage of the static mana: with 80 mana, a value of 10 and 25 percent, the
// result is 30.
void UnitView::RestoreMana(float prc) {
    const static_data::Unit* unit = StaticUnit();
    if (unit == nullptr) {
        return;
    }
    m_mana.SetValue(std::min(unit->Mana, m_mana.Value() + unit->Mana * prc / 100.0f));
}

// Mana is emptied before the restore, so what was left over does not add to it: a restore of 20 on
// a capacity of 100 always ends at 20.
void UnitView::UseUltimate() {
    m_mana.SetValue(0.0f);
    if (m_playfield != nullptr) {
        const float restore = m_playfield->Abilities().ManaRecoveryWhenUseUltimate.Value();
        if (restore > 0.0f) {
            RestoreMana(restore);
        }
    }
}

void UnitView::StartMove(engine::Vector3 to, double duration) {
    m_moving = true;
    m_move_from = GetTransform().Position();
    m_move_to = to;
    m_move_start = m_playfield != nullptr ? m_playfield->Now() : 0.0;
    m_move_duration = duration;
}

void UnitView::StepMove() {
    if (!m_moving || m_playfield == nullptr) {
        return;
    }
    // Progress follows the playfield's clock: a walk of 2 seconds begun at 10 is a quarter done at
    // 10.5. A duration of 0 counts as arrived. The moving flag stays set here; the timer in
    // SetGroup clears it.
    const double t = m_move_duration > 0.0 ? (m_playfield->Now() - m_move_start) / m_move_duration : 1.0;
    GetTransform().SetPosition(
        engine::Vector3::Lerp(m_move_from, m_move_to, static_cast<float>(std::clamp(t, 0.0, 1.0))));
}

void UnitView::Update() {
    RegainMana();
    StepMove();
}

engine::Promise<void> UnitView::SetGroup(UnitGroupView& group, float move_time) {
    UnitGroupView* old = GroupView();
    if (old == &group) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    UnitViewBase::SetGroup(&group);
    GetGameObject().SetParent(&group.GetGameObject(), true);
    group.AppendUnit(*this);
    // The old group is checked only after the unit has joined the new one and left the old list,
    // so a group is disposed just when its last unit has moved out.
    if (old != nullptr) {
        old->EraseUnit(*this);
        if (old->Empty()) {
            old->Dispose();
        }
    }
    // With no walking time, Sort places the unit at once and no lock is taken.
    if (move_time == 0.0f || m_playfield == nullptr) {
        group.Sort();
        return engine::Promise<void>::Resolved();
    }
    LockComponent& lock = Lock();
    lock.Lock(LockComponent::SET_POSITION_KEY);
    MoveAnimation();
    const engine::Vector3 target = group.GetTransform().Position();
    UpdateDirection(target);
    // move_time is the time for one unit of playfield distance: a distance of 3 at 0.2 takes 0.6
    // seconds.
    const double duration = static_cast<double>(group.PlayfieldDistance(GetTransform().Position(), target)) *
                            static_cast<double>(move_time);
    StartMove(target, duration);
    engine::Promise<void> done;
    engine::Handle<UnitView> self(this);
    engine::Handle<UnitGroupView> group_handle(&group);
    m_playfield->Timers().Schedule(duration, [self, group_handle, done] {
        if (UnitView* unit = self.Get()) {
            unit->m_moving = false;
            // Frame steps need not land exactly on the end, so the position is set outright before
            // the group sorts its units.
            unit->GetTransform().SetPosition(unit->m_move_to);
            unit->Lock().Unlock(LockComponent::SET_POSITION_KEY);
            if (UnitGroupView* owner = group_handle.Get()) {
                owner->Sort();
            }
            unit->IdleAnimation();
        }
        // Resolved even when the unit no longer exists, so a waiting caller is not left hanging.
        done.Resolve();
    });
    return done;
}

// The unit is locked and hidden, shown after 0.3 seconds and unlocked 0.5 seconds later, 0.8 in
// all. Without a playfield there are no timers, so it is shown and unlocked at once.
void UnitView::Appear(engine::Vector3 from) {
    LockComponent& lock = Lock();
    lock.Lock(LockComponent::ON_START_KEY);
    GetGameObject().SetActive(false);
    if (m_playfield == nullptr) {
        GetGameObject().SetActive(true);
        lock.Unlock(LockComponent::ON_START_KEY);
        return;
    }
    engine::GameObject* effect = GetEngine().Instantiate(m_playfield->Paths().unit_summon_particles);
    if (effect != nullptr) {
        effect->GetTransform().SetPosition(engine::Vector3(from.x, from.y, -0.1f));
        effect->GetTransform().SetLocalScale(engine::Vector3(100.0f, 100.0f, 100.0f));
    }
    // The sound plays only for units of the current player.
    if (Data() != nullptr && Data()->Player() != nullptr && Data()->Player()->IsCurrentPlayer()) {
        if (core::SoundManager* sound = m_playfield->Sound()) {
            sound->UnitAppear();
        }
    }
    engine::Handle<UnitView> self(this);
    engine::Handle<engine::GameObject> effect_handle(effect);
    m_playfield->Timers().Schedule(APPEAR_TIME, [self, effect_handle] {
        // The effect is destroyed before the unit is checked, so it goes away even if the unit did
        // not survive the wait.
        if (engine::GameObject* done = effect_handle.Get()) {
            done->GetEngine().Destroy(*done);
        }
        UnitView* unit = self.Get();
        if (unit == nullptr || unit->m_playfield == nullptr) {
            return;
        }
        unit->GetGameObject().SetActive(true);
        engine::Handle<LockComponent> lock_handle(&unit->Lock());
        unit->m_playfield->Timers().Schedule(APPEAR_UNLOCK_TIME, [lock_handle] {
            if (LockComponent* held = lock_handle.Get()) {
                held->Unlock(LockComponent::ON_START_KEY);
            }
        });
    });
}

} // namespace battle
