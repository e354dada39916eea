/*
 * Plays named states of an engine Animator and reports their end through promises. Play settles
 * the play before it, then StartState starts the state and, when it does not loop, subscribes a
 * per-frame watch that resolves once the state ends. While that watch runs the animator is kept
 * animating off screen, and StopWatch puts the saved mode back, so Play calls StopWatch before
 * StartState. SetAlpha works apart from this, spreading opacity over cached renderers and
 * skeletons.
 */
#include "core/engine_animation_controller.h"

#include "core/skeleton_look.h"
#include "engine/dispose_on_destroy.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/pooled_storage.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/skeleton_animation.h"
#include "engine/widgets/sprite_renderer.h"

#include <memory>

namespace core {

void EngineAnimationController::Init(engine::Animator& anim) {
    // This animator keeps its state while disabled by nature, which is what the pause relies on.
    m_animator = &anim;
}

void EngineAnimationController::Awake() {
    // An animator given through Init beforehand is kept; the search through the children is only a
    // fallback.
    if (!m_animator) {
        if (engine::Animator* found = GetComponentInChildren<engine::Animator>()) {
            Init(*found);
        }
    }
}

void EngineAnimationController::OnDestroy() {
    // Ends the per-frame watch and restores the culling mode before the base class tears down.
    StopWatch();
    AbstractAnimationController::OnDestroy();
}

bool EngineAnimationController::PlayOnInvisible() const {
    // True for AlwaysAnimate alone; any other culling mode reads as false, and setting false
    // selects CullCompletely.
    return m_animator && m_animator->CullingMode() == engine::AnimatorCullingMode::AlwaysAnimate;
}

void EngineAnimationController::SetPlayOnInvisible(bool value) {
    if (m_animator) {
        m_animator->SetCullingMode(value ? engine::AnimatorCullingMode::AlwaysAnimate
                                         : engine::AnimatorCullingMode::CullCompletely);
    }
}

void EngineAnimationController::SetChildVisible(const std::string& bone_name, bool visible) {
    (void)bone_name;
    (void)visible;
}

void EngineAnimationController::SetChildVisibleByPattern(const std::string& bone_name_pattern, bool visible) {
    (void)bone_name_pattern;
    (void)visible;
}

engine::Vector2 EngineAnimationController::GetBoneLocalPosition(const std::string& bone_name) const {
    if (!m_animator) {
        // A missing animator or bone gives a zero vector, the same as a bone at the origin;
        // HasBone tells the two apart.
        return {};
    }
    const engine::GameObject* child = m_animator->GetGameObject().Find(bone_name);
    if (!child) {
        return {};
    }
    engine::Vector3 position = child->GetTransform().LocalPosition();
    return {position.x, position.y};
}

bool EngineAnimationController::HasBone(const std::string& bone_name) const {
    return m_animator && m_animator->GetGameObject().Find(bone_name) != nullptr;
}

engine::Promise<void> EngineAnimationController::Play(const AnimationData& animation, bool loop) {
    ResolvePendingPlay();
    if (CurrentPlayingAnimation() == animation && m_current_play_animation_promise) {
        // Not restarted: the caller gets the promise just resolved, and the animation goes on.
        return *m_current_play_animation_promise;
    }
    // A continuation of the promise just resolved may have started a play of its own; this one takes
    // over, and that play's promise is resolved once this one is in place.
    std::optional<engine::Promise<void>> superseded = TakePendingPlay();
    // Must come before StartState, which saves the current culling mode. With the old watch still
    // active it would save the forced mode and later restore that instead of the real one.
    StopWatch();
    SetCurrentPlayingAnimation(animation);
    engine::Promise<void> promise;
    if (!m_animator) {
        ClearCurrentPlayingAnimation();
        promise = ResolvedCurrentPromise();
    } else {
        // Recorded before the state starts, so the play is already registered by the time anything
        // reacts to it.
        m_current_play_animation_promise = promise;
        SetLastPlayingAnimation(animation);
        // Marks this play. If a newer one has begun when the continuation runs, the numbers differ
        // and the newer animation is not cleared.
        unsigned serial = ++m_play_serial;
        engine::Handle<EngineAnimationController> self(this);
        // A looping state has no end to wait for: its promise resolves once it has started, and it
        // stays the current animation. The handle guards against the controller being gone by
        // then.
        StartState(animation, loop).Then([self, promise, loop, serial] {
            if (self && !loop && self->m_play_serial == serial) {
                self->ClearCurrentPlayingAnimation();
            }
            promise.Resolve();
        });
    }
    if (superseded) {
        superseded->Resolve();
    }
    return promise;
}

engine::Promise<void> EngineAnimationController::StartState(const AnimationData& animation, bool loop) {
    engine::Animator& animator = *m_animator;
    // On an inactive object nothing is started and the promise is already resolved, so callers do
    // not wait for a state that cannot advance.
    if (!animator.GetGameObject().ActiveInHierarchy()) {
        return engine::Promise<void>::Resolved();
    }
    m_saved_play_on_invisible = PlayOnInvisible();
    // A culled animator could stop advancing off screen, and the watch below would then never see
    // the state finish.
    SetPlayOnInvisible(true);
    animator.SetEnabled(true);
    animator.Play(animation.Name());
    if (loop) {
        // Nothing watches a looping state, so the normal culling mode returns right away.
        RestorePlayOnInvisible();
        return engine::Promise<void>::Resolved();
    }
    engine::Promise<void> inner;
    engine::Handle<engine::Animator> watched(&animator);
    engine::Handle<EngineAnimationController> self(this);
    // The callback has to cancel its own subscription, which exists only after the subscribe call
    // returns. The shared slot is captured empty and filled afterwards.
    auto slot = engine::MakePooled<engine::Disposable>();
    std::int32_t hash = animation.Hash();
    m_subscription =
        GetEngine().Streams().SubscribeEveryUpdate([watched, self, slot, hash, inner](const long long&) {
            // The animator has been destroyed: the watch ends without resolving the inner promise.
            engine::Animator* current = watched.Get();
            if (!current) {
                slot->Dispose();
                return;
            }
            // Switches the component back on if it was disabled during the play, as the state
            // would otherwise stand still.
            if (!current->IsActiveAndEnabled()) {
                current->SetEnabled(true);
            }
            engine::AnimatorStateInfo info = current->GetCurrentAnimatorStateInfo(0);
            // Waits while the same state is below its full length. At time 0.6 with the same hash
            // it goes on waiting; at 1.0, or at 0.3 in a different state, the play counts as over.
            if (info.normalized_time < 1.0f && info.hash == hash) {
                return;
            }
            if (self) {
                // Done before resolving, because a continuation may start a new play, and stopping
                // afterwards would cancel that play's watch.
                self->StopWatch();
            }
            slot->Dispose();
            inner.Resolve();
        });
    *slot = m_subscription;
    // Ties the subscription to the animator's object, so it goes when the object does.
    engine::AddTo(m_subscription, animator.GetGameObject());
    return inner;
}

void EngineAnimationController::StopWatch() {
    m_subscription.Dispose();
    m_subscription = engine::Disposable();
    RestorePlayOnInvisible();
}

void EngineAnimationController::RestorePlayOnInvisible() {
    // The saved mode is used once and then cleared, so repeated StopWatch calls do not overwrite a
    // mode set later.
    if (m_saved_play_on_invisible) {
        bool saved = *m_saved_play_on_invisible;
        m_saved_play_on_invisible.reset();
        SetPlayOnInvisible(saved);
    }
}

void EngineAnimationController::GoToTime(float val) {
    (void)val;
}

void EngineAnimationController::StopOnTime(float val) {
    (void)val;
}

bool EngineAnimationController::HasAnimation(const AnimationData& animation) const {
    if (!m_animator || !m_animator->Controller()) {
        return false;
    }
    for (const engine::AnimatorStateDefinition& state : m_animator->Controller()->States()) {
        // Compares hashes, as the watch in StartState does, so a match here means the same as a
        // match there.
        if (engine::Animator::StringToHash(state.name) == animation.Hash()) {
            return true;
        }
    }
    return false;
}

bool EngineAnimationController::AnimationEnabled() const {
    return m_animator && m_animator->IsEnabled();
}

void EngineAnimationController::SetAnimationEnabled(bool value) {
    if (m_animator) {
        m_animator->SetEnabled(value);
    }
}

void EngineAnimationController::SetAlpha(float value) {
    // Skipping needs both an equal value and a valid flag; clearing the flag forces the same alpha
    // to be applied again.
    if (value == m_alpha && m_alpha_is_valid) {
        return;
    }
    if (value != m_alpha) {
        m_alpha_is_valid = false;
    }
    m_alpha = value;
    // The value is already stored at this point, so it is remembered even though nothing is drawn
    // with it.
    if (!IsAlive()) {
        return;
    }
    // Gathered only while the list is empty, then reused. Entries can be destroyed in the
    // meantime, which is why each one is tested below.
    if (m_renderers.empty()) {
        m_renderers = ActiveInTree<engine::SpriteRenderer>();
    }
    if (m_skeletons.empty()) {
        m_skeletons = ActiveInTree<engine::SkeletonAnimation>();
    }
    for (const auto& renderer : m_renderers) {
        if (renderer) {
            engine::Color color = renderer->Color();
            color.a = value;
            renderer->SetColor(color);
        }
    }
    for (const auto& skeleton : m_skeletons) {
        if (skeleton) {
            SkeletonLook& look = SkeletonLook::Of(*skeleton);
            engine::Color color = look.Color();
            color.a = value;
            look.SetColor(color);
        }
    }
    if (m_animator) {
        bool active = IsAnimatorNeedToBeActive();
        if (m_animator->IsEnabled() != active) {
            m_animator->SetEnabled(active);
            // The animator may show or hide renderers: gather them again and apply once more, which
            // also sees to the particle systems.
            m_alpha_is_valid = false;
            m_renderers.clear();
            // The second pass gets past the early return because the flag was just cleared, and it
            // collects the renderers afresh because the list is empty.
            SetAlpha(value);
            return;
        }
    }
    PlayOrStopParticles(value);
}

void EngineAnimationController::SetColor(engine::Color color) {
    (void)color;
}

bool EngineAnimationController::AnimatorActive() const {
    return m_animator && m_animator->GetGameObject().ActiveInHierarchy();
}

void EngineAnimationController::SetTrigger(const AnimationData& trigger) {
    // The parameter setters drop the call when the object is inactive; nothing is queued for
    // later. A disabled component on an active object still receives it.
    if (AnimatorActive()) {
        m_animator->SetTrigger(trigger.Name());
    }
}

void EngineAnimationController::SetInteger(const AnimationData& name, int value) {
    if (AnimatorActive()) {
        m_animator->SetInteger(name.Name(), value);
    }
}

void EngineAnimationController::SetFloat(const AnimationData& name, float value) {
    if (AnimatorActive()) {
        m_animator->SetFloat(name.Name(), value);
    }
}

void EngineAnimationController::SetBoolean(const AnimationData& name, bool value) {
    if (AnimatorActive()) {
        m_animator->SetBool(name.Name(), value);
    }
}

engine::Promise<void> EngineAnimationController::OnCompleteCurrentAnimation() {
    // A play still recorded here already has a promise for its end, so that one is shared.
    if (m_current_play_animation_promise) {
        return *m_current_play_animation_promise;
    }
    if (!m_animator) {
        return engine::Promise<void>::Resolved();
    }
    engine::Promise<void> changed;
    engine::Handle<engine::Animator> watched(m_animator);
    auto slot = engine::MakePooled<engine::Disposable>();
    // With no recorded play, the end is taken to be the first change away from this state. A state
    // that loops into itself keeps its hash and so keeps the promise waiting.
    std::int32_t noted = m_animator->GetCurrentAnimatorStateInfo(0).hash;
    *slot = GetEngine().Streams().SubscribeEveryUpdate([watched, slot, noted, changed](const long long&) {
        engine::Animator* current = watched.Get();
        if (!current) {
            slot->Dispose();
            return;
        }
        if (!current->IsActiveAndEnabled()) {
            current->SetEnabled(true);
        }
        if (current->GetCurrentAnimatorStateInfo(0).hash != noted) {
            slot->Dispose();
            changed.Resolve();
        }
    });
    // Stops the per-frame check when the animator's object is destroyed, even if the state never
    // changed.
    engine::AddTo(*slot, m_animator->GetGameObject());
    return changed;
}

void EngineAnimationController::AddSkin(const std::string& value, const std::string& custom_name) {
    (void)value;
    (void)custom_name;
}

void EngineAnimationController::RemoveSkin(const std::string& value) {
    (void)value;
}

std::vector<std::string> EngineAnimationController::GetAnimations() const {
    std::vector<std::string> names;
    if (m_animator && m_animator->Controller()) {
        for (const engine::AnimatorStateDefinition& state : m_animator->Controller()->States()) {
            names.push_back(state.name);
        }
    }
    return names;
}

} // namespace core
