#pragma once

#include "engine/ease.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/tween_link_index.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

enum class LoopType {
    Restart,     // every loop plays from the start again
    Yoyo,        // every other loop plays backwards
    Incremental, // every loop continues from where the previous one ended (a sequence restarts instead)
};

using TweenCallback = std::function<void()>;

// Which tween phase of the frame plays a tween (Engine's frame order): Normal after the routines, before the
// components' LateUpdate; Late after LateUpdate, for tweens that follow what LateUpdate moves.
enum class UpdateType : uint8_t { Normal, Late };

namespace detail {

enum class CallbackSlot : uint8_t { Start, Update, StepComplete, Complete, Kill, Count };

// A point of a tween's body: `position` seconds into loop `loop`. at_end tells the end of a loop
// from its start when a loop lasts no time at all.
struct Playhead {
    int loop = 0;
    double position = 0.0;
    bool at_end = false;
};

// The state shared by every handle to one tween, and the playback rules common to single values
// and sequences. Subclasses say how a point of the tween is shown (Render). Times are kept in
// double so that long-running loops do not drift.
//
// Playback is a body of BodyDuration() seconds played Loops() times after a delay. The body position
// is (completed loops, position in the loop). A tween inside a sequence has no clock of its own:
// the sequence seeks it to points of its timeline, its delay being part of its slot there.
class TweenCore {
public:
    enum class Kind : uint8_t { Value, Callback, Sequence };

    TweenCore(Kind kind, double duration);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    Kind GetKind() const { return m_kind; }

    void SetEase(Ease ease);
    void SetEaseCurve(std::function<float(float)> curve);
    void SetDelay(float seconds);
    void SetLoops(int count, LoopType type);
    void SetIgnoreTimeScale(bool ignore) { m_ignore_time_scale = ignore; }
    void SetUpdateType(UpdateType type) { m_update_type = type; }
    void SetLink(GameObject& object);
    // The index of the manager that plays this tween, told of every link; and the tween's place in its play order.
    void JoinManager(std::weak_ptr<TweenLinkIndex> index, uint64_t order) {
        m_link_index = std::move(index);
        m_order = order;
    }
    const std::weak_ptr<TweenLinkIndex>& LinkIndex() const { return m_link_index; }
    uint64_t Order() const { return m_order; }
    void SetTarget(const void* target) { m_target = target; }
    void SetAutoKill(bool auto_kill) { m_auto_kill = auto_kill; }
    void SetRelative(bool relative);
    virtual void MakeFrom();
    void SetId(int id);
    void SetId(std::string id);
    void SetCallback(CallbackSlot slot, TweenCallback callback);
    // While that callback runs, a replacement set from inside it is not visible yet.
    const TweenCallback& Callback(CallbackSlot slot) const { return m_callbacks[Index(slot)]; }

    void Kill(bool complete);
    // Teardown: dead without a single callback.
    void KillSilently();
    void Complete();
    void Pause();
    void Play();
    void Restart();
    void Goto(float seconds);

    bool IsKilled() const { return m_killed; }
    bool IsPaused() const { return !m_playing; }
    bool IsComplete() const { return m_complete; }
    bool IsNested() const { return m_nested; }
    bool IgnoresTimeScale() const { return m_ignore_time_scale; }
    UpdateType GetUpdateType() const { return m_update_type; }
    bool HasDeadLink() const { return m_has_link && !m_link; }
    // The linked object while it is alive; null without a link or once it is gone.
    GameObject* LinkedObject() const { return m_has_link ? m_link.Get() : nullptr; }
    const void* Target() const { return m_target; }
    bool HasIntId(int id) const { return m_has_int_id && m_int_id == id; }
    bool HasStringId(const std::string& id) const { return m_has_string_id && m_string_id == id; }
    int Loops() const { return m_loops; }
    LoopType GetLoopType() const { return m_loop_type; }
    double BodyDuration() const { return m_duration; }
    // Delay plus every loop; infinity for infinite loops.
    double FullDuration() const;
    double Elapsed() const;
    int CompletedLoops() const { return m_completed_loops; }
    // Whether this tween sits, at any depth, in the sequence `other`.
    bool IsInside(const TweenCore& other) const;

    // Once per frame for a tween that is not in a sequence.
    void Update(float delta_seconds);

    // Sequence side: a child sits in its parent's timeline from the moment it is added.
    void AttachTo(TweenCore& parent);
    void DetachFromParent() { m_parent = nullptr; }
    // Moves a child to `local` seconds after the start of its slot (its delay included).
    void SeekLocal(double local, bool fire);
    // Moves a child to the end of its slot, completing it.
    void SeekLocalEnd(bool fire);
    bool HasStarted() const { return m_started; }
    // Back to the start of its slot, ready to play again (a looping sequence starting over).
    void RewindInSlot();
    // The timeline entries of a sequence, for look-ups by target and for kills; a callback entry
    // reads null.
    virtual size_t ChildCount() const { return 0; }
    virtual std::shared_ptr<TweenCore> ChildAt(size_t index) const {
        (void)index;
        return nullptr;
    }

protected:
    // Reads the start values: on the first update after the delay, or earlier when jumped to.
    virtual void CaptureStart() {}
    virtual void Render(const Playhead& at, bool fire) = 0;
    // Called when a new forward loop begins (Restart and Incremental loops start over).
    virtual void BeginLoop() {}
    // Shows the very start again without callbacks (Restart()).
    virtual void ResetToStart() { Render(Playhead{}, false); }
    virtual void OnKilled(bool fire) { (void)fire; }

    // How far through its loop the playhead is, 0..1, turned round for the backward loops of a
    // yoyo; then eased.
    float Fraction(const Playhead& at) const;
    float EasedFraction(const Playhead& at) const;
    // The eased point of a timeline as long as one loop, in seconds. Exact for a linear ease,
    // where it is the position itself: children must meet their boundaries precisely.
    double EasedTime(const Playhead& at) const;
    void Fire(CallbackSlot slot);
    void SetBodyDuration(double duration) { m_duration = duration; }
    uint32_t Generation() const { return m_generation; }
    bool Relative() const { return m_relative; }
    bool FromApplied() const { return m_from; }
    void MarkFromApplied() { m_from = true; }

private:
    static constexpr size_t Index(CallbackSlot slot) { return static_cast<size_t>(slot); }
    bool Backward(int loop) const { return m_loop_type == LoopType::Yoyo && loop % 2 == 1; }
    void StartIfNeeded(bool fire);
    void AdvanceBody(double seconds, bool fire);
    void SetBodyTime(double seconds, bool fire);
    void SeekBodyTo(double seconds, bool fire);
    void CompleteNow(bool allow_auto_kill);
    bool Controllable(const char* what) const;

    Kind m_kind;
    double m_duration = 0.0;
    double m_delay = 0.0;
    double m_delay_elapsed = 0.0;
    double m_position = 0.0;
    int m_completed_loops = 0;
    int m_loops = 1;
    LoopType m_loop_type = LoopType::Restart;
    UpdateType m_update_type = UpdateType::Normal;
    Ease m_ease = Ease::OutQuad;
    std::function<float(float)> m_ease_curve;
    uint32_t m_generation = 0;

    bool m_delay_done = false;
    bool m_started = false;
    bool m_complete = false;
    bool m_killed = false;
    bool m_playing = true;
    bool m_auto_kill = true;
    bool m_ignore_time_scale = false;
    bool m_has_link = false;
    bool m_nested = false;
    bool m_has_int_id = false;
    bool m_has_string_id = false;
    bool m_relative = false;
    bool m_from = false;

    const void* m_target = nullptr;
    Handle<GameObject> m_link;
    std::weak_ptr<TweenLinkIndex> m_link_index;
    uint64_t m_order = 0;
    // Set while in a live sequence; only ever compared, never followed after the sequence is gone.
    TweenCore* m_parent = nullptr;
    int m_int_id = 0;
    std::string m_string_id;

    std::array<TweenCallback, static_cast<size_t>(CallbackSlot::Count)> m_callbacks;
    // A callback replaced while it runs is swapped in once it returns: the running one must stay
    // where it is until then.
    std::array<uint8_t, static_cast<size_t>(CallbackSlot::Count)> m_firing{};
    std::vector<std::pair<CallbackSlot, TweenCallback>> m_pending;
};

std::shared_ptr<TweenCore> MakeSequenceCore();

// Through the current engine's log (stderr without one): cores do not know their engine.
void LogTweenWarning(const std::string& message);
void LogTweenError(const std::string& message);

} // namespace detail

// A handle to a tween: cheap to copy, safe to keep after the tween is gone (it then reads
// inactive and its setters do nothing). A default-constructed handle is empty.
//
// Callbacks run in this order: onStart on the first update after the delay, onUpdate after every
// applied value, onStepComplete at the end of every loop, then at the very end onComplete and
// (with autoKill) onKill. Callbacks may create, kill or change tweens, this one included. A
// callback replaced from inside itself keeps running; the replacement is installed when it returns.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : m_core(std::move(core)) {}

    // Default OutQuad for single values, Linear for sequences (a sequence's ease warps its whole
    // timeline).
    Tween& SetEase(Ease ease);
    Tween& SetEase(std::function<float(float)> curve);
    // Only before the tween starts. Inside a sequence the delay is part of the tween's slot.
    Tween& SetDelay(float seconds);
    // count -1 loops for ever; 0 and 1 both play once. In a sequence infinite loops become one.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetUpdate(bool ignore_time_scale);
    // The phase of the frame that plays it; ignored for a tween inside a sequence (the sequence's counts).
    Tween& SetUpdate(UpdateType type, bool ignore_time_scale = false);
    // The tween is killed (onKill only) once the object is destroyed, checked before each update.
    Tween& SetLink(GameObject& object);
    Tween& SetTarget(const void* target);
    Tween& SetAutoKill(bool auto_kill);
    // The end value is added to the start value read when the tween starts.
    Tween& SetRelative(bool relative = true);
    // Plays from the given value to the current one: the given value is applied at once.
    // Call SetRelative before it to play from current + given.
    Tween& From();
    Tween& SetId(int id);
    Tween& SetId(std::string id);

    Tween& OnStart(TweenCallback callback);
    Tween& OnUpdate(TweenCallback callback);
    Tween& OnStepComplete(TweenCallback callback);
    Tween& OnComplete(TweenCallback callback);
    Tween& OnKill(TweenCallback callback);
    const TweenCallback& GetOnStart() const;
    const TweenCallback& GetOnUpdate() const;
    const TweenCallback& GetOnStepComplete() const;
    const TweenCallback& GetOnComplete() const;
    const TweenCallback& GetOnKill() const;

    // complete: jump to the end value and fire onComplete first; onKill fires either way, once.
    // The other controls below are ignored (with a warning) on a tween inside a sequence.
    void Kill(bool complete = false);
    // Jumps to the end value (the end of the current loop for infinite loops), fires onComplete,
    // then the autoKill. Callbacks inside a sequence are skipped on the way.
    void Complete();
    void Pause();
    void Play();
    // Back to the start value and the delay; onStart does not fire again.
    void Restart();
    // Jumps to a point of the body (delay excluded, loops included) without callbacks; reaching
    // the end completes the tween as Complete() does.
    void Goto(float seconds);

    bool IsEmpty() const { return m_core == nullptr; }
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds of one loop, or of every loop (infinity for infinite loops); the delay is excluded.
    float Duration(bool include_loops = true) const;
    float Elapsed() const;
    // Of the whole tween; of the current loop for infinite loops.
    float ElapsedPercentage() const;
    int CompletedLoops() const;
    const void* Target() const;

    bool operator==(const Tween& other) const { return m_core == other.m_core; }

    const std::shared_ptr<detail::TweenCore>& Core() const { return m_core; }

protected:
    Tween& SetCallback(detail::CallbackSlot slot, TweenCallback callback);
    const TweenCallback& GetCallback(detail::CallbackSlot slot) const;

    std::shared_ptr<detail::TweenCore> m_core;
};

// Gives a typed handle chainable setters that keep its type.
template <class Self> class TypedTween : public Tween {
public:
    using Tween::Tween;

    Self& SetEase(Ease ease) { return Chain(Tween::SetEase(ease)); }
    Self& SetEase(std::function<float(float)> curve) { return Chain(Tween::SetEase(std::move(curve))); }
    Self& SetDelay(float seconds) { return Chain(Tween::SetDelay(seconds)); }
    Self& SetLoops(int count, LoopType type = LoopType::Restart) { return Chain(Tween::SetLoops(count, type)); }
    Self& SetUpdate(bool ignore_time_scale) { return Chain(Tween::SetUpdate(ignore_time_scale)); }
    Self& SetUpdate(UpdateType type, bool ignore_time_scale = false) {
        return Chain(Tween::SetUpdate(type, ignore_time_scale));
    }
    Self& SetLink(GameObject& object) { return Chain(Tween::SetLink(object)); }
    Self& SetTarget(const void* target) { return Chain(Tween::SetTarget(target)); }
    Self& SetAutoKill(bool auto_kill) { return Chain(Tween::SetAutoKill(auto_kill)); }
    Self& SetRelative(bool relative = true) { return Chain(Tween::SetRelative(relative)); }
    Self& From() { return Chain(Tween::From()); }
    Self& SetId(int id) { return Chain(Tween::SetId(id)); }
    Self& SetId(std::string id) { return Chain(Tween::SetId(std::move(id))); }
    Self& OnStart(TweenCallback callback) { return Chain(Tween::OnStart(std::move(callback))); }
    Self& OnUpdate(TweenCallback callback) { return Chain(Tween::OnUpdate(std::move(callback))); }
    Self& OnStepComplete(TweenCallback callback) { return Chain(Tween::OnStepComplete(std::move(callback))); }
    Self& OnComplete(TweenCallback callback) { return Chain(Tween::OnComplete(std::move(callback))); }
    Self& OnKill(TweenCallback callback) { return Chain(Tween::OnKill(std::move(callback))); }

private:
    Self& Chain(Tween&) { return static_cast<Self&>(*this); }
};

// A tween of one value of type T (float, Vector2, Vector3, Color, or Quaternion for rotations).
template <class T> class Tweener : public TypedTween<Tweener<T>> {
public:
    using TypedTween<Tweener<T>>::TypedTween;
};

// A timeline of tweens and callbacks played as one tween. Tweens are placed when added (their
// delay and loops then fixed) and are owned by the sequence from then on; nothing can be added
// once the sequence has started. A tween reads its start values when the playhead reaches it, and
// fires its own callbacks every time the sequence plays through it. Killing the sequence kills its
// tweens (their onKill first); a tween killed on its own, or through a destroyed link, is just
// left out while the rest plays on.
class Sequence : public TypedTween<Sequence> {
public:
    using TypedTween<Sequence>::TypedTween;

    // At the current end of the sequence.
    Sequence& Append(const Tween& tween);
    // At the start of the previously added tween, in parallel with it.
    Sequence& Join(const Tween& tween);
    // At `at` seconds from the start of the sequence.
    Sequence& Insert(float at, const Tween& tween);
    // At the start, moving everything else back by the tween's length.
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float at, TweenCallback callback);
};

} // namespace engine
