/*
 * Builds tweens, plays them once per frame in two phases, and finds and kills groups of them. The
 * factory methods wrap a getter, a setter and an end value in a core, Add enters it in m_tweens
 * and the link index, and the returned handle shares it. Each phase callback runs Update, which
 * advances the cores in the order they were added; a core reads its start value once and from then
 * on pushes values out through its setter. Kills collect the matching cores first and kill them
 * afterwards, because callbacks may add or kill tweens meanwhile. Killed cores, and those taken
 * over by a sequence, stay in m_tweens until Compact, which does nothing while a pass is running.
 */
#include "engine/tween_manager.h"

#include "engine/engine.h"
#include "engine/game_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

using detail::TweenCore;

// Power works out its angle in radians, but passes degrees to AngleAxis.
constexpr float RAD_TO_DEG = static_cast<float>(180.0 / std::numbers::pi);

// Arithmetic of the values that interpolate component by component.
float Add(float a, float b) {
    return a + b;
}
float Sub(float a, float b) {
    return a - b;
}
float Scale(float a, float k) {
    return a * k;
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
Vector2 Add(Vector2 a, Vector2 b) {
    return a + b;
}
Vector2 Sub(Vector2 a, Vector2 b) {
    return a - b;
}
Vector2 Scale(Vector2 a, float k) {
    return a * k;
}
Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return Vector2::Lerp(a, b, t);
}
Vector3 Add(Vector3 a, Vector3 b) {
    return a + b;
}
Vector3 Sub(Vector3 a, Vector3 b) {
    return a - b;
}
Vector3 Scale(Vector3 a, float k) {
    return a * k;
}
Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return Vector3::Lerp(a, b, t);
}
Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
Color Sub(Color a, Color b) {
    // Nothing is clamped, so a change can be negative: going from 1 to 0.25 gives -0.75, which
    // incremental loops need as it is.
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
Color Scale(Color a, float k) {
    return {a.r * k, a.g * k, a.b * k, a.a * k};
}
Color Lerp(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// A quaternion of almost no length has no direction to keep, so it becomes the identity rather
// than being divided by nearly zero.
Quaternion Normalized(Quaternion q) {
    float m = std::sqrt(Dot(q, q));
    if (m < 1e-6f) {
        return Quaternion::Identity();
    }
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

// Blends two unit rotations along the shorter arc at constant angular speed.
Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    float dot = Dot(a, b);
    // q and -q are the same rotation, but a negative dot means the blend would go the long way
    // round; flipping b picks the short one.
    if (dot < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    float wa;
    float wb;
    // Nearly equal rotations make sin_theta almost zero, so the division below would lose its
    // precision. Plain linear weights are close enough at this distance, and the final Normalized
    // restores the unit length.
    if (dot > 0.9995f) {
        wa = 1.0f - t;
        wb = t;
    } else {
        const float theta = std::acos(dot);
        const float sin_theta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sin_theta;
        wb = std::sin(t * theta) / sin_theta;
    }
    return Normalized({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

// The rotation q applied `times` times.
Quaternion Power(Quaternion q, int times) {
    // The w of a unit quaternion is the cosine of half its angle. A quarter turn has half = 45
    // degrees, so three times gives 2 * 45 * 3 = 270 degrees about the same axis.
    q = Normalized(q);
    // Rounding can leave w just above 1, where acos would return NaN; hence the clamp.
    const float half = std::acos(std::clamp(q.w, -1.0f, 1.0f));
    const float s = std::sin(half);
    // With no sine there is no axis to divide out: the rotation is none at all or a full turn, and
    // repeating it changes nothing.
    if (s < 1e-6f) {
        return Quaternion::Identity();
    }
    return Quaternion::AngleAxis(2.0f * half * RAD_TO_DEG * static_cast<float>(times), {q.x / s, q.y / s, q.z / s});
}

// Brings an angle into (-180, 180]: 350 becomes -10, -190 becomes 170 and -180 becomes 180. fmod
// keeps the sign and leaves less than one turn, so a single correction is enough.
float ShortestDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d <= -180.0f) {
        d += 360.0f;
    }
    return d;
}

Vector3 ShortestDegrees(Vector3 degrees) {
    return {ShortestDegrees(degrees.x), ShortestDegrees(degrees.y), ShortestDegrees(degrees.z)};
}

// A value interpolated component by component.
template <class T> class ValueCore final : public TweenCore {
public:
    ValueCore(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
        : TweenCore(Kind::Value, duration), m_getter(std::move(getter)), m_setter(std::move(setter)), m_end(end) {}

    // Turns the tween round: the given value becomes the start and the current one the end. With a
    // current value of 10 and 3 given, it plays 3 to 10, or 13 to 10 when relative. The relative
    // flag is read here and not again, so it has to be set before.
    void MakeFrom() override {
        if (HasStarted() || FromApplied()) {
            detail::LogTweenWarning("[Tween] From() must come once, before the tween starts");
            return;
        }
        const T current = m_getter();
        const T from = Relative() ? Add(current, m_end) : m_end;
        m_start = from;
        m_end = current;
        MarkFromApplied();
        // Applied now and not at the first update, so that the start value already shows during
        // the delay.
        m_setter(from);
    }

protected:
    void CaptureStart() override {
        // After From() both ends are known; reading the getter again would only return the start
        // value just applied.
        if (!FromApplied()) {
            m_start = m_getter();
            if (Relative()) {
                m_end = Add(m_start, m_end);
            }
        }
        // Needed on the From() path too, where incremental loops move on by the same difference.
        m_change = Sub(m_end, m_start);
    }

    void Render(const detail::Playhead& at, bool fire) override {
        (void)fire;
        const int loop = at.loop;
        const float eased = EasedFraction(at);
        T start = m_start;
        T end = m_end;
        // The shift comes from the loop number instead of being added up loop by loop, so a jump
        // to any loop lands correctly. Playing 2 to 5 has a change of 3, so loop 2 runs from 8 to
        // 11.
        if (loop > 0 && GetLoopType() == LoopType::Incremental) {
            const T shift = Scale(m_change, static_cast<float>(loop));
            start = Add(start, shift);
            end = Add(end, shift);
        }
        // The ends exactly: a + (b - a) * 1 may miss b by a rounding step.
        m_setter(eased == 1.0f ? end : eased == 0.0f ? start : Lerp(start, end, eased));
    }

private:
    std::function<T()> m_getter;
    std::function<void(T)> m_setter;
    T m_start{};
    // The end value; in a relative tween it holds the offset until CaptureStart or MakeFrom
    // resolves it.
    T m_end;
    T m_change{};
};

// A rotation played along the shorter arc between two quaternions. It cannot show more than half a
// turn per loop, because a quaternion end does not say how many turns led to it; EulerCore keeps
// them.
class RotationCore final : public TweenCore {
public:
    RotationCore(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
                 float duration)
        : TweenCore(Kind::Value, duration), m_getter(std::move(getter)), m_setter(std::move(setter)), m_end(end) {}

    void MakeFrom() override {
        if (HasStarted() || FromApplied()) {
            detail::LogTweenWarning("[Tween] From() must come once, before the tween starts");
            return;
        }
        const Quaternion current = m_getter();
        // The offset multiplies on the right, as in CaptureStart. Rotations do not commute, so
        // both places must keep the same order.
        const Quaternion from = Relative() ? current * m_end : m_end;
        m_start = from;
        m_end = current;
        MarkFromApplied();
        m_setter(from);
    }

protected:
    void CaptureStart() override {
        if (!FromApplied()) {
            m_start = m_getter();
            if (Relative()) {
                m_end = m_start * m_end;
            }
        }
        // Chosen so that m_step * m_start gives m_end; it therefore has to multiply on the left
        // when Render shifts a loop.
        m_step = m_end * m_start.Inverse();
    }

    void Render(const detail::Playhead& at, bool fire) override {
        (void)fire;
        const int loop = at.loop;
        const float eased = EasedFraction(at);
        Quaternion start = m_start;
        Quaternion end = m_end;
        if (loop > 0 && GetLoopType() == LoopType::Incremental) {
            // Loop n ends at step^n * m_end, which equals step^(n+1) * m_start, the start of loop
            // n + 1, so there is no jump between loops.
            const Quaternion shift = Power(m_step, loop);
            start = shift * start;
            end = shift * end;
        }
        // The ends bypass Slerp, which normalizes its result and may return the end with its sign
        // flipped.
        m_setter(eased == 1.0f ? end : eased == 0.0f ? start : Slerp(start, end, eased));
    }

private:
    std::function<Quaternion()> m_getter;
    std::function<void(Quaternion)> m_setter;
    Quaternion m_start;
    Quaternion m_end;
    Quaternion m_step;
};

// A rotation played as three separate angles in degrees. A relative offset keeps its full turns,
// so 720 spins twice, while an absolute end is reached the shorter way on each axis.
class EulerCore final : public TweenCore {
public:
    EulerCore(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Vector3 end_degrees,
              float duration)
        : TweenCore(Kind::Value, duration), m_getter(std::move(getter)), m_setter(std::move(setter)),
          m_end(end_degrees) {}

    void MakeFrom() override {
        if (HasStarted() || FromApplied()) {
            detail::LogTweenWarning("[Tween] From() must come once, before the tween starts");
            return;
        }
        const Vector3 current = m_getter().EulerAngles();
        m_start = Relative() ? current + m_end : m_end;
        // Must come before m_end is overwritten below. A relative start lies m_end ahead, so the
        // way back is exactly -m_end: an offset of 720 unwinds two whole turns instead of being
        // reduced to none.
        m_delta = Relative() ? -m_end : ShortestDegrees(current - m_start);
        m_end = current;
        MarkFromApplied();
        m_setter(Quaternion::Euler(m_start));
    }

protected:
    void CaptureStart() override {
        // MakeFrom has already set the start, the end and the delta.
        if (FromApplied()) {
            return;
        }
        m_start = m_getter().EulerAngles();
        if (Relative()) {
            // Takes the raw offset before the next line turns m_end into the absolute end.
            m_delta = m_end;
            m_end = m_start + m_end;
        } else {
            // From 350 to 10 this gives +20 rather than -340.
            m_delta = ShortestDegrees(m_end - m_start);
        }
    }

    void Render(const detail::Playhead& at, bool fire) override {
        (void)fire;
        const int loop = at.loop;
        const float eased = EasedFraction(at);
        Vector3 shift;
        if (loop > 0 && GetLoopType() == LoopType::Incremental) {
            shift = m_delta * static_cast<float>(loop);
        }
        Vector3 angles;
        if (eased == 1.0f) {
            // m_end can differ from m_start + m_delta by whole turns, such as 10 against 370. Both
            // are the same rotation, so the last step does not show.
            angles = m_end + shift;
        } else if (eased == 0.0f) {
            angles = m_start + shift;
        } else {
            angles = m_start + shift + m_delta * eased;
        }
        m_setter(Quaternion::Euler(angles));
    }

private:
    std::function<Quaternion()> m_getter;
    std::function<void(Quaternion)> m_setter;
    Vector3 m_start;
    Vector3 m_end;
    Vector3 m_delta;
};

// Moves a value around the place where it was found: the base is read at the start and each frame
// adds an offset to it. There is no end value, and the loop type brings no shift, so incremental
// loops play around the same base too.
class OffsetCore final : public TweenCore {
public:
    OffsetCore(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
               std::function<Vector3(float)> offset_at, float duration)
        : TweenCore(Kind::Value, duration), m_getter(std::move(getter)), m_setter(std::move(setter)),
          m_offset_at(std::move(offset_at)) {}

protected:
    void CaptureStart() override { m_base = m_getter(); }

    void Render(const detail::Playhead& at, bool fire) override {
        (void)fire;
        const float eased = EasedFraction(at);
        // Both ends give the bare base whatever m_offset_at would return there, so a finished
        // tween leaves the value where it started.
        m_setter(eased == 1.0f || eased == 0.0f ? m_base : m_base + m_offset_at(eased));
    }

private:
    std::function<Vector3()> m_getter;
    std::function<void(Vector3)> m_setter;
    std::function<Vector3(float)> m_offset_at;
    Vector3 m_base;
};

// Has no value to show and a body of zero seconds. Its whole effect lies in its delay and its
// callbacks.
class CallbackCore final : public TweenCore {
public:
    CallbackCore() : TweenCore(Kind::Callback, 0.0) {}

protected:
    void Render(const detail::Playhead& at, bool fire) override {
        (void)at;
        (void)fire;
    }
};

// A handle that reads inactive: what a rejected request gives back.
template <class Core, class... Args> std::shared_ptr<TweenCore> DeadCore(Args&&... args) {
    // The core is never registered, and it is dead before the caller sees it, so the null
    // accessors are not called by a pass. The handle still has a core behind it, which lets a
    // chain of setters run without effect.
    auto core = std::make_shared<Core>(std::forward<Args>(args)...);
    core->KillSilently();
    return core;
}

} // namespace

// The index is shared because the cores hold it weakly: a handle kept after the manager is gone
// finds it expired instead of dangling.
TweenManager::TweenManager(Engine& engine)
    : m_engine(engine), m_link_index(std::make_shared<detail::TweenLinkIndex>()) {
    m_stage_callback = m_engine.AddStageCallback(FrameStage::Tweens, [this] { Update(UpdateType::Normal); });
    m_late_stage_callback = m_engine.AddStageCallback(FrameStage::LateTweens, [this] { Update(UpdateType::Late); });
}

// Cores can outlive the manager through their handles, so they are killed first. The stage
// callbacks capture this and must not stay registered.
TweenManager::~TweenManager() {
    Shutdown();
    m_engine.RemoveStageCallback(m_stage_callback);
    m_engine.RemoveStageCallback(m_late_stage_callback);
}

bool TweenManager::CheckAccessors(bool has_getter, bool has_setter, const char* what) const {
    if (has_getter && has_setter) {
        return true;
    }
    m_engine.LogError(std::string("[Tween] ") + what + " needs both a getter and a setter; the tween does nothing");
    return false;
}

// Orders only grow and Compact keeps the sequence of entries, so m_tweens is sorted by Order().
// KillLinkedTo relies on this when it sorts to restore play order.
TweenManager::CorePtr TweenManager::Add(CorePtr core) {
    // A request after shutdown still gets a handle, but a dead one, and nothing is registered.
    if (m_shut_down) {
        core->KillSilently();
        return core;
    }
    core->JoinManager(m_link_index, m_next_order++);
    // A link made before the core joined had no index to report to, so it is entered here.
    if (GameObject* linked = core->LinkedObject()) {
        m_link_index->Add(*linked, core);
    }
    m_tweens.push_back(core);
    return core;
}

Tweener<float> TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                                float duration) {
    if (!CheckAccessors(static_cast<bool>(getter), static_cast<bool>(setter), "To")) {
        return Tweener<float>(DeadCore<ValueCore<float>>(nullptr, nullptr, end, 0.0f));
    }
    return Tweener<float>(Add(std::make_shared<ValueCore<float>>(std::move(getter), std::move(setter), end, duration)));
}

Tweener<Vector2> TweenManager::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                                  float duration) {
    if (!CheckAccessors(static_cast<bool>(getter), static_cast<bool>(setter), "To")) {
        return Tweener<Vector2>(DeadCore<ValueCore<Vector2>>(nullptr, nullptr, end, 0.0f));
    }
    return Tweener<Vector2>(
        Add(std::make_shared<ValueCore<Vector2>>(std::move(getter), std::move(setter), end, duration)));
}

Tweener<Vector3> TweenManager::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                                  float duration) {
    if (!CheckAccessors(static_cast<bool>(getter), static_cast<bool>(setter), "To")) {
        return Tweener<Vector3>(DeadCore<ValueCore<Vector3>>(nullptr, nullptr, end, 0.0f));
    }
    return Tweener<Vector3>(
        Add(std::make_shared<ValueCore<Vector3>>(std::move(getter), std::move(setter), end, duration)));
}

Tweener<Color> TweenManager::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                                float duration) {
    if (!CheckAccessors(static_cast<bool>(getter), static_cast<bool>(setter), "To")) {
        return Tweener<Color>(DeadCore<ValueCore<Color>>(nullptr, nullptr, end, 0.0f));
    }
    return Tweener<Color>(Add(std::make_shared<ValueCore<Color>>(std::move(getter), std::move(setter), end, duration)));
}

Tweener<Quaternion> TweenManager::ToRotation(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                                             Quaternion end, float duration) {
    if (!CheckAccessors(static_cast<bool>(getter), static_cast<bool>(setter), "ToRotation")) {
        return Tweener<Quaternion>(DeadCore<RotationCore>(nullptr, nullptr, end, 0.0f));
    }
    return Tweener<Quaternion>(
        Add(std::make_shared<RotationCore>(std::move(getter), std::move(setter), end, duration)));
}

// Takes its end in degrees so that relative turns beyond 180 survive, which ToRotation cannot
// express.
Tweener<Quaternion> TweenManager::ToEuler(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                                          Vector3 end_degrees, float duration) {
    if (!CheckAccessors(static_cast<bool>(getter), static_cast<bool>(setter), "ToEuler")) {
        return Tweener<Quaternion>(DeadCore<EulerCore>(nullptr, nullptr, end_degrees, 0.0f));
    }
    return Tweener<Quaternion>(
        Add(std::make_shared<EulerCore>(std::move(getter), std::move(setter), end_degrees, duration)));
}

Tweener<Vector3> TweenManager::ToOffset(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                        std::function<Vector3(float)> offset_at, float duration) {
    // The offset function counts as part of the setter here, so a missing one is reported and
    // rejected in the same way.
    if (!CheckAccessors(static_cast<bool>(getter), static_cast<bool>(setter) && static_cast<bool>(offset_at),
                        "ToOffset")) {
        return Tweener<Vector3>(DeadCore<OffsetCore>(nullptr, nullptr, nullptr, 0.0f));
    }
    return Tweener<Vector3>(
        Add(std::make_shared<OffsetCore>(std::move(getter), std::move(setter), std::move(offset_at), duration)));
}

// Registered like a single tween. Tweens placed in it later become nested, and the pass and the
// counts then leave them to the sequence.
Sequence TweenManager::CreateSequence() {
    return Sequence(Add(detail::MakeSequenceCore()));
}

// The callback sits in the Complete slot of an empty body, so it fires as the delay runs out. Even
// with a delay of 0 it waits for an update pass and does not run inside this call.
Tween TweenManager::DelayedCall(float delay, TweenCallback callback, bool ignore_time_scale) {
    auto core = std::make_shared<CallbackCore>();
    core->SetDelay(delay);
    core->SetIgnoreTimeScale(ignore_time_scale);
    core->SetCallback(detail::CallbackSlot::Complete, std::move(callback));
    return Tween(Add(std::move(core)));
}

void TweenManager::Update(UpdateType phase) {
    // A setter or callback could lead back here; a nested pass would advance tweens twice in one
    // frame.
    if (m_updating || m_shut_down) {
        return;
    }
    // Restored even if a setter throws through here.
    struct Updating {
        bool& flag;
        explicit Updating(bool& f) : flag(f) { flag = true; }
        ~Updating() { flag = false; }
        Updating(const Updating&) = delete;
        Updating& operator=(const Updating&) = delete;
    } updating(m_updating);

    const FrameTime& time = m_engine.Time();
    // Tweens added during the pass wait for the next frame. A core stays put while callbacks grow
    // the vector: it is only the pointer that moves.
    for (size_t i = 0, n = m_tweens.size(); i < n; ++i) {
        // The reference stays valid through the callbacks, since Compact removes nothing while
        // m_updating is set.
        TweenCore& core = *m_tweens[i];
        // Nested tweens are moved by their sequence, so updating them here would play them twice.
        // Killed ones may still be listed, even from earlier in this pass.
        if (core.IsKilled() || core.IsNested() || core.GetUpdateType() != phase) {
            continue;
        }
        // Checked before the pause and completion tests, so that a paused or finished tween is
        // also killed once its object is gone.
        if (core.HasDeadLink()) {
            core.Kill(false);
            continue;
        }
        // A finished tween without autoKill stays listed, so Restart() can bring it back into
        // play.
        if (core.IsComplete() || core.IsPaused()) {
            continue;
        }
        core.Update(core.IgnoresTimeScale() ? time.unscaled_delta_time : time.delta_time);
    }
    // Cleared by hand because the guard resets it only when the function returns; Compact would
    // otherwise do nothing.
    m_updating = false;
    Compact();
}

void TweenManager::Compact() {
    if (m_updating) {
        return; // the pass under way compacts when it ends
    }
    // Dropping a nested core only gives up the manager's reference; its sequence owns it.
    std::erase_if(m_tweens, [](const CorePtr& core) { return core->IsKilled() || core->IsNested(); });
}

namespace {

// A matching tween is taken whole; otherwise its children are searched, in timeline order.
void CollectInto(const std::shared_ptr<TweenCore>& core, const std::function<bool(const TweenCore&)>& match,
                 std::vector<std::shared_ptr<TweenCore>>& found) {
    if (core->IsKilled()) {
        return;
    }
    if (match(*core)) {
        found.push_back(core);
        // Killing a sequence kills its tweens, so listing the children as well would be redundant.
        return;
    }
    for (size_t i = 0, n = core->ChildCount(); i < n; ++i) {
        if (auto child = core->ChildAt(i)) {
            CollectInto(child, match, found);
        }
    }
}

bool LinkedUnder(const TweenCore& core, const GameObject& object) {
    const GameObject* linked = core.LinkedObject();
    // A link to a destroyed object reads null and so matches nothing.
    return linked != nullptr && (linked == &object || linked->IsChildOf(object));
}

// A linked sequence is taken whole; otherwise its linked children are, in timeline order.
void CollectLinked(const std::shared_ptr<TweenCore>& core, const GameObject& object,
                   std::vector<std::shared_ptr<TweenCore>>& found) {
    if (core->IsKilled()) {
        return;
    }
    if (LinkedUnder(*core, object)) {
        found.push_back(core);
        return;
    }
    for (size_t i = 0, n = core->ChildCount(); i < n; ++i) {
        if (auto child = core->ChildAt(i)) {
            CollectLinked(child, object, found);
        }
    }
}

// Tells whether the tween or anything inside it still works on the target. Paused tweens count,
// finished ones do not, and the children of a finished match are still searched.
bool Animates(const TweenCore& core, const void* target) {
    if (core.IsKilled()) {
        return false;
    }
    if (core.Target() == target && !core.IsComplete()) {
        return true;
    }
    for (size_t i = 0, n = core.ChildCount(); i < n; ++i) {
        auto child = core.ChildAt(i);
        if (child && Animates(*child, target)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<TweenManager::CorePtr>
TweenManager::Collect(const std::function<bool(const detail::TweenCore&)>& match) const {
    // Holds shared pointers, so the cores outlive the kills even if callbacks drop every other
    // reference.
    std::vector<CorePtr> found;
    for (const auto& core : m_tweens) {
        // A nested core may still be listed before the next Compact; it is reached through its
        // sequence instead.
        if (!core->IsNested()) {
            CollectInto(core, match, found);
        }
    }
    return found;
}

// Returns the kills made here: a sequence counts once, and tweens killed by the callbacks of
// others are not counted.
int TweenManager::KillCollected(const std::vector<CorePtr>& cores, bool complete) {
    int killed = 0;
    for (const auto& core : cores) {
        // An earlier kill's callbacks may have killed this one already.
        if (!core->IsKilled()) {
            core->Kill(complete);
            ++killed;
        }
    }
    Compact();
    return killed;
}

int TweenManager::KillByTarget(const void* target, bool complete) {
    if (target == nullptr) {
        return 0; // untargeted tweens are not a group
    }
    return KillCollected(Collect([target](const TweenCore& c) { return c.Target() == target; }), complete);
}

// Number and string ids are separate: 5 does not match "5", and id 0 does not match a tween
// without an id.
int TweenManager::KillById(int id, bool complete) {
    return KillCollected(Collect([id](const TweenCore& c) { return c.HasIntId(id); }), complete);
}

int TweenManager::KillById(const std::string& id, bool complete) {
    return KillCollected(Collect([&id](const TweenCore& c) { return c.HasStringId(id); }), complete);
}

// Kills, without completing, the tweens linked to the object or to anything below it. The
// hierarchy must still be in place, since both the walk down and the nested search depend on it.
int TweenManager::KillLinkedTo(const GameObject& object) {
    if (m_shut_down) {
        return 0;
    }
    // The linked tweens of the object and its descendants, from the index rather than a walk over every live tween.
    std::vector<CorePtr> found = std::move(m_linked);
    // The buffer was moved out of m_linked because a kill callback may destroy another object and
    // come back here; that call then works on its own vector and leaves this one alone.
    found.clear();
    m_linked_walk.clear();
    // An explicit stack instead of recursion. The visiting order does not matter, as the result is
    // sorted or collected afresh below.
    m_linked_walk.push_back(&object);
    while (!m_linked_walk.empty()) {
        const GameObject* current = m_linked_walk.back();
        m_linked_walk.pop_back();
        m_link_index->Take(*current, found);
        for (size_t i = 0, n = current->ChildCount(); i < n; ++i) {
            m_linked_walk.push_back(current->Child(i));
        }
    }
    int killed = 0;
    if (!found.empty()) {
        if (std::any_of(found.begin(), found.end(), [](const CorePtr& core) { return core->IsNested(); })) {
            // One sits in a sequence: the sequences decide what goes (a linked one whole), so search them all, in
            // play order.
            found.clear();
            for (const auto& core : m_tweens) {
                if (!core->IsNested()) {
                    CollectLinked(core, object, found);
                }
            }
        } else {
            // Killed in play order, as a walk over the live tweens would find them.
            std::sort(found.begin(), found.end(),
                      [](const CorePtr& a, const CorePtr& b) { return a->Order() < b->Order(); });
            // A tween linked to one object, then another, then the first again can have two
            // entries there. The sort puts the duplicates side by side, as each core has its own
            // order.
            found.erase(std::unique(found.begin(), found.end()), found.end());
        }
        killed = KillCollected(found, false);
    }
    // Releases the cores but keeps the storage, which goes back to m_linked for the next call.
    found.clear();
    m_linked = std::move(found);
    return killed;
}

// Matches at the top level, so each sequence goes whole. Tweens created by the kill callbacks are
// not in the collected list and live on.
void TweenManager::KillAll(bool complete) {
    KillCollected(Collect([](const TweenCore&) { return true; }), complete);
}

// Filters because killed and nested cores may still be listed. Paused and finished tweens count,
// and a sequence counts as one.
int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(m_tweens.begin(), m_tweens.end(),
                                          [](const CorePtr& core) { return !core->IsKilled() && !core->IsNested(); }));
}

int TweenManager::PlayingCount() const {
    return static_cast<int>(std::count_if(m_tweens.begin(), m_tweens.end(), [](const CorePtr& core) {
        return !core->IsKilled() && !core->IsNested() && !core->IsPaused() && !core->IsComplete();
    }));
}

void TweenManager::SetCapacity(int tweeners, int sequences) {
    if (tweeners < 0 || sequences < 0) {
        m_engine.LogWarning("[Tween] SetCapacity needs counts >= 0; negative ones count as 0");
    }
    // Both kinds share one list, so the counts are added up. reserve does not shrink it, and a
    // running pass is unaffected because it goes by index.
    m_tweens.reserve(static_cast<size_t>(std::max(tweeners, 0)) + static_cast<size_t>(std::max(sequences, 0)));
}

bool TweenManager::IsTweening(const void* target) const {
    if (target == nullptr) {
        return false;
    }
    return std::any_of(m_tweens.begin(), m_tweens.end(),
                       [target](const CorePtr& core) { return !core->IsNested() && Animates(*core, target); });
}

void TweenManager::Shutdown() {
    // Set first, so that Add rejects new tweens from here on. Calling this twice does no harm,
    // which the destructor relies on.
    m_shut_down = true;
    m_link_index->Clear();
    for (const auto& core : m_tweens) {
        // Without callbacks nothing can alter m_tweens during this loop.
        core->KillSilently();
    }
    // Within a pass this does nothing; the pass skips the dead cores and compacts at its end.
    Compact();
}

} // namespace engine
