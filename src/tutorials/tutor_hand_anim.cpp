/*
 * Shows a hand that taps on the spot or drags between two points, driven by chained promises
 * rather than by a per-frame update. Awake starts the tap; MoveFromTo starts a cycle that begins
 * itself again at its end. Each step of a cycle finds the hand anew and compares m_move_generation
 * with the number the cycle started under, which is how old cycles end. One static handle
 * remembers the tracked hand that Clear destroys and Of can replace.
 */
#include "tutorials/tutor_hand_anim.h"

#include "core/abstract_animation_controller.h"
#include "core/animation_controller_factory.h"
#include "core/animation_data.h"
#include "core/base_prefabs.h"
#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween_shortcuts.h"
#include "engine/widgets/skeleton_graphic.h"
#include "tutorials/tutor_root.h"
#include "tutorials/tutor_widget_utils.h"

namespace tutorials {

namespace {

// Keeps a handle and not a pointer, so a tracked hand destroyed elsewhere, for example with its
// parent, reads as null.
engine::Handle<TutorHandAnim>& Tracked() {
    static engine::Handle<TutorHandAnim> tracked;
    return tracked;
}

} // namespace

TutorHandAnim* TutorHandAnim::Instance() {
    return Tracked().Get();
}

TutorHandAnim* TutorHandAnim::Of(engine::GameObject* parent, bool need_clear) {
    // The old hand goes before the template is looked up, so if the new one cannot be made, no
    // hand is tracked at all. Without need_clear the tracked hand is left alone.
    if (need_clear) {
        Clear();
    }
    ITutorRoot* root = Root();
    const core::BasePrefabs* prefabs = root != nullptr ? root->Prefabs() : nullptr;
    if (prefabs == nullptr) {
        core::GameLogger::error(std::string(TAG) + "no shared templates to make the hand from");
        return nullptr;
    }
    engine::GameObject* object = InstantiateTutorTemplate(TAG, prefabs->TutorHandAnimPrefab, parent);
    TutorHandAnim* hand = object != nullptr ? object->GetComponent<TutorHandAnim>() : nullptr;
    if (object != nullptr && hand == nullptr) {
        core::GameLogger::error(std::string(TAG) + "\"" + prefabs->TutorHandAnimPrefab + "\" has no hand");
        object->GetEngine().Destroy(*object);
        return nullptr;
    }
    if (need_clear) {
        Tracked() = hand;
    }
    return hand;
}

void TutorHandAnim::Clear() {
    if (TutorHandAnim* hand = Instance()) {
        hand->GetEngine().Destroy(hand->GetGameObject());
    }
    Tracked().Reset();
}

void TutorHandAnim::SetHandGraphic(engine::SkeletonGraphic* hand_graphic) {
    m_hand_graphic = hand_graphic;
}

engine::SkeletonGraphic* TutorHandAnim::HandGraphic() const {
    return m_hand_graphic.Get();
}

core::AbstractAnimationController* TutorHandAnim::AnimationController() const {
    return m_animation_controller.Get();
}

void TutorHandAnim::Awake() {
    if (engine::SkeletonGraphic* graphic = HandGraphic()) {
        // Made before PlayAnim is called, which rejects while there is no controller.
        m_animation_controller = core::AnimationControllerFactory::CreateAnimationController(graphic->GetGameObject());
    }
    // A hand without its art taps nowhere; nothing waits on this play.
    PlayAnim(ANIM_CLICK).Catch([](const engine::Error&) {});
}

void TutorHandAnim::OnDestroy() {
    ++m_move_generation;
}

bool TutorHandAnim::CanPlay() const {
    return IsAlive() && HandGraphic() != nullptr && AnimationController() != nullptr;
}

TutorHandAnim& TutorHandAnim::SetRotation(Rotation rotation) {
    // The angle is set and not added, so repeated calls do not pile up: UP gives 100 degrees about
    // the z axis, DOWN gives 0.
    const float degrees = rotation == Rotation::UP ? UP_DEGREES : 0.0f;
    GetTransform().SetLocalRotation(engine::Quaternion::Euler({0.0f, 0.0f, degrees}));
    return *this;
}

engine::Promise<void> TutorHandAnim::PlayAnim(const std::string& anim) {
    if (!CanPlay()) {
        return GonePromise();
    }
    // The hand may be destroyed while the first clip plays, so the second step finds it again by
    // handle, and PlayIfCan checks the graphic and the controller once more.
    engine::Handle<TutorHandAnim> self(this);
    return AnimationController()
        ->Play(core::AnimationData(ANIM_IN), false)
        .Then([self, anim]() -> engine::Promise<void> {
            TutorHandAnim* hand = self.Get();
            return hand != nullptr ? hand->PlayIfCan(anim, true) : GonePromise();
        });
}

engine::Promise<void> TutorHandAnim::PlayIfCan(const std::string& animation, bool loop) {
    if (!CanPlay()) {
        return GonePromise();
    }
    return AnimationController()->Play(core::AnimationData(animation), loop);
}

void TutorHandAnim::MoveFromTo(engine::Vector3 from_position, engine::Vector3 to_position) {
    // If the first call made this number 1, a second call makes it 2, and the steps still waiting
    // under 1 reject at their next check.
    ++m_move_generation;
    MoveCycle(from_position, to_position);
}

void TutorHandAnim::MoveCycle(engine::Vector3 from_position, engine::Vector3 to_position) {
    engine::Handle<TutorHandAnim> self(this);
    const int generation = m_move_generation;
    // The hand of this cycle, while it exists and no later MoveFromTo replaced the cycle.
    auto current = [self, generation]() -> TutorHandAnim* {
        TutorHandAnim* hand = self.Get();
        return hand != nullptr && hand->m_move_generation == generation ? hand : nullptr;
    };
    auto move = [current](engine::Vector3 target) -> engine::Promise<void> {
        TutorHandAnim* hand = current();
        if (hand == nullptr) {
            return GonePromise();
        }
        engine::Tweener<engine::Vector3> tween = engine::DoMove(hand->GetTransform(), target, MOVE_DURATION);
        // Ties the tween to the hand's object, so it does not go on moving a transform that is
        // gone.
        tween.SetLink(hand->GetGameObject());
        return WhenComplete(tween);
    };
    auto play = [current](const char* animation, bool loop) -> engine::Promise<void> {
        TutorHandAnim* hand = current();
        return hand != nullptr ? hand->PlayIfCan(animation, loop) : GonePromise();
    };

    // One round: jump to the start, play two clips, travel for one second, play two more, travel
    // back and begin again. Each step waits for the promise of the one before it, and the first
    // rejection skips the rest down to the Catch.
    GetTransform().SetPosition(from_position);
    play(ANIM_ST_0_1, false)
        .Then([play] { return play(ANIM_ST_1, false); })
        .Then([move, to_position] { return move(to_position); })
        .Then([play] { return play(ANIM_ST_1_0, false); })
        .Then([play] { return play(ANIM_ST_0, true); })
        .Then([move, from_position] { return move(from_position); })
        .Then([current, from_position, to_position] {
            if (TutorHandAnim* hand = current()) {
                // The next round captures the same generation, since current() has just found it
                // unchanged; rounds therefore repeat until MoveFromTo or OnDestroy raises it.
                hand->MoveCycle(from_position, to_position);
            }
        })
        // A cycle ends when its hand goes or is given other positions.
        .Catch([](const engine::Error&) {});
}

} // namespace tutorials
