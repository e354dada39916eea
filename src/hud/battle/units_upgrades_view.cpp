/*
 * Builds and runs the rows of the in-battle upgrades panel. Build creates a row's widgets, Init
 * then sets the title, starting price and click handlers and follows the battle, and OnBattle
 * subscribes to the cost and level of the player's track. A tap on the buy button calls Upgrade,
 * and the row takes new prices and levels from those subscriptions, not from the click handler.
 * Callbacks hold handles and look the view up when they run, so one that fires after the view is
 * gone does nothing.
 */
#include "hud/battle/units_upgrades_view.h"

#include "battle/player_component.h"
#include "core/settings.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/particle_system.h"
#include "foundation/game_hooks.h"
#include "foundation/text_formatting.h"
#include "hud/battle/hud_widgets.h"
#include "match/player_unit_upgrades.h"
#include "match/summon_controller.h"
#include "static_data/item_count.h"
#include "static_data/static_data.h"
#include "static_data/unit_type.h"

#include <fmt/format.h>

namespace hud {

// Must run before Init, which works on the type and widgets stored here. Without with_info,
// m_info_btn stays empty, and both Init and OnInfoClick check for that.
UnitsUpgradeItemView& UnitsUpgradeItemView::Build(engine::GameObject& object, Type type, bool with_info) {
    auto& view = object.AddComponent<UnitsUpgradeItemView>();
    view.m_type = type;
    view.m_title = engine::Handle<engine::RichText>(&widgets::Label(object, "Title", {400.0f, 60.0f}, {0.0f, 60.0f}));
    view.m_lvl = engine::Handle<engine::RichText>(&widgets::Label(object, "Level", {200.0f, 60.0f}, {-100.0f, 0.0f}));
    auto& buy = widgets::TextButton<ui_views::ButtonTextIcon>(object, "BtnBuy", {220.0f, 90.0f}, {120.0f, -10.0f});
    buy.SetIcon(&widgets::Picture(buy.GetGameObject(), "Icon", {50.0f, 50.0f}, {-70.0f, 0.0f}));
    // The icon lies on the button, so as a raycast target it could take the taps meant for it.
    buy.Icon()->SetRaycastTarget(false);
    view.m_btn_buy = engine::Handle<ui_views::ButtonTextIcon>(&buy);
    if (with_info) {
        view.m_info_btn =
            engine::Handle<ui::BasicButton>(&widgets::PlainButton(object, "BtnInfo", {60.0f, 60.0f}, {200.0f, 60.0f}));
    }
    engine::GameObject& hint_object = widgets::Child(object, "Hint", {500.0f, 200.0f}, {0.0f, 200.0f});
    hint_object.AddComponent<engine::Image>();
    engine::RichText& message = widgets::Label(hint_object, "Message", {460.0f, 160.0f});
    auto& hint = hint_object.AddComponent<ui::TextHint>();
    hint.SetTexts(nullptr, &message);
    view.m_hint = engine::Handle<ui::TextHint>(&hint);
    return view;
}

void UnitsUpgradeItemView::Init(const BattleHudServices& services) {
    m_services = services;
    // The title key ends in the track's numeric value: a value of 2 looks up unit_upgrade_title_2,
    // so renumbering the enum changes the titles.
    const int number = static_cast<int>(m_type);
    if (engine::RichText* title = m_title.Get()) {
        title->SetText(foundation::Localize(fmt::format("unit_upgrade_title_{}", number)));
    }
    const core::Settings* settings = services.Settings();
    // Without settings or a cost entry, m_cost_item is not set here; the button still gets its
    // click handler.
    const core::ItemCountData* cost = settings != nullptr ? settings->GetBaseUnitUpgradeCost(m_type) : nullptr;
    engine::Handle<UnitsUpgradeItemView> self(this);
    if (ui_views::ButtonTextIcon* buy = m_btn_buy.Get()) {
        if (cost != nullptr) {
            const static_data::ItemCount price(cost->ItemId, cost->Count, cost->ReplaceIconPath, services.Static());
            m_cost_item = price.GetItem();
            buy->SetItemCount(price);
        }
        buy->SetOnClick([self] {
            if (UnitsUpgradeItemView* view = self.Get()) {
                view->OnBuyClick();
            }
        });
    }
    if (ui::BasicButton* info = m_info_btn.Get()) {
        info->SetOnClick([self] {
            if (UnitsUpgradeItemView* view = self.Get()) {
                view->OnInfoClick();
            }
        });
    }
    // Comes last because the cost callback made in OnBattle drops any amount that arrives while
    // m_cost_item is null.
    if (services.playfield != nullptr) {
        FollowBattle(*this, *services.playfield, &UnitsUpgradeItemView::OnBattle);
    }
}

// A null playfield leaves no upgrades to buy from, so OnBuyClick and OnInfoClick return early
// until the next battle.
void UnitsUpgradeItemView::OnBattle(battle::PlayfieldView* playfield) {
    m_playfield = engine::Handle<battle::PlayfieldView>(playfield);
    auto* upgrades =
        playfield != nullptr ? playfield->Player().GetGameObject().GetComponent<match::PlayerUnitUpgrades>() : nullptr;
    m_upgrades = engine::Handle<match::PlayerUnitUpgrades>(upgrades);
    if (upgrades == nullptr) {
        return;
    }
    engine::Handle<UnitsUpgradeItemView> self(this);
    // The battle reports a bare amount, so the price is rebuilt from the item kept by Init and the
    // new count.
    TieToBattle(upgrades->Cost(m_type).Subscribe([self](const int64_t& count) {
        UnitsUpgradeItemView* view = self.Get();
        ui_views::ButtonTextIcon* buy = view != nullptr ? view->m_btn_buy.Get() : nullptr;
        if (buy != nullptr && view->m_cost_item != nullptr) {
            buy->SetItemCount(static_data::ItemCount(view->m_cost_item, count));
        }
    }),
                *playfield);
    TieToBattle(upgrades->Level(m_type).Subscribe([self](const int& level) {
        if (UnitsUpgradeItemView* view = self.Get()) {
            view->ShowLevel(level);
        }
    }),
                *playfield);
}

// The limit itself already counts as the maximum: with a limit of 10, level 9 shows its number and
// the buy button, level 10 shows MAX and no button. Without settings no level is the maximum. A
// later level below the limit brings the button back.
void UnitsUpgradeItemView::ShowLevel(int level) {
    const core::Settings* settings = m_services.Settings();
    const bool at_max = settings != nullptr && level >= settings->GetMaxIngameUpgrade(m_type);
    if (engine::RichText* text = m_lvl.Get()) {
        text->SetText(at_max ? foundation::TextFormatting::GetColoredText(MAX_TEXT, GreenTextColor(GetEngine()))
                             : foundation::Localize(LEVEL_KEY, {std::to_string(level)}));
    }
    if (ui_views::ButtonTextIcon* buy = m_btn_buy.Get()) {
        buy->GetGameObject().SetActive(!at_max);
    }
}

void UnitsUpgradeItemView::OnBuyClick() {
    match::PlayerUnitUpgrades* upgrades = m_upgrades.Get();
    // Upgrade is reached only with a live playfield and upgrades component, and its false result
    // ends the tap without an effect.
    if (m_playfield.Get() == nullptr || upgrades == nullptr || !upgrades->Upgrade(m_type)) {
        return;
    }
    engine::GameObject& effect = GetEngine().CreateObject("UpgradeParticles", &GetGameObject());
    effect.GetTransform().SetLocalScale(engine::Vector3::One());
    auto& particles = effect.AddComponent<engine::ParticleSystem>();
    // The effect frees its own object through the stop action, which needs the system to stop; a
    // looping one would stay, and every purchase would add another child.
    particles.Main().loop = false;
    particles.Main().duration = PARTICLES_TIME;
    particles.Main().start_lifetime = 0.0f;
    particles.Main().stop_action = engine::ParticleStopAction::Destroy;
    particles.Play();
}

// Turns the summon weights into percentages of their sum, so they need not add up to 100: weights
// 5, 3, 1.5 and 0.5 sum to 10 and give 50.00%, 30.00%, 15.00% and 5.00%. The result follows the
// order of the codes below, not that of the weights, and a rarity with no entry gets 0.00%.
std::vector<std::string> UnitsUpgradeItemView::SummonChances(const match::SummonController& summon) {
    float sum = 0.0f;
    for (const match::SummonController::TypeValue& value : summon.SummonProbabilities()) {
        sum += value.value != nullptr ? value.value->Value() : 0.0f;
    }
    std::vector<std::string> chances;
    for (std::string_view code : {static_data::UnitType::COMMON, static_data::UnitType::RARE,
                                  static_data::UnitType::EPIC, static_data::UnitType::LEGEND}) {
        float probability = 0.0f;
        for (const match::SummonController::TypeValue& value : summon.SummonProbabilities()) {
            if (value.type != nullptr && value.type->ModelId == code && value.value != nullptr) {
                probability = value.value->Value();
            }
        }
        // Odds that sum to 0 give no chance to any rarity, not a division by zero.
        chances.push_back(fmt::format("{:.2f}%", sum > 0.0f ? probability / (sum / 100.0f) : 0.0f));
    }
    return chances;
}

void UnitsUpgradeItemView::OnInfoClick() {
    ui::BasicButton* info = m_info_btn.Get();
    ui::TextHint* hint = m_hint.Get();
    battle::PlayfieldView* playfield = m_playfield.Get();
    auto* summon =
        playfield != nullptr ? playfield->Player().GetGameObject().GetComponent<match::SummonController>() : nullptr;
    if (info == nullptr || hint == nullptr || summon == nullptr) {
        return;
    }
    // The odds are read at the tap, so the hint's text is made from the values of that moment.
    hint->Show(info->GetTransform(), foundation::Localize(PROBS_KEY, SummonChances(*summon)));
}

UnitsUpgradesView& UnitsUpgradesView::Build(engine::GameObject& object) {
    auto& panel = object.AddComponent<UnitsUpgradesView>();
    float y = 300.0f;
    // Rows go down from y = 300 in steps of 200, so the second sits at 100; at 180 high, they
    // leave gaps of 20. Only the SUMMON row gets an info button.
    for (match::PlayerUnitUpgrades::Type type : match::PlayerUnitUpgrades::TYPES) {
        const int number = static_cast<int>(type);
        engine::GameObject& item =
            widgets::Child(object, fmt::format("UpgradeItem{}", number), {600.0f, 180.0f}, {0.0f, y});
        y -= 200.0f;
        panel.m_items.emplace_back(&UnitsUpgradeItemView::Build(item, type, type == core::UnitUpgradeGroup::SUMMON));
    }
    panel.m_btn_close =
        engine::Handle<ui::BasicButton>(&widgets::PlainButton(object, "BtnClose", {100.0f, 100.0f}, {300.0f, 450.0f}));
    return panel;
}

void UnitsUpgradesView::Init(const BattleHudServices& services) {
    for (const auto& item : m_items) {
        if (UnitsUpgradeItemView* view = item.Get()) {
            view->Init(services);
        }
    }
    if (ui::BasicButton* close = m_btn_close.Get()) {
        engine::Handle<UnitsUpgradesView> self(this);
        close->SetOnClick([self] {
            if (UnitsUpgradesView* panel = self.Get()) {
                // Closing frees nothing, so the same panel can be activated again.
                panel->GetGameObject().SetActive(false);
            }
        });
    }
}

UnitsUpgradeItemView* UnitsUpgradesView::Item(core::UnitUpgradeGroup type) const {
    for (const auto& item : m_items) {
        UnitsUpgradeItemView* view = item.Get();
        if (view != nullptr && view->GetType() == type) {
            return view;
        }
    }
    return nullptr;
}

} // namespace hud
