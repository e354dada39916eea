/*
 * Plays, tints and queries a skeleton in the world on top of the shared animation controller. The
 * skeleton arrives through Init or is looked up on waking, is kept by the base class and is read
 * back through Animator(), which may be null. Colour and opacity are written to the skeleton's
 * SkeletonLook and then refreshed, while bone queries go through the base's PosedSkeleton.
 */
#include "core/skeleton_world_animation_controller.h"

#include "core/game_logger.h"
#include "core/skeleton_look.h"
#include "engine/game_object.h"
#include "engine/widgets/skeleton_animation.h"

#include <algorithm>

namespace core {

void SkeletonWorldAnimationController::Init(engine::SkeletonAnimation& skeleton_animation) {
    SetAnimator(&skeleton_animation);
}

void SkeletonWorldAnimationController::Awake() {
    // A skeleton given through Init before waking wins over the search. If the tree holds none,
    // the animator stays null and the methods below fall back to their defaults.
    if (!GetAnimator()) {
        if (auto* found = GetComponentInChildren<engine::SkeletonAnimation>()) {
            Init(*found);
        }
    }
}

engine::SkeletonAnimation* SkeletonWorldAnimationController::Animator() const {
    // Only world skeletons are ever given to this controller.
    return static_cast<engine::SkeletonAnimation*>(GetAnimator());
}

void SkeletonWorldAnimationController::ChangeShader(engine::SkeletonAnimation& skeleton_animation) {
    SkeletonLook& look = SkeletonLook::Of(skeleton_animation);
    std::vector<SkeletonMaterialOverride>& overrides = look.MaterialOverrides();
    // Filled on the first successful call; later calls skip the checks and just rebind the
    // shaders.
    if (overrides.empty()) {
        const std::string& name = skeleton_animation.GetGameObject().Name();
        if (!skeleton_animation.SkeletonData()) {
            GameLogger::error(name + " has no skeleton data");
            return;
        }
        const auto& atlases = look.Atlases();
        // All atlases are checked before the first entry is added. A half-filled list would not be
        // empty, so the next call would skip the filling and leave materials out.
        if (std::any_of(atlases.begin(), atlases.end(), [](const auto& atlas) { return atlas == nullptr; })) {
            GameLogger::error(name + " has no atlas asset");
            return;
        }
        for (const auto& atlas : atlases) {
            for (const SkeletonMaterial& material : atlas->materials) {
                overrides.push_back({material, material});
            }
        }
    }
    // Shaders are found by name, and a name is all a shader is here.
    for (SkeletonMaterialOverride& entry : overrides) {
        entry.replacement.shader = entry.original.shader;
    }
}

engine::Vector2 SkeletonWorldAnimationController::GetBoneLocalPosition(const std::string& bone_name) const {
    engine::SkeletonComponent* skeleton = PosedSkeleton();
    const engine::SkeletonBone* bone = skeleton ? skeleton->Skeleton().FindBone(bone_name) : nullptr;
    // A bone lying at the origin also gives (0, 0); HasBone tells the two cases apart.
    return bone ? bone->LocalPosition() : engine::Vector2{};
}

bool SkeletonWorldAnimationController::HasBone(const std::string& bone_name) const {
    engine::SkeletonComponent* skeleton = PosedSkeleton();
    return skeleton && skeleton->Skeleton().FindBone(bone_name) != nullptr;
}

engine::Promise<void> SkeletonWorldAnimationController::Play(const AnimationData& animation, bool loop) {
    engine::Promise<void> promise = SkeletalAnimationController::Play(animation, loop);
    Refresh();
    return promise;
}

bool SkeletonWorldAnimationController::AnimationEnabled() const {
    engine::SkeletonAnimation* skeleton = Animator();
    return skeleton && skeleton->IsEnabled();
}

void SkeletonWorldAnimationController::SetAnimationEnabled(bool value) {
    if (engine::SkeletonAnimation* skeleton = Animator()) {
        skeleton->SetEnabled(value);
    }
}

void SkeletonWorldAnimationController::SetAlpha(float value) {
    // Stored before the null test, so Alpha() reports the new value even without a skeleton.
    m_alpha = value;
    engine::SkeletonAnimation* skeleton = Animator();
    if (!skeleton) {
        return;
    }
    bool was_enabled = skeleton->IsEnabled();
    // Enabled just for the update and then put back, so a paused skeleton stays paused.
    skeleton->SetEnabled(true);
    SkeletonLook& look = SkeletonLook::Of(*skeleton);
    if (skeleton->SkeletonData()) {
        engine::Color color = look.Color();
        // Red, green and blue are kept: (1, 0.5, 0.5, 1) with opacity 0.3 becomes (1, 0.5, 0.5,
        // 0.3).
        color.a = m_alpha;
        look.SetColor(color);
    }
    look.Refresh(*skeleton);
    skeleton->SetEnabled(was_enabled);
}

void SkeletonWorldAnimationController::SetColor(engine::Color color) {
    engine::SkeletonAnimation* skeleton = Animator();
    if (!skeleton) {
        return;
    }
    bool was_enabled = skeleton->IsEnabled();
    skeleton->SetEnabled(true);
    SkeletonLook& look = SkeletonLook::Of(*skeleton);
    // All four channels are replaced. After SetAlpha(0.5), a colour with alpha 1 shows the
    // skeleton opaque while Alpha() still returns 0.5.
    look.SetColor(color);
    look.Refresh(*skeleton);
    skeleton->SetEnabled(was_enabled);
}

void SkeletonWorldAnimationController::ReportMissingSkin(const std::string& skin_name) const {
    engine::SkeletonAnimation* skeleton = Animator();
    GameLogger::error("skin '" + skin_name + "' not found in " + (skeleton ? skeleton->GetGameObject().Name() : ""));
}

} // namespace core
