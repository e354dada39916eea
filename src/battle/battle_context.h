#pragma once

#include "engine/math_types.h"
#include "engine/subject.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace core {
class BasePrefabs;
class Settings;
class SoundManager;
} // namespace core
namespace engine {
class Engine;
class Random;
} // namespace engine
namespace network {
class IServerDataUpdater;
}
namespace player {
class PlayerContext;
class UserData;
} // namespace player
namespace static_data {
class StaticData;
class Unit;
} // namespace static_data

namespace battle {

class AbilitiesController;
class BattleEventLog;
class BotControllerBase;
class IBattleServer;
class IBattleWindows;
class PlayerComponent;
class PlayfieldHolder;
class PlayfieldTutorControllerBase;
class PlayfieldView;
class UnitChance;
class UnitView;

// Where the match rules plug into a battle. Each may be empty; the battle then uses its neutral default.
struct BattleHooks {
    // The modifier store of a new playfield (default: the neutral AbilitiesController).
    std::function<std::unique_ptr<AbilitiesController>(PlayfieldView&)> make_abilities;
    // Adds a side's rule controllers (summon, hunting, upgrades, missions) during the side's Init.
    std::function<void(PlayerComponent&)> init_side;
    // The bot on the partner side of a normal battle (default: none).
    std::function<BotControllerBase*(PlayerComponent& partner_side)> add_bot;
    // The script of tutorial battle 1, 2 or 3, added to the playfield object (default: a script-less base).
    std::function<PlayfieldTutorControllerBase&(PlayfieldView&, int tutorial_step)> add_tutor;
    // The lobby tutorials asked after a normal battle whether one starts (TutorController.CheckLevelEnd).
    std::function<bool()> check_level_end;
    // Places a given unit on a side through its summon rules (as a summon: the side's unit-summoned event follows);
    // without it the unit is placed on the side's first free cell.
    std::function<UnitView*(PlayerComponent&, const static_data::Unit&)> summon_unit;
};

// The game services a battle uses, built by the caller (the root object) and handed to StartGame or Init. Nothing
// here is owned; every service must outlive the battle. Optional services are null when absent.
struct BattleContext {
    BattleContext(engine::Engine& engine_, const static_data::StaticData& static_data_, const core::Settings& settings_)
        : engine(&engine_), static_data(&static_data_), settings(&settings_) {}

    engine::Engine* engine;
    const static_data::StaticData* static_data;
    const core::Settings* settings;
    // The battle's seeded random source; the engine's when null.
    engine::Random* random = nullptr;
    // Builds the partner records (Game.User's context).
    player::PlayerContext* players = nullptr;
    // The local player (Game.User).
    player::UserData* user = nullptr;
    // The level start and end (Game.QueryManager).
    IBattleServer* server = nullptr;
    // The answers applied to the player state (Game.ServerDataUpdater).
    network::IServerDataUpdater* updater = nullptr;
    // Game.Windows.
    IBattleWindows* windows = nullptr;
    // Game.Sound.
    core::SoundManager* sound = nullptr;
    // Game.BasePrefabs: the template paths; the defaults of BasePrefabs when null.
    const core::BasePrefabs* prefabs = nullptr;
    // Game.Playfiled.
    PlayfieldHolder* holder = nullptr;
    // The game's screen-size changes (Game.OnScreenResize); the playfield fits itself to the screen on each.
    const engine::Subject<engine::Unit>* screen_resized = nullptr;
    // The units' chance draws (critical and skill rolls); the random source's when null.
    UnitChance* unit_chance = nullptr;
    // Records the battle's events when given.
    BattleEventLog* event_log = nullptr;
    BattleHooks hooks;

    engine::Random& Random() const;
};

// The template paths the battle instantiates, taken from BasePrefabs.
struct BattlePrefabPaths {
    std::string playfield = "Prefabs/Battle/Playfield";
    std::string life_change_text = "Prefabs/Battle/LifeChangeText";
    std::string drop_on_playfield = "Prefabs/Battle/DropOnPlayfield";
    std::string stan_effect = "Prefabs/Effects/StanEffect";
    std::string defence_decrease_effect = "Prefabs/Effects/DefenceDecreaseEffect";
    std::string unit_group = "Prefabs/Battle/UnitGroup";
    std::string universal_unit_melee = "Prefabs/Units/UniversalUnitMelee";
    std::string universal_unit_ranged = "Prefabs/Units/UniversalUnitRanged";
    std::string unit_summon_particles = "Prefabs/Effects/UnitSummon";
    // The merge and upgrade effects by unit type code; a type without one shows none.
    std::vector<std::pair<std::string, std::string>> merge_particles;
    std::vector<std::pair<std::string, std::string>> upgrade_particles;
    engine::Color life_change_common_color{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color life_change_magic_color{0.0f, 1.0f, 1.0f, 1.0f};
    engine::Color life_change_crit_color{1.0f, 0.0f, 0.0f, 1.0f};

    static BattlePrefabPaths From(const core::BasePrefabs* prefabs);
};

} // namespace battle
