/*
 * Runs the lobby's main screen: a row of tabs that chooses which page is shown, with marks on the
 * tabs for locks and alarms. MainScreen::Awake binds the tabs and subscribes to item updates; a
 * tap then goes through SelectTab to ShowTab, which shows one page and hides the others, and a
 * page is filled on its first Show. Item updates set the screen's alarm values, and the tabs
 * redraw from them. SetParts has to run before Awake, which binds the parts it finds. Widgets are
 * held through handles, and a missing one is skipped.
 */
#include "hud/lobby/main_screen.h"

#include "core/game_logger.h"
#include "core/settings.h"
#include "engine/engine.h"
#include "engine/tween_shortcuts.h"
#include "engine/ui/layout_group.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/widget_tweens.h"
#include "foundation/game_hooks.h"
#include "foundation/utils_scroll.h"
#include "hud/lobby/lobby_hooks.h"
#include "hud/lobby/lobby_windows.h"
#include "hud/lobby/map_hud_view.h"
#include "hud/lobby/shop_screen.h"
#include "hud/lobby/units_screen.h"
#include "player/game_checks.h"
#include "player/player_context.h"
#include "player/user_artifact.h"
#include "player/user_artifacts.h"
#include "player/user_bank_packs.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "player/user_unit.h"
#include "player/user_units.h"
#include "static_data/artifact.h"
#include "static_data/item.h"
#include "static_data/static_data.h"
#include "ui_views/artifact_view.h"
#include "ui_views/price_buttons.h"
#include "ui_views/views_hooks.h"

#include <fmt/format.h>

using core::GameLogger;

namespace hud {

namespace {

// A static inside a function, so it exists by its first use. Holding a handle and not a raw
// pointer lets Current answer null once the screen is gone.
engine::Handle<MainScreen>& CurrentHandle() {
    static engine::Handle<MainScreen> current;
    return current;
}

} // namespace

// --- MainScreenTab ---

void MainScreenTab::SetParts(const Parts& parts) {
    m_icon = engine::Handle<engine::Image>(parts.icon);
    m_text = engine::Handle<engine::RichText>(parts.text);
    m_back_active = engine::Handle<engine::Image>(parts.back_active);
    m_back_inactive = engine::Handle<engine::Image>(parts.back_inactive);
    m_alarm = engine::Handle<engine::GameObject>(parts.alarm);
    m_lock = engine::Handle<engine::GameObject>(parts.lock);
}

void MainScreenTab::SetTitle(const std::string& title) {
    if (engine::RichText* text = m_text.Get()) {
        text->SetText(title);
    }
}

// Replaces the source of the alarm. The old subscription goes first and the kept value is cleared,
// so nothing from the old source lingers; null leaves the tab without a source.
void MainScreenTab::SetAlarmReactive(const engine::ReadOnlyReactiveProperty<bool>* reactive) {
    m_alarm_sub.Dispose();
    m_alarm_value.reset();
    if (reactive == nullptr) {
        return;
    }
    // The callback holds a handle and not this, since the source can outlive the tab.
    engine::Handle<MainScreenTab> self(this);
    m_alarm_sub = reactive->Subscribe([self](const bool& value) {
        if (MainScreenTab* tab = self.Get()) {
            tab->m_alarm_value = value;
            tab->UpdateVisual();
        }
    });
}

// Works like SetAlarmReactive, with one difference in UpdateVisual: a tab with no known
// availability counts as open, while no known alarm counts as none.
void MainScreenTab::SetAvailableReactive(const engine::ReadOnlyReactiveProperty<bool>* reactive) {
    m_available_obs.Dispose();
    m_available.reset();
    if (reactive == nullptr) {
        return;
    }
    engine::Handle<MainScreenTab> self(this);
    m_available_obs = reactive->Subscribe([self](const bool& value) {
        if (MainScreenTab* tab = self.Get()) {
            tab->m_available = value;
            tab->UpdateVisual();
        }
    });
}

// Draws the tab from both kept values, so the sources may report in either order. If the alarm is
// true and the tab unavailable, the lock shows and the dot stays hidden; once the tab is
// available, the dot appears without a new alarm value.
void MainScreenTab::UpdateVisual() {
    const bool available = m_available.value_or(true);
    const bool alarm = available && m_alarm_value.value_or(false);
    if (engine::Image* icon = m_icon.Get()) {
        icon->GetGameObject().SetActive(available);
    }
    if (engine::GameObject* lock = m_lock.Get()) {
        lock->SetActive(!available);
    }
    SetLock(!available, false);
    if (engine::GameObject* dot = m_alarm.Get()) {
        dot->SetActive(alarm);
    }
}

void MainScreenTab::Select(bool anim) {
    Animate(true, anim);
}

void MainScreenTab::Unselect(bool anim) {
    Animate(false, anim);
}

// Selected means the icon at ICON_SELECTED_Y, the title at scale 1, the active back at alpha 1 and
// the inactive one at 0; unselected means 0, 0, 0 and 1. The instant and the animated path share
// these targets.
void MainScreenTab::Animate(bool selected, bool anim) {
    // Tweens of an earlier call are stopped first, or a quick change of tabs would leave two of
    // them pulling one widget to different ends.
    for (engine::Tween& tween : m_tweens) {
        tween.Kill(false);
    }
    m_tweens.clear();
    const float icon_y = selected ? ICON_SELECTED_Y : 0.0f;
    const float title_scale = selected ? 1.0f : 0.0f;
    const float active_alpha = selected ? 1.0f : 0.0f;
    engine::RectTransform* icon = m_icon ? m_icon->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
    engine::RichText* title = m_text.Get();
    engine::Image* back_active = m_back_active.Get();
    engine::Image* back_inactive = m_back_inactive.Get();
    if (!anim) {
        // Without animation every element takes its end at once.
        if (icon != nullptr) {
            engine::Vector2 position = icon->AnchoredPosition();
            position.y = icon_y;
            icon->SetAnchoredPosition(position);
        }
        if (title != nullptr) {
            title->GetTransform().SetLocalScale({title_scale, title_scale, title_scale});
        }
        if (back_active != nullptr) {
            back_active->SetAlpha(active_alpha);
        }
        if (back_inactive != nullptr) {
            back_inactive->SetAlpha(1.0f - active_alpha);
        }
        return;
    }
    engine::GameObject& link = GetGameObject();
    if (icon != nullptr) {
        m_tweens.push_back(engine::DoAnchorPosY(*icon, icon_y, ANIM_TIME).SetLink(link));
    }
    if (title != nullptr) {
        m_tweens.push_back(engine::DoScale(title->GetTransform(), title_scale, ANIM_TIME).SetLink(link));
    }
    if (back_active != nullptr) {
        m_tweens.push_back(engine::DoFade(*back_active, active_alpha, ANIM_TIME).SetLink(link));
    }
    if (back_inactive != nullptr) {
        m_tweens.push_back(engine::DoFade(*back_inactive, 1.0f - active_alpha, ANIM_TIME).SetLink(link));
    }
}

// Ends the subscriptions here because their sources, the user's data and the main screen, do not
// belong to the tab.
void MainScreenTab::OnButtonDestroyed() {
    m_alarm_sub.Dispose();
    m_available_obs.Dispose();
    ui::BasicButton::OnButtonDestroyed();
}

// --- pages ---

void MainScreenBase::Init() {
    m_inited = true;
}

// Activates the page before Init and calls Init until the page is marked as inited. An override
// must therefore set the mark, as ArtifactsScreen::Init does with SetInited, or each Show would
// fill the page again.
void MainScreenBase::Show() {
    GetGameObject().SetActive(true);
    if (!m_inited) {
        Init();
    }
}

engine::Promise<void> MainScreenBase::ScrollToMiddle(engine::ScrollRect* scroll, engine::RectTransform* target) {
    // A missing scroll or target gives a resolved promise, so a caller can chain on the result
    // either way.
    if (scroll == nullptr || target == nullptr) {
        return engine::Promise<void>::Resolved();
    }
    foundation::Utils::ScrollToOptions options;
    options.Animate = true;
    options.AnimationDuration = 1.0f;
    options.VerticalAlignment = foundation::Utils::ScrollAlignment::Center;
    return foundation::Utils::ScrollToElement(*scroll, *target, options);
}

void MainScreenBase::Hide() {
    GetGameObject().SetActive(false);
}

void HomeScreen::SetParts(ui_views::ButtonTextIcon* play, ui::BasicButton* settings, hud::QuestsButton* quests,
                          hud::RecruitButton* recruit) {
    m_play = engine::Handle<ui_views::ButtonTextIcon>(play);
    m_settings = engine::Handle<ui::BasicButton>(settings);
    m_quests = engine::Handle<hud::QuestsButton>(quests);
    m_recruit = engine::Handle<hud::RecruitButton>(recruit);
}

void HomeScreen::SetMapHud(MapHudView* map) {
    m_map_hud = engine::Handle<MapHudView>(map);
}

MapHudView* HomeScreen::MapHud() const {
    return m_map_hud.Get();
}

// Puts the energy price on the play button and binds the clicks. Without settings or an energy
// price the button gets no item count, but its click is still bound.
void HomeScreen::Awake() {
    engine::Handle<HomeScreen> self(this);
    if (ui_views::ButtonTextIcon* play = m_play.Get()) {
        const static_data::StaticData* data = LobbyStatic();
        const core::Settings* settings = data != nullptr ? data->Settings() : nullptr;
        if (settings != nullptr && settings->EnergyForLevel) {
            const static_data::ItemCount cost(settings->EnergyForLevel->ItemId, settings->EnergyForLevel->Count,
                                              std::nullopt, data);
            play->SetItemCount(cost, nullptr, true);
        }
        play->SetOnClick([self] {
            if (HomeScreen* home = self.Get()) {
                home->OnPlay();
            }
        });
    }
    if (ui::BasicButton* settings = m_settings.Get()) {
        settings->SetOnClick([] {
            // The hooks are read at each press and not captured, since the root object can install
            // or remove them after this page wakes.
            ILobbyWindows* windows = Lobby().windows;
            if (windows == nullptr || windows->SettingsWindow() == nullptr) {
                GameLogger::error(std::string(MainScreen::TAG) + "Failed to open SettingsWindow");
            }
        });
    }
}

// Goes through the settings, the energy check and the battle service in turn and stops at the
// first that fails, so StartGame is reached when all three are in order.
void HomeScreen::OnPlay() {
    player::PlayerContext* context = ui_views::Hooks().player;
    const static_data::StaticData* data = context != nullptr ? context->Static() : nullptr;
    const core::Settings* settings = data != nullptr ? data->Settings() : nullptr;
    if (settings == nullptr) {
        GameLogger::error(std::string(MainScreen::TAG) + "no settings: no battle starts");
        return;
    }
    std::optional<static_data::ItemCount> cost;
    if (settings->EnergyForLevel) {
        cost.emplace(settings->EnergyForLevel->ItemId, settings->EnergyForLevel->Count, std::nullopt, data);
    }
    // The context needs no test of its own: settings was reached through it, so it is not null. A
    // level without an energy price passes a null cost.
    if (!context->Checks().EnoughItems(cost ? &*cost : nullptr, true, false)) {
        return;
    }
    ILobbyBattle* battle = Lobby().battle;
    if (battle == nullptr) {
        GameLogger::error(std::string(MainScreen::TAG) + "no battle service: Play starts nothing");
        return;
    }
    battle->StartGame().Done([] {},
                             [](const engine::Error& error) {
                                 GameLogger::warning(std::string(MainScreen::TAG) +
                                                     "the battle did not start: " + error.ToString());
                             });
}

void ArtifactsScreen::SetParts(engine::GameObject* group_owned, engine::GameObject* group_not_owned,
                               engine::RichText* divider, std::string artifact_template) {
    m_group_owned = engine::Handle<engine::GameObject>(group_owned);
    m_group_not_owned = engine::Handle<engine::GameObject>(group_not_owned);
    m_divider = engine::Handle<engine::RichText>(divider);
    m_artifact_template = std::move(artifact_template);
}

// Makes one view per artifact of the game data, in the group that fits the player's record. An
// artifact without a record goes to the group of those not owned, and its view is given null.
void ArtifactsScreen::Init() {
    if (engine::RichText* divider = m_divider.Get()) {
        divider->SetText(foundation::Localize("not_owned"));
    }
    const static_data::StaticData* data = LobbyStatic();
    player::UserData* user = LobbyUser();
    player::UserArtifacts* artifacts = user != nullptr ? user->Artifacts() : nullptr;
    if (data != nullptr && artifacts != nullptr) {
        for (const auto& row : data->Artifacts().All()) {
            player::UserArtifact* record = artifacts->Get(row.second);
            engine::GameObject* group =
                record != nullptr && record->IsOwned() ? m_group_owned.Get() : m_group_not_owned.Get();
            engine::GameObject* made = group != nullptr ? GetEngine().Instantiate(m_artifact_template, group) : nullptr;
            auto* view = made != nullptr ? made->GetComponent<ui_views::ArtifactView>() : nullptr;
            if (view == nullptr) {
                GameLogger::error(std::string(MainScreen::TAG) + "no artifact view from " + m_artifact_template);
                continue;
            }
            view->Init(record);
            m_artifacts.emplace_back(view);
        }
    }
    // Sets the mark that Show tests, so the next Show does not make a second set of views.
    SetInited();
    if (auto* rect = GetGameObject().GetComponent<engine::RectTransform>()) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
}

// --- MainScreen ---

void MainScreen::SetParts(const Parts& parts) {
    for (size_t i = 0; i < parts.tabs.size(); ++i) {
        m_tabs[i] = engine::Handle<MainScreenTab>(parts.tabs[i]);
    }
    for (size_t i = 0; i < parts.screens.size(); ++i) {
        m_screens[i] = engine::Handle<MainScreenBase>(parts.screens[i]);
    }
    m_money1 = engine::Handle<hud::Money1Panel>(parts.money1);
    m_money2 = engine::Handle<hud::Money2Panel>(parts.money2);
}

MainScreen* MainScreen::Current() {
    return CurrentHandle().Get();
}

// Accepts any index: -1 or TAB_COUNT gives null, just as a missing tab does.
MainScreenTab* MainScreen::Tab(int index) const {
    return index >= 0 && index < TAB_COUNT ? m_tabs[static_cast<size_t>(index)].Get() : nullptr;
}

MainScreenBase* MainScreen::Screen(int index) const {
    return index >= 0 && index < SCREEN_COUNT ? m_screens[static_cast<size_t>(index)].Get() : nullptr;
}

// The class is written as hud::HomeScreen because the method of the same name hides it inside
// MainScreen. The cast gives null for a missing page as well as for one of another class.
hud::HomeScreen* MainScreen::HomeScreen() const {
    return dynamic_cast<hud::HomeScreen*>(Screen(TAB_MAIN));
}

hud::UnitsScreen* MainScreen::UnitsScreen() const {
    return dynamic_cast<hud::UnitsScreen*>(Screen(TAB_UNITS));
}

hud::ShopScreen* MainScreen::ShopScreen() const {
    return dynamic_cast<hud::ShopScreen*>(Screen(TAB_SHOP));
}

hud::ArtifactsScreen* MainScreen::ArtifactsScreen() const {
    return dynamic_cast<hud::ArtifactsScreen*>(Screen(TAB_ARTIFACTS));
}

void MainScreen::Awake() {
    CurrentHandle() = engine::Handle<MainScreen>(this);
    engine::Handle<MainScreen> self(this);
    for (int i = 0; i < TAB_COUNT; ++i) {
        MainScreenTab* tab = Tab(i);
        if (tab == nullptr) {
            continue;
        }
        tab->SetTitle(foundation::Localize(fmt::format("main_tab_name_{}", i)));
        tab->SetOnClick([self, i] {
            if (MainScreen* screen = self.Get()) {
                screen->SelectTab(i, true);
            }
        });
    }

    player::UserData* user = LobbyUser();
    if (user != nullptr && user->Items() != nullptr) {
        // Works out an alarm anew when an item that can change it is updated: unit cards and
        // mythic stones lead to the units, artifact cards to the artifacts. One record in need is
        // enough to raise it. The player is looked up on each update instead of being captured.
        m_subscriptions.Add(user->Items()->Updated().Subscribe([self](const static_data::Item* const& item) {
            MainScreen* screen = self.Get();
            player::UserData* current = LobbyUser();
            if (screen == nullptr || item == nullptr || current == nullptr) {
                return;
            }
            if ((item->IsUnitCard() || item->IsMythicStone()) && current->Units() != nullptr) {
                bool alarm = false;
                for (const auto& unit : current->Units()->All()) {
                    alarm = alarm || unit->NeedAlarm();
                }
                screen->m_units_need_alarm.SetValue(alarm);
            }
            if (item->IsArtifactCard() && current->Artifacts() != nullptr) {
                bool alarm = false;
                for (const auto& artifact : current->Artifacts()->All()) {
                    alarm = alarm || artifact->NeedAlarm();
                }
                screen->m_artifacts_need_alarm.SetValue(alarm);
            }
        }));
    }
    // The shop's alarm comes from the bank packs, while the units and artifacts tabs below watch
    // values this screen keeps itself. Without a player none of the three gets a source.
    if (MainScreenTab* shop = TabShop(); shop != nullptr && user != nullptr) {
        shop->SetAlarmReactive(user->BankPacks() != nullptr ? &user->BankPacks()->NeedAlarm() : nullptr);
        shop->SetAvailableReactive(&user->IsShopAvailable());
    }
    if (MainScreenTab* units = TabUnits(); units != nullptr && user != nullptr) {
        units->SetAlarmReactive(&m_units_need_alarm);
        units->SetAvailableReactive(&user->IsUnitsAvailable());
    }
    if (MainScreenTab* artifacts = TabArtifacts(); artifacts != nullptr && user != nullptr) {
        artifacts->SetAlarmReactive(&m_artifacts_need_alarm);
        artifacts->SetAvailableReactive(&user->IsArtifactsAvailable());
    }
    // This tab gets no availability source above, so no report from one lifts its lock.
    if (MainScreenTab* locked = Tab(TAB_LOCK)) {
        locked->SetLock(true, false);
    }
    // Comes last and without animation, so the screen opens with the main page in place and the
    // other pages hidden.
    SelectTab(TAB_MAIN, false);
}

void MainScreen::OnDestroy() {
    m_subscriptions.Dispose();
    // Clears the shared handle if it points here or at nothing. When a new main screen has woken
    // before the old one is destroyed, the handle belongs to the new one and stays.
    if (CurrentHandle().Get() == this || CurrentHandle().Get() == nullptr) {
        CurrentHandle().Reset();
    }
}

void MainScreen::SelectTab(int tab_index, bool anim) {
    // Tested before anything changes, so an index without a page leaves the current page and
    // highlight as they are.
    if (tab_index < 0 || tab_index >= SCREEN_COUNT) {
        // The locked fifth tab (or a stray index) has no page to show.
        GameLogger::warning(std::string(TAG) + "no page for the tab " + std::to_string(tab_index));
        return;
    }
    ShowTab(tab_index);
    for (int i = 0; i < TAB_COUNT; ++i) {
        MainScreenTab* tab = Tab(i);
        if (tab == nullptr) {
            continue;
        }
        if (i == tab_index) {
            tab->Select(anim);
        } else {
            tab->Unselect(anim);
        }
    }
}

// Walks through the pages in index order. Going from page 0 to page 2, page 0 is hidden first;
// going from 2 to 0, page 0 is shown before page 2 is hidden. Choosing the page already shown runs
// Show again, which skips Init once the page is marked.
void MainScreen::ShowTab(int index) {
    if (index < 0 || index >= SCREEN_COUNT) {
        GameLogger::warning(std::string(TAG) + "no page for the tab " + std::to_string(index));
        return;
    }
    for (int i = 0; i < SCREEN_COUNT; ++i) {
        MainScreenBase* screen = Screen(i);
        if (screen == nullptr) {
            continue;
        }
        if (i == index) {
            screen->Show();
            // Set after Show, so whoever watches the value finds a page that is already active and
            // has been through Init.
            m_current_screen.SetValue(engine::Handle<MainScreenBase>(screen));
        } else {
            screen->Hide();
        }
    }
}

} // namespace hud
