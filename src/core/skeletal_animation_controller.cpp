/*
 * Plays named animations on track 0 of a skeleton, and changes its slots and skins through the
 * SkeletonLook on the skeleton's object. Play first settles a pending play and puts back the
 * settings it changed, then StartTrack begins the new one; for a non-looping play the completion
 * listener restores the settings and resolves the promise. m_saved holds what has to be put back,
 * and m_play_serial ties a completion to its own play. Skin edits gather in m_current_skins and
 * reach the look only through UpdateSkin.
 */
#include "core/skeletal_animation_controller.h"

#include "core/not_implemented_error.h"
#include "core/skeleton_look.h"
#include "engine/game_object.h"
#include "engine/widgets/skeleton_component.h"
#include "engine/widgets/track_entry.h"

#include <algorithm>
#include <memory>

namespace core {

namespace {
const char* const CUSTOM_SKIN_NAME = "customSkin";
}

void SkeletalAnimationController::SetAnimator(engine::SkeletonComponent* animator) {
    m_animator = animator;
}

engine::SkeletonComponent* SkeletalAnimationController::PosedSkeleton() const {
    engine::SkeletonComponent* skeleton = m_animator.Get();
    return skeleton && skeleton->SkeletonData() ? skeleton : nullptr;
}

bool SkeletalAnimationController::PlayOnInvisible() const {
    engine::SkeletonComponent* skeleton = m_animator.Get();
    if (!skeleton) {
        return false;
    }
    // Find is used rather than Of, so asking adds no component. Without a look the default mode,
    // FullUpdate, applies and the answer is true.
    const SkeletonLook* look = SkeletonLook::Find(*skeleton);
    return !look || look->UpdateWhenInvisible() == SkeletonUpdateMode::FullUpdate;
}

void SkeletalAnimationController::SetPlayOnInvisible(bool value) {
    if (engine::SkeletonComponent* skeleton = m_animator.Get()) {
        SkeletonLook::Of(*skeleton).SetUpdateWhenInvisible(value ? SkeletonUpdateMode::FullUpdate
                                                                 : SkeletonUpdateMode::NoUpdate);
    }
}

void SkeletalAnimationController::SetChildVisible(const std::string& bone_name, bool visible) {
    engine::SkeletonComponent* skeleton = PosedSkeleton();
    // Tested before SkeletonLook::Of, so an unknown bone neither adds a look nor costs a refresh.
    if (!skeleton || !skeleton->Skeleton().FindBone(bone_name)) {
        return;
    }
    SkeletonLook& look = SkeletonLook::Of(*skeleton);
    for (SkeletonSlot& slot : look.Slots()) {
        if (slot.bone == bone_name) {
            slot.color.a = visible ? 1.0f : 0.0f;
        }
    }
    look.Refresh(*skeleton);
}

void SkeletalAnimationController::SetChildVisibleByPattern(const std::string& bone_name_pattern, bool visible) {
    engine::SkeletonComponent* skeleton = PosedSkeleton();
    if (!skeleton) {
        return;
    }
    // The names are copied first because each SetChildVisible refreshes the skeleton, which can
    // deliver queued animation events in the middle of a walk over the bones. Three matching bones
    // mean three refreshes, and an empty pattern matches every bone.
    std::vector<std::string> matching;
    for (const auto& bone : skeleton->Skeleton().Bones()) {
        if (bone->Name().starts_with(bone_name_pattern)) {
            matching.push_back(bone->Name());
        }
    }
    for (const std::string& name : matching) {
        SetChildVisible(name, visible);
    }
}

void SkeletalAnimationController::GoToTime(float val) {
    engine::SkeletonComponent* skeleton = m_animator.Get();
    if (!skeleton) {
        return;
    }
    if (engine::TrackEntry* entry = skeleton->AnimationState().GetCurrent(0)) {
        // val is a fraction, not seconds: 0.25 on a 2-second animation sets the track time to 0.5.
        // It is not clamped here.
        entry->SetTrackTime(val * entry->Duration());
    }
}

void SkeletalAnimationController::StopOnTime(float val) {
    GoToTime(val);
    Pause();
}

void SkeletalAnimationController::Pause() {
    // An already paused skeleton is not refreshed again. A pending play keeps its promise and its
    // saved settings through the pause.
    if (m_animator && AnimationEnabled()) {
        Refresh();
        SetAnimationEnabled(false);
    }
}

void SkeletalAnimationController::Resume() {
    SetAnimationEnabled(true);
}

bool SkeletalAnimationController::HasAnimation(const AnimationData& animation) const {
    engine::SkeletonComponent* skeleton = PosedSkeleton();
    return skeleton && skeleton->SkeletonData()->FindAnimation(animation.Name());
}

void SkeletalAnimationController::AddSkin(const std::string& value, const std::string& custom_name) {
    engine::SkeletonComponent* skeleton = PosedSkeleton();
    if (!skeleton) {
        return;
    }
    if (!skeleton->SkeletonData()->HasSkin(value)) {
        ReportMissingSkin(value);
        return;
    }
    const std::string& key = custom_name.empty() ? value : custom_name;
    // The first skin under a key wins: after AddSkin("red", "hat"), AddSkin("blue", "hat") changes
    // nothing until RemoveSkin("hat").
    bool taken = std::any_of(m_current_skins.begin(), m_current_skins.end(),
                             [&key](const auto& entry) { return entry.first == key; });
    if (!taken) {
        m_current_skins.emplace_back(key, value);
    }
}

void SkeletalAnimationController::RemoveSkin(const std::string& value) {
    // Matches the key, so a skin added under a custom name is removed by that name and not by its
    // own.
    std::erase_if(m_current_skins, [&value](const auto& entry) { return entry.first == value; });
}

void SkeletalAnimationController::ClearSkin() {
    m_current_skins.clear();
}

void SkeletalAnimationController::UpdateSkin() {
    engine::SkeletonComponent* skeleton = PosedSkeleton();
    if (!skeleton) {
        return;
    }
    SkeletonSkin skin{CUSTOM_SKIN_NAME, {}};
    for (const auto& entry : m_current_skins) {
        // Only the skin names go into the combined skin; the keys serve AddSkin and RemoveSkin.
        // With no skins added the parts are empty.
        skin.parts.push_back(entry.second);
    }
    SkeletonLook& look = SkeletonLook::Of(*skeleton);
    look.SetCustomSkin(std::move(skin));
    // This also undoes alphas set by SetChildVisible, so parts that must stay hidden have to be
    // hidden again after a skin update.
    look.SetSlotsToSetupPose();
}

std::vector<std::string> SkeletalAnimationController::GetAnimations() const {
    std::vector<std::string> names;
    if (engine::SkeletonComponent* skeleton = PosedSkeleton()) {
        for (const engine::SkeletonAnimationData& animation : skeleton->SkeletonData()->Animations()) {
            names.push_back(animation.name);
        }
    }
    return names;
}

bool SkeletalAnimationController::HasSkin(const std::string& skin_name) const {
    engine::SkeletonComponent* skeleton = PosedSkeleton();
    return skeleton && skeleton->SkeletonData()->HasSkin(skin_name);
}

void SkeletalAnimationController::Refresh() {
    if (engine::SkeletonComponent* skeleton = m_animator.Get()) {
        SkeletonLook::Of(*skeleton).Refresh(*skeleton);
    }
}

engine::Promise<void> SkeletalAnimationController::Play(const AnimationData& animation, bool loop) {
    // A dead controller answers with a resolved promise, so a caller waiting on it goes on.
    if (!IsAlive()) {
        return engine::Promise<void>::Resolved();
    }
    if (CurrentPlayingAnimation() == animation && HasPendingPlay()) {
        // Not restarted: every caller waits for the same completion.
        return *m_current_play_animation_promise;
    }
    if (ResolvePendingPlay()) {
        // The interrupted play never completes, so the settings it changed are put back here.
        RestoreSettings();
    }
    // A continuation of the promise just resolved may have started a play of its own; this one takes
    // over, and that play's promise is resolved once this one is in place.
    std::optional<engine::Promise<void>> superseded = TakePendingPlay();
    if (superseded) {
        RestoreSettings();
    }
    // RestoreSettings has to come before this call, because StartTrack saves whatever it finds. If
    // a paused skeleton's first play were interrupted without it, the second would save "enabled"
    // and leave the skeleton running at its end.
    engine::Promise<void> promise = StartTrack(animation, loop);
    if (superseded) {
        superseded->Resolve();
    }
    return promise;
}

engine::Promise<void> SkeletalAnimationController::StartTrack(const AnimationData& animation, bool loop) {
    bool goes_ahead = false;
    // A non-looping play on an inactive object is not started and its promise is resolved at once;
    // a looping one is accepted there.
    if (loop || GetGameObject().ActiveInHierarchy()) {
        SetCurrentPlayingAnimation(animation);
        goes_ahead = m_animator && HasAnimation(animation);
    }
    if (!goes_ahead) {
        ClearCurrentPlayingAnimation();
        return ResolvedCurrentPromise();
    }
    engine::SkeletonComponent& skeleton = *m_animator;
    // Taken before either setting is touched. For a paused skeleton this holds enabled = false;
    // the play switches it on, and completion pauses it again.
    m_saved = SavedSettings{AnimationEnabled(), PlayOnInvisible()};
    if (!m_saved->enabled) {
        SetAnimationEnabled(true);
    }
    SetLastPlayingAnimation(animation);
    // Keeps a skeleton that is off-screen updating, so that the play can still reach its
    // completion event.
    if (!loop) {
        SetPlayOnInvisible(true);
    }
    engine::TrackEntry* entry = skeleton.AnimationState().SetAnimation(0, animation.Name(), loop);
    // Without an entry no completion will come, so the settings and the current animation are
    // undone here.
    if (!entry) {
        RestoreSettings();
        ClearCurrentPlayingAnimation();
        return ResolvedCurrentPromise();
    }
    // The state has no default mix of its own: each new entry gets it.
    entry->SetMixDuration(m_mix_duration);
    if (loop) {
        // A looping play leaves the skeleton running.
        m_saved.reset();
        // A loop has no end to wait for, so its promise is already resolved. With m_saved dropped,
        // the next RestoreSettings does nothing.
        return ResolvedCurrentPromise();
    }
    engine::Promise<void> promise;
    // Copies of a promise share one state: resolving the listener's copy also completes this
    // member and the one returned.
    m_current_play_animation_promise = promise;
    // If play 1 is replaced by play 2 and its entry completes late, 1 differs from 2, so the
    // handler leaves play 2's animation and settings alone.
    unsigned serial = ++m_play_serial;
    engine::Handle<SkeletalAnimationController> self(this);
    // The listener's id is known only once AddListener returns, after the lambda has made its
    // copies, so it lives in a shared int that the lambda reads later.
    auto listener = std::make_shared<int>(0);
    *listener = entry->OnComplete().AddListener([self, promise, serial, listener](engine::TrackEntry& completed) {
        completed.OnComplete().RemoveListener(*listener);
        // The handle is tested first because the completion may arrive after the controller is
        // gone; the promise is resolved even then.
        if (self && self->m_play_serial == serial) {
            self->ClearCurrentPlayingAnimation();
            self->RestoreSettings();
        }
        // Resolved last, so a continuation that starts another play finds the settings already
        // restored.
        promise.Resolve();
    });
    return promise;
}

void SkeletalAnimationController::RestoreSettings() {
    if (!m_saved) {
        return;
    }
    // Copied and cleared before the setters run, so a nested call finds nothing left to restore.
    SavedSettings saved = *m_saved;
    m_saved.reset();
    SetAnimationEnabled(saved.enabled);
    SetPlayOnInvisible(saved.play_on_invisible);
}

void SkeletalAnimationController::OnDestroy() {
    // Dropped before the base class cleans up, so that a RestoreSettings reached from there would
    // not touch the skeleton.
    m_saved.reset();
    AbstractAnimationController::OnDestroy();
}

void SkeletalAnimationController::SetTrigger(const AnimationData& trigger) {
    throw NotImplementedError("SetTrigger(" + trigger.Name() + ") on a skeleton");
}

void SkeletalAnimationController::SetInteger(const AnimationData& name, int value) {
    (void)value;
    throw NotImplementedError("SetInteger(" + name.Name() + ") on a skeleton");
}

void SkeletalAnimationController::SetFloat(const AnimationData& name, float value) {
    (void)value;
    throw NotImplementedError("SetFloat(" + name.Name() + ") on a skeleton");
}

void SkeletalAnimationController::SetBoolean(const AnimationData& name, bool value) {
    (void)value;
    throw NotImplementedError("SetBoolean(" + name.Name() + ") on a skeleton");
}

engine::Promise<void> SkeletalAnimationController::OnCompleteCurrentAnimation() {
    // Asked during a non-looping play, this waits for the same completion as the caller of Play.
    if (m_current_play_animation_promise) {
        return *m_current_play_animation_promise;
    }
    return engine::Promise<void>::Resolved();
}

} // namespace core
