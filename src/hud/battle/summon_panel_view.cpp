/*
 * Settles a summon gamble at once and then plays it out on screen. OnBuyClick asks the battle's
 * SummonController for a unit, PlayResult hides that unit, locks the button and starts the icon's
 * animation, and FinishResult reveals the unit and unlocks. m_animating is the gate between these
 * steps, and FinishResult runs when the animation ends, the battle changes, the item is disabled,
 * or there is no icon to animate. Init has to run after Build, because it wires the button and
 * starts following battles; OnBattle then supplies the summon controller and the chance values
 * that WriteChance prints.
 */
#include "hud/battle/summon_panel_view.h"

#include "battle/player_component.h"
#include "battle/unit_view.h"
#include "core/abstract_animation_controller.h"
#include "core/animation_controller_factory.h"
#include "core/animation_data.h"
#include "core/settings.h"
#include "core/sound_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/skeleton_data.h"
#include "engine/widgets/skeleton_graphic.h"
#include "foundation/game_hooks.h"
#include "foundation/text_formatting.h"
#include "hud/battle/hud_widgets.h"
#include "match/abilities_controller.h"
#include "match/summon_controller.h"
#include "player/player_context.h"
#include "static_data/item_count.h"
#include "static_data/static_data.h"
#include "static_data/unit_type.h"
#include "ui/floating_text.h"

#include <fmt/format.h>
#include <memory>

namespace hud {

namespace {

// The icon's skeleton: a looped idle and the two results.
std::shared_ptr<const engine::SkeletonData> IconSkeleton() {
    // Made on the first call and shared by every item afterwards, so the icons differ in playback
    // but not in skeleton data.
    static const std::shared_ptr<const engine::SkeletonData> data = [] {
        auto made = std::make_shared<engine::SkeletonData>("SummonItemIcon");
        made->AddAnimation(SummonItemView::IDLE, 1.0f);
        made->AddAnimation(SummonItemView::WIN, SummonItemView::RESULT_ANIMATION_TIME);
        made->AddAnimation(SummonItemView::LOSE, SummonItemView::RESULT_ANIMATION_TIME);
        return made;
    }();
    return data;
}

// Looks the cost up anew on each call. Empty when there are no settings or no cost for this code,
// which UpdateLock treats as not affordable.
std::optional<static_data::ItemCount> Price(const BattleHudServices& services, const std::string& code) {
    const core::Settings* settings = services.Settings();
    const core::ItemCountData* cost = settings != nullptr ? settings->GetBaseSummonUnitCost(code) : nullptr;
    if (cost == nullptr) {
        return std::nullopt;
    }
    return static_data::ItemCount(cost->ItemId, cost->Count, cost->ReplaceIconPath, services.Static());
}

// Floats the localized text of the key from the object's position; a null object shows nothing.
void Rise(engine::GameObject* at, const std::string& key) {
    if (at != nullptr) {
        ui::FloatingText::SpawnFloatingText(at->GetTransform().Position(), foundation::Localize(key));
    }
}

} // namespace

// Creates the parts and keeps handles to them, but wires no behaviour: the button does nothing
// until Init. The unit type id is stored as given and later serves both as the key of the price
// and as the id of the unit type.
SummonItemView& SummonItemView::Build(engine::GameObject& object, const std::string& unit_type_id) {
    engine::GameObject& icon = widgets::Child(object, "Icon", {200.0f, 200.0f}, {0.0f, 120.0f});
    auto& skeleton = icon.AddComponent<engine::SkeletonGraphic>();
    skeleton.SetRaycastTarget(false);
    skeleton.SetSkeletonData(IconSkeleton());
    engine::RichText& chance = widgets::Label(object, "Chance", {240.0f, 50.0f}, {0.0f, -20.0f});
    engine::GameObject& point = widgets::Child(object, "FloatingTextPoint", {10.0f, 10.0f}, {0.0f, 200.0f});
    auto& buy = widgets::TextButton<ui_views::ButtonTextIcon>(object, "BtnBuy", {240.0f, 100.0f}, {0.0f, -100.0f});
    buy.SetIcon(&widgets::Picture(buy.GetGameObject(), "Icon", {60.0f, 60.0f}, {-80.0f, 0.0f}));
    // The picture lies on the button, so it must not catch the taps meant for it.
    buy.Icon()->SetRaycastTarget(false);
    auto& view = object.AddComponent<SummonItemView>();
    view.m_unit_type_id = unit_type_id;
    view.m_btn_buy = engine::Handle<ui_views::ButtonTextIcon>(&buy);
    view.m_animated_icon = engine::Handle<engine::GameObject>(&icon);
    view.m_floating_text_point = engine::Handle<engine::GameObject>(&point);
    view.m_prc_text = engine::Handle<engine::RichText>(&chance);
    return view;
}

// Asks the factory on every call instead of keeping the controller. Null once the icon object is
// gone, so callers check it.
core::AbstractAnimationController* SummonItemView::AnimatedIcon() const {
    engine::GameObject* icon = m_animated_icon.Get();
    return icon != nullptr ? core::AnimationControllerFactory::CreateAnimationController(*icon) : nullptr;
}

// Null without static data; OnBattle and OnBuyClick then stop before they touch the summon
// controller.
const static_data::UnitType* SummonItemView::UnitType() const {
    const static_data::StaticData* data = m_services.Static();
    return data != nullptr ? data->UnitTypes().Get(m_unit_type_id, true) : nullptr;
}

void SummonItemView::Init(const BattleHudServices& services) {
    m_services = services;
    ui_views::ButtonTextIcon* buy = m_btn_buy.Get();
    if (buy == nullptr) {
        return;
    }
    // Callbacks hold a handle rather than this, because the button, the item count and the
    // animation can call back after the view is gone.
    engine::Handle<SummonItemView> self(this);
    buy->SetOnClick([self] {
        if (SummonItemView* view = self.Get()) {
            view->OnBuyClick();
        }
    });
    // Drops the subscription of an earlier Init, so the old price can't write to the button again.
    m_price.Clear();
    if (const std::optional<static_data::ItemCount> price = Price(services, m_unit_type_id)) {
        // Shown without the button's own lock: the lock also holds while a result plays.
        buy->SetItemCount(*price, nullptr, false);
        // Written here as well as in the subscription below, since an item that can't be found has
        // no amount to subscribe to.
        buy->SetText(foundation::TextFormatting::GetColoredCount(*price, false));
        const static_data::Item* item = price->GetItem();
        if (const auto* amount = item != nullptr ? item->UserReactive() : nullptr) {
            // The price is captured by copy because the local one ends with Init. A change in the
            // owned amount can alter both the text's colour and whether the gamble is affordable,
            // so both are refreshed.
            m_price.Add(amount->Subscribe([self, price = *price](const int64_t&) {
                if (SummonItemView* view = self.Get()) {
                    if (ui_views::ButtonTextIcon* button = view->m_btn_buy.Get()) {
                        button->SetText(foundation::TextFormatting::GetColoredCount(price, false));
                    }
                    view->UpdateLock();
                }
            }));
        }
    }
    UpdateLock();
    if (core::AbstractAnimationController* icon = AnimatedIcon()) {
        icon->Play(core::AnimationData(IDLE), true);
    }
    if (services.playfield != nullptr) {
        FollowBattle(*this, *services.playfield, &SummonItemView::OnBattle);
    }
}

// Works out the lock from m_animating and the price, so it must be called after either changes.
// With enough items and no animation the button is open; with too few it is locked but still
// touchable; during an animation it is locked and untouchable.
void SummonItemView::UpdateLock() {
    ui_views::ButtonTextIcon* buy = m_btn_buy.Get();
    if (buy == nullptr) {
        return;
    }
    const std::optional<static_data::ItemCount> price = Price(m_services, m_unit_type_id);
    const bool enough = price.has_value() && price->EnoughInUser();
    buy->SetLock(m_animating || !enough, !m_animating);
    buy->SetTouchable(!m_animating);
}

void SummonItemView::OnBattle(battle::PlayfieldView* playfield) {
    // Must come before m_playfield changes: FinishResult compares the gamble's battle with
    // m_playfield, and after the change a won unit of a battle still alive would stay hidden.
    if (m_animating) {
        FinishResult();
    }
    m_playfield = engine::Handle<battle::PlayfieldView>(playfield);
    // These point into the previous battle's objects, so they are cleared ahead of the early
    // returns below. Otherwise a battle without a summon controller would leave WriteChance
    // reading the old values.
    m_summon = nullptr;
    m_chance = nullptr;
    m_bonus = nullptr;
    if (playfield == nullptr) {
        return;
    }
    auto* summon = playfield->Player().GetGameObject().GetComponent<match::SummonController>();
    m_summon = engine::Handle<match::SummonController>(summon);
    const static_data::UnitType* type = UnitType();
    if (summon == nullptr || type == nullptr) {
        return;
    }
    // Types are matched by address, so the entry must hold the same UnitType object as the static
    // data. Without a match m_chance stays null and the text is left alone.
    for (const match::SummonController::TypeValue& value : summon->SummonByTypeProbabilities()) {
        if (value.type == type) {
            m_chance = value.value.get();
        }
    }
    // Epic and Legend have a chance bonus of their own; for another type m_bonus stays null and
    // the chance is printed without an addition.
    if (auto* abilities = dynamic_cast<match::AbilitiesController*>(&playfield->Abilities())) {
        if (m_unit_type_id == static_data::UnitType::EPIC) {
            m_bonus = &abilities->SummonEpicChanceAdd;
        } else if (m_unit_type_id == static_data::UnitType::LEGEND) {
            m_bonus = &abilities->SummonLegendaryChanceAdd;
        }
    }
    engine::Handle<SummonItemView> self(this);
    // One callback serves both values, because the text combines them and is rewritten whole when
    // either changes.
    auto write = [self](const float&) {
        if (SummonItemView* view = self.Get()) {
            view->WriteChance();
        }
    };
    if (m_chance != nullptr) {
        TieToBattle(m_chance->Subscribe(write), *playfield);
    }
    if (m_bonus != nullptr) {
        TieToBattle(m_bonus->Subscribe(write), *playfield);
    }
}

// Prints the chance with one decimal and puts a positive bonus before the percent sign. A chance
// of 12.34 with a bonus of 2.5 gives "12.3+2.5%", the "+2.5" in green; with a bonus of 0 it gives
// "12.3%".
void SummonItemView::WriteChance() {
    engine::RichText* text = m_prc_text.Get();
    if (text == nullptr || m_chance == nullptr) {
        return;
    }
    std::string bonus;
    if (m_bonus != nullptr && m_bonus->Value() > 0.0f) {
        bonus = foundation::TextFormatting::GetColoredText(fmt::format("+{}", m_bonus->Value()),
                                                           GreenTextColor(GetEngine()));
    }
    text->SetText(fmt::format("{:.1f}{}%", m_chance->Value(), bonus));
}

void SummonItemView::OnBuyClick() {
    // The view checks this itself besides making the button untouchable, since a second gamble
    // would overwrite the pending unit and leave the first one hidden.
    if (m_animating) {
        return;
    }
    battle::PlayfieldView* playfield = m_playfield.Get();
    match::SummonController* summon = m_summon.Get();
    const static_data::UnitType* type = UnitType();
    if (playfield == nullptr || summon == nullptr || type == nullptr) {
        return;
    }
    if (!summon->CanSummonByMaxCount()) {
        ui_views::ButtonTextIcon* buy = m_btn_buy.Get();
        Rise(buy != nullptr ? &buy->GetGameObject() : nullptr, MAX_COUNT_HINT);
    }
    match::SummonStatus status = match::SummonStatus::FailNoUnit;
    battle::UnitView* unit = summon->Summon(*type, status);
    // FailLowerUnit plays as a win, with the unit Summon returned; FailNoUnit plays as a loss. For
    // another status no animation starts, so the button keeps its state.
    switch (status) {
    case match::SummonStatus::Success:
    case match::SummonStatus::FailLowerUnit:
        PlayResult(true, unit);
        break;
    case match::SummonStatus::FailNoUnit:
        PlayResult(false, nullptr);
        break;
    default:
        break;
    }
}

// Records the result before anything is shown. The unit and the battle are kept as handles, so one
// destroyed during the animation reads as null in FinishResult.
void SummonItemView::PlayResult(bool won, battle::UnitView* unit) {
    m_animating = true;
    m_won = won;
    m_pending_unit = engine::Handle<battle::UnitView>(unit);
    m_pending_battle = m_playfield;
    if (unit != nullptr) {
        unit->GetGameObject().SetActive(false);
    }
    // Needs m_animating already set, or the button would stay open during the animation.
    UpdateLock();
    if (core::SoundManager* sound = m_services.player != nullptr ? m_services.player->Sound() : nullptr) {
        if (won) {
            sound->SummonSuccess();
        } else {
            sound->SummonFail();
        }
    }
    // Numbers this animation so that a late callback can be told apart. If run 1 is cut short by
    // closing the panel and run 2 has begun, the callback of run 1 sees 2 and leaves the new
    // result alone.
    const int run = ++m_animation_run;
    core::AbstractAnimationController* icon = AnimatedIcon();
    // With nothing to animate no callback would come, and the button would stay locked, so the
    // result is settled here.
    if (icon == nullptr) {
        FinishResult();
        return;
    }
    engine::Handle<SummonItemView> self(this);
    icon->Play(core::AnimationData(won ? WIN : LOSE), false)
        .Done(
            [self, run] {
                SummonItemView* view = self.Get();
                if (view != nullptr && view->m_animating && view->m_animation_run == run) {
                    view->FinishResult();
                }
            },
            [](const engine::Error&) {});
}

// May be called at any time and more than once; without a pending result it does nothing.
void SummonItemView::FinishResult() {
    if (!m_animating) {
        return;
    }
    // Cleared first, so that UpdateLock below can open the button and a callback set off by the
    // switch to idle finds nothing left to finish.
    m_animating = false;
    // Only the battle the gamble was made in gets its result; a unit sold or merged meanwhile gets nothing.
    battle::PlayfieldView* battle = m_pending_battle.Get();
    const bool same_battle = battle != nullptr && battle == m_playfield.Get();
    battle::UnitView* unit = m_pending_unit.Get();
    m_pending_unit.Reset();
    m_pending_battle.Reset();
    if (same_battle) {
        if (m_won && unit != nullptr) {
            ui_views::ButtonTextIcon* buy = m_btn_buy.Get();
            // The unit is made active before Appear, which starts from the buy button, or from the
            // unit's own place if the button is gone.
            unit->GetGameObject().SetActive(true);
            unit->Appear(buy != nullptr ? buy->GetTransform().Position() : unit->GetTransform().Position());
        }
        // Depends on the battle and m_won alone, so a win whose unit is already gone still shows
        // its text.
        Rise(m_floating_text_point.Get(), m_won ? WIN_TEXT : FAIL_TEXT);
    }
    UpdateLock();
    if (core::AbstractAnimationController* icon = AnimatedIcon()) {
        icon->Play(core::AnimationData(IDLE), true);
    }
}

void SummonItemView::OnDisable() {
    // A closed panel stops its icon: the result is settled at once, so no won unit stays hidden.
    FinishResult();
}

SummonPanelView& SummonPanelView::Build(engine::GameObject& object) {
    auto& panel = object.AddComponent<SummonPanelView>();
    // Each code names its item object and is passed on as the unit type id. The slots array must
    // keep the same order, as the index pairs them.
    const char* codes[] = {"Rare", "Epic", "Legend"};
    engine::Handle<SummonItemView>* slots[] = {&panel.m_rare, &panel.m_epic, &panel.m_legend};
    for (int i = 0; i < 3; ++i) {
        // Places the items 320 apart around the centre: x is -320, 0 and 320 for i = 0, 1 and 2.
        engine::GameObject& item =
            widgets::Child(object, std::string(codes[i]) + "Item", {300.0f, 500.0f}, {(i - 1) * 320.0f, 0.0f});
        *slots[i] = engine::Handle<SummonItemView>(&SummonItemView::Build(item, codes[i]));
    }
    ui::BasicButton& close = widgets::PlainButton(object, "BtnClose", {100.0f, 100.0f}, {440.0f, 300.0f});
    panel.m_btn_close = engine::Handle<ui::BasicButton>(&close);
    return panel;
}

void SummonPanelView::Init(const BattleHudServices& services) {
    for (const auto& item : {m_rare, m_epic, m_legend}) {
        if (SummonItemView* view = item.Get()) {
            view->Init(services);
        }
    }
    if (ui::BasicButton* close = m_btn_close.Get()) {
        engine::Handle<SummonPanelView> self(this);
        // Closing deactivates the panel without destroying it, so its items keep their wiring for
        // the next time it is shown.
        close->SetOnClick([self] {
            if (SummonPanelView* panel = self.Get()) {
                panel->GetGameObject().SetActive(false);
            }
        });
    }
}

} // namespace hud
