/*
 * Holds the widgets of the battle screen, hands them out to other code, and declares the private
 * handlers that put battle changes on them. Build makes the component on an object and returns it;
 * Init has to follow, once, to connect the views to their data. The widgets are scene objects kept
 * through handles, so an accessor gives a plain pointer that can be null and is best used at once
 * rather than stored. The gauge's fill sprites differ: they are held by shared ownership.
 */
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/sprite.h"
#include "hud/battle/battle_hud_services.h"
#include "hud/battle/battle_panels.h"
#include "hud/battle/player_panel_in_hud_view.h"
#include "hud/battle/speed_up_button.h"
#include "hud/battle/summon_panel_view.h"
#include "hud/battle/unit_info_panel.h"
#include "hud/battle/units_upgrades_view.h"
#include "hud/lobby/lobby_buttons.h"
#include "ui/button_text.h"
#include "ui_views/item_count_view.h"

#include <memory>
#include <vector>

namespace battle {
// The name alone is enough here because ShowSelection takes a pointer; code that reads the group's
// members needs the full type.
class UnitGroupBase;
}

namespace hud {

// The battle half of the HUD: the wave and its time, the living monsters against the limit on a coloured gauge, the
// coins, the units on the field, the active bonuses, both sides' artifacts and the battle buttons (summon, upgrades,
// lucky summon, mythic summon, missions, pause, speed-up), with the summon and upgrade panels and the selected unit's
// panel. It follows the current battle by itself.
class InGameContent : public engine::Component {
public:
    static constexpr const char* SUMMON_KEY = "summon_button";
    static constexpr const char* UPGRADES_KEY = "upgrades_text";
    static constexpr const char* LUCKY_KEY = "lucky_button";
    static constexpr const char* MYTHIC_KEY = "mythic_button";
    static constexpr const char* WAVE_KEY = "wave_number";
    static constexpr const char* MAX_COUNT_HINT = "units_max_count_hint";
    // The bonuses shown beside the field.
    static constexpr const char* SKILL_PARAMETERS[] = {"Slow", "AttackSpeed", "AttackDamage", "Defense", "SpRegen"};

    // Builds the whole battle half on the object (a rect over the content).
    static InGameContent& Build(engine::GameObject& object);
    // Wires the views to the battle and the player; once, when the content is made.
    void Init(const BattleHudServices& services);

    // What the battle tutorials point at.
    ui::ButtonText* SummonButton() const { return m_generate_button.Get(); }
    // The Get prefix keeps the method's name apart from its return type. A member called
    // SpeedUpButton would change what that name means inside the class, where m_speed_up_button is
    // declared with it too. GetHuntingButton and GetUnitInfoPanel follow the same rule.
    SpeedUpButton* GetSpeedUpButton() const { return m_speed_up_button.Get(); }
    ui::ButtonText* UpgradesButton() const { return m_upgrades_button.Get(); }
    ui::ButtonText* SummonByTypeButton() const { return m_summons_button.Get(); }
    ui::ButtonText* MythicButton() const { return m_mythic_button.Get(); }
    SummonPanelView* SummonPanel() const { return m_summons_view.Get(); }
    ui::BasicButton* BtnMissions() const { return m_btn_missions.Get(); }
    ui::BasicButton* BtnSettings() const { return m_btn_settings.Get(); }
    hud::HuntingButton* GetHuntingButton() const { return m_hunting_button.Get(); }
    PlayerPanelInHudView* PlayerPanel() const { return m_player_panel.Get(); }
    PlayerPanelInHudView* PartnerPanel() const { return m_partner_panel.Get(); }

    UnitsUpgradesView* UpgradesView() const { return m_upgrades_view.Get(); }
    UnitInfoPanel* GetUnitInfoPanel() const { return m_unit_info_panel.Get(); }
    engine::RichText* CurrentWave() const { return m_current_wave.Get(); }
    engine::RichText* WaveTimeLeft() const { return m_wave_time_left.Get(); }
    engine::RichText* MonstersCount() const { return m_monsters_count.Get(); }
    engine::GameObject* WaveBossTimerBack() const { return m_wave_boss_timer_back.Get(); }
    engine::Slider* MonstersSlider() const { return m_monsters_slider.Get(); }
    engine::Image* MonstersSliderFill() const { return m_monsters_count_slider_fill.Get(); }
    engine::RichText* MythicButtonNotif() const { return m_mythic_button_notif.Get(); }
    ui_views::ItemCountView* NeedSummonWaveCoins() const { return m_need_summon_wave_coins.Get(); }
    UnitsCountView* UnitsCount() const { return m_units_count.Get(); }
    ResourcePanelInGame* WaveCoins() const { return m_wave_coins.Get(); }
    ResourcePanelInGame* WaveSpecialCoins() const { return m_wave_special_coins.Get(); }
    // Returns the component's own list, not a copy, so the reference must not outlive the
    // component. Its entries are handles: test each one's Get() before use.
    const std::vector<engine::Handle<SkillInGameIconView>>& SkillIcons() const { return m_skill_icons; }
    ArtifactsPanel* PlayerArtifacts() const { return m_player_artifacts.Get(); }
    ArtifactsPanel* CoopArtifacts() const { return m_coop_artifacts.Get(); }
    JoystickView* Joystick() const { return m_joystick.Get(); }
    // Copying the returned pointer adds an owner and keeps the sprite alive; binding it to a
    // reference does not.
    const std::shared_ptr<engine::Sprite>& GreenFill() const { return m_monsters_slider_green; }
    const std::shared_ptr<engine::Sprite>& YellowFill() const { return m_monsters_slider_yellow; }
    const std::shared_ptr<engine::Sprite>& RedFill() const { return m_monsters_slider_red; }

private:
    // Takes the same argument as the OnBattle of SpeedUpButton and PlayerPanelInHudView, where
    // null means that no battle is current.
    void OnBattle(battle::PlayfieldView* playfield);
    void OnSummonClick();
    // The count is unsigned, so compare it with a limit before subtracting: 3 - 5 would wrap to a
    // huge number instead of giving -2.
    void ShowMonsters(std::size_t living);
    void ShowMythicBadge();
    // The group is const, so showing a selection can read the group but not change it through this
    // pointer.
    void ShowSelection(const battle::UnitGroupBase* group);

    // Held by value, so the component does not depend on the lifetime of the object passed to
    // Init. Before Init it is only default-constructed.
    BattleHudServices m_services;
    // A handle rather than a pointer, because a battle can end while the HUD stays; read it
    // through Get() at each use.
    engine::Handle<battle::PlayfieldView> m_playfield;
    engine::Handle<engine::RichText> m_current_wave;
    engine::Handle<engine::RichText> m_wave_time_left;
    engine::Handle<engine::RichText> m_monsters_count;
    engine::Handle<engine::GameObject> m_wave_boss_timer_back;
    engine::Handle<ui::ButtonText> m_generate_button;
    engine::Handle<ui::ButtonText> m_upgrades_button;
    engine::Handle<ui::ButtonText> m_summons_button;
    engine::Handle<ui::ButtonText> m_mythic_button;
    // The button runs its own states and timer, and follows battles only after its own Init has
    // been given the services.
    engine::Handle<SpeedUpButton> m_speed_up_button;
    engine::Handle<engine::RichText> m_mythic_button_notif;
    engine::Handle<ui_views::ItemCountView> m_need_summon_wave_coins;
    engine::Handle<UnitInfoPanel> m_unit_info_panel;
    engine::Handle<engine::Slider> m_monsters_slider;
    engine::Handle<engine::Image> m_monsters_count_slider_fill;
    std::shared_ptr<engine::Sprite> m_monsters_slider_green;
    std::shared_ptr<engine::Sprite> m_monsters_slider_yellow;
    std::shared_ptr<engine::Sprite> m_monsters_slider_red;
    engine::Handle<UnitsUpgradesView> m_upgrades_view;
    engine::Handle<SummonPanelView> m_summons_view;
    engine::Handle<ui::BasicButton> m_btn_missions;
    engine::Handle<ui::BasicButton> m_btn_settings;
    engine::Handle<hud::HuntingButton> m_hunting_button;
    // Both panels are of one class. The is_current flag passed to PlayerPanelInHudView::Build
    // decides whose user a panel shows: the battle's Player() side for true, its Bot() side for
    // false.
    engine::Handle<PlayerPanelInHudView> m_player_panel;
    engine::Handle<PlayerPanelInHudView> m_partner_panel;
    engine::Handle<UnitsCountView> m_units_count;
    engine::Handle<ResourcePanelInGame> m_wave_coins;
    engine::Handle<ResourcePanelInGame> m_wave_special_coins;
    std::vector<engine::Handle<SkillInGameIconView>> m_skill_icons;
    engine::Handle<ArtifactsPanel> m_player_artifacts;
    engine::Handle<ArtifactsPanel> m_coop_artifacts;
    engine::Handle<JoystickView> m_joystick;
};

} // namespace hud
