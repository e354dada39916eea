/*
 * Advances a battle one wave at a time on the playfield's clock and reacts to what happens to its
 * monsters. Tick adds to the wave and spawn timers, spawns, checks for a loss and then moves on
 * through NextWave, but does nothing until Init has run. Each spawned view joins the shared list
 * of living monsters, and its death or escape takes it out again. On a boss wave that removal can
 * also clear the wave early. Ribbons and rewards wait on window promises, so their callbacks hold
 * handles and check the battle's state again before acting.
 */
#include "battle/wave_controller.h"

#include "battle/battle_event_log.h"
#include "battle/battle_windows.h"
#include "battle/bot_controller_base.h"
#include "battle/game_stats.h"
#include "battle/monster_view.h"
#include "battle/monsters_path.h"
#include "battle/player_component.h"
#include "battle/playfield_pool_manager.h"
#include "battle/playfield_tutor_controller_base.h"
#include "battle/playfield_view.h"
#include "core/game_logger.h"
#include "core/settings.h"
#include "engine/random.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "static_data/item_count.h"
#include "static_data/monster.h"
#include "static_data/static_data.h"

#include <algorithm>
#include <fmt/format.h>
#include <string>

namespace battle {

namespace {

// A nonzero MonsterId whose lookup fails falls back to the boss as well, not just a zero id. The
// result may be null, so the caller has to test it.
const static_data::Monster* SpawnedMonsterOf(const static_data::Wave& wave) {
    if (wave.MonsterId != 0) {
        if (const static_data::Monster* monster = wave.GetMonster()) {
            return monster;
        }
    }
    return wave.GetBoss();
}

} // namespace

void WaveController::Init(PlayfieldView& playfield) {
    m_playfield = &playfield;
    // The pointers are dropped before the tutorial copies some of them may point into.
    m_waves.clear();
    m_tutor_waves.clear();
    const static_data::Waves& waves = playfield.Static().Waves();
    if (playfield.IsTutor()) {
        // m_waves holds addresses of elements in this member vector, so it must not grow or be
        // reassigned while the battle uses them. In the other branch the pointers refer to the
        // static data itself.
        m_tutor_waves = waves.GetTutorWaves();
        for (const static_data::Wave& wave : m_tutor_waves) {
            m_waves.push_back(&wave);
        }
    } else {
        for (const auto& row : waves.All()) {
            m_waves.push_back(&row.second);
        }
    }
    m_monsters.reserve(512);
    // NextWave adds one to this value, so -1 makes the first wave index 0. With an empty wave list
    // it stays -1, and Tick stops on that.
    m_current_wave_index.SetValue(-1);
    m_cleared_wave_index = -1;
    m_inited = true;
    NextWave();
}

// On the last wave this returns before touching any state: the timers and spawn count are not
// reset, so the wave stays current while its time runs on, and each later Tick past the delay ends
// up here again.
void WaveController::NextWave() {
    const int next = m_current_wave_index.Value() + 1;
    if (next >= static_cast<int>(m_waves.size())) {
        return;
    }
    const static_data::Wave& wave = *m_waves[static_cast<std::size_t>(next)];
    m_current_wave_index.SetValue(next);
    m_spawn_time = 0.0f;
    m_spawned_count = 0;
    m_wave_time = 0.0f;
    m_time_left.SetValue(wave.NextDelay > 0.0f ? wave.NextDelay : 0.0f);
    if (m_playfield != nullptr) {
        m_playfield->Record("-", "wave", fmt::format(R"("wave":{})", wave.Id), fmt::format("wave {}", wave.Id));
    }
    // Set after the index, timers and time left, so whoever reacts to the new wave finds those
    // values already belonging to it.
    m_current_wave.SetValue(&wave);
    if (m_playfield == nullptr || m_playfield->Windows() == nullptr) {
        return;
    }
    engine::Handle<WaveController> self(this);
    m_playfield->Windows()->WhenAllClosed().Then([self] {
        WaveController* loop = self.Get();
        if (loop == nullptr || loop->m_playfield == nullptr || loop->m_playfield->Windows() == nullptr) {
            return;
        }
        // The wave is read when the windows have closed, not when the callback was made. If the
        // battle has moved from wave 4 to wave 5 by then, the ribbon shows wave 5.
        const static_data::Wave* current = loop->m_current_wave.Value();
        if (current == nullptr) {
            return;
        }
        if (current->MonsterId != 0) {
            loop->m_playfield->Windows()->RibbonNewWave(*current);
        } else if (current->BossId != 0) {
            loop->m_playfield->Windows()->RibbonBossWave(*current);
        }
    });
}

void WaveController::Tick(float dt) {
    PlayfieldView* playfield = m_playfield;
    if (playfield == nullptr || !playfield->Inited() || !m_inited || playfield->IsFinished() || playfield->IsPaused()) {
        return;
    }
    // With 97 living monsters the step still runs; with 98 it ends here, before the timers
    // advance, so spawning, wave time and the loss check all stand still until some are gone.
    if (playfield->IsTutor() && m_monsters.size() > TUTOR_MAX_LIVING) {
        return;
    }
    const int index = m_current_wave_index.Value();
    if (index < 0) {
        return;
    }
    const static_data::Wave& wave = *m_waves[static_cast<std::size_t>(index)];
    m_wave_time += dt;
    m_spawn_time += dt;
    const float left = wave.NextDelay - m_wave_time;
    m_time_left.SetValue(left < 0.0f ? 0.0f : left);

    PlayfieldTutorControllerBase* tutor = playfield->TutorController();
    // Lets a tutorial script ask for monsters beyond SpawnCount. The extra ones still keep to
    // SpawnInterval.
    const bool wants_more =
        tutor != nullptr && tutor->NeedSummonMonsters() && (wave.MonsterId != 0 || wave.BossId != 0);
    // The timer restarts from zero and drops any excess, so a Tick makes at most one spawn step.
    // With an interval of 0.5 and steps of 0.2, spawns come at 0.6 and 1.2 seconds. The first
    // monster also waits a full interval, because NextWave zeroes the timer.
    if ((m_spawned_count < wave.SpawnCount || wants_more) && m_spawn_time >= wave.SpawnInterval) {
        m_spawn_time = 0.0f;
        SpawnWaveMonster();
    }

    // With a NextDelay of 40 this fires on the first step at or after 20 seconds. The wave is
    // remembered even when a window is open, so the ribbon is then skipped for that wave rather
    // than shown late.
    if (wave.BossId != 0 && m_wave_time >= wave.NextDelay * 0.5f && m_last_hurry_up_wave != &wave) {
        m_last_hurry_up_wave = &wave;
        if (playfield->Windows() != nullptr && !playfield->Windows()->IsAnyWindowOnScreen()) {
            playfield->Windows()->RibbonHurryUp();
        }
    }

    // Runs after the spawn, so monsters added in this step count. One step can add two monsters,
    // which may jump from 99 to 101 past a limit of 100; hence >= and not equality.
    if (static_cast<std::int64_t>(m_monsters.size()) >= playfield->MonstersMaxCount().Value()) {
        playfield->Lose();
        return;
    }
    if (m_wave_time < wave.NextDelay) {
        return;
    }
    // Comes before NextWave, so a boss still alive when the time is up loses the battle, on the
    // last wave too.
    if (wave.BossId != 0 && AnyLivingBoss()) {
        OnBossOutlivedWave(wave);
        return;
    }
    NextWave();
}

// Looks at both sides, so a boss left on the partner's path also holds the wave.
bool WaveController::AnyLivingBoss() const {
    return std::any_of(m_monsters.begin(), m_monsters.end(),
                       [](const MonsterView* monster) { return monster->IsBoss() && !monster->IsDead(); });
}

void WaveController::OnBossOutlivedWave(const static_data::Wave& wave) {
    // Stops Tick at its first guard. Otherwise each step while the ribbon is up would find the
    // boss alive and start this ending again.
    m_inited = false;
    PlayfieldView* playfield = m_playfield;
    playfield->Record("-", "boss_outlived", fmt::format(R"("wave":{})", wave.Id),
                      fmt::format("boss outlived wave {}", wave.Id));
    IBattleWindows* windows = playfield->Windows();
    engine::Handle<PlayfieldView> field(playfield);
    // Holds the playfield by handle because the ribbon may finish after the playfield is gone.
    auto lose = [field] {
        if (PlayfieldView* view = field.Get()) {
            view->Lose();
        }
    };
    if (windows == nullptr) {
        lose();
        return;
    }
    // A pointer is captured because capturing the reference by value would copy the whole wave
    // into the callback.
    const static_data::Wave* ribbon_wave = &wave;
    if (!windows->IsAnyWindowOnScreen()) {
        windows->RibbonGameOverByBoss(wave).Then(lose);
        return;
    }
    windows->WhenAllClosed().Then([field, ribbon_wave, lose] {
        PlayfieldView* view = field.Get();
        if (view == nullptr || view->Windows() == nullptr) {
            return;
        }
        view->Windows()->RibbonGameOverByBoss(*ribbon_wave).Then(lose);
    });
}

void WaveController::SpawnWaveMonster() {
    const int index = m_current_wave_index.Value();
    if (index < 0 || m_playfield == nullptr) {
        return;
    }
    const static_data::Wave& wave = *m_waves[static_cast<std::size_t>(index)];
    // Counts spawn steps, not monsters: a SpawnCount of 10 gives up to 20 monsters when both paths
    // exist. Counting before the lookup lets a wave without any monster id use up its steps
    // instead of logging the warning at every interval.
    ++m_spawned_count;
    const static_data::Monster* monster = SpawnedMonsterOf(wave);
    if (monster == nullptr) {
        core::GameLogger::warning("[WaveController] Wave " + std::to_string(wave.Id) + " names no monster");
        return;
    }
    if (MonstersPath* path = m_playfield->Player().Path()) {
        SpawnMonster(*path, *monster);
    }
    // A scripted tutorial battle has no partner playing (no bot, no units): monsters on the partner's path would
    // never die, and the script, which ends the battle once the last wave has no monster alive, would never end.
    if (m_playfield->IsTutor()) {
        return;
    }
    if (MonstersPath* path = m_playfield->Bot().Path()) {
        SpawnMonster(*path, *monster);
    }
}

// Adds to the living list but not to m_spawned_count, so a monster spawned by a direct call does
// not use up the wave's own count.
MonsterView* WaveController::SpawnMonster(MonstersPath& path, const static_data::Monster& data) {
    const int index = m_current_wave_index.Value();
    if (index < 0 || m_playfield == nullptr) {
        return nullptr;
    }
    const static_data::Wave& wave = *m_waves[static_cast<std::size_t>(index)];
    MonsterView* view = m_playfield->PoolManager().RentMonster(data.Prefab);
    if (view == nullptr) {
        return nullptr;
    }
    view->Init(data, path, wave);
    engine::Handle<WaveController> self(this);
    engine::Handle<MonsterView> monster(view);
    // Death and escape both go through RemoveFromLiving, so if both arrive for one monster the
    // second finds it gone from the list and does nothing.
    view->OnDead().Then([self, monster] {
        if (self && monster) {
            self->OnMonsterDead(*monster);
        }
    });
    view->OnEscaped().Then([self, monster] {
        if (self && monster) {
            self->OnMonsterEscaped(*monster);
        }
    });
    m_monsters.push_back(view);
    // Checked first so that the log strings are not built when nothing is being recorded.
    if (m_playfield->Recording()) {
        const char* side = SideOf(*view);
        m_playfield->Record(side, "spawn",
                            fmt::format(R"("monster":{},"hp":{})", BattleEventLog::Quoted(data.Prefab),
                                        static_cast<long long>(view->MaxHP())),
                            fmt::format("spawn {} hp {} {}", data.Prefab, static_cast<long long>(view->MaxHP()), side));
    }
    m_count_changed.OnNext(m_monsters.size());
    const double now = m_playfield->Now();
    // The list grows by one here, so a rising count passes through the exact red value. With a red
    // count of 80 reached at 30 seconds, falling back and reaching 80 again at 36 shows nothing,
    // while reaching it at 41 shows the ribbon again.
    if (static_cast<std::int64_t>(m_monsters.size()) == m_playfield->Settings().MonstersRedCount &&
        (!m_last_many_monsters_time || now - *m_last_many_monsters_time > MANY_MONSTERS_INTERVAL)) {
        m_last_many_monsters_time = now;
        if (IBattleWindows* windows = m_playfield->Windows()) {
            windows->RibbonManyMonsters();
        }
    }
    return view;
}

const char* WaveController::SideOf(const MonsterView& monster) const {
    return m_playfield != nullptr && monster.Path() == m_playfield->Player().Path() ? "p1" : "p2";
}

// Reads the side and prefab from the view itself, so it must run while the view still has its path
// and data.
void WaveController::RecordGone(const MonsterView& monster, std::string_view kind) const {
    if (m_playfield == nullptr || !m_playfield->Recording()) {
        return;
    }
    const std::string prefab = monster.Data() != nullptr ? monster.Data()->Prefab : std::string();
    const char* side = SideOf(monster);
    m_playfield->Record(side, kind, fmt::format(R"("monster":{})", BattleEventLog::Quoted(prefab)),
                        fmt::format("{} {} {}", kind, prefab, side));
}

// Erasing in place keeps the spawn order that Monsters() promises. It also shifts the list, so
// code that hits monsters while walking it needs a copy. The result tells callers whether this was
// the first removal.
bool WaveController::RemoveFromLiving(MonsterView& monster) {
    auto found = std::find(m_monsters.begin(), m_monsters.end(), &monster);
    if (found == m_monsters.end()) {
        return false;
    }
    m_monsters.erase(found);
    m_count_changed.OnNext(m_monsters.size());
    return true;
}

// Unlike a death, an escape is reported neither to the tutorial controller nor to OnMonsterDied.
void WaveController::OnMonsterEscaped(MonsterView& monster) {
    if (RemoveFromLiving(monster) && m_playfield != nullptr) {
        RecordGone(monster, "escape");
        // An escaped hunt monster of a boss wave no longer holds the wave up.
        CheckBossWaveCleared(monster);
    }
}

// Relies on `gone` having left the list already. With one boss on each path, the first death still
// finds the other alive and returns; the second clears the wave.
void WaveController::CheckBossWaveCleared(const MonsterView& gone) {
    const static_data::Wave* current = m_current_wave.Value();
    const int index = m_current_wave_index.Value();
    if (m_playfield == nullptr || m_playfield->IsFinished() || !gone.IsBoss() || current == nullptr ||
        current->BossId == 0 || index == m_cleared_wave_index || AnyLivingBoss()) {
        return;
    }
    // Stored before the rewards and events run, so a boss removed as a result of them cannot clear
    // the same wave twice.
    m_cleared_wave_index = index;
    OnBossWaveCleared();
}

void WaveController::OnMonsterDead(MonsterView& monster) {
    if (!RemoveFromLiving(monster)) {
        return;
    }
    PlayfieldView* playfield = m_playfield;
    if (playfield != nullptr) {
        RecordGone(monster, "death");
    }
    CheckBossWaveCleared(monster);
    if (playfield != nullptr) {
        if (PlayfieldTutorControllerBase* tutor = playfield->TutorController()) {
            tutor->OnMonsterDied(monster);
        }
    }
    m_on_monster_died.OnNext(&monster);
}

void WaveController::OnBossWaveCleared() {
    PlayfieldView& playfield = *m_playfield;
    // Wave and index are kept now because the battle may be on another wave when the callbacks
    // below run.
    const static_data::Wave* cleared = m_current_wave.Value();
    const int cleared_index = m_current_wave_index.Value();
    bool fast_clear = false;
    const core::Settings& settings = playfield.Settings();
    // The limit is inclusive: with a BossFastClearTime of 15, a clear at 15.0 is fast and one at
    // 15.1 is not.
    if (m_wave_time <= settings.BossFastClearTime) {
        fast_clear = true;
        if (settings.BossFastClearReward) {
            const static_data::ItemCount reward(settings.BossFastClearReward->ItemId,
                                                settings.BossFastClearReward->Count, std::nullopt, &playfield.Static());
            // Both sides receive the items; a side without a user or an inventory is passed over.
            for (PlayerComponent* side : {&playfield.Bot(), &playfield.Player()}) {
                if (side->User() != nullptr && side->User()->Items() != nullptr) {
                    side->User()->Items()->AddItems(reward);
                }
            }
        }
    }
    playfield.Record("-", "boss_clear", fmt::format(R"("wave":{},"fast":{})", cleared->Id, fast_clear),
                     fmt::format("boss wave cleared {}{}", cleared->Id, fast_clear ? " fast" : ""));
    // The fast-clear items have been added by now, while the BonusUnits rewards are still to come.
    m_on_boss_wave_cleared.OnNext({cleared, fast_clear});
    // When the player has no room to summon, ribbon, reward and early advance are all skipped, and
    // Tick starts the next wave once NextDelay has passed.
    if (playfield.Player().CanSummonByMaxCount() && playfield.Windows() != nullptr) {
        engine::Handle<WaveController> self(this);
        playfield.Windows()->WhenAllClosed().Then([self, cleared, cleared_index, fast_clear] {
            WaveController* loop = self.Get();
            if (loop == nullptr || loop->m_playfield == nullptr || loop->m_playfield->Windows() == nullptr ||
                loop->m_playfield->IsFinished()) {
                return;
            }
            loop->m_playfield->Windows()->RibbonBossClear(*cleared, fast_clear).Then([self, cleared, cleared_index] {
                WaveController* after = self.Get();
                // A battle lost while the ribbon was up ends there: no next wave, no reward.
                if (after == nullptr || after->m_playfield == nullptr || after->m_playfield->IsFinished()) {
                    return;
                }
                // The wave's time may have run out while the ribbon was up; then the loop has already moved on and
                // advancing again would skip a whole wave.
                if (after->m_current_wave_index.Value() == cleared_index) {
                    after->NextWave();
                }
                // Outside the index check, so the player gets the reward even when the wave has
                // already changed.
                if (IBattleWindows* windows = after->m_playfield->Windows()) {
                    windows->BossReward(cleared->BonusUnits, false);
                }
            });
        });
    }
    // The bot is rewarded at once, without waiting for windows or the player's ribbon.
    BotControllerBase* bot = playfield.BotController();
    if (bot != nullptr && playfield.Bot().CanSummonByMaxCount()) {
        bot->GetBossReward(cleared->BonusUnits);
        // Room is tested again because the first reward may have filled it. The random number is
        // drawn before that test, so swapping the two would change how many numbers the battle
        // draws.
        if (playfield.Random().Value01() < SECOND_BOSS_REWARD_CHANCE && playfield.Bot().CanSummonByMaxCount()) {
            bot->GetBossReward(cleared->BonusUnits);
        }
    }
}

} // namespace battle
