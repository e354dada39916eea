#pragma once

#include "core/abstract_animation_controller.h"
#include "engine/object.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class SkeletonComponent;
}

namespace core {

// What the world and UI skeleton controllers share. A play runs on track 0 of the skeleton's animation
// state and completes with the track entry's completion event; a non-looping play runs the skeleton
// (and keeps it running off-screen) only until it completes, then puts both settings back, while a
// looping one leaves it running. The parts shown on a bone are the slots of the skeleton's look
// (SkeletonLook). Animator parameters do not exist on skeletons: setting one throws
// NotImplementedError.
class SkeletalAnimationController : public AbstractAnimationController {
public:
    // The cross-fade into each new animation, in seconds; set per template.
    float MixDuration() const { return m_mix_duration; }
    void SetMixDuration(float seconds) { m_mix_duration = seconds; }

    // The skeleton component whose animation state is played.
    engine::SkeletonComponent* GetAnimator() const { return m_animator.Get(); }

    bool PlayOnInvisible() const override;
    void SetPlayOnInvisible(bool value) override;
    // Sets the alpha of every slot on that bone to 1 or 0, then refreshes.
    void SetChildVisible(const std::string& bone_name, bool visible) override;
    // SetChildVisible for each bone whose name starts with the pattern, in the skeleton's bone order.
    void SetChildVisibleByPattern(const std::string& bone_name_pattern, bool visible) override;
    engine::Promise<void> Play(const AnimationData& animation, bool loop) override;
    // Puts track 0's current entry at that fraction of its animation.
    void GoToTime(float val) override;
    void StopOnTime(float val) override;
    // Refreshes first, so the frozen pose is the one shown.
    void Pause() override;
    void Resume() override;
    bool HasAnimation(const AnimationData& animation) const override;
    void SetTrigger(const AnimationData& trigger) override;
    void SetInteger(const AnimationData& name, int value) override;
    void SetFloat(const AnimationData& name, float value) override;
    void SetBoolean(const AnimationData& name, bool value) override;
    // The current play promise, or a resolved one before the first play.
    engine::Promise<void> OnCompleteCurrentAnimation() override;
    // A skin the data lacks is skipped; an existing key keeps its skin.
    void AddSkin(const std::string& value, const std::string& custom_name = {}) override;
    void RemoveSkin(const std::string& value) override;
    void ClearSkin() override;
    // Shows the skins added so far, combined in the order they were added, as "customSkin", and puts
    // the slots back in their setup pose.
    void UpdateSkin() override;
    // Empty without a skeleton.
    std::vector<std::string> GetAnimations() const override;
    bool HasSkin(const std::string& skin_name) const override;

protected:
    void SetAnimator(engine::SkeletonComponent* animator);
    // The skeleton component, when it has its data (a skeleton to pose).
    engine::SkeletonComponent* PosedSkeleton() const;
    // Poses the skeleton and rebuilds its mesh now, when there is a skeleton component.
    void Refresh();
    virtual void ReportMissingSkin(const std::string& skin_name) const { (void)skin_name; }

    void OnDestroy() override;

private:
    // The settings a non-looping play changed for its duration.
    struct SavedSettings {
        bool enabled = false;
        bool play_on_invisible = false;
    };

    // Sets the animation on track 0 when it can be played, once the earlier play has given way.
    engine::Promise<void> StartTrack(const AnimationData& animation, bool loop);
    void RestoreSettings();

    float m_mix_duration = 0.0f;
    engine::Handle<engine::SkeletonComponent> m_animator;
    // Key, then the name of the data's skin, in the order added.
    std::vector<std::pair<std::string, std::string>> m_current_skins;
    std::optional<SavedSettings> m_saved;
    // Counts plays, so that a completion handler acts only for its own play.
    unsigned m_play_serial = 0;
};

} // namespace core
