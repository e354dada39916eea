/*
 * Puts the whole in-battle screen together and keeps it in step with the current battle. Build
 * makes the widgets, Init hands them the services, writes captions and wires the buttons, and then
 * follows the battle. For each new battle OnBattle closes the pop-up panels and subscribes to its
 * wave, monsters, units, selection and summon price, with subscriptions that end with the
 * playfield. The Show methods turn those values into texts, gauge and panels. Build must come
 * before Init, and Init works on the widgets by handle, skipping those that are gone.
 */
#include "hud/battle/in_game_content.h"

#include "battle/player_component.h"
#include "battle/unit_group_base.h"
#include "battle/unit_selector_base.h"
#include "battle/unit_view.h"
#include "battle/wave_controller.h"
#include "core/settings.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "foundation/game_hooks.h"
#include "foundation/text_formatting.h"
#include "hud/battle/battle_panels.h"
#include "hud/battle/hud_widgets.h"
#include "hud/battle/speed_up_button.h"
#include "hud/battle/summon_panel_view.h"
#include "hud/battle/unit_info_panel.h"
#include "hud/battle/units_upgrades_view.h"
#include "match/summon_controller.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "player/user_units.h"
#include "static_data/items.h"
#include "static_data/static_data.h"
#include "ui/floating_text.h"
#include "ui_views/item_count_view.h"

#include <cmath>
#include <fmt/format.h>

namespace hud {

namespace {

// Makes an 8 by 8 sprite without a texture; the name is what tells the three gauge colours apart.
std::shared_ptr<engine::Sprite> FillSprite(const char* name) {
    auto sprite = engine::Sprite::Create(nullptr, engine::Rect{0.0f, 0.0f, 8.0f, 8.0f});
    sprite->SetName(name);
    return sprite;
}

// The click holds a handle and looks the content up at each tap, so a button that outlives the
// content does nothing. A null button is skipped, which lets Init pass handles without checking
// them.
template <class F> void OnClick(ui::BasicButton* button, engine::Handle<InGameContent> self, F action) {
    if (button == nullptr) {
        return;
    }
    button->SetOnClick([self, action] {
        if (InGameContent* content = self.Get()) {
            action(*content);
        }
    });
}

} // namespace

// Needs no services and no battle: it only creates parts and stores handles. Objects made later
// lie over earlier ones, so the order of the blocks matters and the pop-up panels come last.
InGameContent& InGameContent::Build(engine::GameObject& object) {
    engine::Engine& engine = object.GetEngine();
    auto& content = object.AddComponent<InGameContent>();
    // The top: the wave, its time, the monsters' gauge and the coins.
    content.m_current_wave =
        engine::Handle<engine::RichText>(&widgets::Label(object, "CurrentWave", {400, 60}, {0, 880}));
    engine::Image& boss = widgets::Picture(object, "WaveBossTimerBack", {220, 60}, {0, 820});
    // Pictures take taps by default; those that only decorate are switched off so that they block
    // nothing beneath them.
    boss.SetRaycastTarget(false);
    content.m_wave_boss_timer_back = engine::Handle<engine::GameObject>(&boss.GetGameObject());
    content.m_wave_time_left =
        engine::Handle<engine::RichText>(&widgets::Label(object, "WaveTimeLeft", {200, 50}, {0, 820}));
    engine::GameObject& gauge = widgets::Child(object, "MonstersSlider", {600, 40}, {0, 750});
    gauge.AddComponent<engine::Image>().SetRaycastTarget(false);
    auto& slider = gauge.AddComponent<engine::Slider>();
    // The slider serves as a gauge: only code moves it, not the player.
    slider.SetInteractable(false);
    engine::Image& fill = widgets::Picture(gauge, "Fill", {600, 40});
    fill.SetRaycastTarget(false);
    content.m_monsters_slider = engine::Handle<engine::Slider>(&slider);
    content.m_monsters_count_slider_fill = engine::Handle<engine::Image>(&fill);
    content.m_monsters_slider_green = FillSprite("monsters_green");
    content.m_monsters_slider_yellow = FillSprite("monsters_yellow");
    content.m_monsters_slider_red = FillSprite("monsters_red");
    content.m_monsters_count = engine::Handle<engine::RichText>(&widgets::Label(gauge, "MonstersCount", {300, 40}));
    content.m_wave_coins = engine::Handle<ResourcePanelInGame>(
        &WaveCoinsPanel::Build(widgets::Child(object, "WaveCoinsPanel", {240, 80}, {-380, 880})));
    content.m_wave_special_coins = engine::Handle<ResourcePanelInGame>(
        &WaveSpecialConsPanel::Build(widgets::Child(object, "WaveSpecialCoinsPanel", {240, 80}, {380, 880})));
    // The sides' artifacts under the gauge.
    engine::GameObject& artifact_templates = widgets::Child(object, "ArtifactTemplates", {0, 0});
    // Both sides keep their templates under one common object, outside their own strips, which are
    // emptied at each battle.
    content.m_player_artifacts = engine::Handle<ArtifactsPanel>(&ArtifactsPanel::Build(
        widgets::Child(object, "PlayerArtifacts", {500, 100}, {-270, 660}), artifact_templates, true));
    content.m_coop_artifacts = engine::Handle<ArtifactsPanel>(&ArtifactsPanel::Build(
        widgets::Child(object, "CoopArtifacts", {500, 100}, {270, 660}), artifact_templates, false));
    // The bonuses down the left edge.
    float y = 400.0f;
    for (const char* parameter : SKILL_PARAMETERS) {
        engine::GameObject& icon = widgets::Child(object, fmt::format("Skill{}", parameter), {160, 80}, {-460, y});
        content.m_skill_icons.emplace_back(&SkillInGameIconView::Build(icon, parameter));
        // The badges stand at 400, 310, 220 and so on down; at 80 high, a step of 90 leaves a gap
        // of 10.
        y -= 90.0f;
    }
    // The side buttons.
    content.m_btn_missions =
        engine::Handle<ui::BasicButton>(&widgets::PlainButton(object, "BtnMissions", {120, 120}, {-470, 560}));
    content.m_btn_settings =
        engine::Handle<ui::BasicButton>(&widgets::PlainButton(object, "BtnSettings", {120, 120}, {470, 560}));
    content.m_player_panel = engine::Handle<PlayerPanelInHudView>(
        &PlayerPanelInHudView::Build(widgets::Child(object, "PlayerPanel", {300, 100}, {-250, 560}), true));
    content.m_partner_panel = engine::Handle<PlayerPanelInHudView>(
        &PlayerPanelInHudView::Build(widgets::Child(object, "PartnerPanel", {300, 100}, {250, 560}), false));
    auto& hunting = widgets::TextButton<HuntingButton>(object, "HuntingButton", {160, 160}, {430, 200});
    engine::Image& hunt_icon = widgets::Picture(hunting.GetGameObject(), "Icon", {100, 100}, {0, 20});
    hunt_icon.SetRaycastTarget(false);
    hunting.SetIcon(&hunt_icon);
    content.m_hunting_button = engine::Handle<HuntingButton>(&hunting);
    content.m_speed_up_button = engine::Handle<SpeedUpButton>(
        &SpeedUpButton::Build(widgets::Child(object, "SpeedUpButton", {200, 160}, {430, 380})));
    content.m_units_count = engine::Handle<UnitsCountView>(
        &UnitsCountView::Build(widgets::Child(object, "UnitsCount", {200, 50}, {-420, -660})));
    // The bottom row.
    content.m_upgrades_button = engine::Handle<ui::ButtonText>(
        &widgets::TextButton<ui::ButtonText>(object, "UpgradesButton", {300, 140}, {-350, -840}));
    content.m_generate_button = engine::Handle<ui::ButtonText>(
        &widgets::TextButton<ui::ButtonText>(object, "SummonButton", {320, 160}, {0, -830}, true));
    // The price is a child of the summon button and so moves and hides with it. The button is 160
    // high, so its lower label is centred at -40, and the price takes that same place.
    engine::GameObject& price =
        widgets::Child(content.m_generate_button->GetGameObject(), "NeedSummonWaveCoins", {200, 60}, {0, -40});
    engine::Image& price_icon = widgets::Picture(price, "Icon", {50, 50}, {-60, 0});
    price_icon.SetRaycastTarget(false);
    auto& price_view = price.AddComponent<ui_views::ItemCountView>();
    price_view.SetParts(&price_icon, &widgets::Label(price, "Count", {120, 50}, {30, 0}));
    content.m_need_summon_wave_coins = engine::Handle<ui_views::ItemCountView>(&price_view);
    content.m_summons_button = engine::Handle<ui::ButtonText>(
        &widgets::TextButton<ui::ButtonText>(object, "LuckyButton", {300, 140}, {350, -840}));
    content.m_mythic_button = engine::Handle<ui::ButtonText>(
        &widgets::TextButton<ui::ButtonText>(object, "MythicButton", {300, 120}, {350, -680}));
    // The badge sits on the mythic button: with a size of 300 by 120 the corner is at (150, 60),
    // so (130, 45) puts it at the upper right.
    content.m_mythic_button_notif = engine::Handle<engine::RichText>(
        &widgets::Label(content.m_mythic_button->GetGameObject(), "Notif", {50, 50}, {130, 45}));
    // The panels over everything else.
    engine::GameObject& info = widgets::Child(object, "UnitInfoPanel", {1000, 300}, {0, -520});
    content.m_unit_info_panel = engine::Handle<UnitInfoPanel>(&UnitInfoPanel::Build(info));
    // Stays closed until ShowSelection has a unit to show.
    info.SetActive(false);
    engine::GameObject& upgrades = widgets::Child(object, "UpgradesView", {700, 1000}, {0, 0});
    upgrades.AddComponent<engine::Image>();
    content.m_upgrades_view = engine::Handle<UnitsUpgradesView>(&UnitsUpgradesView::Build(upgrades));
    upgrades.SetActive(false);
    engine::GameObject& summons = widgets::Child(object, "SummonsView", {1000, 700}, {0, 0});
    summons.AddComponent<engine::Image>();
    content.m_summons_view = engine::Handle<SummonPanelView>(&SummonPanelView::Build(summons));
    summons.SetActive(false);
    // No battle code drives the stick: it waits, inactive, for a battle that wants it.
    engine::GameObject& stick = widgets::Child(object, "Joystick", {400, 400}, {0, -300});
    content.m_joystick = engine::Handle<JoystickView>(&JoystickView::Build(stick));
    stick.SetActive(false);
    (void)engine;
    return content;
}

void InGameContent::Init(const BattleHudServices& services) {
    // The copy comes first, because the click actions and OnBattle read it later. It holds plain
    // pointers, so the player, the playfield holder and the window openers must outlive this
    // content.
    m_services = services;
    const struct {
        ui::ButtonText* button;
        const char* key;
    } captions[] = {{m_generate_button.Get(), SUMMON_KEY},
                    {m_upgrades_button.Get(), UPGRADES_KEY},
                    {m_summons_button.Get(), LUCKY_KEY},
                    {m_mythic_button.Get(), MYTHIC_KEY}};
    for (const auto& caption : captions) {
        if (caption.button != nullptr) {
            caption.button->SetText(foundation::Localize(caption.key));
        }
    }
    if (SpeedUpButton* speed = m_speed_up_button.Get()) {
        speed->Init(services);
    }
    const static_data::StaticData* data = services.Static();
    // The price shows wave coins, which come from the static data; without that data the view gets
    // no item, and only its count is set later.
    if (ui_views::ItemCountView* price = m_need_summon_wave_coins.Get(); price != nullptr && data != nullptr) {
        price->SetItem(data->Items().WaveCoin());
    }
    engine::Handle<InGameContent> self(this);
    OnClick(m_btn_missions.Get(), self, [](InGameContent& content) {
        // The openers are asked for at the tap and not at wiring, so the buttons can be wired
        // without them and then do nothing.
        if (content.m_services.windows != nullptr) {
            content.m_services.windows->MissionsWindow();
        }
    });
    OnClick(m_btn_settings.Get(), self, [](InGameContent& content) {
        if (content.m_services.windows != nullptr) {
            content.m_services.windows->PauseWindow();
        }
    });
    OnClick(m_mythic_button.Get(), self, [](InGameContent& content) {
        if (content.m_services.windows != nullptr) {
            content.m_services.windows->MythicUnitsWindow(nullptr);
        }
    });
    // This view and the summons view live inside the HUD, so opening one is only a matter of
    // switching its object on; no window opener is needed.
    OnClick(m_upgrades_button.Get(), self, [](InGameContent& content) {
        if (UnitsUpgradesView* view = content.m_upgrades_view.Get()) {
            view->GetGameObject().SetActive(true);
        }
    });
    OnClick(m_summons_button.Get(), self, [](InGameContent& content) {
        if (SummonPanelView* view = content.m_summons_view.Get()) {
            view->GetGameObject().SetActive(true);
        }
    });
    OnClick(m_generate_button.Get(), self, [](InGameContent& content) { content.OnSummonClick(); });
    if (UnitsUpgradesView* view = m_upgrades_view.Get()) {
        view->Init(services);
        // Closed after its Init, so it starts hidden whatever Init did to it. The summons view
        // below goes the same way.
        view->GetGameObject().SetActive(false);
    }
    if (SummonPanelView* view = m_summons_view.Get()) {
        view->Init(services);
        view->GetGameObject().SetActive(false);
    }
    if (UnitsCountView* view = m_units_count.Get()) {
        view->Init(services);
    }
    for (ResourcePanelInGame* panel : {m_wave_coins.Get(), m_wave_special_coins.Get()}) {
        if (panel != nullptr) {
            panel->Init(services);
        }
    }
    for (const auto& icon : m_skill_icons) {
        if (SkillInGameIconView* view = icon.Get()) {
            view->Init(services);
        }
    }
    for (ArtifactsPanel* panel : {m_player_artifacts.Get(), m_coop_artifacts.Get()}) {
        if (panel != nullptr) {
            panel->Init(services);
        }
    }
    if (services.playfield != nullptr) {
        // Comes last, because it calls OnBattle at once for a current battle, and that relies on
        // the stored services and the views set up above.
        FollowBattle(*this, *services.playfield, &InGameContent::OnBattle);
    }
}

void InGameContent::OnBattle(battle::PlayfieldView* playfield) {
    // Set before the subscriptions, since ShowMonsters and ShowMythicBadge read the battle from
    // it. Between battles it is null, they do nothing, and the last texts stay.
    m_playfield = engine::Handle<battle::PlayfieldView>(playfield);
    if (playfield == nullptr) {
        return;
    }
    // A panel left open would still show the previous battle, so each new one starts with all
    // three closed.
    for (engine::Component* panel : std::initializer_list<engine::Component*>{
             m_upgrades_view.Get(), m_summons_view.Get(), m_unit_info_panel.Get()}) {
        if (panel != nullptr) {
            panel->GetGameObject().SetActive(false);
        }
    }
    player::UserData* user = m_services.player != nullptr ? m_services.player->CurrentUser() : nullptr;
    // Without a player, a user or a unit list the answer is no, and the button is locked. It is
    // worked out here once for each battle and not followed during it.
    const bool has_mythic = user != nullptr && user->Units() != nullptr && !user->Units()->AllMythicOwned().empty();
    if (ui::ButtonText* mythic = m_mythic_button.Get()) {
        mythic->SetLock(!has_mythic, true);
    }
    engine::Handle<InGameContent> self(this);
    // Only the gauge's range follows the limit here; the count's text reads the limit itself in
    // ShowMonsters.
    TieToBattle(playfield->MonstersMaxCount().Subscribe([self](const int& max) {
        InGameContent* content = self.Get();
        engine::Slider* slider = content != nullptr ? content->m_monsters_slider.Get() : nullptr;
        if (slider != nullptr) {
            slider->SetMaxValue(static_cast<float>(max));
        }
    }),
                *playfield);
    battle::WaveController& wave = playfield->Wave();
    TieToBattle(wave.CurrentWave().Subscribe([self](const static_data::Wave* const& current) {
        InGameContent* content = self.Get();
        // With no current wave the last number and the boss backing stay as they are.
        if (content == nullptr || current == nullptr) {
            return;
        }
        if (engine::RichText* text = content->m_current_wave.Get()) {
            text->SetText(foundation::Localize(WAVE_KEY, {std::to_string(current->Number())}));
        }
        if (engine::GameObject* boss = content->m_wave_boss_timer_back.Get()) {
            // A wave without a boss has the id 0, so the backing behind the timer shows on boss
            // waves only.
            boss->SetActive(current->BossId != 0);
        }
    }),
                *playfield);
    TieToBattle(wave.TimeLeftToWaveEnd().Subscribe([self](const float& seconds) {
        InGameContent* content = self.Get();
        engine::RichText* text = content != nullptr ? content->m_wave_time_left.Get() : nullptr;
        if (text != nullptr) {
            // Whole seconds are cut, not rounded, and never fall below zero: 12.9 becomes 12, 0.7
            // becomes 0, and so does -1.5.
            const auto whole = static_cast<std::int64_t>(std::max(0.0f, std::trunc(seconds)));
            text->SetText(foundation::TextFormatting::GetNumericTime(whole, false, true));
        }
    }),
                *playfield);
    // The number of units is only the signal here: a change on the field can change which mythics
    // are available, so the badge counts them again.
    TieToBattle(playfield->Player().UnitsCount().Subscribe([self](const std::int64_t&) {
        if (InGameContent* content = self.Get()) {
            content->ShowMythicBadge();
        }
    }),
                *playfield);
    // Without a selector under the playfield nothing opens the info panel, which was closed above.
    if (auto* selector = playfield->GetGameObject().GetComponentInChildren<battle::UnitSelectorBase>(true)) {
        TieToBattle(selector->SelectedUnit().Subscribe([self](battle::UnitGroupBase* const& group) {
            if (InGameContent* content = self.Get()) {
                content->ShowSelection(group);
            }
        }),
                    *playfield);
    }
    // Draws the present number by hand, so text, gauge and colour are right from the start; the
    // subscription below takes care of later changes.
    ShowMonsters(wave.MonstersCount());
    TieToBattle(wave.MonstersCountChanged().Subscribe([self](const std::size_t& living) {
        if (InGameContent* content = self.Get()) {
            content->ShowMonsters(living);
        }
    }),
                *playfield);
    // The controller sits on the object of the battle's player side. Without one the price keeps
    // its last count, and OnSummonClick does nothing either.
    if (auto* summon = playfield->Player().GetGameObject().GetComponent<match::SummonController>()) {
        TieToBattle(summon->SummonPrice().Subscribe([self](const std::int64_t& price) {
            InGameContent* content = self.Get();
            ui_views::ItemCountView* view = content != nullptr ? content->m_need_summon_wave_coins.Get() : nullptr;
            if (view != nullptr) {
                view->SetCount(price);
            }
        }),
                    *playfield);
    }
}

// Writes one number in three ways: as text against the limit, as the gauge's value and as its
// colour. Each part is skipped on its own if its widget is gone.
void InGameContent::ShowMonsters(std::size_t living) {
    const battle::PlayfieldView* playfield = m_playfield.Get();
    if (playfield == nullptr) {
        return;
    }
    if (engine::RichText* text = m_monsters_count.Get()) {
        text->SetText(fmt::format("{}/{}", living, playfield->MonstersMaxCount().Value()));
    }
    if (engine::Slider* slider = m_monsters_slider.Get()) {
        slider->SetValue(static_cast<float>(living));
    }
    const core::Settings& settings = playfield->Settings();
    const auto count = static_cast<std::int64_t>(living);
    if (engine::Image* fill = m_monsters_count_slider_fill.Get()) {
        // The limits belong to the higher colour. If yellow began at 50 and red at 80, 49 would be
        // green, 50 and 79 yellow, and 80 red. Green is tested first, so a red limit below the
        // yellow one would leave out yellow.
        fill->SetSprite(count < settings.MonstersYellowCount ? m_monsters_slider_green
                        : count < settings.MonstersRedCount  ? m_monsters_slider_yellow
                                                             : m_monsters_slider_red);
    }
}

void InGameContent::ShowMythicBadge() {
    const battle::PlayfieldView* playfield = m_playfield.Get();
    engine::RichText* badge = m_mythic_button_notif.Get();
    if (playfield == nullptr || badge == nullptr) {
        return;
    }
    // The battle is asked for the list each time and only its length is used; nothing is kept here
    // that could grow stale.
    const std::size_t available = playfield->Player().GetMythicAvailableToSummon().size();
    badge->SetText(std::to_string(available));
    // At 0 the badge is hidden, with "0" already written to it; it comes back with the first
    // mythic available.
    badge->GetGameObject().SetActive(available > 0);
}

void InGameContent::ShowSelection(const battle::UnitGroupBase* group) {
    UnitInfoPanel* panel = m_unit_info_panel.Get();
    if (panel == nullptr) {
        return;
    }
    // The first unit stands for the whole group. No group, an empty one, or a unit that is not a
    // UnitView all give null, and the panel closes.
    const auto* unit = group != nullptr && !group->Units().empty()
                           ? dynamic_cast<const battle::UnitView*>(group->Units().front())
                           : nullptr;
    // A unit without its data closes the panel too, since Init below takes the data by reference.
    if (unit == nullptr || unit->Data() == nullptr) {
        panel->GetGameObject().SetActive(false);
        return;
    }
    panel->GetGameObject().SetActive(true);
    panel->Init(*unit->Data());
}

void InGameContent::OnSummonClick() {
    battle::PlayfieldView* playfield = m_playfield.Get();
    ui::ButtonText* button = m_generate_button.Get();
    // Looked up at each tap, because the player side, and with it the controller, changes from
    // battle to battle.
    auto* summon =
        playfield != nullptr ? playfield->Player().GetGameObject().GetComponent<match::SummonController>() : nullptr;
    if (summon == nullptr || button == nullptr) {
        return;
    }
    // The full field is tested first because it is the one refusal with a hint, floating up from
    // the button. In the other order a player who fails both tests would get no answer.
    if (!summon->CanSummonByMaxCount()) {
        ui::FloatingText::SpawnFloatingText(button->GetTransform().Position(), foundation::Localize(MAX_COUNT_HINT));
        return;
    }
    // Any other refusal is silent.
    if (!summon->CanSummon()) {
        return;
    }
    // Summon may still give no unit, and then nothing appears. A new unit makes its entrance from
    // the button's position.
    if (battle::UnitView* unit = summon->Summon()) {
        unit->Appear(button->GetTransform().Position());
    }
}

} // namespace hud
