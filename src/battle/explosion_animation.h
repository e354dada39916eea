#pragma once

#include "battle/playfield_objects.h"
#include "engine/math_types.h"
#include "engine/promise.h"

#include <string>

namespace core {
class AbstractAnimationController;
}

namespace battle {

class PlayfieldPoolManager;

// A pooled animated effect of the playfield (stun stars, explosions) with four animations. The two static
// operations rent one from the playfield's effect pool, play it at a place and give it back.
class ExplosionAnimation : public BattleEffect {
public:
    static constexpr const char* IN = "in";
    static constexpr const char* IDLE = "idle";
    static constexpr const char* OUT = "out";
    static constexpr const char* EXPLOSION = "explosion";

    // "in" then "idle", the last not looped; resolves at the end.
    engine::Promise<void> PlayInThenIdle();
    engine::Promise<void> PlayExplosion();
    engine::Promise<void> PlayOut();
    ExplosionAnimation& SetPosition(engine::Vector3 position);

    // Rents an effect of the template, places it, plays the explosion and returns it to the pool at the end.
    static void PlayExplosionAndDestroy(PlayfieldPoolManager& pool, const std::string& effect_template,
                                        engine::Vector3 position);
    // Rents and places an effect, plays in then idle, waits wait_time seconds of scaled game time, plays out, then
    // returns it to the pool when it still exists.
    static void PlayAndDestroy(PlayfieldPoolManager& pool, const std::string& effect_template,
                               engine::Vector3 position, float wait_time);

    core::AbstractAnimationController* Animator() const { return m_animator; }

protected:
    void Awake() override;

private:
    static ExplosionAnimation* Rent(PlayfieldPoolManager& pool, const std::string& effect_template,
                                    engine::Vector3 position);
    engine::Promise<void> Play(const char* name);
    engine::Promise<void> Wait(float seconds);

    core::AbstractAnimationController* m_animator = nullptr;
};

} // namespace battle
