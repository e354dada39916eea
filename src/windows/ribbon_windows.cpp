/*
 * Opens, fills and registers the ribbons shown over a battle. An Of call goes through OpenRibbon,
 * which starts the closing wait in the base Init and then runs the ribbon's own Init to fill the
 * parts it finds by name under "Content". RegisterRibbonTemplates supplies templates holding those
 * names, so it has to run before the first ribbon opens unless the engine has templates at those
 * paths already. Two ribbons also follow the playfield's wave through subscriptions kept in
 * m_live, which end in OnDestroy. Delayed callbacks hold handles, not raw pointers, so one that
 * comes late finds null and does nothing.
 */
#include "windows/ribbon_windows.h"

#include "battle/playfield_view.h"
#include "battle/wave_controller.h"
#include "core/game_logger.h"
#include "core/sound_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/sprite_renderer.h"
#include "foundation/game_hooks.h"
#include "foundation/text_formatting.h"
#include "foundation/utils_tween.h"
#include "static_data/item_count.h"
#include "static_data/monster.h"
#include "static_data/unit.h"
#include "static_data/unit_type.h"
#include "static_data/wave.h"
#include "ui/windows_controller.h"
#include "ui_views/icon_placer.h"
#include "ui_views/item_count_view.h"
#include "windows/window_frames.h"
#include "windows/window_kit.h"

#include <cmath>
#include <fmt/format.h>
#include <vector>

namespace windows {

namespace {

// Localization keys, down to RIBBON_CHANCE. WAVE_NUMBER, BOSS_TITLE and RIBBON_CHANCE are given
// one argument each.
constexpr const char* WAVE_NUMBER = "wave_number";
constexpr const char* BOSS_TITLE = "boss_title";
constexpr const char* HUNTING_TIME = "hunting_time";
constexpr const char* HURRY_UP = "hurry_up_ribbon";
constexpr const char* MANY_MONSTERS = "many_monsters_ribbon";
constexpr const char* BOSS_CLEAR = "boss_clear_ribbon";
constexpr const char* FAST_KILL_BONUS = "fast_kill_bonus";
constexpr const char* GAME_OVER = "game_over";
// Only a prefix: the unit's type code is appended to make the full key.
constexpr const char* RIBBON_SUMMON = "ribbon_summon_";
constexpr const char* RIBBON_CHANCE = "ribbon_chance";
// Names of template children from here on. The same strings serve registration and lookup, so a
// template built elsewhere must use them too.
constexpr const char* MONSTER_CONTAINER = "MonsterContainer";
constexpr const char* FAST_KILL_REWARD = "FastKillReward";
constexpr const char* UNIT_IMAGE = "UnitImage";
// Joined with a type code to name a back, as in "BackRare"; the names in RegisterRibbonTemplates
// are spelled out in full and must keep to this form.
constexpr const char* BACK_PREFIX = "Back";

// The common way in for the ribbons' Of methods. The init passed here may hold references to the
// caller's arguments, so those must still exist when it runs.
template <class T> engine::Handle<T> OpenRibbon(std::function<void(T&)> init) {
    return windows::Of<T>(false, true, [init = std::move(init)](T& ribbon) {
        // The qualified call picks the base Init without virtual dispatch. CloseDelay inside it is
        // still virtual, so the wait lasts as long as the concrete ribbon asks, for example 3
        // seconds for the boss wave.
        ribbon.RibbonWindow::Init();
        init(ribbon);
    });
}

// Calls the given SoundManager method through the window's controller; without a controller or a
// sound manager the ribbon is simply silent.
void PlayOn(const ui::AbstractWindow& window, void (core::SoundManager::*play)()) {
    ui::WindowsController* service = window.Controller();
    if (core::SoundManager* sound = service != nullptr ? service->Sound() : nullptr) {
        (sound->*play)();
    }
}

// A unit without a type gives an empty code, which callers append to their keys and compare as it
// is.
std::string TypeCodeOf(const static_data::Unit& unit) {
    const static_data::UnitType* type = unit.GetUnitType();
    return type != nullptr ? type->ModelId : std::string();
}

// "0.#": one decimal at most, none when it is 0.
std::string OneDecimal(float value) {
    // Rounding comes before formatting so that halves go away from zero: 0.25 becomes 2.5, then 3,
    // then 0.3, whereas formatting 0.25 directly to one decimal would give 0.2.
    const double rounded = std::round(static_cast<double>(value) * 10.0) / 10.0;
    std::string text = fmt::format("{:.1f}", rounded);
    // 5 is formatted as "5.0" and cut to "5", while "12.3" stays whole. The size check keeps the
    // two-character compare inside the string.
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) {
        text.resize(text.size() - 2);
    }
    return text;
}

// A ribbon's template: the root over the screen with its canvas group, a "Content" band across the middle holding
// the named labels, and the named boxes given.
void RegisterRibbon(engine::Engine& engine, const std::optional<std::string>& path,
                    const std::vector<const char*>& labels, const std::vector<const char*>& boxes,
                    std::function<void(engine::GameObject& content)> extra,
                    ui::AbstractWindow& (*add)(engine::GameObject& root)) {
    // A class without a path gets no template, and a path already taken keeps the template it has.
    if (!path || engine.HasTemplate(*path)) {
        return;
    }
    // The builder owns copies of the vectors because it can run after this call has returned. The
    // names inside are still bare pointers, so they must be literals or other strings that live as
    // long as the template.
    engine.RegisterTemplate(*path, [labels, boxes, extra, add](engine::GameObject& root) {
        frames::Fill(frames::AddRect(root, {}));
        root.AddComponent<engine::CanvasGroup>();
        engine::GameObject& content = root.GetEngine().CreateObject("Content", &root);
        frames::AddRect(content, {1080.0f, 420.0f});
        // Labels go from top to bottom in the order given, 75 apart: four of them sit at y 150,
        // 75, 0 and -75.
        float y = 150.0f;
        for (const char* name : labels) {
            frames::Label(content, name, {1000.0f, 70.0f}, {0.0f, y});
            y -= 75.0f;
        }
        // Boxes go from left to right in one row, 180 apart and 160 wide, which leaves gaps of 20:
        // the first three are at x -360, -180 and 0.
        float x = -360.0f;
        for (const char* name : boxes) {
            frames::Box(content, name, {160.0f, 160.0f}, {x, -120.0f});
            x += 180.0f;
        }
        // Runs after the labels and boxes exist, so the extra step can find them by name and add
        // to them.
        if (extra) {
            extra(content);
        }
        // The window component goes on last, when its children are in place.
        add(root);
    });
}

// Binds the window type to the untyped RegisterRibbon. The lambda captures nothing, which is what
// lets it convert to the plain function pointer expected there.
template <class T>
void Register(engine::Engine& engine, const std::vector<const char*>& labels,
              const std::vector<const char*>& boxes = {}, std::function<void(engine::GameObject& content)> extra = {}) {
    RegisterRibbon(engine, ui::WindowsHolder::TryGetPath<T>(), labels, boxes, std::move(extra),
                   [](engine::GameObject& root) -> ui::AbstractWindow& { return root.AddComponent<T>(); });
}

} // namespace

// --- the base ---

void RibbonWindow::Init() {
    // The flag is set and tested in one step, so a second Init returns here and cannot start a
    // second wait that would close the ribbon again.
    if (std::exchange(m_waiting, true)) {
        return;
    }
    // The wait holds a handle, because the ribbon may have been closed by other means before the
    // delay is over.
    engine::Handle<RibbonWindow> self(this);
    foundation::Utils::Wait(CloseDelay(), GetGameObject(), false).Then([self] {
        if (RibbonWindow* ribbon = self.Get()) {
            ribbon->Close();
        }
    });
}

// Looks only directly under "Content", by exact name. Callers must expect null, both for a missing
// child and for a child without a RichText.
engine::RichText* RibbonWindow::Text(std::string_view name) const {
    engine::GameObject* found = GetGameObject().Find(std::string("Content/") + std::string(name));
    return found != nullptr ? found->GetComponent<engine::RichText>() : nullptr;
}

void RibbonWindow::SetText(std::string_view name, const std::string& text) const {
    frames::SetLabelAt(GetGameObject(), std::string("Content/") + std::string(name), text);
}

// Instantiates the wave's monster template inside the container. The ribbon stays usable without
// it: a missing container or an empty path is passed over quietly, and an unknown template is
// logged as a warning.
void RibbonWindow::ShowMonsterView(const static_data::Wave& wave) {
    engine::GameObject* container = GetGameObject().Find(std::string("Content/") + MONSTER_CONTAINER);
    const std::string path = wave.MonsterTemplatePath();
    if (container == nullptr || path.empty()) {
        return;
    }
    if (!GetEngine().HasTemplate(path)) {
        core::GameLogger::warning("[" + ClassName() + "] No monster view at " + path);
        return;
    }
    engine::GameObject* view = GetEngine().Instantiate(path, container);
    if (view == nullptr) {
        return;
    }
    // Every sprite found is moved to the front layer, not just the first, since a monster view may
    // be made of several and one left behind would be sorted apart from the rest.
    for (engine::SpriteRenderer* sprite : view->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        sprite->SetSortingLayerName(VERY_FRONT_LAYER);
    }
    // The view's own units are far smaller than the ribbon's: at a scale of 200, a sprite one unit
    // wide covers 200 units of the container.
    view->GetTransform().SetLocalScale({MONSTER_VIEW_SCALE, MONSTER_VIEW_SCALE, MONSTER_VIEW_SCALE});
}

void RibbonWindow::OnDestroy() {
    // Subscriptions are dropped before the base tears the window down, so no live text is written
    // to a ribbon that is going away.
    m_live.Dispose();
    ui::AbstractWindow::OnDestroy();
}

// --- the ribbons ---

engine::Handle<RibbonNewWaveWindow> RibbonNewWaveWindow::Of(const static_data::Wave& wave) {
    // The wave is captured by reference and must outlive the init call; the ribbon's Init reads it
    // and stores nothing.
    return OpenRibbon<RibbonNewWaveWindow>([&wave](RibbonNewWaveWindow& ribbon) { ribbon.Init(wave); });
}

void RibbonNewWaveWindow::Init(const static_data::Wave& wave) {
    SetText("Text", foundation::Localize(WAVE_NUMBER, {std::to_string(wave.Number())}));
}

void RibbonNewWaveWindow::OnShowPlaySound() {
    PlayOn(*this, &core::SoundManager::NewWave);
}

engine::Handle<RibbonBossWaveWindow> RibbonBossWaveWindow::Of(const static_data::Wave& wave) {
    return OpenRibbon<RibbonBossWaveWindow>([&wave](RibbonBossWaveWindow& ribbon) { ribbon.Init(wave); });
}

void RibbonBossWaveWindow::Init(const static_data::Wave& wave) {
    SetText("WaveNumber", foundation::Localize(WAVE_NUMBER, {std::to_string(wave.Number())}));
    const static_data::Monster* boss = wave.GetBoss();
    // A wave without a boss still gets the title, with an empty name as its argument.
    SetText("BossName", foundation::Localize(BOSS_TITLE, {boss != nullptr ? boss->Name() : std::string()}));
    SetText("BossTimeDesc", foundation::Localize(HUNTING_TIME));
    // The cast drops any fraction of a second, so 90.7 would be shown as 90 seconds.
    SetText("BossTime",
            foundation::TextFormatting::GetNumericTime(static_cast<std::int64_t>(wave.NextDelay), false, true));
    ShowMonsterView(wave);
}

engine::Handle<RibbonHurryUpWindow> RibbonHurryUpWindow::Of(battle::PlayfieldView* playfield) {
    return OpenRibbon<RibbonHurryUpWindow>([playfield](RibbonHurryUpWindow& ribbon) { ribbon.Init(playfield); });
}

void RibbonHurryUpWindow::Init(battle::PlayfieldView* playfield) {
    SetText("Text", foundation::Localize(HURRY_UP));
    // Without a playfield the ribbon still opens and closes on time, only with no running time.
    if (playfield == nullptr) {
        return;
    }
    engine::Handle<RibbonHurryUpWindow> self(this);
    // Each new value rewrites the label. Values below zero are raised to zero before the cast cuts
    // the fraction: 4.9 gives 4 and -1.5 gives 0, so no negative time is shown.
    m_live.Add(playfield->Wave().TimeLeftToWaveEnd().Subscribe([self](const float& left) {
        if (RibbonHurryUpWindow* ribbon = self.Get()) {
            ribbon->SetText("Time", foundation::TextFormatting::GetNumericTime(
                                        static_cast<std::int64_t>(std::max(0.0f, left)), true, true));
        }
    }));
}

void RibbonHurryUpWindow::OnShowPlaySound() {
    PlayOn(*this, &core::SoundManager::Warning);
}

engine::Handle<RibbonManyMonstersWindow> RibbonManyMonstersWindow::Of(battle::PlayfieldView* playfield) {
    return OpenRibbon<RibbonManyMonstersWindow>(
        [playfield](RibbonManyMonstersWindow& ribbon) { ribbon.Init(playfield); });
}

void RibbonManyMonstersWindow::Init(battle::PlayfieldView* playfield) {
    SetText("Text", foundation::Localize(MANY_MONSTERS));
    if (playfield == nullptr) {
        return;
    }
    engine::Handle<RibbonManyMonstersWindow> self(this);
    engine::Handle<battle::PlayfieldView> field(playfield);
    // Used for both the first text and later changes. The playfield is held by handle because it
    // may go before the ribbon does. The limit is read again on each call, so 37 monsters against
    // a limit of 100 give "37/100".
    auto show = [self, field](std::size_t count) {
        RibbonManyMonstersWindow* ribbon = self.Get();
        battle::PlayfieldView* view = field.Get();
        if (ribbon != nullptr && view != nullptr) {
            ribbon->SetText("Count", fmt::format("{}/{}", count, view->MonstersMaxCount().Value()));
        }
    };
    // Shows the present count at once, without waiting for the next change.
    show(playfield->Wave().MonstersCount());
    m_live.Add(playfield->Wave().MonstersCountChanged().Subscribe(show));
}

void RibbonManyMonstersWindow::OnShowPlaySound() {
    PlayOn(*this, &core::SoundManager::Warning);
}

engine::Handle<RibbonBossClearWindow>
RibbonBossClearWindow::Of(const static_data::Wave& wave, bool fast_kill,
                          const std::optional<static_data::ItemCount>& fast_kill_reward) {
    // Captures everything by reference, including the by-value fast_kill parameter, so the init
    // must run before this function returns.
    return OpenRibbon<RibbonBossClearWindow>(
        [&](RibbonBossClearWindow& ribbon) { ribbon.Init(wave, fast_kill, fast_kill_reward); });
}

void RibbonBossClearWindow::Init(const static_data::Wave& wave, bool fast_kill,
                                 const std::optional<static_data::ItemCount>& fast_kill_reward) {
    (void)wave;
    SetText("Title", foundation::Localize(BOSS_CLEAR));
    SetText("FastKillDesc", foundation::Localize(FAST_KILL_BONUS));
    // The text is set in either case; only the visibility of the label depends on fast_kill.
    if (engine::RichText* desc = Text("FastKillDesc")) {
        desc->GetGameObject().SetActive(fast_kill);
    }
    engine::GameObject* reward = GetGameObject().Find(std::string("Content/") + FAST_KILL_REWARD);
    if (reward == nullptr) {
        return;
    }
    reward->SetActive(fast_kill);
    // The view is filled whenever a reward is given, even for a slow kill, when its box is
    // inactive. Both handlers are empty, so a failed load leaves the ribbon open and unchanged.
    if (auto* view = reward->GetComponent<ui_views::ItemCountView>(); view != nullptr && fast_kill_reward) {
        view->SetItemCount(&*fast_kill_reward)
            .Done([](const ui_views::ItemCountView::SpritePtr&) {}, [](const engine::Error&) {});
    }
}

void RibbonBossClearWindow::OnShowPlaySound() {
    PlayOn(*this, &core::SoundManager::BossClear);
}

engine::Handle<RibbonGameOverByBossWindow> RibbonGameOverByBossWindow::Of(const static_data::Wave& wave) {
    return OpenRibbon<RibbonGameOverByBossWindow>([&wave](RibbonGameOverByBossWindow& ribbon) { ribbon.Init(wave); });
}

void RibbonGameOverByBossWindow::Init(const static_data::Wave& wave) {
    SetText("Text", foundation::Localize(GAME_OVER));
    // A fixed text: this ribbon subscribes to nothing, as the time has run out.
    SetText("Time", "00:00");
    ShowMonsterView(wave);
}

engine::Handle<RibbonUnitSummonWindow> RibbonUnitSummonWindow::Of(const static_data::Unit& unit, float chance) {
    return OpenRibbon<RibbonUnitSummonWindow>(
        [&unit, chance](RibbonUnitSummonWindow& ribbon) { ribbon.Init(unit, chance); });
}

void RibbonUnitSummonWindow::Init(const static_data::Unit& unit, float chance) {
    const std::string code = TypeCodeOf(unit);
    SetText("UnitName", unit.Name());
    SetText("TypeName", foundation::Localize(RIBBON_SUMMON + code));
    // The percent sign is part of the argument, so the localized text must not add its own: a
    // chance of 12.5 is passed as "12.5%".
    SetText("Chance", foundation::Localize(RIBBON_CHANCE, {OneDecimal(chance) + "%"}));
    engine::GameObject* image = GetGameObject().Find(std::string("Content/") + UNIT_IMAGE);
    if (image != nullptr) {
        ui_views::IconPlacer::LoadFromAssets(image->GetComponent<engine::Image>(), unit.IconPath(), true, true, false)
            .Done([](const ui_views::IconPlacer::SpritePtr&) {}, [](const engine::Error&) {});
    }
    // One back per rarity in the template; the unit's own shows.
    for (std::string_view type : static_data::UnitType::Range) {
        // Each back is switched on or off explicitly, so the result doesn't depend on how the
        // template left it. Names must match to the letter, and a unit without a type matches no
        // real type code.
        if (engine::GameObject* back =
                GetGameObject().Find(std::string("Content/") + BACK_PREFIX + std::string(type))) {
            back->SetActive(type == code);
        }
    }
}

engine::Handle<RibbonSummonMythicWindow> RibbonSummonMythicWindow::Of(const static_data::Unit& unit) {
    return OpenRibbon<RibbonSummonMythicWindow>([&unit](RibbonSummonMythicWindow& ribbon) { ribbon.Init(unit); });
}

// Shares the "ribbon_summon_" keys with the unit summon ribbon, but shows neither a chance nor
// backs.
void RibbonSummonMythicWindow::Init(const static_data::Unit& unit) {
    SetText("UnitName", unit.Name());
    SetText("Title", foundation::Localize(RIBBON_SUMMON + TypeCodeOf(unit)));
    engine::GameObject* image = GetGameObject().Find(std::string("Content/") + UNIT_IMAGE);
    if (image != nullptr) {
        ui_views::IconPlacer::LoadFromAssets(image->GetComponent<engine::Image>(), unit.IconPath(), true, true, false)
            .Done([](const ui_views::IconPlacer::SpritePtr&) {}, [](const engine::Error&) {});
    }
}

// The names listed here must agree with those each Init looks up; the order of the labels sets
// their place on the screen. RibbonWindow itself gets no template, since only the concrete ribbons
// are opened.
void RegisterRibbonTemplates(engine::Engine& engine) {
    Register<RibbonNewWaveWindow>(engine, {"Text"});
    Register<RibbonBossWaveWindow>(engine, {"WaveNumber", "BossName", "BossTimeDesc", "BossTime"}, {MONSTER_CONTAINER});
    Register<RibbonHurryUpWindow>(engine, {"Text", "Time"});
    Register<RibbonManyMonstersWindow>(engine, {"Text", "Count"});
    Register<RibbonGameOverByBossWindow>(engine, {"Text", "Time"}, {MONSTER_CONTAINER});
    Register<RibbonSummonMythicWindow>(engine, {"Title", "UnitName"}, {UNIT_IMAGE});
    Register<RibbonUnitSummonWindow>(engine, {"TypeName", "UnitName", "Chance"},
                                     {"BackCommon", "BackRare", "BackEpic", "BackLegend", "BackMythical", UNIT_IMAGE});
    // The boss-clear ribbon's fast-kill reward is an item count view.
    Register<RibbonBossClearWindow>(
        engine, {"Title", "FastKillDesc"}, {FAST_KILL_REWARD}, [](engine::GameObject& content) {
            // The reward box was made just before this step runs, so it can be found. Its own
            // image and the new label below its middle become the two parts of the item count
            // view.
            engine::GameObject* reward = content.Find(FAST_KILL_REWARD);
            engine::GameObject& count = content.GetEngine().CreateObject("Count", reward);
            frames::AddRect(count, {160.0f, 50.0f}, {0.0f, -60.0f});
            auto& text = count.AddComponent<engine::RichText>();
            reward->AddComponent<ui_views::ItemCountView>().SetParts(reward->GetComponent<engine::Image>(), &text);
        });
}

} // namespace windows
