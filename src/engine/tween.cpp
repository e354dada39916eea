/*
 * Plays tweens forward in time and fires their callbacks. Update spends the delay, then
 * AdvanceBody moves the playhead, has the derived class Render it and fires callbacks between
 * steps; seeking, completing and rewinding act on the same loop count and position. SequenceCore
 * is itself a tween whose Render seeks children along a timeline, so sequences nest. Since a
 * callback may kill or restart the tween that is running it, control calls raise m_generation, and
 * code that has just run a callback compares it with an earlier copy before going on. Tween and
 * Sequence are handles that forward to a shared core and do nothing to it when empty.
 */
#include "engine/tween.h"

#include "engine/engine.h"
#include "engine/game_object.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>

namespace engine {

namespace detail {

namespace {

constexpr double INFINITE_SECONDS = std::numeric_limits<double>::infinity();

// A finite, non-negative number of seconds, or `fallback` with a warning.
double CheckedSeconds(double seconds, const char* what, double fallback = 0.0) {
    // isfinite turns away NaN and both infinities, so later sums and divisions on durations start
    // from ordinary numbers. Zero passes and is a valid duration: such a tween has only a start
    // and an end.
    if (std::isfinite(seconds) && seconds >= 0.0) {
        return seconds;
    }
    LogTweenWarning(std::string("[Tween] ") + what + " must be a finite number of seconds >= 0; using " +
                    std::to_string(fallback));
    return fallback;
}

} // namespace

// With no current engine the text goes to stderr, so tweens can be built and run before an engine
// exists or after it is gone.
void LogTweenWarning(const std::string& message) {
    if (Engine* engine = Engine::Current()) {
        engine->LogWarning(message);
    } else {
        std::fprintf(stderr, "warning: %s\n", message.c_str());
    }
}

void LogTweenError(const std::string& message) {
    if (Engine* engine = Engine::Current()) {
        engine->LogError(message);
    } else {
        std::fprintf(stderr, "error: %s\n", message.c_str());
    }
}

TweenCore::TweenCore(Kind kind, double duration) : m_kind(kind), m_duration(CheckedSeconds(duration, "duration")) {
    // A sequence hands its eased time on to its children as seconds, so it starts out linear; any
    // other ease would bend the pace of all the children together.
    if (kind == Kind::Sequence) {
        m_ease = Ease::Linear;
    }
}

void TweenCore::SetEase(Ease ease) {
    // The named ease and the custom curve exclude each other: EasedFraction prefers a curve when
    // there is one, so choosing a named ease has to drop it.
    m_ease = ease;
    m_ease_curve = nullptr;
}

void TweenCore::SetEaseCurve(std::function<float(float)> curve) {
    m_ease_curve = std::move(curve);
}

void TweenCore::SetDelay(float seconds) {
    // Waiting out the delay does not count as started, so a new delay given meanwhile still works:
    // Update compares the time already waited with the new value.
    if (m_started) {
        LogTweenWarning("[Tween] SetDelay has no effect on a tween that has started");
        return;
    }
    m_delay = CheckedSeconds(seconds, "delay");
}

// Stores -1 or a count of at least 1, which AdvanceBody and FullDuration rely on. For example, -5
// warns and becomes 1, 0 quietly becomes 1, and -1 stays unless the tween is nested, where an
// endless child would give the sequence no end.
void TweenCore::SetLoops(int count, LoopType type) {
    if (count < -1) {
        LogTweenWarning("[Tween] loop count " + std::to_string(count) +
                        " is invalid (-1 means infinite); playing once");
        count = 1;
    }
    if (count == 0) {
        count = 1;
    }
    if (count == -1 && m_nested) {
        LogTweenWarning("[Tween] a tween inside a sequence cannot loop for ever; playing it once");
        count = 1;
    }
    m_loops = count;
    m_loop_type = type;
}

void TweenCore::SetLink(GameObject& object) {
    m_link = Handle<GameObject>(&object);
    m_has_link = true;
}

void TweenCore::SetRelative(bool relative) {
    if (m_started) {
        LogTweenWarning("[Tween] SetRelative has no effect on a tween that has started");
        return;
    }
    m_relative = relative;
}

void TweenCore::MakeFrom() {
    // SequenceCore supplies no version of its own, so From() on a sequence ends here and changes
    // nothing.
    LogTweenWarning("[Tween] From() applies to value tweens only");
}

// The number and the text id are held side by side, so setting one leaves the other. A flag marks
// each as set because 0 and the empty string are possible ids.
void TweenCore::SetId(int id) {
    m_int_id = id;
    m_has_int_id = true;
}

void TweenCore::SetId(std::string id) {
    m_string_id = std::move(id);
    m_has_string_id = true;
}

void TweenCore::SetCallback(CallbackSlot slot, TweenCallback callback) {
    const size_t i = Index(slot);
    // Replacing a std::function while it runs would destroy the code being executed along with its
    // captures. A new callback for a busy slot therefore waits in m_pending until Fire has
    // finished with that slot.
    if (m_firing[i] > 0) {
        m_pending.emplace_back(slot, std::move(callback));
        return;
    }
    m_callbacks[i] = std::move(callback);
}

void TweenCore::Fire(CallbackSlot slot) {
    const size_t i = Index(slot);
    // Called in place: copying it here would allocate for every update of every tween.
    TweenCallback& callback = m_callbacks[i];
    if (!callback) {
        return;
    }
    // A count and not a flag, because a callback can set off the same slot again through a control
    // call. Only the outermost call, which brings the count back to 0, may swap the callback.
    ++m_firing[i];
    try {
        callback();
    } catch (const std::exception& e) {
        LogTweenError(std::string("[Tween] a callback failed: ") + e.what());
    } catch (...) {
        LogTweenError("[Tween] a callback failed");
    }
    if (--m_firing[i] == 0 && !m_pending.empty()) {
        // Entries are applied in the order they were set, so the last one wins. Those for other
        // slots stay queued until their own Fire ends.
        for (auto& [pending_slot, pending] : m_pending) {
            if (pending_slot == slot) {
                m_callbacks[i] = std::move(pending);
            }
        }
        std::erase_if(m_pending, [slot](const auto& p) { return p.first == slot; });
    }
}

// Progress through one loop from 0 to 1, before easing. A zero duration cannot be divided by, so
// at_end alone chooses between 0 and 1. On a backward loop the result is mirrored: position 0.5 of
// duration 2 gives 0.25 forward and 0.75 backward.
float TweenCore::Fraction(const Playhead& at) const {
    float fraction;
    if (m_duration > 0.0) {
        fraction = at.at_end ? 1.0f : static_cast<float>(std::min(at.position / m_duration, 1.0));
    } else {
        fraction = at.at_end ? 1.0f : 0.0f;
    }
    return Backward(at.loop) ? 1.0f - fraction : fraction;
}

double TweenCore::EasedTime(const Playhead& at) const {
    // The linear case stays in double and skips the float fraction, so a long sequence seeks its
    // children to the exact second. With duration 10 and position 3 the result is 3 forward and 7
    // backward.
    if (!m_ease_curve && m_ease == Ease::Linear) {
        const double position = at.at_end ? m_duration : std::clamp(at.position, 0.0, m_duration);
        return Backward(at.loop) ? m_duration - position : position;
    }
    return m_duration * EasedFraction(at);
}

float TweenCore::EasedFraction(const Playhead& at) const {
    const float fraction = Fraction(at);
    if (m_ease_curve) {
        // The ends stay exact whatever the curve, so that the end value lands precisely.
        if (fraction <= 0.0f) {
            return 0.0f;
        }
        if (fraction >= 1.0f) {
            return 1.0f;
        }
        return m_ease_curve(fraction);
    }
    // Unlike a custom curve, a named ease is evaluated at 0 and 1 too.
    return Evaluate(m_ease, fraction);
}

// The length a tween takes up in a sequence, delay included: delay 0.5, duration 2 and 3 loops
// give 6.5. Endless loops give infinity.
double TweenCore::FullDuration() const {
    return m_delay + (m_loops < 0 ? INFINITE_SECONDS : m_duration * m_loops);
}

// Body time without the delay. With duration 2, one loop done and position 0.5 it is 2.5; a
// finished tween has position 0 and all loops counted, so it reads the full length.
double TweenCore::Elapsed() const {
    return m_completed_loops * m_duration + m_position;
}

bool TweenCore::IsInside(const TweenCore& other) const {
    // Follows the raw parent pointers up to the outermost sequence. The tween itself is not
    // tested, so a tween is never inside itself.
    for (const TweenCore* p = m_parent; p; p = p->m_parent) {
        if (p == &other) {
            return true;
        }
    }
    return false;
}

void TweenCore::StartIfNeeded(bool fire) {
    if (m_started) {
        return;
    }
    // The flag goes up before the callback runs, so a control call made from OnStart cannot start
    // the tween a second time. Start values are captured first, so whatever the callback writes
    // does not alter them.
    m_started = true;
    m_delay_done = true;
    CaptureStart();
    if (fire) {
        Fire(CallbackSlot::Start);
    }
}

// Plays forward, firing the callbacks of every loop end crossed. Any control call from a callback
// (kill, restart, goto, complete) bumps the generation and ends this pass: the new state wins.
void TweenCore::AdvanceBody(double seconds, bool fire) {
    // Taken before StartIfNeeded because OnStart may already kill or restart the tween. A finished
    // tween also stops at the check below, which makes further updates of it harmless no-ops.
    const uint32_t generation = m_generation;
    StartIfNeeded(fire);
    if (generation != m_generation || m_complete) {
        return;
    }
    m_position += seconds;
    for (;;) {
        const int loop = m_completed_loops;
        if (m_position < m_duration) {
            Render(Playhead{loop, m_position, false}, fire);
            if (fire && generation == m_generation) {
                Fire(CallbackSlot::Update);
            }
            return;
        }
        // Time beyond the loop end is carried over, so a long frame loses nothing. With duration
        // 1, 3 loops and a step of 2.5 from the start, loops 0 and 1 are each rendered at their
        // end, leaving 1.5 and then 0.5, and loop 2 is rendered at 0.5: three Update and two
        // StepComplete callbacks.
        const double leftover = m_position - m_duration;
        // The end is rendered exactly even when the step overshot it, so each loop lands on its
        // end value before the next begins.
        m_position = m_duration;
        Render(Playhead{loop, m_duration, true}, fire);
        if (generation != m_generation) {
            return;
        }
        if (fire) {
            Fire(CallbackSlot::Update);
            if (generation != m_generation) {
                return;
            }
            Fire(CallbackSlot::StepComplete);
            if (generation != m_generation) {
                return;
            }
        }
        if (m_loops >= 0 && loop + 1 >= m_loops) {
            // The finished state is in place before OnComplete fires, so the callback sees a
            // complete tween, and a Restart made from it is not overwritten afterwards.
            m_completed_loops = m_loops;
            m_position = 0.0;
            m_complete = true;
            if (fire) {
                Fire(CallbackSlot::Complete);
                if (generation != m_generation) {
                    return;
                }
            }
            // A nested tween is left alive whatever its auto-kill setting, because the sequence
            // may rewind it for another loop.
            if (m_auto_kill && !m_nested) {
                Kill(false);
            }
            return;
        }
        m_completed_loops = loop + 1;
        m_position = 0.0;
        // Has to come before the next Render: a sequence that does not turn back must put its
        // children at their start before it seeks forward again.
        BeginLoop();
        if (generation != m_generation) {
            return;
        }
        // Zero-length loops for ever: one loop per update rather than an endless loop here.
        if (m_duration <= 0.0 && m_loops < 0) {
            return;
        }
        m_position = leftover;
    }
}

// Jumps straight to a point of the body: no loop-end callbacks on the way.
void TweenCore::SetBodyTime(double seconds, bool fire) {
    const uint32_t generation = m_generation;
    int loop = 0;
    double position = 0.0;
    if (m_duration > 0.0) {
        // Splits body time into a loop and a position in it: 5 seconds at duration 2 is loop 2,
        // position 1. The loop is held to the last valid one, and for endless loops below the int
        // limit, so that the cast and the later loop + 1 cannot overflow. A zero duration gives
        // loop 0, position 0.
        const double loops = std::floor(seconds / m_duration);
        const double last_loop = m_loops >= 0 ? m_loops - 1 : std::numeric_limits<int>::max() - 1;
        loop = static_cast<int>(std::clamp(loops, 0.0, last_loop));
        position = std::clamp(seconds - loop * m_duration, 0.0, m_duration);
    }
    m_completed_loops = loop;
    m_position = position;
    // Seeking back revives a finished tween, as a sequence playing backward needs for children
    // that were already complete.
    m_complete = false;
    Render(Playhead{loop, position, false}, fire);
    if (fire && generation == m_generation) {
        Fire(CallbackSlot::Update);
    }
}

void TweenCore::SeekBodyTo(double seconds, bool fire) {
    // A first seek goes through AdvanceBody even for 0 seconds, as that is what captures the start
    // values.
    if (!m_started) {
        AdvanceBody(seconds, fire);
        return;
    }
    const double current = Elapsed();
    // Forward and backward differ: AdvanceBody plays through each loop end and fires its
    // callbacks, while SetBodyTime jumps. An equal time renders nothing again.
    if (seconds > current) {
        AdvanceBody(seconds - current, fire);
    } else if (seconds < current) {
        SetBodyTime(seconds, fire);
    }
}

void TweenCore::SeekLocal(double local, bool fire) {
    // Local time counts from the child's place on the timeline and includes its delay: with delay
    // 1, local 1.5 is body time 0.5. A nested tween never uses m_delay_elapsed, which only Update
    // advances.
    const double body = local - m_delay;
    if (body < 0.0) {
        // Before the body: only a tween that has played needs to go back to its start.
        if (m_started && (m_complete || Elapsed() > 0.0)) {
            SetBodyTime(0.0, fire);
        }
        return;
    }
    SeekBodyTo(body, fire);
}

void TweenCore::SeekLocalEnd(bool fire) {
    if (!m_complete) {
        // An infinite step stays infinite after each loop is taken off, so one call runs through
        // all the remaining loops with their callbacks. It ends because AttachTo and SetLoops keep
        // a nested tween's loop count finite.
        AdvanceBody(INFINITE_SECONDS, fire);
    }
}

void TweenCore::RewindInSlot() {
    // A tween that never started has captured no start values to go back to. For the others
    // m_started stays set, so the next pass reuses those values and does not fire OnStart again.
    if (!m_started) {
        return;
    }
    m_completed_loops = 0;
    m_position = 0.0;
    m_complete = false;
    ResetToStart();
}

void TweenCore::AttachTo(TweenCore& parent) {
    m_nested = true;
    // A plain pointer that owns nothing: the sequence holds the child by shared_ptr, and its
    // destructor clears this link.
    m_parent = &parent;
    if (m_loops < 0) {
        LogTweenWarning("[Tween] a tween inside a sequence cannot loop for ever; playing it once");
        m_loops = 1;
    }
}

void TweenCore::Update(float delta_seconds) {
    // A NaN, infinite or negative step counts as 0, but still reaches AdvanceBody once the delay
    // is over, so a zero-length tween can finish on it.
    double seconds = std::isfinite(delta_seconds) && delta_seconds > 0.0f ? delta_seconds : 0.0;
    if (!m_delay_done) {
        m_delay_elapsed += seconds;
        if (m_delay_elapsed < m_delay) {
            return;
        }
        // Only the part beyond the delay is played: with delay 1 and two steps of 0.6, the second
        // leaves 0.2 for the body.
        seconds = m_delay_elapsed - m_delay;
        m_delay_done = true;
    }
    AdvanceBody(seconds, true);
}

void TweenCore::CompleteNow(bool allow_auto_kill) {
    if (m_killed || m_complete) {
        return;
    }
    // The raised number stops any AdvanceBody pass that this call came from. The copy then serves
    // to notice a further control call made while rendering or from OnComplete.
    const uint32_t generation = ++m_generation;
    m_delay_done = true;
    if (!m_started) {
        m_started = true;
        CaptureStart();
    }
    // Infinite loops end with the loop under way.
    const int last = m_loops >= 0 ? m_loops - 1 : m_completed_loops;
    // Renders the end of the last loop straight away with fire off, so loops in between are
    // skipped and the children of a sequence stay silent. OnComplete still fires below. An endless
    // tween with 4 loops done ends loop 4 and then counts 5.
    Render(Playhead{last, m_duration, true}, false);
    if (generation != m_generation) {
        return;
    }
    m_completed_loops = last + 1;
    m_position = 0.0;
    m_complete = true;
    Fire(CallbackSlot::Complete);
    if (generation != m_generation) {
        return;
    }
    if (allow_auto_kill && m_auto_kill && !m_nested) {
        Kill(false);
    }
}

bool TweenCore::Controllable(const char* what) const {
    // Pausing or moving a child on its own would put it out of step with the timeline that seeks
    // it. Kill does not ask here: a killed child is simply passed over by its sequence.
    if (m_nested) {
        LogTweenWarning(std::string("[Tween] ") + what +
                        " is ignored on a tween inside a sequence; control the sequence");
        return false;
    }
    return true;
}

void TweenCore::Kill(bool complete) {
    if (m_killed) {
        return;
    }
    if (complete && !m_complete) {
        // Auto-kill is held back so that the kill happens below. The check after it covers an
        // OnComplete that killed this tween itself, so that OnKill fires once.
        CompleteNow(false);
        if (m_killed) {
            return; // killed by its own onComplete, which fired onKill already
        }
    }
    // Marked before any callback runs, so a Kill from within OnKill, or from a child's, returns at
    // once.
    m_killed = true;
    ++m_generation;
    OnKilled(true);
    Fire(CallbackSlot::Kill);
}

// Same as Kill, but neither this tween nor its children fire OnKill.
void TweenCore::KillSilently() {
    if (m_killed) {
        return;
    }
    m_killed = true;
    ++m_generation;
    OnKilled(false);
}

void TweenCore::Complete() {
    if (Controllable("Complete")) {
        CompleteNow(true);
    }
}

void TweenCore::Pause() {
    if (Controllable("Pause")) {
        m_playing = false;
    }
}

void TweenCore::Play() {
    if (Controllable("Play")) {
        m_playing = true;
    }
}

void TweenCore::Restart() {
    if (m_killed || !Controllable("Restart")) {
        return;
    }
    ++m_generation;
    // After a restart the delay is waited out again, but m_started remains set if the tween had
    // played, so OnStart does not fire twice.
    RewindInSlot();
    m_completed_loops = 0;
    m_position = 0.0;
    m_complete = false;
    m_delay_elapsed = 0.0;
    m_delay_done = false;
    m_playing = true;
}

void TweenCore::Goto(float seconds) {
    if (m_killed || !Controllable("Goto")) {
        return;
    }
    // The target is body time, so the delay is not counted and any rest of it is skipped. Start
    // values are captured here without firing OnStart.
    const double target = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
    ++m_generation;
    m_delay_done = true;
    if (!m_started) {
        m_started = true;
        CaptureStart();
    }
    // Reaching the total length counts as completing: with duration 2 and 3 loops, 6 completes and
    // fires OnComplete, while 5 lands silently in loop 2 at position 1. Endless loops have no
    // total and always take the jump.
    if (m_loops >= 0 && target >= m_duration * m_loops) {
        CompleteNow(true);
        return;
    }
    SetBodyTime(target, false);
}

namespace {

// Tweens and callbacks on a timeline. Rendering a point of a loop seeks every child to the
// matching point of the timeline; children passed on the way fire their own callbacks.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() : TweenCore(Kind::Sequence, 0.0) {}
    ~SequenceCore() override {
        // Handles elsewhere may keep a child alive longer than the sequence, and its parent
        // pointer would then dangle.
        for (auto& item : m_items) {
            if (item.tween) {
                item.tween->DetachFromParent();
            }
        }
    }

    void Append(const std::shared_ptr<TweenCore>& tween) {
        if (CanAdd(tween.get(), "Append")) {
            // Remembers where the tween starts so that Join can place another beside it. Appending
            // A of 2 seconds and B of 3, then joining C, starts A at 0 and both B and C at 2, for
            // a body of 5.
            m_last_start = BodyDuration();
            Place(m_last_start, tween, false);
        }
    }
    void Join(const std::shared_ptr<TweenCore>& tween) {
        if (CanAdd(tween.get(), "Join")) {
            Place(m_last_start, tween, false);
        }
    }
    void Insert(double at, const std::shared_ptr<TweenCore>& tween) {
        if (CanAdd(tween.get(), "Insert")) {
            m_last_start = CheckedSeconds(at, "Insert position");
            Place(m_last_start, tween, false);
        }
    }
    void Prepend(const std::shared_ptr<TweenCore>& tween) {
        if (CanAdd(tween.get(), "Prepend")) {
            ShiftAll(tween->FullDuration());
            m_last_start = 0.0;
            Place(0.0, tween, true);
        }
    }
    void AppendInterval(double seconds) {
        if (CanChange("AppendInterval")) {
            // Leaves m_last_start alone, so a Join after an interval still goes with the tween
            // placed before it.
            SetBodyDuration(BodyDuration() + CheckedSeconds(seconds, "interval"));
        }
    }
    void PrependInterval(double seconds) {
        if (CanChange("PrependInterval")) {
            ShiftAll(CheckedSeconds(seconds, "interval"));
        }
    }
    void InsertCallback(double at, TweenCallback callback, bool at_end) {
        if (!CanChange(at_end ? "AppendCallback" : "InsertCallback")) {
            return;
        }
        // An appended callback ignores `at` and sits at the present end, so a tween appended later
        // starts at the same moment but comes after it in the list.
        const double start = at_end ? BodyDuration() : CheckedSeconds(at, "callback position");
        Item item{start, start, nullptr, std::move(callback)};
        m_items.insert(UpperBound(start), std::move(item));
        // A callback placed beyond the last tween lengthens the sequence, otherwise the playhead
        // would never reach it.
        SetBodyDuration(std::max(BodyDuration(), start));
    }

    size_t ChildCount() const override { return m_items.size(); }
    std::shared_ptr<TweenCore> ChildAt(size_t index) const override { return m_items[index].tween; }

protected:
    void Render(const Playhead& at, bool fire) override { SeekTimeline(EasedTime(at), fire); }
    void BeginLoop() override {
        // A Yoyo loop turns round at the end and seeks the children back from where they are; the
        // other types begin again from time 0.
        if (GetLoopType() != LoopType::Yoyo) {
            Rewind();
        }
    }
    void ResetToStart() override { Rewind(); }
    void OnKilled(bool fire) override {
        // A kill spreads to the children, and through nested sequences to theirs. They fire OnKill
        // before the sequence does, since Kill calls this first.
        for (auto& item : m_items) {
            if (item.tween) {
                if (fire) {
                    item.tween->Kill(false);
                } else {
                    item.tween->KillSilently();
                }
            }
        }
    }

private:
    struct Item {
        double start = 0.0;
        double end = 0.0; // start plus the tween's delay and loops; equal to start for a callback
        std::shared_ptr<TweenCore> tween;
        TweenCallback callback;
    };

    // The timeline is fixed from the first start on, because SeekTimeline keeps references into
    // m_items while callbacks run, and an insertion could move the items.
    bool CanChange(const char* what) const {
        if (IsKilled()) {
            LogTweenWarning(std::string("[Tween] ") + what + " on a killed sequence is ignored");
            return false;
        }
        if (HasStarted()) {
            LogTweenWarning(std::string("[Tween] ") + what + " on a sequence that has started is ignored");
            return false;
        }
        return true;
    }

    bool CanAdd(const TweenCore* tween, const char* what) const {
        if (!CanChange(what)) {
            return false;
        }
        const char* problem = nullptr;
        if (tween == nullptr) {
            problem = "an empty tween";
        } else if (tween->IsKilled()) {
            problem = "a killed tween";
        } else if (tween->IsNested()) {
            problem = "a tween that is already in a sequence";
        } else if (tween->HasStarted()) {
            problem = "a tween that has started playing";
        } else if (tween == this || IsInside(*tween)) {
            // The nested check above does not catch the outermost sequence, which has no parent.
            // Adding it to one of its own descendants would close a loop of owners and make
            // seeking recurse without end.
            problem = "a sequence into itself";
        }
        if (problem) {
            LogTweenWarning(std::string("[Tween] ") + what + " of " + problem + " is ignored");
            return false;
        }
        return true;
    }

    std::vector<Item>::iterator UpperBound(double start) {
        // The first item that starts later than `start`. Inserting there keeps the list sorted and
        // puts an equal start behind those already present.
        return std::upper_bound(m_items.begin(), m_items.end(), start,
                                [](double s, const Item& item) { return s < item.start; });
    }

    void Place(double start, const std::shared_ptr<TweenCore>& tween, bool at_front) {
        // Attached before its length is read, because attaching turns an endless loop into a
        // single one and so makes the end finite.
        tween->AttachTo(*this);
        Item item{start, start + tween->FullDuration(), tween, nullptr};
        const double end = item.end;
        // at_front puts a prepended tween ahead of items that also start at 0, such as one pushed
        // back by a zero length.
        m_items.insert(at_front ? m_items.begin() : UpperBound(start), std::move(item));
        SetBodyDuration(std::max(BodyDuration(), end));
    }

    void ShiftAll(double seconds) {
        for (auto& item : m_items) {
            item.start += seconds;
            item.end += seconds;
        }
        // Moves along with the items, so a Join after PrependInterval still lines up with the same
        // tween.
        m_last_start += seconds;
        SetBodyDuration(BodyDuration() + seconds);
    }

    // Every child back to its start, latest first so that the earliest start values win where
    // children share a property. Callbacks at 0 fire again on the next pass.
    void Rewind() {
        for (size_t i = m_items.size(); i-- > 0;) {
            const auto& tween = m_items[i].tween;
            if (tween && !tween->IsKilled()) {
                tween->RewindInSlot();
            }
        }
        m_timeline = BEFORE_START;
    }

    // True when the callback changed the sequence's generation, meaning the caller must stop. A
    // thrown exception is only logged and does not by itself return true, so the remaining items
    // still play.
    bool CallFailed(TweenCallback& callback, uint32_t generation) {
        try {
            callback();
        } catch (const std::exception& e) {
            LogTweenError(std::string("[Tween] a sequence callback failed: ") + e.what());
        } catch (...) {
            LogTweenError("[Tween] a sequence callback failed");
        }
        return generation != Generation();
    }

    // A callback fires when the playhead passes its time: forward on (from, to], backward on
    // [to, from). Items are never added once playing, so they can be used in place.
    void SeekTimeline(double to, bool fire) {
        // Stays at the old time during the whole pass. Going from 1 to 2 fires a callback at 2 but
        // not one at 1; going back from 2 to 1 fires the one at 1 but not the one at 2.
        const double from = m_timeline;
        if (to == from) {
            return;
        }
        const uint32_t generation = Generation();
        if (to > from) {
            for (size_t i = 0; i < m_items.size(); ++i) {
                Item& item = m_items[i];
                if (item.start > to) {
                    // Items are sorted by start, so none of the rest has been reached either.
                    break;
                }
                if (!item.tween) {
                    if (fire && item.callback && item.start > from && CallFailed(item.callback, generation)) {
                        return;
                    }
                    continue;
                }
                TweenCore& child = *item.tween;
                if (child.IsKilled()) {
                    continue;
                }
                if (child.HasDeadLink()) {
                    // A child whose linked object is gone is killed before it can render to it;
                    // the rest of the sequence goes on.
                    child.Kill(false);
                } else if (to >= item.end) {
                    // Once its end is passed the child is run to completion, not to a computed
                    // time, so rounding in `to - item.start` cannot leave it just short of its end
                    // value.
                    child.SeekLocalEnd(fire);
                } else {
                    child.SeekLocal(to - item.start, fire);
                }
                if (generation != Generation()) {
                    // A callback of the child may have restarted, moved or killed this sequence;
                    // going on would seek the remaining children to an outdated time.
                    return;
                }
            }
        } else {
            // Latest first, so where children share a property the earlier one writes last and its
            // value stands. There is no early exit as in the forward pass: a long child that
            // started early may still need to move.
            for (size_t i = m_items.size(); i-- > 0;) {
                Item& item = m_items[i];
                if (!item.tween) {
                    if (fire && item.callback && item.start >= to && item.start < from &&
                        CallFailed(item.callback, generation)) {
                        return;
                    }
                    continue;
                }
                TweenCore& child = *item.tween;
                // A child the playhead never reached has nothing to undo, and seeking it would
                // capture its start values too early.
                if (child.IsKilled() || !child.HasStarted()) {
                    continue;
                }
                if (child.HasDeadLink()) {
                    child.Kill(false);
                } else {
                    child.SeekLocal(to - item.start, fire);
                }
                if (generation != Generation()) {
                    return;
                }
            }
        }
        // Reached only by a pass that was not interrupted. After an early return the control call
        // that caused it has settled the timeline, and storing `to` would overwrite that.
        m_timeline = to;
    }

    // Lies below 0 so that a first seek to 0 is a move forward, which fires callbacks at 0 and
    // starts children there.
    static constexpr double BEFORE_START = -1.0;

    std::vector<Item> m_items; // by start time, in the order added for equal starts
    double m_last_start = 0.0;
    double m_timeline = BEFORE_START;
};

// Null (with a warning) for an empty handle or one that holds some other kind of tween.
SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& core) {
    if (!core || core->GetKind() != TweenCore::Kind::Sequence) {
        LogTweenWarning("[Tween] this handle does not hold a sequence; nothing is added");
        return nullptr;
    }
    // The kind stands in for a dynamic_cast, so Kind::Sequence must be passed to TweenCore by
    // SequenceCore alone.
    return static_cast<SequenceCore*>(core.get());
}

} // namespace

std::shared_ptr<TweenCore> MakeSequenceCore() {
    return std::make_shared<SequenceCore>();
}

} // namespace detail

namespace {
const TweenCallback& NoCallback() {
    // Static because GetCallback returns a reference, which must stay valid when an empty handle
    // has no core to refer to.
    static const TweenCallback none;
    return none;
}
} // namespace

Tween& Tween::SetEase(Ease ease) {
    // An empty handle skips the call and still returns itself, so a chain of setters needs no
    // check; the setters below work the same way.
    if (m_core) {
        m_core->SetEase(ease);
    }
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
    if (m_core) {
        m_core->SetEaseCurve(std::move(curve));
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (m_core) {
        m_core->SetDelay(seconds);
    }
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (m_core) {
        m_core->SetLoops(count, type);
    }
    return *this;
}

Tween& Tween::SetUpdate(bool ignore_time_scale) {
    if (m_core) {
        m_core->SetIgnoreTimeScale(ignore_time_scale);
    }
    return *this;
}

Tween& Tween::SetUpdate(UpdateType type, bool ignore_time_scale) {
    if (m_core) {
        m_core->SetUpdateType(type);
        m_core->SetIgnoreTimeScale(ignore_time_scale);
    }
    return *this;
}

Tween& Tween::SetLink(GameObject& object) {
    if (m_core) {
        m_core->SetLink(object);
        // The index is held weakly and may be gone, or never have been set; the link on the core
        // is then the only record.
        if (auto index = m_core->LinkIndex().lock()) {
            index->Add(object, m_core);
        }
    }
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (m_core) {
        m_core->SetTarget(target);
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool auto_kill) {
    if (m_core) {
        m_core->SetAutoKill(auto_kill);
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (m_core) {
        m_core->SetRelative(relative);
    }
    return *this;
}

Tween& Tween::From() {
    if (m_core && !m_core->IsKilled()) {
        m_core->MakeFrom();
    }
    return *this;
}

Tween& Tween::SetId(int id) {
    if (m_core) {
        m_core->SetId(id);
    }
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (m_core) {
        m_core->SetId(std::move(id));
    }
    return *this;
}

Tween& Tween::SetCallback(detail::CallbackSlot slot, TweenCallback callback) {
    if (m_core) {
        m_core->SetCallback(slot, std::move(callback));
    }
    return *this;
}

const TweenCallback& Tween::GetCallback(detail::CallbackSlot slot) const {
    return m_core ? m_core->Callback(slot) : NoCallback();
}

Tween& Tween::OnStart(TweenCallback callback) {
    return SetCallback(detail::CallbackSlot::Start, std::move(callback));
}

Tween& Tween::OnUpdate(TweenCallback callback) {
    return SetCallback(detail::CallbackSlot::Update, std::move(callback));
}

Tween& Tween::OnStepComplete(TweenCallback callback) {
    return SetCallback(detail::CallbackSlot::StepComplete, std::move(callback));
}

Tween& Tween::OnComplete(TweenCallback callback) {
    return SetCallback(detail::CallbackSlot::Complete, std::move(callback));
}

Tween& Tween::OnKill(TweenCallback callback) {
    return SetCallback(detail::CallbackSlot::Kill, std::move(callback));
}

const TweenCallback& Tween::GetOnStart() const {
    return GetCallback(detail::CallbackSlot::Start);
}

const TweenCallback& Tween::GetOnUpdate() const {
    return GetCallback(detail::CallbackSlot::Update);
}

const TweenCallback& Tween::GetOnStepComplete() const {
    return GetCallback(detail::CallbackSlot::StepComplete);
}

const TweenCallback& Tween::GetOnComplete() const {
    return GetCallback(detail::CallbackSlot::Complete);
}

const TweenCallback& Tween::GetOnKill() const {
    return GetCallback(detail::CallbackSlot::Kill);
}

// Control calls hold their own reference: a callback may drop the last handle (even this one).
void Tween::Kill(bool complete) {
    if (auto core = m_core) {
        core->Kill(complete);
    }
}

void Tween::Complete() {
    if (auto core = m_core) {
        core->Complete();
    }
}

void Tween::Pause() {
    // No reference is kept here or in Play: both only set a flag and run no callback that could
    // drop the handle.
    if (m_core) {
        m_core->Pause();
    }
}

void Tween::Play() {
    if (m_core) {
        m_core->Play();
    }
}

void Tween::Restart() {
    if (auto core = m_core) {
        core->Restart();
    }
}

void Tween::Goto(float seconds) {
    if (auto core = m_core) {
        core->Goto(seconds);
    }
}

bool Tween::IsActive() const {
    // A paused tween is still active, and so is a finished one that is not auto-killed, since both
    // can be restarted.
    return m_core && !m_core->IsKilled();
}

bool Tween::IsPlaying() const {
    // Also true while the delay is being waited out, as neither pause nor completion is involved.
    return IsActive() && !m_core->IsPaused() && !m_core->IsComplete();
}

bool Tween::IsComplete() const {
    return m_core && m_core->IsComplete();
}

float Tween::Duration(bool include_loops) const {
    if (!m_core) {
        return 0.0f;
    }
    if (!include_loops) {
        // Length of one loop, without the delay in either form: duration 2 with 3 loops gives 2
        // here and 6 with loops included.
        return static_cast<float>(m_core->BodyDuration());
    }
    if (m_core->Loops() < 0) {
        return std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(m_core->BodyDuration() * m_core->Loops());
}

float Tween::Elapsed() const {
    return m_core ? static_cast<float>(m_core->Elapsed()) : 0.0f;
}

float Tween::ElapsedPercentage() const {
    if (!m_core) {
        return 0.0f;
    }
    const double body = m_core->BodyDuration();
    if (m_core->Loops() < 0) {
        // Endless loops have no total, so this is the share of the current loop: body 2 and 5
        // seconds elapsed give 0.5.
        return body > 0.0 ? static_cast<float>(std::fmod(m_core->Elapsed(), body) / body) : 0.0f;
    }
    const double total = body * m_core->Loops();
    // A zero-length tween has no share to work out, so it goes from 0 to 1 on completion.
    if (total <= 0.0) {
        return m_core->IsComplete() ? 1.0f : 0.0f;
    }
    return static_cast<float>(std::min(m_core->Elapsed() / total, 1.0));
}

int Tween::CompletedLoops() const {
    return m_core ? m_core->CompletedLoops() : 0;
}

const void* Tween::Target() const {
    return m_core ? m_core->Target() : nullptr;
}

Sequence& Sequence::Append(const Tween& tween) {
    // AsSequence warns and gives null for an empty handle or another kind of tween, so the call
    // then changes nothing and chaining goes on. The other builder calls below do likewise.
    if (auto* sequence = detail::AsSequence(m_core)) {
        sequence->Append(tween.Core());
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto* sequence = detail::AsSequence(m_core)) {
        sequence->Join(tween.Core());
    }
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (auto* sequence = detail::AsSequence(m_core)) {
        sequence->Insert(at, tween.Core());
    }
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    if (auto* sequence = detail::AsSequence(m_core)) {
        sequence->Prepend(tween.Core());
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* sequence = detail::AsSequence(m_core)) {
        sequence->AppendInterval(seconds);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* sequence = detail::AsSequence(m_core)) {
        sequence->PrependInterval(seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    if (auto* sequence = detail::AsSequence(m_core)) {
        // The 0.0 is a placeholder: with at_end set, the position is taken from the current body
        // length.
        sequence->InsertCallback(0.0, std::move(callback), true);
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float at, TweenCallback callback) {
    if (auto* sequence = detail::AsSequence(m_core)) {
        sequence->InsertCallback(at, std::move(callback), false);
    }
    return *this;
}

} // namespace engine
