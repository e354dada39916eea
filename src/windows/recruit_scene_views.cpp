/*
 * Plays the scene in which recruited figures walk a path and are either thrown away by a guard or
 * taken aboard by a horse. UnitUIView builds its look in Init and walks in Move; at the points it
 * reaches alive it calls NotifyUnitArrived, and ObstacleView and HorseView act on the points they
 * subscribed to. The flag given to Init decides which of the two reacts. The outcome comes back
 * through IsDead and IsCollected, which the recruit window counts. Delayed callbacks reach the
 * views through handles and test them first, because a view may be destroyed while they wait.
 */
#include "windows/recruit_scene_views.h"

#include "battle/mana_bar_view.h"
#include "battle/skill_abstract_view.h"
#include "battle/unit_view.h"
#include "core/abstract_animation_controller.h"
#include "core/animation_controller_factory.h"
#include "core/base_prefabs.h"
#include "core/game_logger.h"
#include "core/sound_manager.h"
#include "engine/ease.h"
#include "engine/game_object.h"
#include "engine/tween_manager.h"
#include "engine/tween_shortcuts.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/animator_controller.h"
#include "static_data/item_count.h"
#include "static_data/unit.h"
#include "ui/windows_controller.h"
#include "ui_views/item_count_view.h"
#include "windows/path_point.h"
#include "windows/windows_root.h"

#include <cmath>

namespace windows {

namespace {

constexpr const char* TAG = "[UnitUIView] ";
constexpr const char* UNIVERSAL_MELEE = "Prefabs/Units/UniversalUnitMelee";
constexpr const char* UNIVERSAL_RANGED = "Prefabs/Units/UniversalUnitRanged";

core::SoundManager* Sound() {
    ui::WindowsController* service = WindowService();
    return service != nullptr ? service->Sound() : nullptr;
}

core::AbstractAnimationController* ControllerOf(engine::GameObject& object) {
    return core::AnimationControllerFactory::CreateAnimationController(object);
}

UnitUIView* FigureOf(engine::Component* component) {
    return dynamic_cast<UnitUIView*>(component);
}

} // namespace

// The recruit templates add their animator states through Name() of these constants, so playing
// and registering share the same strings.
const core::AnimationData UnitUIView::IDLE{"idle"};
const core::AnimationData UnitUIView::MOVE{"move"};
const core::AnimationData UnitUIView::SPEED{"speed"};
const core::AnimationData ObstacleView::IDLE{"idle"};
const core::AnimationData ObstacleView::ATTACK{"attack"};
const core::AnimationData ObstacleView::PROJECTILE{"cur"};
const core::AnimationData HorseView::IDLE_OPEN{"idle_open"};
const core::AnimationData HorseView::IDLE_CLOSE{"idle_close"};
const core::AnimationData HorseView::IN{"in"};
const core::AnimationData HorseView::CLOSE{"close"};
const core::AnimationData FireworkView::FIRE{"cur"};

// --- UnitUIView ---

void UnitUIView::SetRewardView(ui_views::ItemCountView* reward) {
    m_reward = engine::Handle<ui_views::ItemCountView>(reward);
}

// Picks the look in a fixed order: the reward figure without a unit, the unit's own template if
// registered, else a universal figure by attack type. A MELEE unit with an unregistered
// TemplatePath gets UniversalUnitMeleePrefab, or UNIVERSAL_MELEE when no BasePrefabs is found.
// Call it before Move, which plays on the controller made here, and before SetReward, because the
// reward view is hidden here.
void UnitUIView::Init(const static_data::Unit* unit_data, bool must_be_killed) {
    m_data = unit_data;
    m_must_be_killed = must_be_killed;
    if (ui_views::ItemCountView* reward = m_reward.Get()) {
        reward->GetGameObject().SetActive(false);
    }
    engine::Engine& engine = GetEngine();
    std::string path;
    if (unit_data == nullptr) {
        path = _rewardUnitPrefab;
    } else if (engine.HasTemplate(unit_data->TemplatePath())) {
        path = unit_data->TemplatePath();
    } else {
        const auto* prefabs = engine.FindObjectOfType<core::BasePrefabs>(true);
        const bool melee = unit_data->AttackType == static_data::UnitAttackType::MELEE;
        if (prefabs != nullptr) {
            path = melee ? prefabs->UniversalUnitMeleePrefab : prefabs->UniversalUnitRangedPrefab;
        } else {
            path = melee ? UNIVERSAL_MELEE : UNIVERSAL_RANGED;
        }
    }
    MakeFigure(path);
}

// Copies the template under this view and strips the battle parts. Without a template it stops at
// the warning: m_figure_template stays unset and there is no animation controller, but the figure
// can still walk, die and board, since those steps move the view's own transform.
void UnitUIView::MakeFigure(const std::string& path) {
    engine::Engine& engine = GetEngine();
    engine::GameObject* copy = !path.empty() && engine.HasTemplate(path) ? engine.Instantiate(path, &GetGameObject())
                                                                         : nullptr;
    if (copy == nullptr) {
        core::GameLogger::warning(std::string(TAG) + "No figure template \"" + path + "\": the figure has no look");
        return;
    }
    m_figure_template = path;
    // Only the animated look of the battle unit stays.
    for (const char* name : {"CardBack", "ManaBarView"}) {
        if (engine::GameObject* child = copy->Find(name)) {
            engine.Destroy(*child);
        }
    }
    copy->GetTransform().SetLocalScale({FIGURE_SCALE, FIGURE_SCALE, FIGURE_SCALE});
    for (battle::SkillAbstractView* skill : copy->GetComponents<battle::SkillAbstractView>()) {
        engine.Destroy(*skill);
    }
    if (auto* unit_view = copy->GetComponent<battle::UnitView>()) {
        engine.Destroy(*unit_view);
    }
    if (auto* mana = copy->GetComponentInChildren<battle::ManaBarView>(true)) {
        engine.Destroy(mana->GetGameObject());
    }
    m_animation_controller = engine::Handle<core::AbstractAnimationController>(ControllerOf(*copy));
}

void UnitUIView::SetReward(const static_data::ItemCount& item_count) {
    if (ui_views::ItemCountView* reward = m_reward.Get()) {
        reward->GetGameObject().SetActive(true);
        reward->SetItemCount(&item_count).Done([](const ui_views::ItemCountView::SpritePtr&) {},
                                               [](const engine::Error&) {});
    }
}

engine::Promise<void> UnitUIView::Move(const std::vector<PathPoint*>& path) {
    engine::Promise<void> walked;
    if (core::AbstractAnimationController* animation = m_animation_controller.Get()) {
        animation->Play(MOVE, false).Done();
    }
    // A walk already under way is stopped first, and its OnKill settles the promise its caller
    // holds.
    m_move_sequence.Kill();
    engine::Transform& transform = GetTransform();
    m_move_sequence = GetEngine().Tweens().CreateSequence();
    engine::Handle<UnitUIView> self(this);
    engine::Vector3 previous = transform.Position();
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Null points are skipped. The figure is set down on the point at index 0; if that one is
        // null, it walks to the next point from where it stands.
        if (path[i] == nullptr) {
            continue;
        }
        const engine::Vector3 target = path[i]->GetTransform().Position();
        if (i == 0) {
            transform.SetPosition(target);
            previous = target;
        }
        // The time of a leg follows its length, so the pace is even: 180 units at a _speed of 800
        // take 0.225 s. A _speed of zero or less gives 0 s instead of a division by zero. The leg
        // to index 0 has length 0, yet its callback still reports the arrival.
        const float distance = std::hypot(target.x - previous.x, target.y - previous.y);
        const float seconds = _speed > 0.0f ? distance / _speed : 0.0f;
        m_move_sequence.Append(engine::DoMove(transform, target, seconds).SetEase(engine::Ease::Linear));
        engine::Handle<PathPoint> point(path[i]);
        m_move_sequence.AppendCallback([self, point] {
            UnitUIView* figure = self.Get();
            PathPoint* reached = point.Get();
            if (figure != nullptr && reached != nullptr && !figure->m_is_dead.Value()) {
                reached->NotifyUnitArrived(*figure);
            }
        });
        previous = target;
    }
    m_move_sequence.SetLink(GetGameObject());
    // The callback of the last point runs before this one and may have started the boarding, which
    // sets m_boarding; OnWalkEnded relies on that order to leave such a figure alone.
    m_move_sequence.OnComplete([self, walked] {
        if (UnitUIView* figure = self.Get()) {
            figure->OnWalkEnded();
        }
        walked.Resolve();
    });
    // A stopped walk settles too: nobody waits for a walk that fails.
    m_move_sequence.OnKill([walked] { walked.Resolve(); });
    return walked;
}

// Gives a completed walk an outcome. The recruit window waits until its figures are dead or
// collected, so one left standing at the end of the path would hold up the recruit. A figure still
// shrinking counts as settled through m_boarding, as m_is_collected turns true after the
// shrinking.
void UnitUIView::OnWalkEnded() {
    if (m_is_dead.Value() || m_is_collected.Value() || m_boarding) {
        return;
    }
    core::GameLogger::warning(std::string(TAG) + "The figure of \"" + m_figure_template +
                              "\" ended its walk neither thrown away nor boarded: " +
                              (m_must_be_killed ? "thrown away now" : "collected now"));
    if (m_must_be_killed) {
        Kill();
    } else {
        PlayInAnimation();
    }
}

// m_is_dead turns true at the start of the throw, so observers hear of the death while the figure
// is still visible, by default 0.4 s before it is destroyed. Setting it first also makes a
// repeated call return the same promise.
engine::Promise<void> UnitUIView::Kill() {
    if (m_is_dead.Value()) {
        return m_dead;
    }
    m_is_dead.SetValue(true);
    m_move_sequence.Kill();
    GetGameObject().SetName(KILLED_NAME);
    engine::Transform& transform = GetTransform();
    const float half = 0.5f * _deadThrowDistance;
    engine::Sequence dead = GetEngine().Tweens().CreateSequence();
    dead.Append(engine::DoScale(transform, 0.0f, _deadAnimationDuration).SetEase(engine::Ease::InBack));
    // The throw covers half of _deadThrowDistance on each axis: 300 gives an offset of (-150,
    // 150).
    dead.Join(engine::DoMove(transform, transform.Position() + engine::Vector3(-half, half, 0.0f), _deadAnimationDuration)
                  .SetEase(engine::Ease::OutCubic));
    dead.Join(engine::DoRotate(transform, {0.0f, 0.0f, 360.0f}, _deadAnimationDuration)
                  .SetRelative(true)
                  .SetEase(engine::Ease::Linear));
    engine::Handle<UnitUIView> self(this);
    // A copy of the promise, because the figure is destroyed before it is resolved and the member
    // cannot be read then.
    engine::Promise<void> done = m_dead;
    dead.SetLink(GetGameObject());
    dead.OnComplete([self, done] {
        if (UnitUIView* figure = self.Get()) {
            figure->GetGameObject().SetName(DESTROYED_NAME);
            figure->GetEngine().Destroy(figure->GetGameObject());
        }
        done.Resolve();
    });
    return done;
}

void UnitUIView::PlayInAnimation() {
    if (m_boarding || m_is_dead.Value()) {
        return;
    }
    m_boarding = true;
    engine::Handle<UnitUIView> self(this);
    engine::DoScale(GetTransform(), 0.0f, _inAnimationDuration)
        .SetEase(engine::Ease::InBack)
        .SetLink(GetGameObject())
        .OnComplete([self] {
            if (UnitUIView* figure = self.Get()) {
                // Announced before the destruction: the recruit window ties its subscription to
                // the figure's lifetime and could otherwise miss it.
                figure->m_is_collected.SetValue(true);
                figure->GetEngine().Destroy(figure->GetGameObject());
            }
        });
}

void UnitUIView::StopMoving() {
    m_move_sequence.Kill();
}

// A figure can be destroyed before its throw has finished; resolving here releases whoever waits
// on Kill.
void UnitUIView::OnDestroy() {
    m_move_sequence.Kill();
    m_dead.Resolve();
}

// --- ObstacleView ---

void ObstacleView::Init() {
    m_animation_controller = engine::Handle<core::AbstractAnimationController>(ControllerOf(GetGameObject()));
    // Lets Init run again on the same guard: an old subscription left in place would list an
    // arriving figure twice.
    m_subscriptions.Clear();
    m_units_to_kill.clear();
    engine::Handle<ObstacleView> self(this);
    for (const engine::Handle<PathPoint>& handle : _attackPoints) {
        PathPoint* point = handle.Get();
        if (point == nullptr) {
            continue;
        }
        m_subscriptions.Add(point->OnUnitArrived().Subscribe([self](engine::Component* const& arrived) {
            ObstacleView* obstacle = self.Get();
            UnitUIView* figure = FigureOf(arrived);
            if (obstacle != nullptr && figure != nullptr) {
                obstacle->HandleUnitArrival(*figure);
            }
        }));
    }
}

// Sorts an arrival by the phase of the attack. With _killUnitLatency at 0.5 s, a figure arriving
// at 0 s starts the attack, one at 0.3 s waits for the same kill time, and one at 0.6 s is killed
// on arrival if the attack still runs. After the attack the next arrival starts a new one.
void ObstacleView::HandleUnitArrival(UnitUIView& unit) {
    if (!unit.MustBeKilled() || unit.IsDead().Value()) {
        return;
    }
    m_units_to_kill.emplace_back(&unit);
    if (!m_is_attacking) {
        Attack();
    } else if (m_has_kill_time_triggered) {
        KillWaitingUnits();
    }
}

// Two clocks run side by side: the animation, whose end clears m_is_attacking, and the delayed
// call, which makes the projectile and kills the waiting figures. Without an animation controller
// the attack counts as over at once, while the kill still comes after _killUnitLatency.
void ObstacleView::Attack() {
    m_is_attacking = true;
    engine::Handle<ObstacleView> self(this);
    auto attack_over = [self] {
        if (ObstacleView* obstacle = self.Get()) {
            obstacle->m_is_attacking = false;
        }
    };
    if (core::AbstractAnimationController* animation = m_animation_controller.Get()) {
        animation->PlaySequence({ATTACK, IDLE}, true).Done(attack_over);
    } else {
        attack_over();
    }
    m_has_kill_time_triggered = false;
    if (!_attackSound.empty()) {
        if (core::SoundManager* sound = Sound()) {
            sound->RecruitAttack(_attackSound);
        }
    }
    GetEngine()
        .Tweens()
        .DelayedCall(
            _killUnitLatency,
            [self] {
                if (ObstacleView* obstacle = self.Get()) {
                    obstacle->CreateProjectile();
                    obstacle->KillWaitingUnits();
                    obstacle->m_has_kill_time_triggered = true;
                }
            },
            false)
        .SetLink(GetGameObject());
}

void ObstacleView::KillWaitingUnits() {
    if (core::SoundManager* sound = Sound()) {
        sound->RecruitGuardOff();
    }
    // The list is emptied before the kills: Kill notifies the observers of IsDead, and what they
    // set off must not change the vector being walked.
    std::vector<engine::Handle<UnitUIView>> waiting;
    waiting.swap(m_units_to_kill);
    for (const engine::Handle<UnitUIView>& handle : waiting) {
        if (UnitUIView* figure = handle.Get()) {
            figure->Kill();
        }
    }
}

void ObstacleView::CreateProjectile() {
    if (_projectilePrefab.empty()) {
        return;
    }
    engine::GameObject* parent = _projectileSpawnPoint.Get();
    if (parent == nullptr && !_attackPoints.empty() && _attackPoints.front()) {
        parent = &_attackPoints.front()->GetGameObject();
    }
    engine::Engine& engine = GetEngine();
    engine::GameObject* projectile = parent != nullptr ? engine.Instantiate(_projectilePrefab, parent) : nullptr;
    if (projectile == nullptr) {
        return;
    }
    core::AbstractAnimationController* animation = ControllerOf(*projectile);
    engine::Handle<engine::GameObject> made(projectile);
    // Destroys the projectile PROJECTILE_LINGER after its animation: a 0.3 s animation and 0.5 s
    // of linger make 0.8 s. Without an animation controller the linger starts at once.
    auto linger = [made] {
        engine::GameObject* object = made.Get();
        if (object == nullptr) {
            return;
        }
        engine::Engine& owner = object->GetEngine();
        owner.Tweens()
            .DelayedCall(
                PROJECTILE_LINGER,
                [made] {
                    if (engine::GameObject* done = made.Get()) {
                        done->GetEngine().Destroy(*done);
                    }
                },
                false)
            .SetLink(*object);
    };
    if (animation != nullptr) {
        animation->Play(PROJECTILE, false).Done(linger);
    } else {
        linger();
    }
}

// --- HorseView ---

void HorseView::SetOnBoardPoint(PathPoint* point) {
    m_on_board_point = engine::Handle<PathPoint>(point);
    m_subscription.Dispose();
    if (point == nullptr) {
        return;
    }
    engine::Handle<HorseView> self(this);
    m_subscription = point->OnUnitArrived().Subscribe([self](engine::Component* const& arrived) {
        HorseView* horse = self.Get();
        UnitUIView* figure = FigureOf(arrived);
        // A figure that must be killed is not taken aboard even when it gets this far; OnWalkEnded
        // then throws it away.
        if (horse == nullptr || figure == nullptr || figure->MustBeKilled()) {
            return;
        }
        figure->PlayInAnimation();
        engine::Handle<HorseView> again(horse);
        horse->PlayInAnimation().Done([again] {
            if (HorseView* later = again.Get()) {
                later->PlayIdleOpenAnimation().Done();
            }
        });
    });
}

void HorseView::Awake() {
    m_animation_controller = engine::Handle<core::AbstractAnimationController>(ControllerOf(GetGameObject()));
}

// Without an animation controller the promise is already resolved, so steps chained to the horse's
// animations still run; the recruit window moves to its next state through one of them.
engine::Promise<void> HorseView::PlayOn(const core::AnimationData& animation, bool loop) {
    if (core::AbstractAnimationController* controller = m_animation_controller.Get()) {
        return controller->Play(animation, loop);
    }
    return engine::Promise<void>::Resolved();
}

engine::Promise<void> HorseView::PlayIdleOpenAnimation() {
    return PlayOn(IDLE_OPEN, true);
}
engine::Promise<void> HorseView::PlayIdleCloseAnimation() {
    return PlayOn(IDLE_CLOSE, true);
}
engine::Promise<void> HorseView::PlayInAnimation() {
    return PlayOn(IN, false);
}
engine::Promise<void> HorseView::PlayCloseAnimation() {
    return PlayOn(CLOSE, false);
}

// --- FireworkView ---

void FireworkView::PlayFireAnimation() {
    GetGameObject().SetActive(true);
    if (core::AbstractAnimationController* animation = ControllerOf(GetGameObject())) {
        animation->Play(FIRE, true).Done();
    }
}

void AddSceneAnimator(engine::GameObject& object, const std::string& controller_name,
                      const std::vector<std::tuple<std::string, float, bool>>& states) {
    auto controller = std::make_shared<engine::AnimatorController>(controller_name);
    for (const auto& [name, seconds, loop] : states) {
        controller->AddState(name, seconds, loop);
    }
    object.AddComponent<engine::Animator>().SetController(std::move(controller));
}

// A name already registered is left as it is, so the call can be repeated.
void RegisterRecruitSceneTemplates(engine::Engine& engine) {
    if (!engine.HasTemplate(UnitUIView::REWARD_FIGURE_TEMPLATE)) {
        engine.RegisterTemplate(UnitUIView::REWARD_FIGURE_TEMPLATE, [](engine::GameObject& object) {
            AddSceneAnimator(object, "recruit reward figure",
                             {{UnitUIView::IDLE.Name(), 1.0f, true},
                              {UnitUIView::MOVE.Name(), 0.5f, true},
                              {UnitUIView::SPEED.Name(), 0.5f, true}});
        });
    }
    if (!engine.HasTemplate(ObstacleView::PROJECTILE_TEMPLATE)) {
        engine.RegisterTemplate(ObstacleView::PROJECTILE_TEMPLATE, [](engine::GameObject& object) {
            AddSceneAnimator(object, "recruit projectile", {{ObstacleView::PROJECTILE.Name(), 0.3f, false}});
        });
    }
}

} // namespace windows
