#pragma once

#include "engine/disposable.h"
#include "engine/game_object.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "hud/lobby/bank_group_abstract_view.h"
#include "static_data/item_count.h"
#include "ui_views/price_buttons.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace player {
class UserBankPackItem;
}

namespace ui_views {
class ArtifactFullView;
class ItemCountList;
class UnitCardView;
} // namespace ui_views

namespace windows {

// How a bank pack is acquired, tested in this order: a store product (also when it has a price), a price in game
// items, an advert (an id above 0), else free.
enum class BankPackKind { Store = 0, Priced = 1, Advert = 2, Free = 3 };
BankPackKind KindOf(const player::UserBankPackItem& pack);

// What the player received from a pack bought with items, an advert or for free: exactly one artifact card plays
// the mining window first and is shown once it has closed; anything else not empty is shown at once.
void ShowBankPurchaseResult(const std::vector<static_data::ItemCount>& items);

// One bank pack: its background tinted by the pack's colour, name, sale badge, counts, and the buy button of its
// kind. A click buys it (store, items or free; an advert pack's button shows the advert itself). Init never unlocks
// the button: a view initialised again keeps a lock set before, while its bought marker follows the pack.
class BankItemView : public engine::Component {
public:
    struct Parts {
        engine::Image* back = nullptr;
        engine::RichText* count = nullptr;
        engine::RichText* count_bonus = nullptr;
        ui_views::ButtonTextIcon* button = nullptr;
        engine::RichText* sale = nullptr;
        engine::RichText* name = nullptr;
        engine::Image* button_image = nullptr;
        engine::GameObject* bought = nullptr;
        engine::GameObject* alarm = nullptr;
        engine::Color32 advert_button_color{80, 160, 255, 255};
        engine::Color32 free_button_color{90, 200, 90, 255};
        // Shows the held amount against the price.
        bool price_user_have = false;
    };
    // Set on the template; every part may be absent.
    void SetParts(const Parts& parts);

    virtual void Init(const player::UserBankPackItem& pack);
    virtual void OnBuyClick();

    ui_views::ButtonTextIcon* Button() const { return m_btn.Get(); }
    // The pack shown; it belongs to the player state and lives until the next bank update.
    const player::UserBankPackItem* BankPackItem() const { return m_pack; }
    engine::Image* Back() const { return m_back.Get(); }
    engine::RichText* Sale() const { return m_sale.Get(); }
    engine::RichText* Name() const { return m_name.Get(); }
    engine::RichText* Count() const { return m_count.Get(); }
    engine::RichText* CountBonus() const { return m_count_bonus.Get(); }
    engine::GameObject* Bought() const { return m_bought.Get(); }
    engine::GameObject* Alarm() const { return m_alarm.Get(); }
    engine::Image* ButtonImage() const { return m_button_image.Get(); }

protected:
    void OnDestroy() override;
    void SetAlarm(bool shown);
    // Ends with the view; kinds add theirs.
    engine::CompositeDisposable& Subscriptions() { return m_subscriptions; }

private:
    void SetupButton(const player::UserBankPackItem& pack);

    engine::Handle<engine::Image> m_back;
    engine::Handle<engine::RichText> m_count;
    engine::Handle<engine::RichText> m_count_bonus;
    engine::Handle<ui_views::ButtonTextIcon> m_btn;
    engine::Handle<engine::RichText> m_sale;
    engine::Handle<engine::RichText> m_name;
    engine::Handle<engine::Image> m_button_image;
    engine::Handle<engine::GameObject> m_bought;
    engine::Handle<engine::GameObject> m_alarm;
    engine::Color32 m_advert_button_color;
    engine::Color32 m_free_button_color;
    bool m_price_user_have = false;
    const player::UserBankPackItem* m_pack = nullptr;
    int32_t m_pack_id = 0;
    engine::CompositeDisposable m_subscriptions;
};

// With the pack's picture, or the main item's where the pack names none (or its picture cannot be loaded).
class BankItemCommonView : public BankItemView {
public:
    void SetPictures(engine::Image* icon, engine::Image* item_icon);
    void Init(const player::UserBankPackItem& pack) override;
    engine::Image* Icon() const { return m_icon.Get(); }
    engine::Image* ItemIcon() const { return m_item_icon.Get(); }

private:
    engine::Handle<engine::Image> m_icon;
    engine::Handle<engine::Image> m_item_icon;
};

// With the card of the unit the pack's main item is a card of, and its name.
class BankItemUnitView : public BankItemView {
public:
    void SetUnitView(ui_views::UnitCardView* view);
    void Init(const player::UserBankPackItem& pack) override;

private:
    engine::Handle<ui_views::UnitCardView> m_unit_view;
};

// With the card of the artifact the pack's main item is a card of, and its name.
class BankItemArtifactView : public BankItemView {
public:
    void SetArtifactView(ui_views::ArtifactFullView* view);
    void Init(const player::UserBankPackItem& pack) override;

private:
    engine::Handle<ui_views::ArtifactFullView> m_artifact_view;
};

// The mining group's price button: its dot shows while the player holds the price.
class BankMiningForKeysItemView : public BankItemView {
public:
    void Init(const player::UserBankPackItem& pack) override;
};

// A starter pack: the list of what it holds and its limit texts.
class BankPackItemView : public BankItemView {
public:
    void SetPackParts(ui_views::ItemCountList* items, engine::RichText* limited, engine::RichText* best);
    void Init(const player::UserBankPackItem& pack) override;
    engine::RichText* Limited() const { return m_limited.Get(); }

private:
    engine::Handle<ui_views::ItemCountList> m_items;
    engine::Handle<engine::RichText> m_limited;
    engine::Handle<engine::RichText> m_best;
};

// An ordinary shop group: one item view per pack, a unit card's, an artifact card's or the common one.
class BankGroupView : public hud::BankGroupAbstractView {
public:
    void SetTemplates(std::string common, std::string unit, std::string artifact);
    void Init(const std::vector<const player::UserBankPackItem*>& packs, const std::string& title) override;
    const std::vector<engine::Handle<BankItemView>>& Items() const { return m_items; }

protected:
    void OnDestroy() override;

private:
    std::string m_common_template;
    std::string m_unit_template;
    std::string m_artifact_template;
    std::vector<engine::Handle<BankItemView>> m_items;
};

// A group of an advert offer and a paid one: the first pack with an advert id above 0, and the first with none.
class BankTwoOffersGroup : public hud::BankGroupAbstractView {
public:
    void SetButtons(BankItemView* advert, BankItemView* money);
    void Init(const std::vector<const player::UserBankPackItem*>& packs, const std::string& title) override;
    BankItemView* AdvertBtn() const { return m_advert_btn.Get(); }
    BankItemView* MoneyBtn() const { return m_money_btn.Get(); }

private:
    engine::Handle<BankItemView> m_advert_btn;
    engine::Handle<BankItemView> m_money_btn;
};

// The daily-reset group.
class BankDailyResetGroup : public BankTwoOffersGroup {};

// The artifact-mining group (its paid button is what the shop tutorial points at).
class BankArtifactGroupView : public BankTwoOffersGroup {};

// The starter packs: the two packs the settings name, each in its own view; no title.
class BankPacksGroupView : public hud::BankGroupAbstractView {
public:
    void SetPacks(BankPackItemView* first, BankPackItemView* second);
    void Init(const std::vector<const player::UserBankPackItem*>& packs, const std::string& title) override;
    BankPackItemView* StarterPack1() const { return m_first.Get(); }
    BankPackItemView* StarterPack2() const { return m_second.Get(); }

private:
    engine::Handle<BankPackItemView> m_first;
    engine::Handle<BankPackItemView> m_second;
};

// The bank's code-built templates: the shop page's four kinds of group and their item views.
void RegisterBankTemplates(engine::Engine& engine);
// Gives the item view every part, made under its object (the buy-energy window's buttons are such).
void BuildBankItemParts(engine::GameObject& object, BankItemView& view);

} // namespace windows
