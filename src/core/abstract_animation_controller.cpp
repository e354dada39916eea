/*
 * Holds the parts of animation control that do not depend on what animates the object: sequences,
 * alpha tweens, particle switching and the bookkeeping of the current play promise. Back-ends
 * implement Play and use the protected helpers to replace, hand over or resolve that promise.
 * Deferred work reaches the controller through handles, since it can be destroyed while a sequence
 * or tween is still running.
 */
#include "core/abstract_animation_controller.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/pooled_storage.h"
#include "engine/tween_manager.h"
#include "engine/widgets/particle_system.h"

#include <memory>

namespace core {

engine::Promise<void> AbstractAnimationController::PlaySequence(const std::vector<AnimationData>& animations,
                                                                bool loop_last) {
    // Sequences play on every hit of some weapons: the copy lives in pooled blocks.
    using Steps = std::vector<AnimationData, engine::PoolAllocator<AnimationData>>;
    // Every step shares this one copy, which lives until the last callback holding it is released.
    std::shared_ptr<const Steps> list = engine::MakePooled<Steps>(animations.begin(), animations.end());
    engine::Handle<AbstractAnimationController> self(this);
    engine::Promise<void> chain = engine::Promise<void>::Resolved();
    for (size_t j = 0; j < list->size(); ++j) {
        // With three animations and loop_last set, only j = 2 loops, as 2 + 1 equals the size. An
        // empty list skips the loop and returns the resolved promise.
        bool loop = loop_last && j + 1 == list->size();
        // Each step waits for the promise of the one before, so Play is called for one animation
        // at a time.
        chain = chain.Then([self, list, j, loop]() -> engine::Promise<void> {
            // A controller destroyed mid-sequence lets the rest of the chain go on.
            if (!self) {
                return engine::Promise<void>::Resolved();
            }
            return self->Play((*list)[j], loop);
        });
    }
    return chain;
}

bool AbstractAnimationController::HasSkin(const std::string& skin_name) const {
    (void)skin_name;
    return false;
}

void AbstractAnimationController::GoToRandomTime() {
    GoToTime(GetEngine().GetRandom().Value());
}

engine::Tweener<float> AbstractAnimationController::AlphaTween(float end_alpha, float duration) {
    engine::Handle<AbstractAnimationController> self(this);
    return GetEngine()
        .Tweens()
        .To([self] { return self ? self->Alpha() : 0.0f; },
            [self](float value) {
                if (self) {
                    self->SetAlpha(value);
                }
            },
            end_alpha, duration)
        .SetLink(GetGameObject());
}

void AbstractAnimationController::SetCurrentPlayingAnimation(const AnimationData& animation) {
    m_current_playing_animation = animation;
    m_last_played_animation = animation;
}

engine::Promise<void> AbstractAnimationController::ResolvedCurrentPromise() {
    // Overwrites the member without resolving what it held. A pending promise has to be resolved
    // or taken beforehand, or ResolvePendingPlay can no longer reach those waiting on it.
    m_current_play_animation_promise = engine::Promise<void>::Resolved();
    return *m_current_play_animation_promise;
}

bool AbstractAnimationController::HasPendingPlay() const {
    return m_current_play_animation_promise && m_current_play_animation_promise->IsPending();
}

bool AbstractAnimationController::ResolvePendingPlay() {
    if (!HasPendingPlay()) {
        return false;
    }
    // A copy: continuations may start a new play that replaces the member.
    engine::Promise<void> pending = *m_current_play_animation_promise;
    pending.Resolve();
    return true;
}

void AbstractAnimationController::PlayOrStopParticles(float alpha) const {
    // Each system of the tree is in the list, so none is asked to pass the call on to its children.
    for (engine::ParticleSystem* particles : GetGameObject().GetComponentsInChildren<engine::ParticleSystem>()) {
        // The comparison is exact: at 0.99 the systems are stopped, so a fade in starts them only
        // when it arrives at 1.
        if (alpha == 1.0f) {
            particles->Play(false);
        } else {
            particles->Stop(false);
        }
    }
}

std::optional<engine::Promise<void>> AbstractAnimationController::TakePendingPlay() const {
    if (!HasPendingPlay()) {
        return std::nullopt;
    }
    // The member is kept, so HasPendingPlay stays true until the caller resolves the promise or a
    // new one replaces it.
    return m_current_play_animation_promise;
}

void AbstractAnimationController::OnDestroy() {
    // An override that does not call this leaves a pending play unresolved.
    ResolvePendingPlay();
}

} // namespace core
