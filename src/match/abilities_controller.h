#pragma once

#include "battle/abilities_controller.h"
#include "engine/disposable.h"
#include "engine/reactive_property.h"
#include "engine/subject.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace battle {
class PlayerComponent;
class UnitViewBase;
} // namespace battle
namespace player {
class UserArtifact;
class UserUnitSkill;
} // namespace player

namespace match {

class ArtifactWheelOpener;

// The match rules' modifier store: rebuilds the battle's modifiers from the artifacts drawn by both sides and the
// passive skills of the units on both sides' cells, and keeps the modifiers only the match rules read. One store per
// playfield; its modifiers serve both sides, except the held-coins attack bonus, which each side has of its own.
class AbilitiesController : public battle::AbilitiesController {
public:
    // The partner's wheel draws from this many of its shuffled artifacts.
    static constexpr std::size_t PARTNER_WHEEL_SIZE = 12;
    static constexpr double SECOND_PARTNER_ARTIFACT_CHANCE = 0.5;

    using UnitSkills = std::vector<std::shared_ptr<player::UserUnitSkill>>;
    // The skills of a unit standing on a side's cells; null when the unit has none to give.
    using UnitSkillsGetter =
        std::function<const UnitSkills*(const battle::PlayerComponent& side, const battle::UnitViewBase& unit)>;

    struct ArtifactAdded {
        const player::UserArtifact* artifact = nullptr;
        bool is_current_player = false;
    };

    // Without a wheel opener the local player's wheel waves draw nothing (logged).
    explicit AbilitiesController(const core::Settings& settings, ArtifactWheelOpener* wheel = nullptr);
    ~AbilitiesController() override;

    void Init(battle::PlayfieldView& playfield) override;
    // The local player's side opens the wheel; the partner draws one artifact, a second one with a half chance.
    void GenerateRandomArtifact(battle::PlayerComponent& side);
    // Records the artifact for its side, applies its one-time or accumulated effect, then recomputes.
    void ArtifactAdd(const player::UserArtifact& artifact, bool is_current_player);
    // Rebuilds the recomputed modifiers from the passive skills and the artifacts and raises Updated.
    void Recalc();

    // By default a unit gives the skills of its side's player record of its static unit.
    void SetUnitSkillsGetter(UnitSkillsGetter getter) { m_unit_skills = std::move(getter); }
    void SetArtifactWheel(ArtifactWheelOpener* wheel) { m_wheel = wheel; }

    // The held-coins attack bonus of that side (the player's or the partner's).
    float AttackAddMultiplayerByHeldCoins(const battle::PlayerComponent& side) const;

    const std::vector<const player::UserArtifact*>& PlayerArtifacts() const { return m_player_artifacts; }
    const std::vector<const player::UserArtifact*>& CoopArtifacts() const { return m_coop_artifacts; }
    // Raised for every artifact appended to either list.
    const engine::Subject<ArtifactAdded>& OnArtifactAdded() const { return m_on_artifact_added; }
    battle::PlayfieldView* Playfield() const { return m_playfield; }

    engine::ReactiveProperty<float> AddWaveSpecialCoinWhenSellChance{0.0f};
    engine::ReactiveProperty<float> SummonEpicChanceAdd{0.0f};
    engine::ReactiveProperty<float> SummonLegendaryChanceAdd{0.0f};
    engine::ReactiveProperty<float> RareSummonChanceAdd{0.0f};
    engine::ReactiveProperty<float> RefundSummonCostIfFailChance{0.0f};
    engine::ReactiveProperty<float> AttackAddMultiplayerByHeldCoinsPlayer{0.0f};
    engine::ReactiveProperty<float> AttackAddMultiplayerByHeldCoinsBot{0.0f};
    engine::ReactiveProperty<float> SummonLowerUnitOnGambleChance{0.0f};
    engine::ReactiveProperty<float> WaveSpecialForMission{0.0f};
    engine::ReactiveProperty<float> ManaRecoveryWhenUseUltimate{0.0f};

private:
    void WatchHeldCoins(battle::PlayerComponent& side, bool is_current_player);
    void DrawPartnerArtifacts(battle::PlayerComponent& side);
    void AddPassiveSkills(const battle::PlayerComponent& side, float* sums);
    bool ApplyAccumulated(std::string_view code, float value, bool is_current_player);
    bool ApplyOneTime(std::string_view code, float value);

    ArtifactWheelOpener* m_wheel = nullptr;
    battle::PlayfieldView* m_playfield = nullptr;
    UnitSkillsGetter m_unit_skills;
    std::vector<const player::UserArtifact*> m_player_artifacts;
    std::vector<const player::UserArtifact*> m_coop_artifacts;
    engine::Subject<ArtifactAdded> m_on_artifact_added;
    engine::CompositeDisposable m_subscriptions;
};

} // namespace match
