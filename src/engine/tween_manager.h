#pragma once

#include "engine/math_types.h"
#include "engine/tween.h"

#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

// Creates and plays the tweens of one engine (Engine::Tweens()). Once a frame, in the tweens
// stage (the late tweens stage for tweens set to UpdateType::Late), every playing tween advances by
// the frame's scaled delta time, or the unscaled one when it ignores the time scale. Tweens created
// during a stage start on the next frame.
//
// Steady playback does not allocate: tweens live in one vector of cores walked by index, and the
// killed ones are compacted away after the pass.
class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The getter is read when the tween starts (after its delay); the setter gets every value.
    // A missing getter or setter is logged and gives an inactive handle.
    Tweener<float> To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    Tweener<Vector2> To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                        float duration);
    Tweener<Vector3> To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                        float duration);
    Tweener<Color> To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
    // Along the shortest arc. Relative: the end rotation is applied on top of the start one.
    Tweener<Quaternion> ToRotation(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                                   Quaternion end, float duration);
    // Interpolates Euler angles (degrees), each axis the short way round; relative angles are
    // taken as they are, so a relative 360 is a full turn.
    Tweener<Quaternion> ToEuler(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                                Vector3 end_degrees, float duration);
    // Plays start + offset_at(eased fraction) around the value read at the start, and lands back
    // on exactly that value: the base of punches and shakes.
    Tweener<Vector3> ToOffset(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                              std::function<Vector3(float)> offset_at, float duration);

    Sequence CreateSequence();
    // A tween with no value: callback is its onComplete.
    Tween DelayedCall(float delay, TweenCallback callback, bool ignore_time_scale = true);

    // Tweens inside sequences are matched too (and killed on their own; the sequence plays on).
    // Returns how many were killed.
    int KillByTarget(const void* target, bool complete = false);
    int KillById(int id, bool complete = false);
    int KillById(const std::string& id, bool complete = false);
    void KillAll(bool complete = false);
    // Kills (onKill only) every tween linked to the object or to one of its descendants, nested ones included. The
    // engine calls it when the object is destroyed, before anything of it is torn down: kill callbacks still see the
    // object and its children whole, rather than running a frame later on freed memory.
    int KillLinkedTo(const GameObject& object);
    // Live tweens not inside a sequence (a sequence counts once).
    int ActiveCount() const;
    // Of those, the ones that play on: neither paused nor complete (a kept tween that ended, or one paused, does not).
    int PlayingCount() const;
    // Reserves room; more tweens than that still work.
    void SetCapacity(int tweeners, int sequences);
    // Whether a live tween that has not completed animates the target, sequences included.
    bool IsTweening(const void* target) const;
    // Kills everything without a callback and makes new tweens inert: the engine calls it before
    // it tears its scene down, so that nothing calls back into destroyed objects.
    void Shutdown();

private:
    using CorePtr = std::shared_ptr<detail::TweenCore>;

    void Update(UpdateType phase);
    void Compact();
    CorePtr Add(CorePtr core);
    bool CheckAccessors(bool has_getter, bool has_setter, const char* what) const;
    // Live cores matching the predicate, searching sequences for nested ones; a matching
    // sequence is taken whole.
    std::vector<CorePtr> Collect(const std::function<bool(const detail::TweenCore&)>& match) const;
    int KillCollected(const std::vector<CorePtr>& cores, bool complete);

    Engine& m_engine;
    std::vector<CorePtr> m_tweens;
    // Shared with the tweens (weakly), which report their links to it.
    std::shared_ptr<detail::TweenLinkIndex> m_link_index;
    uint64_t m_next_order = 1;
    // KillLinkedTo's buffers, kept so that a destroy allocates nothing once they have grown.
    std::vector<CorePtr> m_linked;
    std::vector<const GameObject*> m_linked_walk;
    int m_stage_callback = 0;
    int m_late_stage_callback = 0;
    bool m_updating = false;
    bool m_shut_down = false;
};

} // namespace engine
