#pragma once

#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/promise.h"
#include "engine/reactive_property.h"
#include "engine/tween.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/scroll_rect.h"
#include "hud/lobby/lobby_buttons.h"
#include "hud/lobby/resource_panels.h"
#include "ui/basic_button.h"
#include "ui_views/price_buttons.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace ui_views {
class ArtifactView;
}

namespace hud {

class MainScreen;
class MapHudView;
class ShopScreen;
class UnitsScreen;

// One tab of the lobby's row: an icon raised and a title shown while selected, two backgrounds faded against each
// other, an alarm dot and a lock that follow the reactive flags it is given (it holds them, but owns only its
// subscriptions to them).
class MainScreenTab : public ui::BasicButton {
public:
    static constexpr float ANIM_TIME = 0.1f;
    static constexpr float ICON_SELECTED_Y = 50.0f;

    struct Parts {
        engine::Image* icon = nullptr;    // optional
        engine::RichText* text = nullptr; // optional
        engine::Image* back_active = nullptr;
        engine::Image* back_inactive = nullptr;
        engine::GameObject* alarm = nullptr;
        engine::GameObject* lock = nullptr;
    };
    // Set on the template.
    void SetParts(const Parts& parts);

    void SetTitle(const std::string& title);
    // Null drops the flag; every value of a flag redraws the tab.
    void SetAlarmReactive(const engine::ReadOnlyReactiveProperty<bool>* reactive);
    void SetAvailableReactive(const engine::ReadOnlyReactiveProperty<bool>* reactive);
    void Select(bool anim);
    void Unselect(bool anim);
    // Available (no flag, or the flag true): icon, no lock, clickable, the dot following the alarm flag; otherwise
    // no icon, the lock, locked and untouchable, no dot.
    void UpdateVisual();

    engine::Image* Icon() const { return m_icon.Get(); }
    engine::RichText* Title() const { return m_text.Get(); }
    engine::GameObject* Alarm() const { return m_alarm.Get(); }
    engine::GameObject* LockObject() const { return m_lock.Get(); }
    engine::Image* BackActive() const { return m_back_active.Get(); }
    engine::Image* BackInactive() const { return m_back_inactive.Get(); }

protected:
    void OnButtonDestroyed() override;

private:
    void Animate(bool selected, bool anim);

    engine::Handle<engine::Image> m_icon;
    engine::Handle<engine::RichText> m_text;
    engine::Handle<engine::Image> m_back_active;
    engine::Handle<engine::Image> m_back_inactive;
    engine::Handle<engine::GameObject> m_alarm;
    engine::Handle<engine::GameObject> m_lock;
    // The flags' last values as their subscriptions delivered them: the tab never reads a flag it does not own.
    std::optional<bool> m_available;
    std::optional<bool> m_alarm_value;
    engine::Disposable m_available_obs;
    engine::Disposable m_alarm_sub;
    std::vector<engine::Tween> m_tweens;
};

// A page of the lobby: built on its first show, kept while hidden.
class MainScreenBase : public engine::Component {
public:
    bool Inited() const { return m_inited; }

    virtual void Init();
    virtual void Show();
    void Hide();

protected:
    void SetInited() { m_inited = true; }
    // Scrolls the target to the middle of the scroll view in 1 s; resolved at once without either.
    static engine::Promise<void> ScrollToMiddle(engine::ScrollRect* scroll, engine::RectTransform* target);

private:
    bool m_inited = false;
};

// The home page: Play (its price the energy a battle costs), the settings button, and the lobby buttons the
// tutorials drive.
class HomeScreen : public MainScreenBase {
public:
    void SetParts(ui_views::ButtonTextIcon* play, ui::BasicButton* settings, QuestsButton* quests,
                  RecruitButton* recruit);
    void SetMapHud(MapHudView* map);
    // The wave road of the page, or null.
    MapHudView* MapHud() const;

    ui_views::ButtonTextIcon* PlayButton() const { return m_play.Get(); }
    ui::BasicButton* SettingsButton() const { return m_settings.Get(); }
    hud::QuestsButton* QuestsButton() const { return m_quests.Get(); }
    hud::RecruitButton* RecruitButton() const { return m_recruit.Get(); }

    // The Play button's press: the energy check (which sends the player to the energy purchase when short), then
    // the battle.
    void OnPlay();

protected:
    void Awake() override;

private:
    engine::Handle<ui_views::ButtonTextIcon> m_play;
    engine::Handle<ui::BasicButton> m_settings;
    engine::Handle<hud::QuestsButton> m_quests;
    engine::Handle<hud::RecruitButton> m_recruit;
    engine::Handle<MapHudView> m_map_hud;
};

// The artifacts page: one view per static artifact, owned ones first, then the rest under a divider. Views are
// placed once; a later change of ownership does not move them.
class ArtifactsScreen : public MainScreenBase {
public:
    void SetParts(engine::GameObject* group_owned, engine::GameObject* group_not_owned, engine::RichText* divider,
                  std::string artifact_template);
    void Init() override;

    const std::vector<engine::Handle<ui_views::ArtifactView>>& Artifacts() const { return m_artifacts; }
    engine::GameObject* GroupOwned() const { return m_group_owned.Get(); }
    engine::GameObject* GroupNotOwned() const { return m_group_not_owned.Get(); }

private:
    engine::Handle<engine::GameObject> m_group_owned;
    engine::Handle<engine::GameObject> m_group_not_owned;
    engine::Handle<engine::RichText> m_divider;
    std::string m_artifact_template;
    std::vector<engine::Handle<ui_views::ArtifactView>> m_artifacts;
};

// The lobby: the row of five tabs, the four pages (shop, units, home, artifacts; the fifth tab has none and stays
// locked), the two currency panels. It opens on the home page. The units and artifacts tabs raise their alarm dots
// when a unit or artifact can be upgraded, recomputed whenever a card or mythic stone changes.
class MainScreen : public engine::Component {
public:
    static constexpr int TAB_SHOP = 0;
    static constexpr int TAB_UNITS = 1;
    static constexpr int TAB_MAIN = 2;
    static constexpr int TAB_ARTIFACTS = 3;
    static constexpr int TAB_LOCK = 4;
    static constexpr int TAB_COUNT = 5;
    static constexpr int SCREEN_COUNT = 4;
    static constexpr const char* TAG = "[MainScreen] ";

    struct Parts {
        std::array<MainScreenTab*, TAB_COUNT> tabs{};
        std::array<MainScreenBase*, SCREEN_COUNT> screens{};
        hud::Money1Panel* money1 = nullptr;
        hud::Money2Panel* money2 = nullptr;
    };
    // Set on the template.
    void SetParts(const Parts& parts);

    // The built lobby, or null.
    static MainScreen* Current();

    void SelectTab(int tab_index, bool anim);
    void ShowTab(int index);

    MainScreenTab* TabShop() const { return Tab(TAB_SHOP); }
    MainScreenTab* TabUnits() const { return Tab(TAB_UNITS); }
    MainScreenTab* TabMain() const { return Tab(TAB_MAIN); }
    MainScreenTab* TabArtifacts() const { return Tab(TAB_ARTIFACTS); }
    MainScreenTab* Tab(int index) const;
    MainScreenBase* Screen(int index) const;
    hud::HomeScreen* HomeScreen() const;
    hud::ArtifactsScreen* ArtifactsScreen() const;
    hud::UnitsScreen* UnitsScreen() const;
    hud::ShopScreen* ShopScreen() const;
    const engine::ReadOnlyReactiveProperty<engine::Handle<MainScreenBase>>& CurrentScreen() const {
        return m_current_screen;
    }
    hud::Money1Panel* Money1Panel() const { return m_money1.Get(); }
    hud::Money2Panel* Money2Panel() const { return m_money2.Get(); }
    const engine::ReadOnlyReactiveProperty<bool>& UnitsNeedAlarm() const { return m_units_need_alarm; }
    const engine::ReadOnlyReactiveProperty<bool>& ArtifactsNeedAlarm() const { return m_artifacts_need_alarm; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::array<engine::Handle<MainScreenTab>, TAB_COUNT> m_tabs;
    std::array<engine::Handle<MainScreenBase>, SCREEN_COUNT> m_screens;
    engine::Handle<hud::Money1Panel> m_money1;
    engine::Handle<hud::Money2Panel> m_money2;
    engine::ReactiveProperty<bool> m_units_need_alarm{false};
    engine::ReactiveProperty<bool> m_artifacts_need_alarm{false};
    engine::ReactiveProperty<engine::Handle<MainScreenBase>> m_current_screen;
    engine::CompositeDisposable m_subscriptions;
};

} // namespace hud
