/*
 * Fills a popup about one unit and lets the player buy or upgrade it. RegisterTemplate registers
 * the window, whose widgets BuildTemplate makes and hands to SetParts; Of then opens the window
 * and runs Init. Init writes the fixed texts and subscribes to the unit's level, attack values and
 * ownership, so OnUpgrade and OnBuy redraw no labels or prices themselves. Skill icons and links
 * in the level rows both lead to ShowSkillHint. Subscriptions and click callbacks hold handles and
 * test them first, as they may be called after the window is gone.
 */
#include "windows/unit_info_window.h"

#include "core/base_prefabs.h"
#include "core/game_logger.h"
#include "core/sound_manager.h"
#include "engine/tween_manager.h"
#include "engine/ui/text_links.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/widgets/button.h"
#include "engine/widgets/camera.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "foundation/game_hooks.h"
#include "foundation/text_formatting.h"
#include "player/game_checks.h"
#include "player/player_context.h"
#include "player/user_unit.h"
#include "static_data/skill.h"
#include "static_data/static_data.h"
#include "static_data/unit.h"
#include "static_data/unit_type.h"
#include "static_data/unit_upgrade.h"
#include "ui/window_closer.h"
#include "ui/windows_controller.h"
#include "ui_views/skill_icon_view.h"
#include "ui_views/unit_card_view.h"
#include "ui_views/unit_recipe_view.h"
#include "windows/window_frames.h"
#include "windows/window_kit.h"

#include <fmt/format.h>

namespace windows {

namespace {

constexpr const char* TAG = "[UnitInfoWindow] ";

// Writes through a handle that may be empty: a label that was not given, or is already destroyed,
// is skipped, so Init needs no check per label.
void SetText(const engine::Handle<engine::RichText>& label, const std::string& text) {
    if (engine::RichText* field = label.Get()) {
        field->SetText(text);
    }
}

// Gives the localization key of an attack type. NONE breaks out of the switch to the final return,
// which also answers for a value outside the named ones, so the caller always has a key.
const char* AttackTypeKey(static_data::UnitAttackType type) {
    switch (type) {
    case static_data::UnitAttackType::MELEE:
        return "MELEE";
    case static_data::UnitAttackType::RANGED:
        return "RANGED";
    case static_data::UnitAttackType::NONE:
        break;
    }
    return "NONE";
}

} // namespace

// --- UnitUpgradeByLevelItemView ---

void UnitUpgradeByLevelItemView::SetParts(engine::RichText* level, engine::RichText* desc,
                                          engine::GameObject* available_back, engine::GameObject* unavailable_back) {
    m_lvl = engine::Handle<engine::RichText>(level);
    m_desc = engine::Handle<engine::RichText>(desc);
    m_available_back = engine::Handle<engine::GameObject>(available_back);
    m_unavailable_back = engine::Handle<engine::GameObject>(unavailable_back);
}

void UnitUpgradeByLevelItemView::Init(const static_data::UnitUpgradeByLevel& upgrade_by_level,
                                      player::UserUnit& user_unit) {
    SetText(m_lvl, foundation::Localize("lvl", {std::to_string(upgrade_by_level.Level)}));
    SetText(m_desc, upgrade_by_level.Desc());
    const int32_t level = upgrade_by_level.Level;
    // The callback takes the level by value and the view by handle: upgrade_by_level is only
    // borrowed for this call, and the view can be destroyed before the unit's level changes.
    engine::Handle<UnitUpgradeByLevelItemView> self(this);
    // Ends the subscription of an earlier Init first, so the backings follow one unit at a time.
    m_level_sub.Dispose();
    m_level_sub = user_unit.Level().Subscribe([self, level](const int32_t& current) {
        UnitUpgradeByLevelItemView* view = self.Get();
        if (view == nullptr) {
            return;
        }
        // The two tests are opposites, so with both backings present exactly one shows. For a row
        // of level 5, a unit at level 4 gives 4 >= 5 false and 4 < 5 true, the unavailable
        // backing; at level 5 they swap.
        if (engine::GameObject* back = view->m_available_back.Get()) {
            back->SetActive(current >= level);
        }
        if (engine::GameObject* back = view->m_unavailable_back.Get()) {
            back->SetActive(current < level);
        }
    });
}

// Runs OnLinkClick for a click on a link in the description, whichever link it is. A row whose
// level upgrades no skill has no OnLinkClick and leaves here at once; calling an empty
// std::function would throw.
void UnitUpgradeByLevelItemView::OnPointerClick(engine::PointerEventData& event_data) {
    engine::RichText* desc = m_desc.Get();
    if (desc == nullptr || !OnLinkClick) {
        return;
    }
    const auto& camera_hook = foundation::Hooks().main_camera;
    const engine::Camera* camera = camera_hook ? camera_hook() : nullptr;
    // The result is a link index, so 0 is the first link and counts as a hit; a negative value
    // means that no link lies under the pointer.
    if (engine::FindIntersectingLink(*desc, event_data.position, camera) >= 0) {
        OnLinkClick();
    }
}

void UnitUpgradeByLevelItemView::OnDestroy() {
    m_level_sub.Dispose();
}

// --- UnitInfoWindow ---

void UnitInfoWindow::SetParts(const Parts& parts) {
    // A part left null in Parts gives an empty handle, and the uses below test for that, so a
    // template can do without some of the widgets.
    m_btn_close = engine::Handle<ui::BasicButton>(parts.close);
    m_btn_upgrade = engine::Handle<ui_views::ButtonTextIcon>(parts.upgrade);
    m_btn_buy = engine::Handle<ui_views::ButtonTextIcon>(parts.buy);
    m_btn_upgrade_text = engine::Handle<engine::RichText>(parts.upgrade_text);
    m_unit_type_name = engine::Handle<engine::RichText>(parts.unit_type_name);
    m_unit_type_name_back = engine::Handle<engine::Image>(parts.unit_type_name_back);
    m_unit_attack_type = engine::Handle<engine::RichText>(parts.unit_attack_type);
    m_unit_card = engine::Handle<ui_views::UnitCardView>(parts.unit_card);
    m_desc = engine::Handle<engine::RichText>(parts.desc);
    m_recipe = engine::Handle<ui_views::UnitRecipeView>(parts.recipe);
    m_recommended_positions_title = engine::Handle<engine::RichText>(parts.recommended_positions_title);
    m_best_positions = engine::Handle<UnitBestPositionsView>(parts.best_positions);
    m_upgrade_particle = engine::Handle<engine::ParticleSystem>(parts.upgrade_particle);
    m_attack_name = engine::Handle<engine::RichText>(parts.attack_name);
    m_attack_value = engine::Handle<engine::RichText>(parts.attack_value);
    m_attack_speed_name = engine::Handle<engine::RichText>(parts.attack_speed_name);
    m_attack_speed_value = engine::Handle<engine::RichText>(parts.attack_speed_value);
    m_rows_parent = engine::Handle<engine::GameObject>(parts.rows);
    m_skills_parent = engine::Handle<engine::GameObject>(parts.skills);
    m_skill_hint = engine::Handle<ui::SkillHint>(parts.skill_hint);
}

// Opens the window through the shared helper, which is given Init to run on it. user_unit is
// borrowed and Init keeps its address, so it must stay alive as long as the window can act on it.
engine::Handle<UnitInfoWindow> UnitInfoWindow::Of(player::UserUnit& user_unit) {
    return windows::Of<UnitInfoWindow>(false, true, [&user_unit](UnitInfoWindow& window) { window.Init(user_unit); });
}

void UnitInfoWindow::Init(player::UserUnit& user_unit) {
    // Subscriptions of an earlier Init go first, or the labels would follow two units. Clear is
    // used here because new subscriptions are added to the same collection below; OnDestroy uses
    // Dispose.
    m_subscriptions.Clear();
    // Set before the subscriptions, because the level callback uses this pointer without a null
    // check.
    m_user_unit = &user_unit;
    const static_data::Unit& unit = user_unit.Data();
    if (ui_views::UnitCardView* card = m_unit_card.Get()) {
        card->Init(&user_unit);
    }
    if (ui_views::UnitRecipeView* recipe = m_recipe.Get()) {
        recipe->Init(&unit);
    }
    SetText(m_recommended_positions_title, foundation::Localize("unit_best_positions"));
    if (UnitBestPositionsView* positions = m_best_positions.Get()) {
        positions->Init(unit);
    }
    SetText(m_desc, unit.Desc());
    SetText(m_attack_name, foundation::Localize("attack"));
    SetText(m_attack_speed_name, foundation::Localize("attack_speed"));
    if (engine::ParticleSystem* particle = m_upgrade_particle.Get()) {
        particle->GetGameObject().SetActive(false);
    }
    // The callbacks below capture this handle instead of the raw pointer, since the unit's
    // properties and the buttons may call back after the window is gone.
    engine::Handle<UnitInfoWindow> self(this);
    m_subscriptions.Add(user_unit.Attack().Subscribe([self](const float& value) {
        if (UnitInfoWindow* window = self.Get()) {
            SetText(window->m_attack_value, foundation::TextFormatting::ToKiloFormat(value));
        }
    }));
    m_subscriptions.Add(user_unit.AttackSpeed().Subscribe([self](const float& value) {
        if (UnitInfoWindow* window = self.Get()) {
            SetText(window->m_attack_speed_value, foundation::TextFormatting::ToKiloFormat(value));
        }
    }));
    if (const static_data::UnitType* type = unit.GetUnitType()) {
        SetText(m_unit_type_name, foundation::Localize(type->ModelId));
        // The backing takes the game's shared colour of the type.
        const auto* prefabs = GetEngine().FindObjectOfType<core::BasePrefabs>(true);
        // A missing prefab set or a type without an entry gives null here, and the backing then
        // keeps the colour it has.
        const engine::Color32* color = prefabs != nullptr ? prefabs->UnitTypeColors.Get(type->ModelId) : nullptr;
        if (engine::Image* back = m_unit_type_name_back.Get(); back != nullptr && color != nullptr) {
            back->SetColor(color->ToColor());
        }
    }
    SetText(m_unit_attack_type, foundation::Localize(AttackTypeKey(unit.AttackType)));
    SetText(m_btn_upgrade_text, foundation::Localize(UPGRADE_TEXT));

    // Reprices the upgrade button when the level changes. The chain of null tests folds a gone
    // window, a missing button and a unit without a money price into one early return, which
    // leaves the button untouched.
    m_subscriptions.Add(user_unit.Level().Subscribe([self](const int32_t&) {
        UnitInfoWindow* window = self.Get();
        ui_views::ButtonTextIcon* button = window != nullptr ? window->m_btn_upgrade.Get() : nullptr;
        const static_data::ItemCount* money = button != nullptr ? window->m_user_unit->GetUpgradeMoney1() : nullptr;
        if (money == nullptr) {
            return;
        }
        // Cards are optional: with none, others stays empty and the button is given the money
        // alone. The vector is local, so the pointer handed over is good only during the
        // SetItemCount call.
        std::vector<static_data::ItemCount> others;
        if (const static_data::ItemCount* cards = window->m_user_unit->GetUpgradeCards()) {
            others.push_back(*cards);
        }
        button->SetItemCount(*money, &others, true);
    }));
    // Keeps the two buttons exclusive: buying while not owned, upgrading once owned. When the unit
    // becomes owned, this callback makes the swap, so OnBuy needs no display code.
    m_subscriptions.Add(user_unit.IsOwned().Subscribe([self](const bool& owned) {
        UnitInfoWindow* window = self.Get();
        if (window == nullptr) {
            return;
        }
        if (ui_views::ButtonTextIcon* buy = window->m_btn_buy.Get()) {
            buy->GetGameObject().SetActive(!owned);
        }
        if (ui_views::ButtonTextIcon* upgrade = window->m_btn_upgrade.Get()) {
            upgrade->GetGameObject().SetActive(owned);
        }
    }));
    if (ui_views::ButtonTextIcon* upgrade = m_btn_upgrade.Get()) {
        upgrade->SetOnClick([self] {
            if (UnitInfoWindow* window = self.Get()) {
                window->OnUpgrade();
            }
        });
    }
    if (ui_views::ButtonTextIcon* buy = m_btn_buy.Get()) {
        // Only a unit still for sale gets a price on the button. It is set once, from the unit's
        // static data; the callback above hides the button when the unit is owned.
        if (!user_unit.IsOwned().Value() && unit.Price) {
            buy->SetItemCount(*unit.Price, nullptr, true);
        }
        buy->SetOnClick([self] {
            if (UnitInfoWindow* window = self.Get()) {
                window->OnBuy();
            }
        });
    }

    // The level rows (from level 2) and the skill icons.
    player::PlayerContext* context = ui_views::Hooks().player;
    const static_data::StaticData* data = context != nullptr ? context->Static() : nullptr;
    const static_data::UnitUpgrade* track = data != nullptr ? data->UnitUpgrades().GetByUnit(unit) : nullptr;
    engine::GameObject* skills_parent = m_skills_parent.Get();
    if (track != nullptr && skills_parent != nullptr) {
        for (const static_data::Skill* skill : track->Skills()) {
            engine::GameObject* made = GetEngine().Instantiate(SKILL_TEMPLATE, skills_parent);
            auto* icon = made != nullptr ? made->GetComponent<ui_views::SkillIconView>() : nullptr;
            if (icon == nullptr || skill == nullptr) {
                continue;
            }
            icon->Init(user_unit, *skill);
            engine::Handle<ui_views::SkillIconView> icon_handle(icon);
            icon->SetOnClick([self, icon_handle] {
                UnitInfoWindow* window = self.Get();
                if (window != nullptr && icon_handle) {
                    window->ShowSkillHint(*icon_handle);
                }
            });
            m_skill_items.emplace_back(icon);
        }
    }
    engine::GameObject* rows_parent = m_rows_parent.Get();
    if (track != nullptr && rows_parent != nullptr) {
        for (const static_data::UnitUpgradeByLevel& level : track->All) {
            // Entries at level 1 or below get no row: a track with levels 1, 2 and 3 gives rows
            // for 2 and 3.
            if (level.Level <= 1) {
                continue;
            }
            engine::GameObject* made = GetEngine().Instantiate(ROW_TEMPLATE, rows_parent);
            auto* row = made != nullptr ? made->GetComponent<UnitUpgradeByLevelItemView>() : nullptr;
            if (row == nullptr) {
                continue;
            }
            row->Init(level, user_unit);
            // A level without a skill upgrade, or one whose skill is null, leaves OnLinkClick
            // empty, and links in its description then do nothing.
            const static_data::Skill* skill = level.SkillUpgrade ? level.SkillUpgrade->GetSkill() : nullptr;
            if (skill != nullptr) {
                const int32_t skill_id = skill->Id;
                row->OnLinkClick = [self, skill_id] {
                    UnitInfoWindow* window = self.Get();
                    if (window == nullptr) {
                        return;
                    }
                    // The icon is looked up at the click, not when the row is made, so destroyed
                    // icons are passed over and the first one with the same skill id serves as the
                    // hint's anchor. With no match nothing happens.
                    for (const auto& icon : window->m_skill_items) {
                        if (icon && icon->Skill() != nullptr && icon->Skill()->Id == skill_id) {
                            window->ShowSkillHint(*icon);
                            return;
                        }
                    }
                };
            }
            m_rows.emplace_back(row);
        }
    } else if (track == nullptr) {
        // Only a missing track is reported; a missing parent for the rows or icons is passed over
        // in silence. A missing player context ends here too, since it leaves the track null.
        core::GameLogger::warning(std::string(TAG) + "unit " + std::to_string(unit.Id) +
                                  " has no upgrade track: no level rows, no skills");
    }
}

// Shows the skill's hint at the icon's transform, both for a click on the icon and for a click on
// a link in a row. An icon without a skill is ignored, because the skill is dereferenced for the
// hint.
void UnitInfoWindow::ShowSkillHint(const ui_views::SkillIconView& icon) {
    ui::SkillHint* hint = m_skill_hint.Get();
    if (hint != nullptr && icon.Skill() != nullptr) {
        hint->Show(icon.GetGameObject().GetTransform(), *icon.Skill());
    }
}

// Checks the cost, asks the unit to upgrade and plays the effects only when that is done. The
// button's price is not touched here: the subscription made in Init reacts to the new level.
void UnitInfoWindow::OnUpgrade() {
    player::PlayerContext* context = ui_views::Hooks().player;
    const std::vector<static_data::ItemCount>* cost = m_user_unit != nullptr ? m_user_unit->GetUpgradeCost() : nullptr;
    // The last level has no next one to pay for.
    if (context == nullptr || cost == nullptr || !context->Checks().EnoughItems(cost, true, false)) {
        return;
    }
    engine::Handle<UnitInfoWindow> self(this);
    // The answer may come after the window is closed, hence the handle; in that case neither the
    // sound nor the particle plays. A failed upgrade ends in the empty error handler, so the
    // window shows nothing for it.
    m_user_unit->Upgrade().Done(
        [self] {
            UnitInfoWindow* window = self.Get();
            if (window == nullptr) {
                return;
            }
            ui::WindowsController* service = WindowService();
            if (core::SoundManager* sound = service != nullptr ? service->Sound() : nullptr) {
                sound->UnitUpgrade();
            }
            engine::ParticleSystem* particle = window->m_upgrade_particle.Get();
            if (particle == nullptr) {
                return;
            }
            // Activated before Play, since Init and the previous hide leave the object inactive.
            particle->GetGameObject().SetActive(true);
            particle->Play();
            // Cancels the hide of an earlier upgrade. With PARTICLE_TIME at 0.6, upgrades at 0 and
            // 0.4 would otherwise have the first timer hide the second burst at 0.6, after only
            // 0.2; now it is hidden at 1.0.
            window->m_particle_hide.Kill(false);
            engine::Handle<engine::ParticleSystem> particle_handle(particle);
            window->m_particle_hide = window->GetEngine()
                                          .Tweens()
                                          .DelayedCall(PARTICLE_TIME,
                                                       [particle_handle] {
                                                           if (engine::ParticleSystem* alive = particle_handle.Get()) {
                                                               alive->GetGameObject().SetActive(false);
                                                           }
                                                       })
                                          .SetLink(window->GetGameObject());
        },
        [](const engine::Error&) {});
}

void UnitInfoWindow::OnBuy() {
    player::PlayerContext* context = ui_views::Hooks().player;
    // Ownership is read at the click itself, so a unit that has become owned since Init is not
    // bought again.
    if (context == nullptr || m_user_unit == nullptr || m_user_unit->IsOwned().Value()) {
        return;
    }
    const auto& price = m_user_unit->Data().Price;
    if (!context->Checks().EnoughItems(price ? &*price : nullptr, true, false)) {
        return;
    }
    m_user_unit->Buy();
}

void UnitInfoWindow::OnDestroy() {
    // The subscriptions end before the base class does its own part; the base call must stay,
    // because this override replaces it.
    m_subscriptions.Dispose();
    ui::AbstractWindow::OnDestroy();
}

void UnitInfoWindow::RegisterTemplate(engine::Engine& engine) {
    // A template already present under this path is kept, so a second call does not register it
    // twice.
    if (!engine.HasTemplate(ROW_TEMPLATE)) {
        engine.RegisterTemplate(ROW_TEMPLATE, [](engine::GameObject& root) {
            frames::AddRect(root, {800.0f, 40.0f});
            // The root carries an Image of its own, because the backings below are switched off as
            // raycast targets and so do not receive the click meant for the row.
            root.AddComponent<engine::Image>();
            engine::GameObject& available = frames::Box(root, "AvailableBack", {800.0f, 40.0f});
            engine::GameObject& unavailable = frames::Box(root, "UnavailableBack", {800.0f, 40.0f});
            for (engine::GameObject* back : {&available, &unavailable}) {
                back->GetComponent<engine::Image>()->SetRaycastTarget(false);
            }
            engine::RichText& level = frames::Label(root, "Level", {120.0f, 36.0f}, {-330.0f, 0.0f});
            engine::RichText& desc = frames::Label(root, "Desc", {640.0f, 36.0f}, {70.0f, 0.0f});
            desc.SetAlignment(engine::TextAlignment::Left);
            root.AddComponent<UnitUpgradeByLevelItemView>().SetParts(&level, &desc, &available, &unavailable);
        });
    }
    if (!engine.HasTemplate(SKILL_TEMPLATE)) {
        engine.RegisterTemplate(SKILL_TEMPLATE, [](engine::GameObject& root) {
            frames::AddRect(root, {100.0f, 100.0f});
            root.AddComponent<engine::Image>();
            ui_views::SkillIconView::Parts parts;
            parts.icon = frames::Box(root, "Icon", {80.0f, 80.0f}).GetComponent<engine::Image>();
            parts.icon->SetRaycastTarget(false);
            parts.lock = &frames::Box(root, "Lock", {40.0f, 40.0f}, {30.0f, -30.0f});
            parts.lock->GetComponent<engine::Image>()->SetRaycastTarget(false);
            auto& button = root.AddComponent<engine::Button>();
            auto& icon = root.AddComponent<ui_views::SkillIconView>();
            icon.SetButton(&button);
            icon.SetParts(parts);
        });
    }
    frames::RegisterWindowTemplate<UnitInfoWindow>(engine, BuildTemplate);
}

void UnitInfoWindow::BuildTemplate(engine::GameObject& root) {
    {
        engine::GameObject& content = *frames::MakePopup(root, {1000.0f, 1700.0f}).content;
        Parts parts;
        // Builds both price buttons alike. caption is an out-parameter: a non-null one asks for an
        // extra label and receives it, a null one leaves it out. The content is captured by
        // reference, which is enough as the lambda is used only inside this function.
        auto price_button = [&content](const std::string& name, engine::Vector2 position,
                                       engine::RichText** caption) -> ui_views::ButtonTextIcon& {
            engine::GameObject& object = frames::Box(content, name, {360.0f, 120.0f}, position);
            engine::RichText& price = frames::Label(object, "Price", {200.0f, 60.0f}, {30.0f, -20.0f});
            engine::RichText& second = frames::Label(object, "Second", {200.0f, 40.0f}, {30.0f, 30.0f});
            engine::GameObject& icon = frames::Box(object, "Icon", {60.0f, 60.0f}, {-100.0f, -20.0f});
            icon.GetComponent<engine::Image>()->SetRaycastTarget(false);
            auto& engine_button = object.AddComponent<engine::Button>();
            auto& button = object.AddComponent<ui_views::ButtonTextIcon>();
            button.SetButton(&engine_button);
            button.SetTextFields(&price, &second);
            button.SetIcon(icon.GetComponent<engine::Image>());
            if (caption != nullptr) {
                *caption = &frames::Label(object, "Caption", {300.0f, 36.0f}, {0.0f, 70.0f});
            }
            return button;
        };
        // With a width of 360, centres at 180 and -180 put the buttons edge to edge: 0 to 360 and
        // -360 to 0. Only the upgrade button takes a caption, which Init fills from UPGRADE_TEXT.
        parts.upgrade = &price_button("Upgrade", {180.0f, -780.0f}, &parts.upgrade_text);
        parts.buy = &price_button("Buy", {-180.0f, -780.0f}, nullptr);
        engine::GameObject& type_back = frames::Box(content, "UnitTypeBack", {260.0f, 60.0f}, {-300.0f, 780.0f});
        parts.unit_type_name_back = type_back.GetComponent<engine::Image>();
        parts.unit_type_name = &frames::Label(type_back, "UnitTypeName", {240.0f, 50.0f});
        parts.unit_attack_type = &frames::Label(content, "AttackType", {260.0f, 50.0f}, {300.0f, 780.0f});

        engine::GameObject& card = frames::Box(content, "UnitCard", {240.0f, 320.0f}, {-300.0f, 520.0f});
        ui_views::UnitCardView::Parts card_parts;
        card_parts.card_back = card.GetComponent<engine::Image>();
        card_parts.icon = frames::Box(card, "Icon", {200.0f, 200.0f}, {0.0f, 30.0f}).GetComponent<engine::Image>();
        card_parts.name = &frames::Label(card, "Name", {220.0f, 40.0f}, {0.0f, 140.0f});
        card_parts.level = &frames::Label(card, "Level", {80.0f, 40.0f}, {-70.0f, -80.0f});
        engine::GameObject& gauge = frames::Box(card, "Progress", {200.0f, 30.0f}, {0.0f, -130.0f});
        card_parts.progress_bar = gauge.GetComponent<engine::Image>();
        card_parts.progress = &gauge.AddComponent<engine::Slider>();
        card_parts.progress_text = &frames::Label(gauge, "ProgressText", {200.0f, 30.0f});
        auto& unit_card = card.AddComponent<ui_views::UnitCardView>();
        unit_card.SetParts(card_parts);
        parts.unit_card = &unit_card;

        parts.attack_name = &frames::Label(content, "AttackName", {200.0f, 50.0f}, {60.0f, 600.0f});
        parts.attack_value = &frames::Label(content, "AttackValue", {200.0f, 50.0f}, {300.0f, 600.0f});
        parts.attack_speed_name = &frames::Label(content, "AttackSpeedName", {200.0f, 50.0f}, {60.0f, 530.0f});
        parts.attack_speed_value = &frames::Label(content, "AttackSpeedValue", {200.0f, 50.0f}, {300.0f, 530.0f});
        parts.desc = &frames::Label(content, "Desc", {900.0f, 80.0f}, {0.0f, 320.0f});

        engine::GameObject& recipe_object = frames::Box(content, "Recipe", {900.0f, 120.0f}, {0.0f, 200.0f});
        ui_views::UnitRecipeView::Parts recipe_parts;
        recipe_parts.row = &frames::Box(recipe_object, "Row", {900.0f, 80.0f});
        recipe_parts.common_unit_desc = &frames::Label(recipe_object, "CommonUnitDesc", {900.0f, 60.0f});
        recipe_parts.title = &frames::Label(recipe_object, "Title", {400.0f, 40.0f}, {0.0f, 45.0f});
        auto& recipe = recipe_object.AddComponent<ui_views::UnitRecipeView>();
        recipe.SetParts(recipe_parts);
        parts.recipe = &recipe;
        parts.recommended_positions_title =
            &frames::Label(content, "RecommendedPositionsTitle", {600.0f, 50.0f}, {0.0f, 110.0f});
        // A marker per cell of a side, named by its number: three rows of five, the front row (1-5) at the top.
        engine::GameObject& positions = frames::Box(content, "BestPositions", {300.0f, 180.0f}, {330.0f, 110.0f});
        // Cell 1 is column 0, row 0, at (-120, 60); cell 8 is column 2, row 1, at (0, 0); cell 15
        // is column 4, row 2, at (120, -60). Subtracting 1 first keeps cell 5 in the front row: 4
        // / 5 is 0, while 5 / 5 would be 1. Steps of 60 fill the 300 by 180 box.
        for (int cell = 1; cell <= 15; ++cell) {
            const int column = (cell - 1) % 5;
            const int row = (cell - 1) / 5;
            frames::Box(positions, std::to_string(cell), {50.0f, 50.0f},
                        {-120.0f + 60.0f * static_cast<float>(column), 60.0f - 60.0f * static_cast<float>(row)});
        }
        parts.best_positions = &positions.AddComponent<UnitBestPositionsView>();

        engine::GameObject& skills = frames::Box(content, "Skills", {900.0f, 100.0f}, {0.0f, 40.0f});
        skills.AddComponent<engine::HorizontalLayoutGroup>();
        parts.skills = &skills;
        engine::GameObject& rows = frames::Box(content, "Rows", {900.0f, 620.0f}, {0.0f, -340.0f});
        // This group stacks the rows in the order Init makes them, which is the order of the
        // track, so they need no positions.
        rows.AddComponent<engine::VerticalLayoutGroup>();
        parts.rows = &rows;

        engine::GameObject& particle_object = content.GetEngine().CreateObject("UpgradeParticle", &content);
        // The same offset as the unit card, so the burst plays over the card.
        frames::AddRect(particle_object, {300.0f, 300.0f}, {-300.0f, 520.0f});
        parts.upgrade_particle = &particle_object.AddComponent<engine::ParticleSystem>();

        engine::GameObject& hint_object = content.GetEngine().CreateObject("SkillHint", &content);
        frames::AddRect(hint_object, {500.0f, 200.0f});
        auto& hint = hint_object.AddComponent<ui::SkillHint>();
        hint.SetTexts(&frames::Label(hint_object, "Title", {480.0f, 50.0f}, {0.0f, 60.0f}),
                      &frames::Label(hint_object, "Message", {480.0f, 120.0f}, {0.0f, -20.0f}));
        hint_object.SetActive(false);
        parts.skill_hint = &hint;

        engine::GameObject& close_object = frames::Box(content, "Close", {100.0f, 100.0f}, {450.0f, 800.0f});
        auto& close_button = close_object.AddComponent<engine::Button>();
        auto& close = close_object.AddComponent<ui::BasicButton>();
        close.SetButton(&close_button);
        close_object.AddComponent<ui::WindowCloser>();
        parts.close = &close;
        // SetParts comes last, when the pointers in parts have been filled in.
        root.AddComponent<UnitInfoWindow>().SetParts(parts);
    }
}

} // namespace windows
