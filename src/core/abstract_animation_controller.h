#pragma once

#include "core/animation_data.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math_types.h"
#include "engine/promise.h"
#include "engine/tween.h"
#include "foundation/animation_look.h"

#include <optional>
#include <string>
#include <vector>

namespace core {

// The one interface every animated object is driven through, whatever animates it: the engine's
// state-machine animator, a skeleton in the world or on the UI canvas, or nothing at all. Callers
// play animations by name and chain on the promises they get back.
//
// Play contract shared by every back-end: the promise resolves when a non-looping animation has
// completed, at once for a looping one, and at once when nothing can be played (inactive object,
// missing art, a name the art lacks); it never rejects, except on a UI skeleton that is gone.
// Starting a different animation resolves the pending promise of the previous one; asking again for
// the animation that is playing does not restart it. When the controller's object is destroyed, a
// pending play promise is resolved, so chains waiting on it go on.
//
// The facade's `Enabled` flag is AnimationEnabled()/SetAnimationEnabled(): it is whether the
// animating component runs, which is not the controller component's own IsEnabled()/SetEnabled().
class AbstractAnimationController : public engine::Component, public foundation::AnimationLook {
public:
    // Whether the animation keeps running while the object is off-screen.
    virtual bool PlayOnInvisible() const = 0;
    virtual void SetPlayOnInvisible(bool value) = 0;
    // Plays the animations one after another; with loop_last the last one loops, and the promise then
    // resolves as soon as it has started. The list is copied, so the caller may change its own.
    virtual engine::Promise<void> PlaySequence(const std::vector<AnimationData>& animations, bool loop_last);
    // Shows or hides the parts attached to one bone, or to every bone whose name starts with the
    // pattern.
    virtual void SetChildVisible(const std::string& bone_name, bool visible) = 0;
    virtual void SetChildVisibleByPattern(const std::string& bone_name_pattern, bool visible) = 0;
    // Position of a bone (or child object) relative to its parent; (0, 0) when there is none.
    virtual engine::Vector2 GetBoneLocalPosition(const std::string& bone_name) const = 0;
    virtual bool HasBone(const std::string& bone_name) const = 0;
    virtual engine::Promise<void> Play(const AnimationData& animation, bool loop) = 0;
    // Moves the current animation to that fraction (0 to 1) of its length.
    virtual void GoToTime(float val) = 0;
    virtual void StopOnTime(float val) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual bool HasAnimation(const AnimationData& animation) const = 0;
    virtual bool AnimationEnabled() const = 0;
    virtual void SetAnimationEnabled(bool value) = 0;
    // The opacity last set, 0 to 1.
    float Alpha() const override = 0;
    void SetAlpha(float value) override = 0;
    // Tints everything the object draws, alpha included.
    void SetColor(engine::Color color) override = 0;
    // Animator parameters; meaningful only on objects driven by the engine animator.
    virtual void SetTrigger(const AnimationData& trigger) = 0;
    virtual void SetInteger(const AnimationData& name, int value) = 0;
    virtual void SetFloat(const AnimationData& name, float value) = 0;
    virtual void SetBoolean(const AnimationData& name, bool value) = 0;
    // Resolves when the animation now playing completes.
    virtual engine::Promise<void> OnCompleteCurrentAnimation() = 0;
    // Skins to combine, keyed by custom_name or, when that is empty, by the skin's own name. Nothing
    // changes on screen until UpdateSkin applies the combination.
    virtual void AddSkin(const std::string& value, const std::string& custom_name = {}) = 0;
    virtual void RemoveSkin(const std::string& value) = 0;
    virtual void ClearSkin() = 0;
    virtual void UpdateSkin() = 0;
    // Names of every animation the art has.
    virtual std::vector<std::string> GetAnimations() const = 0;
    virtual bool HasSkin(const std::string& skin_name) const;

    // GoToTime with a uniformly random fraction, both ends included.
    void GoToRandomTime();
    // Drives Alpha from its current value to end_alpha; killed when the object is destroyed.
    engine::Tweener<float> AlphaTween(float end_alpha, float duration);

    // The animation playing and not yet finished; none when idle.
    const std::optional<AnimationData>& CurrentPlayingAnimation() const { return m_current_playing_animation; }
    // The last animation a back-end actually started.
    const std::optional<AnimationData>& LastPlayingAnimation() const { return m_last_playing_animation; }
    void SetLastPlayingAnimation(std::optional<AnimationData> animation) {
        m_last_playing_animation = std::move(animation);
    }
    // The last animation requested: every value CurrentPlayingAnimation took.
    const std::optional<AnimationData>& LastPlayedAnimation() const { return m_last_played_animation; }
    void SetLastPlayedAnimation(std::optional<AnimationData> animation) {
        m_last_played_animation = std::move(animation);
    }

protected:
    // Records the animation as the last played one too.
    void SetCurrentPlayingAnimation(const AnimationData& animation);
    // Leaves LastPlayedAnimation as it is.
    void ClearCurrentPlayingAnimation() { m_current_playing_animation.reset(); }

    // Replaces the current play promise with an already-resolved one and returns it.
    engine::Promise<void> ResolvedCurrentPromise();
    bool HasPendingPlay() const;
    // Resolves the pending play promise, if any; true when there was one.
    bool ResolvePendingPlay();
    // The current play promise while it is pending, left to the caller to resolve.
    std::optional<engine::Promise<void>> TakePendingPlay() const;

    void OnDestroy() override;

    // The components of that kind on the active objects of this object's tree, this object included.
    template <class T> std::vector<engine::Handle<T>> ActiveInTree() const {
        std::vector<engine::Handle<T>> handles;
        for (T* component : GetGameObject().template GetComponentsInChildren<T>()) {
            handles.emplace_back(component);
        }
        return handles;
    }
    // Plays every particle system of the active tree at an alpha of exactly 1 and stops them below.
    void PlayOrStopParticles(float alpha) const;

    // The promise handed out by the latest Play; none before the first.
    std::optional<engine::Promise<void>> m_current_play_animation_promise;

private:
    std::optional<AnimationData> m_last_playing_animation;
    std::optional<AnimationData> m_current_playing_animation;
    std::optional<AnimationData> m_last_played_animation;
};

} // namespace core
