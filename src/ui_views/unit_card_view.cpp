/*
 * Draws unit cards: a full card that follows the player's own unit, and a mini card that shows a
 * unit's static data with a tick and a select action. The full card's Init draws the fixed parts
 * once and subscribes to card amount, money, level and ownership; most of those changes lead to
 * UpdateUpgradePrice, which redraws the card progress and the upgrade badge. The mini card
 * subscribes to nothing and changes only when it is called. Both share the helpers for the icon
 * and the type-dependent back.
 */
#include "ui_views/unit_card_view.h"

#include "core/game_logger.h"
#include "foundation/game_hooks.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "player/user_unit.h"
#include "player/user_units.h"
#include "static_data/item.h"
#include "static_data/unit.h"
#include "static_data/unit_type.h"
#include "ui_views/card_count_view.h"
#include "ui_views/icon_placer.h"
#include "ui_views/item_count_view.h"
#include "ui_views/views_hooks.h"

#include <string>

namespace ui_views {

namespace {

// The view points into the type's own ModelId, so it is valid only as long as that type. A unit
// without a type gives an empty code.
std::string_view TypeCode(const static_data::Unit& unit) {
    const static_data::UnitType* type = unit.GetUnitType();
    return type != nullptr ? std::string_view(type->ModelId) : std::string_view();
}

void LoadIcon(engine::Image* image, const static_data::Unit& unit) {
    IconPlacer::LoadFromAssets(image, unit.IconPath(), true, true, false)
        .Done([](const IconPlacer::SpritePtr&) {}, [](const engine::Error&) {});
}

// The sprite is set even when the lookup finds none, so a reused card does not keep the back of
// the previous unit's type.
void ShowBack(engine::Image* image, const CardBacks& backs, std::string_view type_code) {
    if (image != nullptr) {
        image->SetSprite(CardBackOf(backs, type_code));
    }
}

} // namespace

// Looks up without inserting; an unknown code gives null.
std::shared_ptr<engine::Sprite> CardBackOf(const CardBacks& backs, std::string_view type_code) {
    auto it = backs.find(type_code);
    return it != backs.end() ? it->second : nullptr;
}

void UnitCardView::SetParts(const Parts& parts) {
    m_name = engine::Handle<engine::RichText>(parts.name);
    m_level = engine::Handle<engine::RichText>(parts.level);
    m_progress_text = engine::Handle<engine::RichText>(parts.progress_text);
    m_icon = engine::Handle<engine::Image>(parts.icon);
    m_card_back = engine::Handle<engine::Image>(parts.card_back);
    m_progress_bar = engine::Handle<engine::Image>(parts.progress_bar);
    m_progress = engine::Handle<engine::Slider>(parts.progress);
    m_select_btn = engine::Handle<ui::BasicButton>(parts.select_button);
    m_mythic_item_icon = engine::Handle<engine::GameObject>(parts.mythic_item_icon);
    m_upgrade_notif = engine::Handle<engine::GameObject>(parts.upgrade_notif);
    m_price = engine::Handle<ItemCountView>(parts.price);
}

// Finds the current player's own record of the unit and hands it to the other overload. If the
// unit, the user or the unit collection is missing, that overload receives null. The select action
// is ignored: a click on this card opens the unit information instead.
void UnitCardView::Init(const static_data::Unit* unit, std::function<void()> /*on_select*/) {
    player::UserData* user = CurrentUser();
    Init(unit != nullptr && user != nullptr && user->Units() != nullptr ? user->Units()->Get(*unit) : nullptr);
}

void UnitCardView::Init(player::UserUnit* user_unit) {
    // Cleared before the null check, so that passing null also detaches the card from its former
    // unit. The texts and pictures drawn for that unit stay as they are.
    m_subscriptions.Clear();
    m_unit = user_unit;
    if (user_unit == nullptr) {
        return;
    }
    const static_data::Unit& unit = user_unit->Data();
    const bool mythic = TypeCode(unit) == static_data::UnitType::MYTHICAL;
    if (engine::RichText* name = m_name.Get()) {
        name->SetText(unit.Name());
    }
    if (engine::GameObject* icon = m_mythic_item_icon.Get()) {
        icon->SetActive(mythic);
    }
    if (engine::Image* bar = m_progress_bar.Get()) {
        bar->SetColor((mythic ? MythicBarColor : CommonBarColor).ToColor());
    }

    engine::Handle<UnitCardView> self(this);
    // One callback serves both the card amount and the money. It ignores the value passed in,
    // because UpdateUpgradePrice reads the current state itself.
    auto update = [self](const int64_t&) {
        if (UnitCardView* view = self.Get()) {
            view->UpdateUpgradePrice();
        }
    };
    if (const static_data::Item* card = unit.Card()) {
        if (const auto* amount = card->UserReactive()) {
            m_subscriptions.Add(amount->Subscribe(update));
        }
    }
    player::UserData* user = CurrentUser();
    if (user != nullptr && user->Items() != nullptr) {
        if (const auto* money = user->Items()->ReactiveMoney1()) {
            m_subscriptions.Add(money->Subscribe(update));
        }
    }
    if (m_level) {
        m_subscriptions.Add(user_unit->Level().Subscribe([self](const int32_t& level) {
            UnitCardView* view = self.Get();
            if (view == nullptr) {
                return;
            }
            if (engine::RichText* label = view->m_level.Get()) {
                label->SetText(foundation::Localize("lvl", {std::to_string(level)}));
            }
            // The cards needed are read from the unit, so the progress is worked out again at the
            // new level.
            view->UpdateUpgradePrice();
        }));
    }
    // Price and level take turns: an unowned unit shows its price and hides the level, an owned
    // one the reverse. A card without a price view skips this and leaves the level label's
    // visibility alone.
    if (ItemCountView* price = m_price.Get()) {
        m_subscriptions.Add(user_unit->IsOwned().Subscribe([self](const bool& owned) {
            UnitCardView* view = self.Get();
            if (view == nullptr) {
                return;
            }
            if (ItemCountView* shown = view->m_price.Get()) {
                shown->GetGameObject().SetActive(!owned);
            }
            if (engine::RichText* label = view->m_level.Get()) {
                label->GetGameObject().SetActive(owned);
            }
        }));
        if (unit.Price) {
            price->SetItemCount(&*unit.Price).Done([](const IconPlacer::SpritePtr&) {}, [](const engine::Error&) {});
        }
    }
    LoadIcon(m_icon.Get(), unit);
    ShowBack(m_card_back.Get(), m_card_backs, TypeCode(unit));
    if (ui::BasicButton* button = m_select_btn.Get()) {
        button->SetOnClick([self] {
            UnitCardView* view = self.Get();
            // The unit is read from the view at the time of the click, so a card initialised again
            // opens the unit it shows now.
            if (view == nullptr || view->m_unit == nullptr) {
                return;
            }
            IUnitInfoOpener* opener = Hooks().unit_info;
            if (opener == nullptr || opener->Of(*view->m_unit) == nullptr) {
                core::GameLogger::error("[UnitCardView] Failed to open the unit information window");
            }
        });
    }
    // Draws the progress and the badge even when none of the subscriptions above could be made,
    // for instance for a unit without a card and with no level label.
    UpdateUpgradePrice();
}

void UnitCardView::UpdateUpgradePrice() {
    if (m_unit == nullptr) {
        return;
    }
    const static_data::ItemCount* needed = m_unit->GetUpgradeCards();
    // No upgrade requirement gives a maximum of 0, and a unit without a card item an amount of 0.
    // With 7 cards held and 20 needed, ShowCardProgress receives 7 and 20.
    const int64_t maximum = needed != nullptr ? needed->Count : 0;
    const static_data::Item* card = m_unit->Data().Card();
    const int64_t amount = card != nullptr ? card->UserAmount() : 0;
    ShowCardProgress(m_progress.Get(), m_progress_text.Get(), amount, maximum);
    if (engine::GameObject* badge = m_upgrade_notif.Get()) {
        badge->SetActive(m_unit->NeedAlarm());
    }
}

void UnitCardView::OnDestroy() {
    m_subscriptions.Dispose();
}

void UnitCardMiniView::SetParts(const Parts& parts) {
    m_icon = engine::Handle<engine::Image>(parts.icon);
    m_card_back = engine::Handle<engine::Image>(parts.card_back);
    m_checker = engine::Handle<engine::GameObject>(parts.checker);
    m_name = engine::Handle<engine::RichText>(parts.name);
    m_button = engine::Handle<ui::BasicButton>(parts.button);
}

void UnitCardMiniView::Init(player::UserUnit* user_unit) {
    // The explicit OnSelect{} picks the overload that takes the card as its argument; a null
    // record is passed on as a null unit.
    Init(user_unit != nullptr ? &user_unit->Data() : nullptr, OnSelect{});
}

void UnitCardMiniView::Init(const static_data::Unit* unit, std::function<void()> on_select) {
    OnSelect forward;
    // An empty action must stay empty. Wrapped in the lambda it would pass the check made at the
    // click and then throw when called.
    if (on_select) {
        forward = [on_select = std::move(on_select)](UnitCardMiniView&) { on_select(); };
    }
    Init(unit, std::move(forward));
}

// The other two overloads end here. With a null unit the picture, back and name keep their former
// content, but the tick is still removed and the new action still installed.
void UnitCardMiniView::Init(const static_data::Unit* unit, OnSelect on_select) {
    m_unit = unit;
    if (unit != nullptr) {
        LoadIcon(m_icon.Get(), *unit);
        SetUnitType(unit->GetUnitType());
    }
    SetChecked(false);
    m_on_select = std::move(on_select);
    if (ui::BasicButton* button = m_button.Get()) {
        engine::Handle<UnitCardMiniView> self(this);
        // The handler looks up m_on_select at each click and does not touch the tick itself; the
        // action gets the card and can call SetChecked on it.
        button->SetOnClick([self] {
            UnitCardMiniView* view = self.Get();
            if (view != nullptr && view->m_on_select) {
                // A copy: the action may initialise this card again.
                OnSelect action = view->m_on_select;
                action(*view);
            }
        });
    }
    if (engine::RichText* name = m_name.Get(); name != nullptr && unit != nullptr) {
        name->SetText(unit->Name());
    }
}

void UnitCardMiniView::SetUnitType(const static_data::UnitType* type) {
    ShowBack(m_card_back.Get(), m_card_backs, type != nullptr ? std::string_view(type->ModelId) : std::string_view());
}

void UnitCardMiniView::SetChecked(bool checked) {
    // The state is stored separately, so it is kept even on a card that has no checker object.
    m_checked = checked;
    if (engine::GameObject* checker = m_checker.Get()) {
        checker->SetActive(checked);
    }
}

} // namespace ui_views
