/*
 * Gathers the root's services into a battle context and starts a battle on the playfield with it.
 * The context is built afresh for each start, while the random source, the windows, the rules, the
 * log and the server belong to the starter and are lent to the battle by pointer, so the starter
 * must outlive its battles.
 */
#include "game/playfield_battle_starter.h"

#include "battle/battle_context.h"
#include "battle/battle_server.h"
#include "battle/battle_templates.h"
#include "battle/playfield_view.h"
#include "core/game_logger.h"
#include "game/game.h"
#include "game/hud.h"
#include "match/hunting_timer.h"
#include "player/server_data_updater.h"
#include "static_data/static_data.h"

namespace game {

PlayfieldBattleStarter::PlayfieldBattleStarter(std::uint64_t seed) : m_random(seed) {}

// Defined here because the header only forward-declares battle::IBattleServer, and the unique_ptr
// needs the complete type to delete it.
PlayfieldBattleStarter::~PlayfieldBattleStarter() = default;

void PlayfieldBattleStarter::SetTutorHooks(
    std::function<battle::PlayfieldTutorControllerBase&(battle::PlayfieldView&, int)> add_tutor,
    std::function<bool()> check_level_end) {
    m_add_tutor = std::move(add_tutor);
    m_check_level_end = std::move(check_level_end);
}

engine::Promise<void> PlayfieldBattleStarter::StartGame(int32_t tutor_step) {
    (void)tutor_step;
    Game* root = Game::Instance();
    static_data::StaticData* data = Game::Static();
    const core::Settings* settings = Game::Settings();
    // These four are dereferenced below; the user, the updater and the sound are passed on as
    // pointers without a check here.
    if (root == nullptr || data == nullptr || settings == nullptr || Game::QueryManager() == nullptr) {
        core::GameLogger::error("[PlayfieldBattleStarter] A battle needs the root, the static data and the network");
        return engine::Promise<void>::Rejected(engine::Error("Battle", "the game is not loaded"));
    }
    engine::Engine& engine = root->GetEngine();
    // Registration needs the static data, so it waits for the first start that has it; the flag
    // keeps later starts from repeating it.
    if (!m_registered) {
        battle::RegisterBattleTemplates(engine, battle::BattlePrefabPaths::From(Game::BasePrefabs()), *data);
        match::HuntingTimer::RegisterOnHuntMonsters(engine, *data);
        m_registered = true;
    }
    if (!m_server) {
        m_server = std::make_unique<battle::QueryBattleServer>(*Game::QueryManager());
    }
    windows::LevelEndServices level_end;
    level_end.user = Game::User();
    level_end.settings = settings;
    level_end.queries = Game::QueryManager();
    level_end.updater = Game::ServerDataUpdater();
    // The HUD is looked up when the drops are needed, not now, because a HUD can be freed and
    // rebuilt after the battle has started.
    level_end.drops = [] {
        IHud* hud = Game::HUD();
        return hud != nullptr ? hud->DropController() : nullptr;
    };
    m_battle_windows.SetServices({&root->Playfiled(), settings, data, &m_random, level_end});
    battle::BattleContext context(engine, *data, *settings);
    // The same source goes to the battle's windows above, so draws on either side advance one
    // sequence. It is not reseeded here: a second battle continues from the state the first one
    // left.
    context.random = &m_random;
    context.players = &root->PlayerContext();
    context.user = Game::User();
    context.server = m_server.get();
    context.updater = Game::ServerDataUpdater();
    context.windows = &m_battle_windows;
    context.sound = Game::Sound();
    context.prefabs = Game::BasePrefabs();
    context.holder = &root->Playfiled();
    context.event_log = &m_log;
    context.screen_resized = &root->OnScreenResize();
    // The order matters: the rules fill the hooks first, the tutorial hooks are then set over
    // them, and ConfigureContext comes last so that it can replace anything set before.
    m_rules.Install(context.hooks);
    context.hooks.add_tutor = m_add_tutor;
    context.hooks.check_level_end = m_check_level_end;
    if (ConfigureContext) {
        ConfigureContext(context);
    }
    return battle::PlayfieldView::StartGame(context);
}

} // namespace game
