/*
 * Fills the bank's pack cards and their groups, turns a click or a watched advert into a purchase,
 * and shows what was bought. A group's Init picks packs and passes them to item views; the base
 * item Init draws the shared parts and wires the button by KindOf, then subclasses add their own
 * picture, card, contents or alarm. Callbacks that can run later hold a handle or a pack id and
 * look things up again, because the view or pack may be gone by then. RegisterBankTemplates has to
 * run before the group view instantiates its item templates.
 */
#include "windows/bank_views.h"

#include "core/game_logger.h"
#include "core/settings.h"
#include "engine/engine.h"
#include "engine/ui/html_color.h"
#include "engine/ui/layout_group.h"
#include "engine/widgets/button.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "foundation/game_hooks.h"
#include "player/game_checks.h"
#include "player/game_root.h"
#include "player/player_context.h"
#include "player/user_artifacts.h"
#include "player/user_bank_pack_item.h"
#include "player/user_bank_packs.h"
#include "player/user_data.h"
#include "player/user_units.h"
#include "static_data/artifact.h"
#include "static_data/item.h"
#include "static_data/static_bank_item.h"
#include "static_data/static_data.h"
#include "static_data/unit.h"
#include "ui/floating_text.h"
#include "ui_views/ad_reward_button.h"
#include "ui_views/artifact_view.h"
#include "ui_views/icon_placer.h"
#include "ui_views/item_list_widget.h"
#include "ui_views/unit_card_view.h"
#include "ui_views/views_hooks.h"
#include "windows/bank_store.h"
#include "windows/drop_copies.h"
#include "windows/mining_window.h"
#include "windows/window_frames.h"
#include "hud/lobby/shop_screen.h"

#include <fmt/format.h>

using core::GameLogger;

namespace windows {

namespace {

// The first is a log prefix; the rest are text keys, which reach the screen through
// foundation::Localize.
constexpr const char* TAG = "[Bank] ";
constexpr const char* FREE = "free";
constexpr const char* NOT_ENOUGH_ITEMS = "not_enough_items";
constexpr const char* LIMITED_PACK = "limited_pack";
constexpr const char* LIMITED_PACK_LEFT = "limited_pack_left";
constexpr const char* BEST = "best";

// These paths are used twice: RegisterBankTemplates registers builders under them, and the group
// or list views receive them as strings to instantiate from. Both uses have to name the same path.
constexpr const char* ITEM_COMMON_TEMPLATE = "Prefabs/UI/Lobby/Bank/BankItemCommonView";
constexpr const char* ITEM_UNIT_TEMPLATE = "Prefabs/UI/Lobby/Bank/BankItemUnitView";
constexpr const char* ITEM_ARTIFACT_TEMPLATE = "Prefabs/UI/Lobby/Bank/BankItemArtifactView";
constexpr const char* PACK_CONTENT_TEMPLATE = "Prefabs/UI/Lobby/Bank/PackContentItem";

// Comes from the shared hooks at each call and may be null, so the helpers below pass a null on
// instead of failing.
player::PlayerContext* Player() {
    return ui_views::Hooks().player;
}

player::UserData* User() {
    player::PlayerContext* context = Player();
    return context != nullptr ? context->CurrentUser() : nullptr;
}

// Null when there is no context, no current user or no bank for that user; callers treat all three
// alike.
player::UserBankPacks* Packs() {
    player::UserData* user = User();
    return user != nullptr ? user->BankPacks() : nullptr;
}

// Null both for a pack without a main item and for a main item whose game data can't be resolved,
// so callers need a single check.
const static_data::Item* MainItem(const player::UserBankPackItem& pack) {
    const static_data::ItemCountFormula* main = pack.MainItemCount();
    return main != nullptr ? main->GetItem() : nullptr;
}

engine::Color ToColor(engine::Color32 color) {
    return color.ToColor();
}

} // namespace

// The order of the tests is the rule: a store product wins over a price, and a price over an
// advert. A pack with a price and AdvertId 7 is therefore Priced, and its advert is not offered.
// What passes none of the tests counts as free.
BankPackKind KindOf(const player::UserBankPackItem& pack) {
    if (pack.BankItem() != nullptr) {
        return BankPackKind::Store;
    }
    if (pack.Price() != nullptr) {
        return BankPackKind::Priced;
    }
    if (pack.AdvertId > 0) {
        return BankPackKind::Advert;
    }
    return BankPackKind::Free;
}

// Shows the result of a purchase. A single artifact card goes through the mining window first;
// anything else goes straight to the root. Two cards bought together, for example, skip the chest
// because the size is not 1, and an empty list shows nothing.
void ShowBankPurchaseResult(const std::vector<static_data::ItemCount>& items) {
    player::PlayerContext* context = Player();
    player::IGameRoot* root = context != nullptr ? context->Root() : nullptr;
    if (root == nullptr) {
        return;
    }
    if (items.size() == 1) {
        // An answer's counts may come unbound to the game data.
        const static_data::Item* item = items.front().GetItem();
        // The context needs no check here: root could not be non-null without it.
        const static_data::StaticData* data = context->Static();
        // Contains is asked before Get so that an id the game data doesn't know leaves item null,
        // and the result is then shown the plain way.
        if (item == nullptr && data != nullptr && data->Items().Contains(items.front().ItemId)) {
            item = data->Items().Get(items.front().ItemId);
        }
        if (item != nullptr && item->IsArtifactCard()) {
            engine::Handle<MiningWindow> window = MiningWindow::Of();
            if (window) {
                // The card shows once the chest has opened; the root, not the window, shows it.
                window->ClosePromise().Done([items] {
                    // The items are captured by value and the player is fetched afresh, since this
                    // runs when the window closes, long after the function has returned. If the
                    // player or root has gone by then, nothing is shown.
                    player::PlayerContext* current = Player();
                    if (player::IGameRoot* owner = current != nullptr ? current->Root() : nullptr) {
                        owner->ShowClaimed(items);
                    }
                });
                // Returning here keeps the card from being shown twice, once now and once at the
                // close. When the window can't be opened, control falls through to the direct
                // display below.
                return;
            }
            GameLogger::warning(std::string(TAG) + "Failed to open MiningWindow: the card is shown at once");
        }
    }
    if (!items.empty()) {
        root->ShowClaimed(items);
    }
}

// --- BankItemView ---

void BankItemView::SetParts(const Parts& parts) {
    m_back = engine::Handle<engine::Image>(parts.back);
    m_count = engine::Handle<engine::RichText>(parts.count);
    m_count_bonus = engine::Handle<engine::RichText>(parts.count_bonus);
    m_btn = engine::Handle<ui_views::ButtonTextIcon>(parts.button);
    m_sale = engine::Handle<engine::RichText>(parts.sale);
    m_name = engine::Handle<engine::RichText>(parts.name);
    m_button_image = engine::Handle<engine::Image>(parts.button_image);
    m_bought = engine::Handle<engine::GameObject>(parts.bought);
    m_alarm = engine::Handle<engine::GameObject>(parts.alarm);
    m_advert_button_color = parts.advert_button_color;
    m_free_button_color = parts.free_button_color;
    m_price_user_have = parts.price_user_have;
}

void BankItemView::SetAlarm(bool shown) {
    if (engine::GameObject* alarm = m_alarm.Get()) {
        alarm->SetActive(shown);
    }
}

// Fills the parts common to every kind of card. It can run again on the same view with another
// pack, so each part is set or hidden in both cases rather than only when there is something to
// show.
void BankItemView::Init(const player::UserBankPackItem& pack) {
    // Drops the watchers of the pack shown before; otherwise an old price watcher would go on
    // writing its numbers into the button of the new pack.
    m_subscriptions.Clear();
    m_pack = &pack;
    // The id is what OnBuyClick uses to find the pack again, so a click doesn't depend on the pack
    // object passed in here.
    m_pack_id = pack.Id;
    if (engine::Image* back = m_back.Get()) {
        back->GetGameObject().SetActive(!pack.Color.empty());
        if (!pack.Color.empty()) {
            // A colour that doesn't parse leaves the back visible in the colour it already had,
            // with a log line.
            if (const auto color = engine::ParseHtmlColor(pack.Color)) {
                back->SetColor(ToColor(*color));
            } else {
                GameLogger::warning(fmt::format("{}pack {}: the colour \"{}\" is not an HTML colour", TAG, pack.Id,
                                                pack.Color));
            }
        }
    }
    if (engine::RichText* name = m_name.Get()) {
        name->SetText(pack.Name());
    }
    if (engine::RichText* sale = m_sale.Get()) {
        sale->GetGameObject().SetActive(!pack.SaleKey.empty());
        if (!pack.SaleKey.empty()) {
            // The sale value is passed as an argument for the localized text to place, not
            // appended to it.
            sale->SetText(foundation::Localize(pack.SaleKey, {std::to_string(pack.Sale)}));
        }
    }
    // Both numbers are needed: Limit 2 with MaxLimit 5 gives "2/5", while either one missing
    // clears the second text.
    const bool has_limits = pack.Limit.has_value() && pack.MaxLimit.has_value();
    if (ui_views::ButtonTextIcon* button = m_btn.Get()) {
        button->SetText2(has_limits ? fmt::format("{}/{}", *pack.Limit, *pack.MaxLimit) : std::string());
    }
    // Has to come before SetupButton, which turns the alarm on for a free pack. Clearing it here
    // removes the mark left by an earlier pack.
    SetAlarm(false);
    SetupButton(pack);
    if (engine::RichText* count = m_count.Get()) {
        const static_data::ItemCountFormula* main = pack.MainItemCount();
        // Without a main item the text is emptied, so a number from an earlier pack doesn't stay
        // on the card.
        count->SetText(main != nullptr ? std::to_string(main->GetCount()) : std::string());
    }
    if (engine::RichText* bonus = m_count_bonus.Get()) {
        const static_data::ItemCountFormula* main_bonus = pack.MainItemCountBonus();
        bonus->GetGameObject().SetActive(main_bonus != nullptr);
        if (main_bonus != nullptr) {
            // A bonus of 50 reads "+50"; without a bonus the whole label is hidden, not just
            // emptied.
            bonus->SetText("+" + std::to_string(main_bonus->GetCount()));
        }
    }
    // Tested after SetupButton on purpose: a free pack has just had its alarm lit there, and one
    // that can't be taken has to lose it again. The lock likewise goes onto a button that is
    // already set up.
    const bool available = pack.IsAvailable();
    if (!available) {
        if (ui_views::ButtonTextIcon* button = m_btn.Get()) {
            button->SetLock(true, false);
        }
        SetAlarm(false);
    }
    if (engine::GameObject* bought = m_bought.Get()) {
        bought->SetActive(!available);
    }
}

// Gives the button its text, icon and action according to KindOf. Store, priced and free packs
// share one click handler, which ends in OnBuyClick; an advert pack gets its own wiring, because
// its purchase starts from the reward and not from the click.
void BankItemView::SetupButton(const player::UserBankPackItem& pack) {
    ui_views::ButtonTextIcon* button = m_btn.Get();
    if (button == nullptr) {
        return;
    }
    // The handler holds a handle instead of this, so a click or price change that arrives after
    // the view is destroyed finds null and does nothing.
    engine::Handle<BankItemView> self(this);
    auto on_click = [self] {
        if (BankItemView* view = self.Get()) {
            view->OnBuyClick();
        }
    };
    // May be null when the template has no icon, hence the checks in the branches below.
    engine::Image* icon = button->Icon();
    switch (KindOf(pack)) {
    case BankPackKind::Store:
        if (icon != nullptr) {
            icon->GetGameObject().SetActive(false);
        }
        button->SetText(pack.BankItem()->Label());
        button->SetOnClick(on_click);
        break;
    case BankPackKind::Priced: {
        if (icon != nullptr) {
            icon->GetGameObject().SetActive(true);
        }
        const auto price = pack.PriceCount();
        button->SetItemCount(*price, nullptr, false);
        const static_data::Item* item = price->GetItem();
        // The player's own amount of the price item as a watchable value; null when the item is
        // unresolved or has no such value, and the button then keeps the plain price.
        const auto* amount = item != nullptr ? item->UserReactive() : nullptr;
        if (m_price_user_have && amount != nullptr) {
            // Copied out because price is a local, while the subscription lives on until the next
            // Init or the view's destruction.
            const int64_t need = price->Count;
            // With m_price_user_have set, the button shows what the player has against the price:
            // 3 owned at a price of 10 reads "3/10", and a change to 12 rewrites it as "12/10".
            m_subscriptions.Add(amount->Subscribe([self, need](const int64_t& have) {
                if (BankItemView* view = self.Get(); view != nullptr && view->m_btn) {
                    view->m_btn->SetText(fmt::format("{}/{}", have, need));
                }
            }));
        }
        button->SetOnClick(on_click);
        break;
    }
    case BankPackKind::Advert: {
        if (engine::Image* image = m_button_image.Get()) {
            image->SetColor(ToColor(m_advert_button_color));
        }
        std::string text = foundation::Localize(FREE);
        // Init has already written the limit into the second text field if there is one. Without
        // that field it's added here: Limit 1 and MaxLimit 3 append " (1/3)" to the localized
        // word.
        if (button->TextField2() == nullptr && pack.Limit && pack.MaxLimit) {
            text += fmt::format(" ({}/{})", *pack.Limit, *pack.MaxLimit);
        }
        button->SetText(text);
        // The callbacks below keep the id alone, since they may run after this pack reference has
        // stopped being valid.
        const int32_t id = pack.Id;
        ui_views::SetupAdRewardButton(
            *button, pack.AdvertId,
            [id](const network::AdOptions& options) {
                // The advert is paid for: the pack is bought whether or not this view still exists.
                player::UserBankPacks* packs = Packs();
                // The pack is looked up again when the reward arrives, so the purchase uses its
                // current state, and a pack that has left the bank is logged instead of bought.
                const player::UserBankPackItem* current = packs != nullptr ? packs->Get(id) : nullptr;
                if (current == nullptr) {
                    GameLogger::warning(fmt::format("{}pack {} is gone: the advert buys nothing", TAG, id));
                    return;
                }
                // The advert's options travel with the purchase, which sets it apart from the
                // nullopt of an ordinary buy. A failure is swallowed here: no result is shown.
                packs->Buy(*current, options)
                    .Done([](const std::vector<static_data::ItemCount>& items) { ShowBankPurchaseResult(items); },
                          [](const engine::Error&) {});
            },
            nullptr,
            [id] {
                // Tells the advert button whether the pack can still be had. A missing user, a
                // missing pack and an unavailable pack all answer false.
                player::UserBankPacks* packs = Packs();
                const player::UserBankPackItem* current = packs != nullptr ? packs->Get(id) : nullptr;
                return current != nullptr && current->IsAvailable();
            });
        break;
    }
    case BankPackKind::Free:
        if (engine::Image* image = m_button_image.Get()) {
            image->SetColor(ToColor(m_free_button_color));
        }
        if (icon != nullptr) {
            icon->GetGameObject().SetActive(false);
        }
        button->SetText(foundation::Localize(FREE));
        // Free packs are the one kind whose alarm this method lights; Init puts it out again if
        // the pack turns out to be unavailable.
        SetAlarm(true);
        button->SetOnClick(on_click);
        break;
    }
}

// Buys the pack this view stands for. It finds the pack again by id and works out its kind anew,
// because the bank may have changed since Init. A store pack goes to the installed store, an
// advert pack stops, and the others are checked against the player's items and then bought through
// UserBankPacks.
void BankItemView::OnBuyClick() {
    player::UserBankPacks* packs = Packs();
    const player::UserBankPackItem* pack = packs != nullptr ? packs->Get(m_pack_id) : nullptr;
    if (pack == nullptr) {
        GameLogger::warning(fmt::format("{}pack {} is not in the bank any more: nothing is bought", TAG, m_pack_id));
        return;
    }
    const BankPackKind kind = KindOf(*pack);
    if (kind == BankPackKind::Store) {
        IBankStore* store = BankStore();
        if (store == nullptr) {
            GameLogger::error(fmt::format("{}no store: pack {} is not bought", TAG, pack->Id));
            return;
        }
        // No result is shown from here: the call returns nothing, and the purchase service applies
        // what comes of it.
        store->MakePurchase(pack->Id, pack->BankItem()->ProductId(), std::string(), {});
        return;
    }
    // An advert pack is bought in the reward callback set by SetupButton. Going on from here would
    // buy it without its advert, for instance if the pack became an advert pack after the button
    // was wired.
    if (kind == BankPackKind::Advert) {
        return;
    }
    player::PlayerContext* context = Player();
    if (context == nullptr) {
        return;
    }
    const auto price = pack->PriceCount();
    // A free pack has no price, so null is passed and the check has to cope with it. A refusal
    // ends the click with a floating text at the button, and no purchase is sent.
    if (!context->Checks().EnoughItems(price ? &*price : nullptr, true, false)) {
        if (ui_views::ButtonTextIcon* button = m_btn.Get()) {
            ui::FloatingText::SpawnFloatingText(button->GetTransform().Position(),
                                                foundation::Localize(NOT_ENOUGH_ITEMS));
        }
        return;
    }
    // The nullopt says that no advert paid for this. The result handler captures nothing of the
    // view, so what was bought is shown even if the bank was closed in the meantime; an error
    // shows nothing.
    packs->Buy(*pack, std::nullopt)
        .Done([](const std::vector<static_data::ItemCount>& items) { ShowBankPurchaseResult(items); },
              [](const engine::Error&) {});
}

// Ends the watchers with the view, so the player's amounts no longer call into its callbacks.
void BankItemView::OnDestroy() {
    m_subscriptions.Dispose();
}

// --- kinds ---

void BankItemCommonView::SetPictures(engine::Image* icon, engine::Image* item_icon) {
    m_icon = engine::Handle<engine::Image>(icon);
    m_item_icon = engine::Handle<engine::Image>(item_icon);
}

// Shows exactly one of two pictures: the pack's own icon if it names one, otherwise the picture of
// its main item. The other is switched off explicitly, because an earlier Init may have left it
// on.
void BankItemCommonView::Init(const player::UserBankPackItem& pack) {
    BankItemView::Init(pack);
    engine::Image* icon = m_icon.Get();
    engine::Image* item_icon = m_item_icon.Get();
    if (pack.Icon.empty()) {
        if (item_icon != nullptr) {
            item_icon->GetGameObject().SetActive(true);
            // The load's outcome is deliberately dropped, here and for the pack icon below; a
            // picture that fails to load doesn't hold up the rest of the card.
            ui_views::IconPlacer::LoadItemImage(item_icon, MainItem(pack), false)
                .Done([](const ui_views::IconPlacer::SpritePtr&) {}, [](const engine::Error&) {});
        }
        if (icon != nullptr) {
            icon->GetGameObject().SetActive(false);
        }
        return;
    }
    if (item_icon != nullptr) {
        item_icon->GetGameObject().SetActive(false);
    }
    if (icon != nullptr) {
        icon->GetGameObject().SetActive(true);
        // Loads from the path the pack derives for its icon, reached only when Icon is not empty.
        ui_views::IconPlacer::LoadFromAssets(icon, pack.IconPath(), true, true, false)
            .Done([](const ui_views::IconPlacer::SpritePtr&) {}, [](const engine::Error&) {});
    }
}

void BankItemUnitView::SetUnitView(ui_views::UnitCardView* view) {
    m_unit_view = engine::Handle<ui_views::UnitCardView>(view);
}

// Runs the base first and then adds the unit's card. The order matters for the name: the base
// writes the pack's name, and the unit's name replaces it.
void BankItemUnitView::Init(const player::UserBankPackItem& pack) {
    BankItemView::Init(pack);
    const static_data::Item* item = MainItem(pack);
    const static_data::Unit* unit = item != nullptr ? item->GetUnit() : nullptr;
    player::UserData* user = User();
    // On this exit the card keeps everything the base has drawn, button included, so the pack can
    // still be bought; just the unit card and its name are left unset.
    if (unit == nullptr || user == nullptr || user->Units() == nullptr) {
        GameLogger::warning(fmt::format("{}pack {}: its main item is no unit's card", TAG, pack.Id));
        return;
    }
    if (ui_views::UnitCardView* view = m_unit_view.Get()) {
        view->Init(user->Units()->Get(*unit));
    }
    if (engine::RichText* name = Name()) {
        name->SetText(unit->Name());
    }
}

void BankItemArtifactView::SetArtifactView(ui_views::ArtifactFullView* view) {
    m_artifact_view = engine::Handle<ui_views::ArtifactFullView>(view);
}

// Works as the unit's version does, with the player's artifact in place of the unit: base first,
// then the card, then the artifact's name over the pack's name.
void BankItemArtifactView::Init(const player::UserBankPackItem& pack) {
    BankItemView::Init(pack);
    const static_data::Item* item = MainItem(pack);
    const static_data::Artifact* artifact = item != nullptr ? item->GetArtifact() : nullptr;
    player::UserData* user = User();
    if (artifact == nullptr || user == nullptr || user->Artifacts() == nullptr) {
        GameLogger::warning(fmt::format("{}pack {}: its main item is no artifact's card", TAG, pack.Id));
        return;
    }
    if (ui_views::ArtifactFullView* view = m_artifact_view.Get()) {
        view->Init(user->Artifacts()->Get(*artifact));
    }
    if (engine::RichText* name = Name()) {
        name->SetText(artifact->Name());
    }
}

// Adds to the common card an alarm that follows the player's purse: it is lit when the price can
// be paid and put out when it can't.
void BankMiningForKeysItemView::Init(const player::UserBankPackItem& pack) {
    BankItemView::Init(pack);
    const auto price = pack.PriceCount();
    const static_data::Item* item = price ? price->GetItem() : nullptr;
    // Null if any link before it is null, so the one check below covers a pack without a price, an
    // unresolved item and an item without a watchable amount.
    const auto* amount = item != nullptr ? item->UserReactive() : nullptr;
    if (amount == nullptr) {
        GameLogger::warning(fmt::format("{}mining pack {} has no price to watch", TAG, pack.Id));
        return;
    }
    engine::Handle<BankMiningForKeysItemView> self(this);
    // The price is copied into the callback, which outlives this call. Kept in Subscriptions(),
    // the watcher is cleared by the next base Init. The new amount itself is ignored: EnoughInUser
    // makes the comparison. At a price of 5, going from 4 to 5 lights the alarm.
    Subscriptions().Add(amount->Subscribe([self, price = *price](const int64_t&) {
        if (BankMiningForKeysItemView* view = self.Get()) {
            view->SetAlarm(price.EnoughInUser());
        }
    }));
}

void BankPackItemView::SetPackParts(ui_views::ItemCountList* items, engine::RichText* limited,
                                    engine::RichText* best) {
    m_items = engine::Handle<ui_views::ItemCountList>(items);
    m_limited = engine::Handle<engine::RichText>(limited);
    m_best = engine::Handle<engine::RichText>(best);
}

// Adds the list of contents and the limit line to the common card.
void BankPackItemView::Init(const player::UserBankPackItem& pack) {
    BankItemView::Init(pack);
    if (ui_views::ItemCountList* list = m_items.Get()) {
        std::vector<static_data::ItemCount> contents;
        if (pack.Items) {
            for (const auto& entry : *pack.Items) {
                // Each formula is evaluated here into a fixed count, and the entry's game data is
                // handed on with it so that the list can resolve the item.
                contents.emplace_back(entry.ItemId, entry.GetCount(), std::nullopt, entry.Static());
            }
        }
        // Called even when the pack has no items, so the list is given an empty set instead of
        // keeping the contents of an earlier pack.
        list->Init(contents, nullptr);
    }
    if (engine::RichText* limited = m_limited.Get()) {
        // The number left is worth telling only for packs that can be bought more than once.
        // MaxLimit 3 with Limit 2 uses the "left" text with 2; MaxLimit 1 or none uses the plain
        // text. A missing Limit counts as 0.
        limited->SetText(pack.MaxLimit && *pack.MaxLimit > 1
                             ? foundation::Localize(LIMITED_PACK_LEFT, {std::to_string(pack.Limit.value_or(0))})
                             : foundation::Localize(LIMITED_PACK));
    }
    if (engine::RichText* best = m_best.Get()) {
        best->SetText(foundation::Localize(BEST));
    }
}

// --- groups ---

void BankGroupView::SetTemplates(std::string common, std::string unit, std::string artifact) {
    m_common_template = std::move(common);
    m_unit_template = std::move(unit);
    m_artifact_template = std::move(artifact);
}

// Makes one item view per pack under this group, in the order of the packs, from a template chosen
// by the main item's type.
void BankGroupView::Init(const std::vector<const player::UserBankPackItem*>& packs, const std::string& title) {
    hud::BankGroupAbstractView::Init(packs, title);
    // New views are appended to those already held, so the room is reserved on top of the current
    // size.
    m_items.reserve(m_items.size() + packs.size());
    for (const player::UserBankPackItem* pack : packs) {
        const static_data::Item* item = MainItem(*pack);
        // A pack without a main item falls to the common template, as does one whose item is
        // neither a unit's nor an artifact's card. All three choices are member strings, so the
        // reference stays valid without a copy.
        const std::string& path = item != nullptr && item->IsUnitCard()       ? m_unit_template
                                  : item != nullptr && item->IsArtifactCard() ? m_artifact_template
                                                                              : m_common_template;
        engine::GameObject* made = GetEngine().Instantiate(path, &GetGameObject());
        auto* view = made != nullptr ? made->GetComponent<BankItemView>() : nullptr;
        // A template that is missing or carries no item view costs just its own pack; the loop
        // goes on with the others.
        if (view == nullptr) {
            GameLogger::error(std::string(TAG) + "no bank item view from " + path);
            continue;
        }
        made->SetActive(true);
        view->Init(*pack);
        m_items.emplace_back(view);
    }
}

void BankGroupView::OnDestroy() {
    m_items.clear();
}

void BankTwoOffersGroup::SetButtons(BankItemView* advert, BankItemView* money) {
    m_advert_btn = engine::Handle<BankItemView>(advert);
    m_money_btn = engine::Handle<BankItemView>(money);
}

// Fills two fixed views from the list, one with an advert pack and one with a pack without an
// advert.
void BankTwoOffersGroup::Init(const std::vector<const player::UserBankPackItem*>& packs, const std::string& title) {
    hud::BankGroupAbstractView::Init(packs, title);
    auto fill = [&packs](BankItemView* view, bool advert) {
        if (view == nullptr) {
            return;
        }
        // Takes the first match, and later ones get no view. For AdvertIds 0, 7, 0 the second pack
        // goes to the advert view, the first to the money view, and the third is not displayed.
        auto it = std::find_if(packs.begin(), packs.end(), [advert](const player::UserBankPackItem* pack) {
            return advert ? pack->AdvertId > 0 : pack->AdvertId == 0;
        });
        // A view with no matching pack is hidden, so it can't show or sell what an earlier Init
        // put there.
        view->GetGameObject().SetActive(it != packs.end());
        if (it != packs.end()) {
            view->Init(**it);
        }
    };
    fill(m_advert_btn.Get(), true);
    fill(m_money_btn.Get(), false);
}

void BankPacksGroupView::SetPacks(BankPackItemView* first, BankPackItemView* second) {
    m_first = engine::Handle<BankPackItemView>(first);
    m_second = engine::Handle<BankPackItemView>(second);
}

// Places packs by id, not by position in the list: the settings say which pack belongs in the
// first view and which in the second. The title is ignored.
void BankPacksGroupView::Init(const std::vector<const player::UserBankPackItem*>& packs, const std::string&) {
    BankPackItemView* first = m_first.Get();
    BankPackItemView* second = m_second.Get();
    // Both views are hidden first and a match shows its view again. A starter pack that is absent
    // from the list, for example once it's no longer offered, thus leaves its place empty. Without
    // settings both stay hidden.
    for (BankPackItemView* view : {first, second}) {
        if (view != nullptr) {
            view->GetGameObject().SetActive(false);
        }
    }
    const static_data::StaticData* data = Player() != nullptr ? Player()->Static() : nullptr;
    const core::Settings* settings = data != nullptr ? data->Settings() : nullptr;
    if (settings == nullptr) {
        return;
    }
    for (const player::UserBankPackItem* pack : packs) {
        // A pack that is neither starter pack gets null here and is skipped.
        BankPackItemView* view = pack->Id == settings->StarterPack1   ? first
                                 : pack->Id == settings->StarterPack2 ? second
                                                                      : nullptr;
        if (view != nullptr) {
            view->GetGameObject().SetActive(true);
            view->Init(*pack);
        }
    }
}

// --- templates ---

namespace {

// Creates a child that already has its rect, so callers can go straight on to adding components.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                          engine::Vector2 position = {}) {
    engine::GameObject& object = parent.GetEngine().CreateObject(name, &parent);
    frames::AddRect(object, size, position);
    return object;
}

engine::RichText& TitleOf(engine::GameObject& root) {
    return frames::Label(root, "Title", {900.0f, 70.0f}, {0.0f, 0.0f});
}

// Turns an object into an item card of type T. The component has to exist before
// BuildBankItemParts, which hands the parts to it and looks at its real type to decide on extra
// pictures.
template <class T> T& ItemView(engine::GameObject& root) {
    frames::AddRect(root, {300.0f, 400.0f});
    T& view = root.AddComponent<T>();
    BuildBankItemParts(root, view);
    return view;
}

template <class T> T& ItemChild(engine::GameObject& parent, const std::string& name, engine::Vector2 position) {
    engine::GameObject& object = parent.GetEngine().CreateObject(name, &parent);
    T& view = ItemView<T>(object);
    // ItemView gives the rect a size but no position, so the place is set afterwards; the rect it
    // looks up is the one ItemView has just added.
    object.GetComponent<engine::RectTransform>()->SetAnchoredPosition(position);
    return view;
}

// Registers one layout for any group type T that has SetTitleText and SetButtons. A path that is
// already taken is left alone, so a template registered earlier stays in force.
template <class T>
void RegisterTwoOffers(engine::Engine& engine, const char* path) {
    if (engine.HasTemplate(path)) {
        return;
    }
    engine.RegisterTemplate(path, [](engine::GameObject& root) {
        frames::AddRect(root, {1000.0f, 520.0f});
        engine::RichText& title = TitleOf(root);
        BankItemView& advert = ItemChild<BankItemCommonView>(root, "AdvertBtn", {-220.0f, -60.0f});
        // The money side uses the view that watches the price, so its alarm lights when the player
        // can afford the pack; the advert side is a common card.
        BankItemView& money = ItemChild<BankMiningForKeysItemView>(root, "MoneyBtn", {220.0f, -60.0f});
        T& group = root.AddComponent<T>();
        group.SetTitleText(&title);
        group.SetButtons(&advert, &money);
    });
}

} // namespace

// Builds the children that every kind of card shares and passes them to the view in one Parts
// value. It needs a root that can take children and a view already attached, and it leaves the
// view ready for Init.
void BuildBankItemParts(engine::GameObject& root, BankItemView& view) {
    BankItemView::Parts parts;
    parts.back = &Child(root, "Back", {300.0f, 400.0f}).AddComponent<engine::Image>();
    // Pictures that are mere decoration don't take part in hit tests, so that they don't catch
    // clicks meant for the button. The button's own image further down keeps its default.
    parts.back->SetRaycastTarget(false);
    parts.name = &frames::Label(root, "Name", {280.0f, 50.0f}, {0.0f, 170.0f});
    parts.sale = &frames::Label(root, "Sale", {120.0f, 50.0f}, {100.0f, 120.0f});
    parts.count = &frames::Label(root, "Count", {200.0f, 50.0f}, {0.0f, -60.0f});
    parts.count_bonus = &frames::Label(root, "CountBonus", {200.0f, 40.0f}, {0.0f, -100.0f});
    engine::GameObject& bought = Child(root, "Bought", {280.0f, 380.0f});
    bought.AddComponent<engine::Image>().SetRaycastTarget(false);
    // Starts hidden, as does the alarm below; Init decides later whether either is to be seen.
    bought.SetActive(false);
    parts.bought = &bought;
    engine::GameObject& alarm = Child(root, "Notif", {36.0f, 36.0f}, {130.0f, 180.0f});
    alarm.AddComponent<engine::Image>().SetRaycastTarget(false);
    alarm.SetActive(false);
    parts.alarm = &alarm;
    engine::GameObject& button_object = Child(root, "BuyButton", {260.0f, 90.0f}, {0.0f, -160.0f});
    parts.button_image = &button_object.AddComponent<engine::Image>();
    engine::RichText& text = frames::Label(button_object, "Text", {160.0f, 60.0f}, {20.0f, 0.0f});
    engine::RichText& text2 = frames::Label(button_object, "Limit", {120.0f, 30.0f}, {0.0f, 50.0f});
    engine::GameObject& icon_object = Child(button_object, "Icon", {60.0f, 60.0f}, {-90.0f, 0.0f});
    engine::Image& icon = icon_object.AddComponent<engine::Image>();
    icon.SetRaycastTarget(false);
    auto& engine_button = button_object.AddComponent<engine::Button>();
    auto& button = button_object.AddComponent<ui_views::ButtonTextIcon>();
    button.SetButton(&engine_button);
    // Since a second text field is given, the limit of an advert pack goes there and isn't
    // repeated after the word on the button.
    button.SetTextFields(&text, &text2);
    button.SetIcon(&icon);
    parts.button = &button;
    view.SetParts(parts);
    // Just the common card chooses between two pictures. They share the same centre, which works
    // because its Init leaves one of them active at a time; other views skip this block.
    if (auto* common = dynamic_cast<BankItemCommonView*>(&view)) {
        engine::Image& pack_icon = Child(root, "Icon", {200.0f, 200.0f}, {0.0f, 40.0f}).AddComponent<engine::Image>();
        engine::Image& item_icon =
            Child(root, "ItemIcon", {160.0f, 160.0f}, {0.0f, 40.0f}).AddComponent<engine::Image>();
        pack_icon.SetRaycastTarget(false);
        item_icon.SetRaycastTarget(false);
        common->SetPictures(&pack_icon, &item_icon);
    }
}

// Registers the item and group templates of the bank. The builders run when a template is
// instantiated, not here, and a path that already has a template is passed over, so a repeated
// call doesn't replace these.
void RegisterBankTemplates(engine::Engine& engine) {
    RegisterDropItemTemplate(engine, PACK_CONTENT_TEMPLATE);
    if (!engine.HasTemplate(ITEM_COMMON_TEMPLATE)) {
        engine.RegisterTemplate(ITEM_COMMON_TEMPLATE,
                                [](engine::GameObject& root) { ItemView<BankItemCommonView>(root); });
    }
    if (!engine.HasTemplate(ITEM_UNIT_TEMPLATE)) {
        engine.RegisterTemplate(ITEM_UNIT_TEMPLATE, [](engine::GameObject& root) {
            // The common parts come first; the unit card is then added as a further child and
            // handed to the view, whose Init needs it to show the unit.
            BankItemUnitView& view = ItemView<BankItemUnitView>(root);
            engine::GameObject& card = Child(root, "UnitCard", {240.0f, 300.0f}, {0.0f, 30.0f});
            ui_views::UnitCardView::Parts parts;
            parts.card_back = &card.AddComponent<engine::Image>();
            parts.icon = &Child(card, "Icon", {200.0f, 200.0f}).AddComponent<engine::Image>();
            parts.level = &frames::Label(card, "Level", {80.0f, 40.0f}, {-70.0f, -80.0f});
            engine::GameObject& gauge = Child(card, "Progress", {200.0f, 30.0f}, {0.0f, -130.0f});
            // The image and the slider sit on the same object, so the bar and its progress value
            // share one rect.
            parts.progress_bar = &gauge.AddComponent<engine::Image>();
            parts.progress = &gauge.AddComponent<engine::Slider>();
            parts.progress_text = &frames::Label(gauge, "ProgressText", {200.0f, 30.0f});
            auto& unit_view = card.AddComponent<ui_views::UnitCardView>();
            unit_view.SetParts(parts);
            view.SetUnitView(&unit_view);
        });
    }
    if (!engine.HasTemplate(ITEM_ARTIFACT_TEMPLATE)) {
        engine.RegisterTemplate(ITEM_ARTIFACT_TEMPLATE, [](engine::GameObject& root) {
            BankItemArtifactView& view = ItemView<BankItemArtifactView>(root);
            engine::GameObject& card = Child(root, "ArtifactCard", {200.0f, 260.0f}, {0.0f, 30.0f});
            engine::Image& icon = Child(card, "Icon", {150.0f, 150.0f}).AddComponent<engine::Image>();
            icon.SetRaycastTarget(false);
            auto& artifact_view = card.AddComponent<ui_views::ArtifactFullView>();
            // The nulls here and in the next call stand for parts this small card doesn't have; it
            // gets an icon and a level label.
            artifact_view.SetParts(&icon, nullptr);
            artifact_view.SetFullParts(nullptr, &frames::Label(card, "Level", {80.0f, 40.0f}, {-60.0f, -100.0f}),
                                       nullptr, nullptr, nullptr);
            view.SetArtifactView(&artifact_view);
        });
    }
    if (!engine.HasTemplate(hud::BANK_GROUP_TEMPLATE)) {
        engine.RegisterTemplate(hud::BANK_GROUP_TEMPLATE, [](engine::GameObject& root) {
            frames::AddRect(root, {1000.0f, 500.0f});
            engine::RichText& title = TitleOf(root);
            auto& grid = root.AddComponent<engine::GridLayoutGroup>();
            // The cell size equals the rect that ItemView gives a card, so cards keep their size.
            // Three cells and two gaps take 3 * 300 + 2 * 30 = 960 of the 1000 width.
            grid.SetCellSize({300.0f, 400.0f});
            grid.SetSpacing({30.0f, 30.0f});
            // The number of packs isn't known in advance, so the height follows the content
            // instead of staying at 500.
            root.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::FitMode::PreferredSize);
            auto& group = root.AddComponent<BankGroupView>();
            group.SetTitleText(&title);
            // Hands the group the very paths registered above; BankGroupView::Init instantiates
            // its cards from them.
            group.SetTemplates(ITEM_COMMON_TEMPLATE, ITEM_UNIT_TEMPLATE, ITEM_ARTIFACT_TEMPLATE);
        });
    }
    // The daily and the artifact group differ in their type and path, not in their layout.
    RegisterTwoOffers<BankDailyResetGroup>(engine, hud::BANK_DAILY_RESET_GROUP_TEMPLATE);
    RegisterTwoOffers<BankArtifactGroupView>(engine, hud::BANK_ARTIFACT_GROUP_TEMPLATE);
    if (!engine.HasTemplate(hud::BANK_PACKS_GROUP_TEMPLATE)) {
        engine.RegisterTemplate(hud::BANK_PACKS_GROUP_TEMPLATE, [](engine::GameObject& root) {
            frames::AddRect(root, {1000.0f, 520.0f});
            // Builds one starter card with its contents list and two labels. It holds root by
            // reference, which is fine because it's called only while this builder runs.
            auto pack = [&root](const std::string& name, engine::Vector2 position) -> BankPackItemView& {
                BankPackItemView& view = ItemChild<BankPackItemView>(root, name, position);
                engine::GameObject& object = view.GetGameObject();
                engine::GameObject& list_object = Child(object, "Items", {280.0f, 120.0f}, {0.0f, 60.0f});
                list_object.AddComponent<engine::HorizontalLayoutGroup>();
                auto& list = list_object.AddComponent<ui_views::ItemCountList>();
                // Entries are laid out inside the list's own rect and made from the content
                // template registered at the top of this function.
                list.SetParts(list_object.GetComponent<engine::RectTransform>(), nullptr, PACK_CONTENT_TEMPLATE);
                view.SetPackParts(&list, &frames::Label(object, "Limited", {280.0f, 40.0f}, {0.0f, 120.0f}),
                                  &frames::Label(object, "Best", {120.0f, 40.0f}, {-90.0f, 170.0f}));
                return view;
            };
            BankPackItemView& first = pack("StarterPack1", {-240.0f, 0.0f});
            BankPackItemView& second = pack("StarterPack2", {240.0f, 0.0f});
            // The order counts: the first view is matched with StarterPack1 of the settings and
            // the second with StarterPack2.
            root.AddComponent<BankPacksGroupView>().SetPacks(&first, &second);
        });
    }
}

} // namespace windows
