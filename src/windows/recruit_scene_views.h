#pragma once

#include "core/abstract_animation_controller.h"
#include "core/animation_data.h"
#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/promise.h"
#include "engine/reactive_property.h"
#include "engine/tween.h"
#include "ui_views/item_count_view.h"
#include "windows/path_point.h"

#include <string>
#include <tuple>
#include <vector>

namespace static_data {
class Unit;
class ItemCount;
} // namespace static_data

namespace windows {

// A figure of the recruit scene: the animated look of a battle unit (or of a reward) walking the path. It ends
// either thrown away by a guard (dead) or boarded on the horse (collected), never both.
class UnitUIView : public engine::Component {
public:
    static const core::AnimationData IDLE;
    static const core::AnimationData MOVE;
    static const core::AnimationData SPEED;
    static constexpr const char* KILLED_NAME = "kill method invoked";
    static constexpr const char* DESTROYED_NAME = "destroy method invoked";
    static constexpr float FIGURE_SCALE = 150.0f;
    static constexpr const char* REWARD_FIGURE_TEMPLATE = "Windows/RecruitWindow/RewardUnit";

    // Template values: path speed in scene units per second, the boarding and the throw-away animations.
    float _speed = 800.0f;
    float _inAnimationDuration = 0.3f;
    float _deadAnimationDuration = 0.4f;
    float _deadThrowDistance = 300.0f;
    // The figure of an item that is no unit.
    std::string _rewardUnitPrefab;

    void SetRewardView(ui_views::ItemCountView* reward);
    ui_views::ItemCountView* RewardView() const { return m_reward.Get(); }

    // The look of the unit (none: the reward figure) made under this view; a figure that must be killed is one the
    // server did not grant.
    void Init(const static_data::Unit* unit_data, bool must_be_killed);
    void SetReward(const static_data::ItemCount& item_count);
    // Walks the points in order, telling each when reached while alive. Resolves when the walk ends or stops. A
    // figure whose walk ends neither killed nor boarding (its guard's points lie off the path, or the horse's) is
    // killed when it must be, else collected, with a warning naming its template.
    engine::Promise<void> Move(const std::vector<PathPoint*>& path);
    // Throws the figure away; resolves when it is destroyed. A second call does nothing.
    engine::Promise<void> Kill();
    // Boards the figure: it shrinks, is collected and destroyed.
    void PlayInAnimation();
    void StopMoving();

    const static_data::Unit* Data() const { return m_data; }
    bool MustBeKilled() const { return m_must_be_killed; }
    const engine::ReactiveProperty<bool>& IsDead() const { return m_is_dead; }
    const engine::ReactiveProperty<bool>& IsCollected() const { return m_is_collected; }
    // The template the look was made from; empty when there was none to make.
    const std::string& FigureTemplate() const { return m_figure_template; }
    core::AbstractAnimationController* AnimationController() const { return m_animation_controller.Get(); }

protected:
    void OnDestroy() override;

private:
    void MakeFigure(const std::string& path);
    void OnWalkEnded();

    engine::Handle<ui_views::ItemCountView> m_reward;
    engine::Handle<core::AbstractAnimationController> m_animation_controller;
    engine::Sequence m_move_sequence;
    const static_data::Unit* m_data = nullptr;
    bool m_must_be_killed = false;
    bool m_boarding = false;
    std::string m_figure_template;
    engine::ReactiveProperty<bool> m_is_dead{false};
    engine::ReactiveProperty<bool> m_is_collected{false};
    engine::Promise<void> m_dead;
};

// A guard at the path: figures that must be killed and reach one of its attack points are thrown away at the kill
// time of its attack; one that arrives later in the same attack goes at once.
class ObstacleView : public engine::Component {
public:
    static const core::AnimationData IDLE;
    static const core::AnimationData ATTACK;
    static const core::AnimationData PROJECTILE;
    static constexpr float PROJECTILE_LINGER = 0.5f;
    static constexpr const char* PROJECTILE_TEMPLATE = "Windows/RecruitWindow/Projectile";

    std::vector<engine::Handle<PathPoint>> _attackPoints;
    // Optional: the projectile template, where it starts (else the first attack point), the attack sound key.
    std::string _projectilePrefab;
    engine::Handle<engine::GameObject> _projectileSpawnPoint;
    float _killUnitLatency = 0.5f;
    std::string _attackSound;

    void Init();
    // Ends the watch of the attack points.
    void Dispose() { m_subscriptions.Clear(); }

    bool IsAttacking() const { return m_is_attacking; }
    bool HasKillTimeTriggered() const { return m_has_kill_time_triggered; }

protected:
    void OnDestroy() override { m_subscriptions.Dispose(); }

private:
    void HandleUnitArrival(UnitUIView& unit);
    void Attack();
    void KillWaitingUnits();
    void CreateProjectile();

    engine::Handle<core::AbstractAnimationController> m_animation_controller;
    std::vector<engine::Handle<UnitUIView>> m_units_to_kill;
    engine::CompositeDisposable m_subscriptions;
    bool m_is_attacking = false;
    bool m_has_kill_time_triggered = false;
};

// The horse at the path's end: it boards every granted figure that reaches its point.
class HorseView : public engine::Component {
public:
    static const core::AnimationData IDLE_OPEN;
    static const core::AnimationData IDLE_CLOSE;
    static const core::AnimationData IN;
    static const core::AnimationData CLOSE;

    // Set on the template, before the view starts watching it.
    void SetOnBoardPoint(PathPoint* point);

    engine::Promise<void> PlayIdleOpenAnimation();
    engine::Promise<void> PlayIdleCloseAnimation();
    engine::Promise<void> PlayInAnimation();
    engine::Promise<void> PlayCloseAnimation();

protected:
    void Awake() override;
    void OnDestroy() override { m_subscription.Dispose(); }

private:
    engine::Promise<void> PlayOn(const core::AnimationData& animation, bool loop);

    engine::Handle<PathPoint> m_on_board_point;
    engine::Handle<core::AbstractAnimationController> m_animation_controller;
    engine::Disposable m_subscription;
};

class FireworkView : public engine::Component {
public:
    static const core::AnimationData FIRE;

    void PlayFireAnimation();
};

// The scene's template pieces: the reward figure, a guard's projectile.
void RegisterRecruitSceneTemplates(engine::Engine& engine);
// An animator with these states (name, seconds, looped) on the object, so its plays take their time.
void AddSceneAnimator(engine::GameObject& object, const std::string& controller_name,
                      const std::vector<std::tuple<std::string, float, bool>>& states);

} // namespace windows
