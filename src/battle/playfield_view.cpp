/*
 * Runs one battle from the server's level start to its level end. StartGame finds a partner,
 * instantiates the playfield, binds it to the context, initialises it as a normal or a scripted
 * battle and publishes it in the holder. From then on FixedUpdate drives Step, which does nothing
 * until m_inited is set and stops once the statistics hold a result. Lose and Win set that result
 * and hand over to EndGame, which sends the statistics, shows the result window and may start the
 * next battle. Much of this runs in promise callbacks that can outlive the playfield, so they
 * reach it through handles.
 */
#include "battle/playfield_view.h"

#include "battle/abilities_controller.h"
#include "battle/battle_event_log.h"
#include "battle/battle_server.h"
#include "battle/battle_windows.h"
#include "battle/bot_controller_base.h"
#include "battle/bullet_pool.h"
#include "battle/hunting_component_base.h"
#include "battle/level_end_answer.h"
#include "battle/monster_view.h"
#include "battle/player_component.h"
#include "battle/playfield_holder.h"
#include "battle/playfield_objects.h"
#include "battle/playfield_pool_manager.h"
#include "battle/playfield_resize_component.h"
#include "battle/playfield_tutor_controller_base.h"
#include "battle/unit_chance.h"
#include "battle/unit_positions_view.h"
#include "battle/unit_view_base.h"
#include "battle/wave_controller.h"
#include "core/game_logger.h"
#include "core/settings.h"
#include "core/sound_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "engine/tween_manager.h"
#include "engine/tween_shortcuts.h"
#include "foundation/utils_looks.h"
#include "network/server_data_updater.h"
#include "player/user_data.h"
#include "static_data/item_count.h"
#include "ui/tween_utils.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace battle {

namespace {

constexpr float RAD_TO_DEG = 57.29578f;

// Lengths up to 1e-5 give the zero vector instead of a division by almost nothing. A monster
// standing on the query point ends up here.
engine::Vector3 NormalizedOrZero(engine::Vector3 v) {
    const float length = v.Magnitude();
    return length > 1e-5f ? v / length : engine::Vector3::Zero();
}

// The unsigned angle in degrees, 0 to 180. If either vector is practically zero the angle counts
// as 0, so GetMonstersInSector keeps a monster that stands exactly on the query point.
float AngleBetween(engine::Vector3 from, engine::Vector3 to) {
    const float lengths = from.Magnitude() * to.Magnitude();
    if (lengths < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the quotient slightly past 1 for parallel vectors, and acos would then
    // return NaN; the clamp prevents that.
    const float cosine = std::clamp(engine::Vector3::Dot(from, to) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * RAD_TO_DEG;
}

} // namespace

// Constructor and destructor are defined here because the header only forward declares several
// types held by unique_ptr, and destroying those members needs the complete types.
PlayfieldView::PlayfieldView() = default;
PlayfieldView::~PlayfieldView() = default;

// Looks up the parts of the template by name. A missing side or monster container stays null here
// and is reported later by Bind.
void PlayfieldView::Awake() {
    engine::GameObject& object = GetGameObject();
    if (engine::GameObject* side = object.Find("PlayerSide")) {
        m_player = side->GetComponent<PlayerComponent>();
    }
    if (engine::GameObject* side = object.Find("PartnerSide")) {
        m_bot = side->GetComponent<PlayerComponent>();
    }
    m_monsters_container = object.Find("Monsters");
    m_player_back_parent = engine::Handle<engine::GameObject>(object.Find("PlayerBackParent"));
    m_partner_back_parent = engine::Handle<engine::GameObject>(object.Find("PartnerBackParent"));
    m_shown_damages.reserve(64);
    m_monster_scratch.reserve(512);
    m_monster_points.reserve(512);
    m_unit_scratch.reserve(64);
}

// Only the first call counts: once a context is stored, a later call returns without looking at
// its argument. StartGame relies on this, since it binds the playfield itself and Init then binds
// again.
void PlayfieldView::Bind(const BattleContext& context) {
    if (m_context) {
        return;
    }
    m_context.emplace(context);
    m_paths = BattlePrefabPaths::From(context.prefabs);
    if (m_player == nullptr || m_bot == nullptr || m_monsters_container == nullptr) {
        core::GameLogger::error("[PlayfieldView] The playfield template lacks PlayerSide, PartnerSide or Monsters");
    }
    // Must come after Awake has found the player's side, whose cells limit the count.
    SetUnitsMaxCount(context.settings->UnitsMaxCount);
    m_monsters_max_count.SetValue(context.settings->MonstersMaxCount);
    m_wave = &GetGameObject().AddComponent<WaveController>();
    // The hook may be absent or may return null; in both cases the default store built from the
    // settings is used, so m_abilities is set after Bind.
    m_abilities = context.hooks.make_abilities ? context.hooks.make_abilities(*this) : nullptr;
    if (!m_abilities) {
        m_abilities = std::make_unique<AbilitiesController>(*context.settings);
    }
    m_pools = std::make_unique<PlayfieldPoolManager>(
        GetGameObject(), m_monsters_container != nullptr ? *m_monsters_container : GetGameObject(),
        m_paths.life_change_text);
    m_bullets = std::make_unique<BulletPool>(GetGameObject());
    PlayfieldResizeComponent* resize = GetGameObject().GetComponent<PlayfieldResizeComponent>();
    if (resize == nullptr) {
        resize = &GetGameObject().AddComponent<PlayfieldResizeComponent>();
    }
    resize->Watch(context.screen_resized);
    // The bot sits on the partner's side and is kept by handle, because InitTutorWith destroys it
    // again.
    if (context.hooks.add_bot && m_bot != nullptr) {
        m_bot_controller = engine::Handle<BotControllerBase>(context.hooks.add_bot(*m_bot));
    }
}

// With 15 cells a count of 20 becomes 15 and a count of 10 stays 10. While no cells are known, the
// count is taken as it is.
void PlayfieldView::SetUnitsMaxCount(int count) {
    int cells = 0;
    if (m_player != nullptr && m_player->Positions() != nullptr) {
        cells = static_cast<int>(m_player->Positions()->All().size());
    }
    m_units_max_count.SetValue(cells > 0 ? std::min(count, cells) : count);
}

// Takes ownership only. The partner's side receives the record in InitSidesAndLoop, so adopting
// another record after that would destroy the one the side was initialised with.
void PlayfieldView::AdoptPartner(std::unique_ptr<player::UserData> partner) {
    m_partner = std::move(partner);
}

// Initialises the two sides only. The callers start the wave controller and the modifiers
// themselves afterwards, once m_stats exists.
void PlayfieldView::InitSidesAndLoop(player::UserData& coop) {
    if (m_context->user == nullptr) {
        core::GameLogger::error("[PlayfieldView] A battle needs the local player");
        return;
    }
    m_player->Init(*m_context->user);
    m_bot->Init(coop);
}

// The statistics, the wave loop and the modifiers are set up before the opening starts, but the
// battle stands still until the opening has finished and m_inited is true.
void PlayfieldView::Init(const BattleContext& context, player::UserData& coop) {
    Bind(context);
    if (m_player == nullptr || m_bot == nullptr) {
        return;
    }
    InitSidesAndLoop(coop);
    m_stats = std::make_unique<GameStats>(*this);
    m_wave->Init(*this);
    m_abilities->Init(*this);
    engine::Handle<PlayfieldView> self(this);
    // The opening can finish after the playfield has been destroyed, hence the handle instead of a
    // plain this.
    ShowStartWindows().Then([self] {
        if (PlayfieldView* view = self.Get()) {
            view->m_inited = true;
        }
    });
}

// Needs an earlier Bind and returns without effect if there was none. Unlike Init it shows no
// opening: the battle is marked as running at once, and the script is told last, when everything
// it may touch is set up.
void PlayfieldView::InitTutorWith(PlayfieldTutorControllerBase& tutor) {
    if (m_player == nullptr || m_bot == nullptr || !m_context) {
        return;
    }
    if (m_context->players == nullptr) {
        core::GameLogger::error("[PlayfieldView] A tutorial battle needs the player context for its partner");
        return;
    }
    // The partner of a scripted battle is a default user made locally; no server record is
    // involved.
    auto partner = std::make_unique<player::UserData>(*m_context->players, std::string(player::UserData::DEFAULT_UID));
    partner->Init();
    AdoptPartner(std::move(partner));
    InitSidesAndLoop(*m_partner);
    // A scripted battle runs without the bot that Bind attached. Resetting the handle makes
    // BotController() return null, so Step skips the bot from now on.
    if (BotControllerBase* bot = m_bot_controller.Get()) {
        GetEngine().Destroy(*bot);
    }
    m_bot_controller.Reset();
    // The backs serve the fade of the normal opening, which is not played here, so nothing else
    // would remove them.
    DestroyBackParents();
    m_tutor = &tutor;
    m_stats = std::make_unique<GameStats>(*this);
    m_wave->Init(*this);
    m_abilities->Init(*this);
    m_inited = true;
    tutor.OnTutorInited();
}

void PlayfieldView::DestroyBackParents() {
    // Loops over pointers to the handles so that Reset acts on the members themselves. A second
    // call finds them empty and does nothing.
    for (engine::Handle<engine::GameObject>* parent : {&m_player_back_parent, &m_partner_back_parent}) {
        if (engine::GameObject* object = parent->Get()) {
            GetEngine().Destroy(*object);
        }
        parent->Reset();
    }
}

namespace {

// The promise is taken by value, so the coroutine keeps its own copy after ShowStartWindows has
// returned.
engine::Routine WaitThen(float seconds, engine::Promise<void> done) {
    co_await engine::WaitForSeconds(seconds);
    done.Resolve();
}

// The fades act on the first child of the parent object. The result is null when the parent is
// gone or has no child, and the callers then skip the fade.
engine::GameObject* BackOf(engine::Handle<engine::GameObject>& parent) {
    engine::GameObject* object = parent.Get();
    return object != nullptr && object->ChildCount() > 0 ? object->Child(0) : nullptr;
}

} // namespace

engine::Promise<void> PlayfieldView::ShowStartWindows() {
    engine::Handle<PlayfieldView> self(this);
    // The partner's half fades in, then, after a short wait, the player's; the co-op introduction follows.
    if (engine::GameObject* partner_back = BackOf(m_partner_back_parent)) {
        foundation::Utils::SetAlpha(*partner_back, 0.0f);
        // The fade is not waited for, and its failure is swallowed: the opening goes on without
        // it.
        ui::TweenUtils::SetAlphaTween(partner_back, 1.0f, BACK_FADE_TIME).Catch([](const engine::Error&) {});
    }
    engine::GameObject* player_back = BackOf(m_player_back_parent);
    if (player_back != nullptr) {
        // Made transparent now, although its fade starts only after BACK_WAIT_TIME; otherwise the
        // player's half would be visible during the wait.
        foundation::Utils::SetAlpha(*player_back, 0.0f);
    }
    // Shared by the opening with windows and the one without. Setting m_inited is what lets Step
    // run.
    auto finish = [self] {
        if (PlayfieldView* view = self.Get()) {
            if (engine::GameObject* parent = view->m_player_back_parent.Get()) {
                view->GetEngine().Destroy(*parent);
            }
            view->m_player_back_parent.Reset();
            view->m_inited = true;
        }
    };
    // A battle without windows (a test's or a tool's) has no opening to show and starts at once.
    if (Windows() == nullptr) {
        finish();
        return engine::Promise<void>::Resolved();
    }
    engine::Promise<void> waited;
    StartRoutine(WaitThen(BACK_WAIT_TIME, waited));
    return waited.Then([self, finish]() -> engine::Promise<void> {
        PlayfieldView* view = self.Get();
        if (view == nullptr || view->Windows() == nullptr) {
            // The playfield or its windows vanished during the wait. The rejection carries no
            // error text, and finish does not run.
            return engine::Promise<void>::Rejected(engine::Error());
        }
        if (engine::GameObject* back = BackOf(view->m_player_back_parent)) {
            ui::TweenUtils::SetAlphaTween(back, 1.0f, BACK_FADE_TIME).Catch([](const engine::Error&) {});
        }
        return view->Windows()->CoopIntro(view->m_stats ? view->m_stats->Coop() : nullptr).Then(finish);
    });
}

BotControllerBase* PlayfieldView::BotController() const {
    return m_bot_controller.Get();
}

// Tags behave as a set, not as a counter. Pausing twice with "menu" needs one Unpause("menu"),
// while pausing with "menu" and "ad" keeps the battle paused until both are taken off. Taking off
// an unknown tag changes nothing.
void PlayfieldView::Pause(const std::string& tag) {
    if (std::find(m_pause_tags.begin(), m_pause_tags.end(), tag) == m_pause_tags.end()) {
        m_pause_tags.push_back(tag);
    }
    core::GameLogger::debug(fmt::format("Pause {0}; {1}", tag, m_pause_tags.size()));
}

void PlayfieldView::Unpause(const std::string& tag) {
    auto found = std::find(m_pause_tags.begin(), m_pause_tags.end(), tag);
    if (found != m_pause_tags.end()) {
        m_pause_tags.erase(found);
    }
    core::GameLogger::debug(fmt::format("Unpause {0}; {1}", tag, m_pause_tags.size()));
}

// The settings' time scaled by the current multiplier: 0.4 s with a multiplier of 0.5 gives 0.2 s.
// Before Bind there are no settings and the result is 0.
float PlayfieldView::MoveUnitsTime() const {
    return m_context ? m_context->settings->MoveUnitsTime * m_abilities->MoveSpeedMult.Value() : 0.0f;
}

// The first result stands: once the statistics are finished, a later Lose or Win returns at once.
// Without statistics, that is before the initialisation, it does nothing either.
void PlayfieldView::Lose() {
    if (!m_stats || m_stats->IsFinished()) {
        return;
    }
    if (core::SoundManager* sound = Sound()) {
        sound->GameOver();
    }
    // Must precede EndGame, which serialises the statistics with the result in them.
    m_stats->FinishGame(GameResult::LOSE);
    // Record would drop the event without a log anyway; the check here saves formatting its
    // strings.
    if (Recording()) {
        Record("-", "lose", fmt::format(R"("wave":{},"monsters":{})", m_stats->Wave, m_wave->MonstersCount()),
               fmt::format("lose at wave {} with {} monsters", m_stats->Wave, m_wave->MonstersCount()));
    }
    EndGame(*m_context).Catch([](const engine::Error& error) {
        // EndGame rejects with an empty error when there is no current playfield, and that case is
        // not worth a warning.
        if (!error.IsEmpty()) {
            core::GameLogger::warning("[PlayfieldView] Level end failed: " + error.ToString());
        }
    });
}

void PlayfieldView::Win() {
    if (!m_stats || m_stats->IsFinished()) {
        return;
    }
    m_stats->FinishGame(GameResult::WIN);
    Record("-", "win", {}, "win");
    EndGame(*m_context).Catch([](const engine::Error&) {});
}

void PlayfieldView::FixedUpdate() {
    Step(GetEngine().Time().fixed_delta_time);
}

void PlayfieldView::Step(float dt) {
    if (!m_inited || !m_context || IsFinished()) {
        return;
    }
    // The game's clock runs on in a pause: attacks already started land, walks and animations end. The battle itself
    // (waves, monsters, new attacks, the bots) stands still.
    m_clock += static_cast<double>(dt);
    // After 10 s of steps, 3 of them paused, m_clock stands at 10 and m_now at 7. Timers follow
    // the first, the event log the second.
    if (!IsPaused()) {
        m_now += static_cast<double>(dt);
    }
    m_timers.Advance(m_clock);
    // Checked again because a timer's callback may have ended or paused the battle just now.
    if (IsFinished() || IsPaused()) {
        return;
    }
    m_wave->Tick(dt);
    // The loop runs over a copy, so a change to the wave's list during a monster's tick cannot
    // disturb it. The scratch vector is a member to reuse its memory from step to step.
    m_monster_scratch.assign(m_wave->Monsters().begin(), m_wave->Monsters().end());
    for (MonsterView* monster : m_monster_scratch) {
        if (IsFinished()) {
            break;
        }
        monster->Tick(dt);
    }
    // From here to the end of the step the range queries may use the snapshot of positions.
    // Clearing the taken flag makes the first query build a new one; queries from timers or
    // monster ticks come earlier and compute positions directly.
    m_monster_points_valid = true;
    m_monster_points_taken = false;
    m_unit_scratch.clear();
    m_player->CollectUnitsInOrder(m_unit_scratch);
    m_bot->CollectUnitsInOrder(m_unit_scratch);
    engine::Handle<UnitViewBase> unit_handle;
    for (UnitViewBase* unit : m_unit_scratch) {
        // A unit's tick can end or pause the battle, and the units after it then do not act in
        // this step.
        if (IsFinished() || IsPaused()) {
            break;
        }
        // A unit merged or sold by an earlier unit's step is gone: its handle reads null.
        unit_handle = engine::Handle<UnitViewBase>(unit);
        if (unit_handle) {
            unit->Tick(dt);
        }
    }
    // Only a result skips this part. If a unit paused the battle during this step, the bot, the
    // script and the hunting still get their tick, and the standstill begins with the next step.
    if (!IsFinished()) {
        if (BotControllerBase* bot = BotController()) {
            bot->Tick(dt);
        }
        if (m_tutor != nullptr) {
            m_tutor->Tick(dt);
        }
        for (PlayerComponent* side : {m_player, m_bot}) {
            if (HuntingComponentBase* hunting = side->Hunting()) {
                hunting->Tick(dt);
            }
        }
    }
    // The snapshot expires before anything can move again, and the same damage number may be shown
    // anew in the next step.
    m_monster_points_valid = false;
    m_shown_damages.clear();
}

// Entries are stored in the order of the wave's list, because GetMonstersInRange looks them up by
// the same index.
void PlayfieldView::TakeMonsterPoints() const {
    const engine::Transform& field = GetTransform();
    m_monster_points.clear();
    for (MonsterView* monster : m_wave->Monsters()) {
        m_monster_points.push_back({monster, field.InverseTransformPoint(monster->GetTransform().Position())});
    }
    m_monster_points_taken = true;
}

bool PlayfieldView::MarkDamageShown(float damage) {
    if (std::find(m_shown_damages.begin(), m_shown_damages.end(), damage) != m_shown_damages.end()) {
        return false;
    }
    m_shown_damages.push_back(damage);
    return true;
}

// The fallback draws from the battle's random source, which is read from the context, so the
// playfield must be bound.
float PlayfieldView::DrawUnitChance(const player::UserUnitSkill* skill) const {
    if (m_context && m_context->unit_chance != nullptr) {
        return m_context->unit_chance->Draw01(skill);
    }
    return Random().Value();
}

// Tries are reported only when the context names a chance source; those drawn from the plain
// random source are not.
void PlayfieldView::ReportSkillTry(const player::UserUnitSkill& skill, bool fired) const {
    if (m_context && m_context->unit_chance != nullptr) {
        m_context->unit_chance->OnSkillTried(skill, fired);
    }
}

// Stamped with m_now, so time spent paused leaves no gap in the log.
void PlayfieldView::Record(std::string_view side, std::string_view kind, std::string fields, std::string_view text) {
    if (m_context && m_context->event_log != nullptr) {
        m_context->event_log->Add(m_now, side, kind, std::move(fields), text);
    }
}

void PlayfieldView::RecordCoins(const PlayerComponent& side, std::string_view item, std::int64_t change,
                                std::int64_t total) {
    if (!Recording()) {
        return;
    }
    const char* name = SideName(side);
    // The sign is always printed: a player's side that pays 30 of 150 "gold" reads "p1 gold -30 =
    // 120".
    Record(name, "coins",
           fmt::format(R"("item":{},"change":{},"total":{})", BattleEventLog::Quoted(item), change, total),
           fmt::format("{} {} {:+} = {}", name, item, change, total));
}

const char* PlayfieldView::SideName(const PlayerComponent& side) {
    return side.IsCurrentPlayer() ? "p1" : "p2";
}

// Appends the partner's units before the player's, the reverse of the order in which Step ticks
// them.
void PlayfieldView::GetUnitsInRange(engine::Vector3 global_position, float range,
                                    std::vector<UnitViewBase*>& out) const {
    m_bot->GetUnitsInRange(global_position, range, out);
    m_player->GetUnitsInRange(global_position, range, out);
}

// Living monsters at a distance of exactly `range` count as inside. Existing entries of `out` are
// kept, which the sector and line queries build on.
void PlayfieldView::GetMonstersInRange(engine::Vector3 global_position, float range, const MonsterView* except,
                                       std::vector<MonsterView*>& out) const {
    if (m_wave == nullptr || m_wave->Monsters().empty()) {
        return;
    }
    const engine::Transform& field = GetTransform();
    // Both ends are compared in the field's space. On a field scaled evenly by 2, a monster 4
    // world units away is at distance 2 and lies within a range of 3.
    const engine::Vector3 point = field.InverseTransformPoint(global_position);
    const bool has_except = except != nullptr && except->IsAlive();
    if (m_monster_points_valid && !m_monster_points_taken) {
        TakeMonsterPoints();
    }
    const std::vector<MonsterView*>& monsters = m_wave->Monsters();
    // The index pairs each list entry with its snapshot entry. If the monster at index 2 has left
    // the list since, the entries from there on no longer match by pointer and their positions are
    // computed directly.
    for (std::size_t i = 0; i < monsters.size(); ++i) {
        MonsterView* monster = monsters[i];
        if (!monster->IsAlive() || (has_except && monster == except)) {
            continue;
        }
        // A monster spawned or moved since the step's snapshot (the list no longer matches it) is transformed anew.
        const bool cached =
            m_monster_points_valid && i < m_monster_points.size() && m_monster_points[i].monster == monster;
        const engine::Vector3 at =
            cached ? m_monster_points[i].point : field.InverseTransformPoint(monster->GetTransform().Position());
        if (engine::Vector3::Distance(at, point) <= range) {
            out.push_back(monster);
        }
    }
}

// `angle` is the full opening in degrees: 90 keeps monsters up to 45 degrees to either side of the
// direction. The direction need not have unit length.
void PlayfieldView::GetMonstersInSector(engine::Vector3 global_position, engine::Vector3 direction, float range,
                                        float angle, std::vector<MonsterView*>& out) const {
    // Marks where this call's results begin, so the filter below leaves alone what the caller
    // already had in `out`.
    const std::size_t first = out.size();
    GetMonstersInRange(global_position, range, nullptr, out);
    const engine::Transform& field = GetTransform();
    const engine::Vector3 point = field.InverseTransformPoint(global_position);
    // A direction is converted as the difference of two converted points: the field's position
    // cancels out, while its rotation and scale still apply.
    const engine::Vector3 local_direction = field.InverseTransformPoint(global_position + direction) - point;
    auto kept =
        std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), [&](const MonsterView* monster) {
            const engine::Vector3 at = field.InverseTransformPoint(monster->GetTransform().Position());
            const engine::Vector3 to = NormalizedOrZero(at - point);
            return !(angle * 0.5f >= AngleBetween(local_direction, to));
        });
    out.erase(kept, out.end());
}

// Narrows the range query to monsters at most LINE_WIDTH from the line, on either side of it. The
// line runs both ways from the point, since the projection below may be negative.
void PlayfieldView::GetMonstersOnLine(engine::Vector3 global_position, engine::Vector3 direction, float range,
                                      std::vector<MonsterView*>& out) const {
    const std::size_t first = out.size();
    GetMonstersInRange(global_position, range, nullptr, out);
    const engine::Transform& field = GetTransform();
    const engine::Vector3 point = field.InverseTransformPoint(global_position);
    // Unit length is required because the projection multiplies by this vector twice. A zero
    // direction shrinks the line to the point itself.
    const engine::Vector3 local_direction =
        NormalizedOrZero(field.InverseTransformPoint(global_position + direction) - point);
    auto kept =
        std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), [&](const MonsterView* monster) {
            const engine::Vector3 at = field.InverseTransformPoint(monster->GetTransform().Position());
            // The nearest point on the line. From the origin along x, a monster at (2, 0.2) has
            // its foot at (2, 0) and stays with distance 0.2; one at (2, 0.4) is dropped.
            const engine::Vector3 foot = point + local_direction * engine::Vector3::Dot(local_direction, at - point);
            return engine::Vector3::Distance(at, foot) > LINE_WIDTH;
        });
    out.erase(kept, out.end());
}

// The overloads that return a vector allocate a new one per call; callers that query often can
// reuse a buffer through the `out` versions.
std::vector<UnitViewBase*> PlayfieldView::GetUnitsInRange(engine::Vector3 global_position, float range) const {
    std::vector<UnitViewBase*> out;
    GetUnitsInRange(global_position, range, out);
    return out;
}

std::vector<MonsterView*> PlayfieldView::GetMonstersInRange(engine::Vector3 global_position, float range,
                                                            const MonsterView* except) const {
    std::vector<MonsterView*> out;
    GetMonstersInRange(global_position, range, except, out);
    return out;
}

std::vector<MonsterView*> PlayfieldView::GetMonstersInSector(engine::Vector3 global_position, engine::Vector3 direction,
                                                             float range, float angle) const {
    std::vector<MonsterView*> out;
    GetMonstersInSector(global_position, direction, range, angle, out);
    return out;
}

std::vector<MonsterView*> PlayfieldView::GetMonstersOnLine(engine::Vector3 global_position, engine::Vector3 direction,
                                                           float range) const {
    std::vector<MonsterView*> out;
    GetMonstersOnLine(global_position, direction, range, out);
    return out;
}

void PlayfieldView::ShowItemCountDrop(const static_data::ItemCount& item_count, engine::Vector3 global_position) {
    engine::GameObject* label = GetEngine().Instantiate(m_paths.drop_on_playfield, &GetGameObject());
    // Without the label's prefab the event is not logged either, as the record follows below.
    if (label == nullptr) {
        return;
    }
    label->GetTransform().SetPosition(global_position);
    if (PlayfieldDropLabel* view = label->GetComponent<PlayfieldDropLabel>()) {
        view->ItemCount = item_count;
    }
    if (Recording()) {
        Record("-", "drop", fmt::format(R"("item":{},"count":{})", item_count.ItemId, item_count.Count),
               fmt::format("drop {} x{}", item_count.ItemId, item_count.Count));
    }
    // It rises by one unit and, from 0.2 s on, fades out; the sequence lives with the label and removes it.
    engine::Transform& transform = label->GetTransform();
    const engine::Vector3 rise = global_position + engine::Vector3(0.0f, 1.0f, 0.0f);
    engine::Sequence sequence = GetEngine().Tweens().CreateSequence();
    sequence.SetLink(*label);
    // The target's z is 0, so the label ends at that depth wherever it started.
    sequence.Append(engine::DoMove(transform, engine::Vector3(rise.x, rise.y, 0.0f), DROP_RISE_TIME)
                        .SetEase(engine::Ease::OutCubic));
    engine::Handle<PlayfieldDropLabel> view(label->GetComponent<PlayfieldDropLabel>());
    // Inserted at a fixed time rather than appended, so it overlaps the rise: the rise covers 0 to
    // 0.3 s and the fade 0.2 to 0.5 s, which adds up to DROP_LABEL_TIME.
    sequence.Insert(DROP_FADE_DELAY, GetEngine()
                                         .Tweens()
                                         .To([view] { return view ? view->Alpha : 0.0f; },
                                             [view](float alpha) {
                                                 if (PlayfieldDropLabel* shown = view.Get()) {
                                                     shown->Alpha = alpha;
                                                 }
                                             },
                                             0.0f, DROP_FADE_TIME)
                                         .SetEase(engine::Ease::OutSine));
    engine::Handle<engine::GameObject> handle(label);
    // The label may have been destroyed before the sequence completes, hence the handle.
    sequence.OnComplete([handle] {
        if (engine::GameObject* object = handle.Get()) {
            object->GetEngine().Destroy(*object);
        }
    });
}

// Rejects with a described error when a needed service, template or partner is missing, and with
// an empty one when the partner search is rejected.
engine::Promise<void> PlayfieldView::StartGame(const BattleContext& context) {
    // The old battle goes first, before any check or search, so the holder is empty until the new
    // playfield is ready.
    if (context.holder != nullptr) {
        if (PlayfieldView* previous = context.holder->Get()) {
            context.engine->Destroy(previous->GetGameObject());
        }
        context.holder->Set(nullptr);
    }
    engine::Promise<void> result;
    if (context.server == nullptr || context.user == nullptr) {
        core::GameLogger::error("[PlayfieldView] A battle needs the server and the local player");
        result.Reject(engine::Error("Battle", "no server or no player"));
        return result;
    }
    engine::Promise<void> found =
        context.windows != nullptr ? context.windows->LookingForCoop() : engine::Promise<void>::Resolved();
    // The callbacks run after StartGame has returned, so the context and the promise are captured
    // by value.
    found.Then(
        [context, result] {
            context.server->LevelStart().Then([context, result](
                                                  const std::shared_ptr<const network::LevelStartResponse>& answer) {
                // Applied before Tutor() is read below, so a step changed by this answer already
                // decides which battle is played.
                if (context.updater != nullptr && answer) {
                    context.updater->Update(*answer);
                }
                const BattlePrefabPaths paths = BattlePrefabPaths::From(context.prefabs);
                engine::GameObject* object = context.engine->Instantiate(paths.playfield);
                PlayfieldView* view = object != nullptr ? object->GetComponent<PlayfieldView>() : nullptr;
                if (view == nullptr) {
                    core::GameLogger::error("[PlayfieldView] No playfield template at " + paths.playfield);
                    result.Reject(engine::Error("Battle", "no playfield template"));
                    return;
                }
                // Bound before the hook adds the script, which therefore meets a playfield that
                // already has its services.
                view->Bind(context);
                const int step = context.user->Tutor();
                if (step >= 1 && step <= LAST_TUTORIAL_BATTLE) {
                    // Without a hook the base controller is added. It scripts nothing, but the
                    // battle still goes through the tutorial initialisation.
                    PlayfieldTutorControllerBase& tutor = context.hooks.add_tutor
                                                              ? context.hooks.add_tutor(*view, step)
                                                              : object->AddComponent<PlayfieldTutorControllerBase>();
                    view->InitTutorWith(tutor);
                } else {
                    // Step 0, and any step past the scripted battles, plays a normal battle: a playfield that no
                    // initialisation reaches would never run.
                    std::unique_ptr<player::UserData> partner;
                    if (context.players != nullptr) {
                        partner = player::UserData::FromServerUser(*context.players,
                                                                   answer && answer->coop ? &*answer->coop : nullptr);
                        if (!partner) {
                            core::GameLogger::warning("[PlayfieldView] The level start named no partner");
                            partner = std::make_unique<player::UserData>(*context.players,
                                                                         std::string(player::UserData::DEFAULT_UID));
                            partner->Init();
                        }
                    }
                    if (!partner) {
                        core::GameLogger::error("[PlayfieldView] A battle needs the player context for its partner");
                        result.Reject(engine::Error("Battle", "no partner"));
                        return;
                    }
                    // The reference stays valid after the move, since only the ownership changes
                    // hands and the record stays where it is.
                    player::UserData& coop = *partner;
                    view->AdoptPartner(std::move(partner));
                    view->Init(context, coop);
                }
                // Published once the initialisation has been called. In a normal battle the
                // opening may still be playing, so Inited() can be false when the promise
                // resolves.
                if (context.holder != nullptr) {
                    context.holder->Set(view);
                }
                if (context.windows != nullptr) {
                    context.windows->CloseLookingForCoop();
                }
                result.Resolve();
            });
        },
        [result](const engine::Error&) { result.Reject(engine::Error()); });
    return result;
}

// Acts on the playfield in the holder, not on a particular caller's. It needs the statistics, so a
// playfield that was never initialised is rejected too.
engine::Promise<void> PlayfieldView::EndGame(const BattleContext& context) {
    PlayfieldView* playfield = context.holder != nullptr ? context.holder->Get() : nullptr;
    if (playfield == nullptr || !playfield->m_stats || context.server == nullptr) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    if (playfield->m_ending) {
        return engine::Promise<void>::Rejected(engine::Error("Battle", "the level end is on its way"));
    }
    // Set before the request is sent, so a second call meanwhile is rejected instead of reporting
    // the result twice.
    playfield->m_ending = true;
    engine::Handle<PlayfieldView> field(playfield);
    return context.server->LevelEnd(playfield->m_stats->ToJson())
        .Then([context, field](const std::shared_ptr<const network::BaseApiResponse>& answer) {
            IBattleWindows* windows = context.windows;
            // Shared between the result window and after_window. The latter calls ApplyOnce
            // itself, so the answer is also applied when no window is shown.
            auto applied = std::make_shared<LevelEndAnswer>(answer, context.updater);
            // The common ending of all paths below. The old playfield is gone and the holder empty
            // before the answer is applied and a next battle can start.
            auto after_window = [context, field, applied] {
                if (PlayfieldView* view = field.Get()) {
                    context.engine->Destroy(view->GetGameObject());
                }
                if (context.holder != nullptr) {
                    context.holder->Set(nullptr);
                }
                applied->ApplyOnce();
                // Read after ApplyOnce, so the tutorial step set by the answer counts. While it is
                // above 0 the next battle starts at once and the level end hook is not called.
                if (context.user != nullptr && context.user->Tutor() > 0) {
                    StartGame(context).Catch([](const engine::Error&) {});
                } else if (context.hooks.check_level_end) {
                    if (context.windows != nullptr) {
                        context.windows->WhenAllClosed().Then([context] { context.hooks.check_level_end(); });
                    } else {
                        context.hooks.check_level_end();
                    }
                }
            };
            if (windows == nullptr) {
                context.engine->SetTimeScale(1.0f);
                after_window();
                return;
            }
            windows->CloseAllScreens().Then([context, field, answer, applied, after_window] {
                // Any changed game speed ends here, before the result window opens.
                context.engine->SetTimeScale(1.0f);
                PlayfieldView* view = field.Get();
                // The statistics went with the playfield, so there is nothing to show, but the
                // holder and the answer still have to be dealt with.
                if (view == nullptr || context.windows == nullptr) {
                    after_window();
                    return;
                }
                std::vector<static_data::ItemCount> drop;
                if (answer) {
                    if (auto items = answer->GetDrop()) {
                        drop = std::move(*items);
                    }
                }
                // The window receives the playfield's own statistics, so the playfield must stay
                // until the window is done; after_window destroys it only then.
                context.windows->LevelEnd(*view->m_stats, drop, applied).Then(after_window);
            });
        });
}

} // namespace battle
