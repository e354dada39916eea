/*
 * Plays pooled effects at a point and hands each back to its pool after its last animation. Both
 * static operations rent through the same helper and then chain on promises: the explosion leads
 * straight to the return, while the longer run goes through in and idle, a wait, and out. Each
 * callback carries a handle instead of a pointer and looks the effect up again, so the chain
 * simply stops when the effect has been destroyed between two steps.
 */
#include "battle/explosion_animation.h"

#include "battle/playfield_pool_manager.h"
#include "core/abstract_animation_controller.h"
#include "core/animation_controller_factory.h"
#include "core/animation_data.h"
#include "core/game_logger.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/transform.h"

#include <vector>

namespace battle {

namespace {

// The promise is taken by value, so the coroutine holds its own copy while suspended; a reference
// to the local one in Wait would dangle once Wait has returned.
engine::Routine ResolveAfter(double seconds, engine::Promise<void> promise) {
    co_await engine::WaitForSeconds(seconds);
    promise.Resolve();
}

} // namespace

void ExplosionAnimation::Awake() {
    m_animator = core::AnimationControllerFactory::CreateAnimationController(GetGameObject());
}

engine::Promise<void> ExplosionAnimation::Play(const char* name) {
    // Without an animator the step counts as finished at once, so a chain built on it still
    // reaches the return to the pool.
    if (m_animator == nullptr) {
        return engine::Promise<void>::Resolved();
    }
    return m_animator->Play(core::AnimationData(name), false);
}

engine::Promise<void> ExplosionAnimation::PlayInThenIdle() {
    if (m_animator == nullptr) {
        return engine::Promise<void>::Resolved();
    }
    static const std::vector<core::AnimationData> in_then_idle{core::AnimationData(IN), core::AnimationData(IDLE)};
    return m_animator->PlaySequence(in_then_idle, false);
}

engine::Promise<void> ExplosionAnimation::PlayExplosion() {
    return Play(EXPLOSION);
}

engine::Promise<void> ExplosionAnimation::PlayOut() {
    return Play(OUT);
}

ExplosionAnimation& ExplosionAnimation::SetPosition(engine::Vector3 position) {
    GetTransform().SetPosition(position);
    return *this;
}

engine::Promise<void> ExplosionAnimation::Wait(float seconds) {
    engine::Promise<void> done;
    // A wait of zero or less is resolved before it is handed back, and no routine is started.
    if (seconds <= 0.0f) {
        done.Resolve();
        return done;
    }
    // The wait is tied to the effect: an effect destroyed meanwhile never goes on.
    StartRoutine(ResolveAfter(static_cast<double>(seconds), done));
    return done;
}

ExplosionAnimation* ExplosionAnimation::Rent(PlayfieldPoolManager& pool, const std::string& effect_template,
                                             engine::Vector3 position) {
    BattleEffect* rented = pool.RentEffect(effect_template);
    // The cast gives null both when nothing was rented and when the template holds an effect of
    // another class. Only the second case leaves an object to give back, hence the separate check
    // of the rented pointer below.
    auto* effect = dynamic_cast<ExplosionAnimation*>(rented);
    if (effect == nullptr) {
        core::GameLogger::error("[ExplosionAnimation] No animated effect at " + effect_template);
        if (rented != nullptr) {
            pool.ReturnEffect(effect_template, *rented);
        }
        return nullptr;
    }
    effect->SetPosition(position);
    return effect;
}

// The pool is reached only while the effect exists: effects live under their playfield's object, which owns the
// pool, so a live effect means a live pool.
void ExplosionAnimation::PlayExplosionAndDestroy(PlayfieldPoolManager& pool, const std::string& effect_template,
                                                 engine::Vector3 position) {
    ExplosionAnimation* effect = Rent(pool, effect_template, position);
    if (effect == nullptr) {
        return;
    }
    engine::Handle<ExplosionAnimation> handle(effect);
    // The callback runs after this call has returned, when the caller's effect_template may be
    // gone. It therefore keeps a pointer to the string the pool hands out, which has to stay in
    // place until the effect is returned.
    const std::string* name = &pool.EffectTemplateName(effect_template);
    effect->PlayExplosion().Then([handle, &pool, name] {
        if (ExplosionAnimation* alive = handle.Get()) {
            pool.ReturnEffect(*name, *alive);
        }
    });
}

void ExplosionAnimation::PlayAndDestroy(PlayfieldPoolManager& pool, const std::string& effect_template,
                                        engine::Vector3 position, float wait_time) {
    ExplosionAnimation* effect = Rent(pool, effect_template, position);
    if (effect == nullptr) {
        return;
    }
    engine::Handle<ExplosionAnimation> handle(effect);
    const std::string* name = &pool.EffectTemplateName(effect_template);
    effect->PlayInThenIdle().Then([handle, &pool, name, wait_time] {
        ExplosionAnimation* alive = handle.Get();
        if (alive == nullptr) {
            return;
        }
        // The wait starts only after idle has ended, so wait_time adds to the length of both
        // animations; with 0 the out animation follows idle directly.
        alive->Wait(wait_time).Then([handle, &pool, name] {
            ExplosionAnimation* waited = handle.Get();
            if (waited == nullptr) {
                return;
            }
            waited->PlayOut().Then([handle, &pool, name] {
                if (ExplosionAnimation* done = handle.Get()) {
                    pool.ReturnEffect(*name, *done);
                }
            });
        });
    });
}

} // namespace battle
