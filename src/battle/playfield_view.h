#pragma once

#include "battle/battle_context.h"
#include "battle/battle_timers.h"
#include "battle/game_stats.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math_types.h"
#include "engine/promise.h"
#include "engine/reactive_property.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace player {
class UserData;
class UserUnitSkill;
} // namespace player
namespace static_data {
class ItemCount;
}

namespace battle {

class AbilitiesController;
class BotControllerBase;
class BulletPool;
class MonsterView;
class PlayerComponent;
class PlayfieldPoolManager;
class PlayfieldTutorControllerBase;
class UnitViewBase;
class WaveController;

// The root of one battle: the two sides, the wave loop, the modifier store, the pools and the statistics. It starts
// a battle with the server (or a scripted tutorial battle), ends it with the server and shows the result, holds the
// pause tags and answers the range queries of the weapons.
//
// It drives the whole battle from its fixed step, in one order that does not depend on the engine's component
// order: the battle timers, the wave loop, the monsters in spawn order, the units side by side (the player's, then
// the partner's), cell by cell and in each group's order, the bot, the hunting of each side, then the late step.
// Battle time advances only while the battle runs (initialised, not paused, no result).
class PlayfieldView : public engine::Component {
public:
    // Seconds a dropped item label lives on the field: it rises for DROP_RISE_TIME and fades out over DROP_FADE_TIME
    // from DROP_FADE_DELAY on.
    static constexpr float DROP_LABEL_TIME = 0.5f;
    static constexpr float DROP_RISE_TIME = 0.3f;
    static constexpr float DROP_FADE_DELAY = 0.2f;
    static constexpr float DROP_FADE_TIME = 0.3f;
    // The opening: each half's back fades in over BACK_FADE_TIME, the player's BACK_WAIT_TIME after the partner's.
    static constexpr float BACK_FADE_TIME = 0.25f;
    static constexpr float BACK_WAIT_TIME = 0.3f;
    // The highest tutorial step that plays a scripted battle; higher steps start a normal battle.
    static constexpr int LAST_TUTORIAL_BATTLE = 3;
    static constexpr float LINE_WIDTH = 0.3f;

    // Starts a new battle; resolves when the new playfield is published in the context's holder, rejects without an
    // error when the player cancels the partner search.
    PlayfieldView();
    ~PlayfieldView() override;

    static engine::Promise<void> StartGame(const BattleContext& context);
    // Ends the current playfield's battle with the server; rejects at once without a current playfield.
    static engine::Promise<void> EndGame(const BattleContext& context);

    // What a new playfield takes at its creation: the services, the maximum counts from the settings, the wave loop,
    // the modifier store, the pools and (through the hooks) the partner's bot. Init and InitTutor bind first when
    // this has not run.
    void Bind(const BattleContext& context);
    // A normal battle against partner `coop`, which must outlive the playfield (see AdoptPartner).
    void Init(const BattleContext& context, player::UserData& coop);
    // A scripted tutorial battle whose script is T (derived from PlayfieldTutorControllerBase).
    template <class T> T& InitTutor(const BattleContext& context) {
        Bind(context);
        T& tutor = GetGameObject().AddComponent<T>();
        InitTutorWith(tutor);
        return tutor;
    }
    // The tutorial initialisation with a script already on the playfield object.
    void InitTutorWith(PlayfieldTutorControllerBase& tutor);
    // The playfield owns the partner record it plays against.
    void AdoptPartner(std::unique_ptr<player::UserData> partner);
    // The opening of a normal battle: the co-op introduction; Inited becomes true when it has closed.
    engine::Promise<void> ShowStartWindows();

    void Pause(const std::string& tag);
    void Unpause(const std::string& tag);
    void Lose();
    void Win();

    // One battle step of dt battle seconds (the fixed step calls it).
    void Step(float dt);

    // Range queries; the results are appended to `out` (in the living list's order for monsters). Distances, angles
    // and line widths are measured in the playfield's own space, so a scaled playfield keeps the design ranges.
    void GetUnitsInRange(engine::Vector3 global_position, float range, std::vector<UnitViewBase*>& out) const;
    void GetMonstersInRange(engine::Vector3 global_position, float range, const MonsterView* except,
                            std::vector<MonsterView*>& out) const;
    void GetMonstersInSector(engine::Vector3 global_position, engine::Vector3 direction, float range, float angle,
                             std::vector<MonsterView*>& out) const;
    void GetMonstersOnLine(engine::Vector3 global_position, engine::Vector3 direction, float range,
                           std::vector<MonsterView*>& out) const;
    std::vector<UnitViewBase*> GetUnitsInRange(engine::Vector3 global_position, float range) const;
    std::vector<MonsterView*> GetMonstersInRange(engine::Vector3 global_position, float range,
                                                 const MonsterView* except = nullptr) const;
    std::vector<MonsterView*> GetMonstersInSector(engine::Vector3 global_position, engine::Vector3 direction,
                                                  float range, float angle) const;
    std::vector<MonsterView*> GetMonstersOnLine(engine::Vector3 global_position, engine::Vector3 direction,
                                                float range) const;
    // A small label of the item count at a world position, gone after DROP_LABEL_TIME.
    void ShowItemCountDrop(const static_data::ItemCount& item_count, engine::Vector3 global_position);

    PlayerComponent& Player() const { return *m_player; }
    PlayerComponent& Bot() const { return *m_bot; }
    engine::GameObject* MonstersContainer() const { return m_monsters_container; }
    WaveController& Wave() const { return *m_wave; }
    AbilitiesController& Abilities() const { return *m_abilities; }
    PlayfieldPoolManager& PoolManager() const { return *m_pools; }
    BulletPool& Bullets() const { return *m_bullets; }
    GameStats& Stats() const { return *m_stats; }
    bool HasStats() const { return m_stats != nullptr; }
    BattleTimers& Timers() { return m_timers; }
    engine::Random& Random() const { return m_context->Random(); }
    // A units' chance draw in [0, 1] (the context's UnitChance when it names one); `skill` is the one rolled.
    float DrawUnitChance(const player::UserUnitSkill* skill) const;
    void ReportSkillTry(const player::UserUnitSkill& skill, bool fired) const;
    const static_data::StaticData& Static() const { return *m_context->static_data; }
    const core::Settings& Settings() const { return *m_context->settings; }
    const BattleContext& Context() const { return *m_context; }
    const BattleHooks& Hooks() const { return m_context->hooks; }
    IBattleWindows* Windows() const { return m_context->windows; }
    core::SoundManager* Sound() const { return m_context->sound; }
    const BattlePrefabPaths& Paths() const { return m_paths; }
    BotControllerBase* BotController() const;
    PlayfieldTutorControllerBase* TutorController() const { return m_tutor; }

    const engine::ReadOnlyReactiveProperty<int>& UnitsMaxCount() const { return m_units_max_count; }
    // Kept at the cell count of a side: a side cannot hold more units than it has cells.
    void SetUnitsMaxCount(int count);
    const engine::ReadOnlyReactiveProperty<int>& MonstersMaxCount() const { return m_monsters_max_count; }
    void SetMonstersMaxCount(int count) { m_monsters_max_count.SetValue(count); }
    bool Inited() const { return m_inited; }
    bool IsBound() const { return m_context.has_value(); }
    bool IsTutor() const { return m_tutor != nullptr; }
    bool IsPaused() const { return !m_pause_tags.empty(); }
    bool IsFinished() const { return m_stats != nullptr && m_stats->IsFinished(); }
    const std::vector<std::string>& PauseTags() const { return m_pause_tags; }
    float MoveUnitsTime() const;
    // Battle seconds since the battle began to run.
    double Now() const { return m_now; }
    // False when this damage value was already shown in this step; marks it shown otherwise.
    bool MarkDamageShown(float damage);
    bool Recording() const { return m_context && m_context->event_log != nullptr; }
    // One event of the battle's log (see BattleEventLog::Add); nothing while no log is handed to the battle.
    void Record(std::string_view side, std::string_view kind, std::string fields, std::string_view text);
    // A change of a side's coin balance: the item code, the change and the balance after it.
    void RecordCoins(const PlayerComponent& side, std::string_view item, std::int64_t change, std::int64_t total);
    // "p1" for the local player's side, "p2" for the partner's.
    static const char* SideName(const PlayerComponent& side);

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void InitSidesAndLoop(player::UserData& coop);
    void DestroyBackParents();

    std::optional<BattleContext> m_context;
    BattlePrefabPaths m_paths;
    PlayerComponent* m_player = nullptr;
    PlayerComponent* m_bot = nullptr;
    engine::GameObject* m_monsters_container = nullptr;
    engine::Handle<engine::GameObject> m_player_back_parent;
    engine::Handle<engine::GameObject> m_partner_back_parent;
    WaveController* m_wave = nullptr;
    std::unique_ptr<AbilitiesController> m_abilities;
    std::unique_ptr<PlayfieldPoolManager> m_pools;
    std::unique_ptr<BulletPool> m_bullets;
    std::unique_ptr<GameStats> m_stats;
    std::unique_ptr<player::UserData> m_partner;
    engine::Handle<BotControllerBase> m_bot_controller;
    PlayfieldTutorControllerBase* m_tutor = nullptr;
    engine::ReactiveProperty<int> m_units_max_count{0};
    engine::ReactiveProperty<int> m_monsters_max_count{0};
    bool m_inited = false;
    bool m_ending = false;
    std::vector<std::string> m_pause_tags;
    BattleTimers m_timers;
    double m_now = 0.0;
    // The timers' clock: battle time plus the time spent paused.
    double m_clock = 0.0;
    std::vector<float> m_shown_damages;
    std::vector<MonsterView*> m_monster_scratch;
    // The living monsters' positions in the playfield's space, taken once per step after the monsters moved, by the
    // first range query of the step (none when no unit asks); the range queries of every unit read them instead of
    // transforming each monster again. Nothing moves a monster between its own tick and the next step.
    struct MonsterPoint {
        MonsterView* monster = nullptr;
        engine::Vector3 point;
    };
    mutable std::vector<MonsterPoint> m_monster_points;
    bool m_monster_points_valid = false;
    mutable bool m_monster_points_taken = false;
    void TakeMonsterPoints() const;
    std::vector<UnitViewBase*> m_unit_scratch;
};

} // namespace battle
