#pragma once

#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/game_object.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/sprite.h"
#include "ui/basic_button.h"
#include "ui_views/card_count_view.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace player {
class UserUnit;
}

namespace static_data {
class Unit;
class UnitType;
} // namespace static_data

namespace ui_views {

class ItemCountView;

// Card backings by unit type code ("Common" .. "Mythical").
using CardBacks = std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>>;

// The full card of a collection unit: picture, name, level, the cards held towards the next level, the upgrade
// badge and, for a unit not owned yet, its price. Follows the player's cards, first currency, level and ownership.
class UnitCardView : public engine::Component, public IUnitCardInit {
public:
    struct Parts {
        engine::RichText* name = nullptr; // optional
        engine::RichText* level = nullptr; // optional
        engine::RichText* progress_text = nullptr;
        engine::Image* icon = nullptr;
        engine::Image* card_back = nullptr;
        engine::Image* progress_bar = nullptr;
        engine::Slider* progress = nullptr;
        ui::BasicButton* select_button = nullptr; // optional
        engine::GameObject* mythic_item_icon = nullptr; // optional
        engine::GameObject* upgrade_notif = nullptr; // optional
        ItemCountView* price = nullptr; // optional
    };
    // Set on the template.
    void SetParts(const Parts& parts);
    void SetCardBacks(CardBacks backs) { m_card_backs = std::move(backs); }
    engine::Color32 CommonBarColor{255, 255, 255, 255};
    engine::Color32 MythicBarColor{255, 255, 255, 255};

    void Init(player::UserUnit* user_unit) override;
    // The player's record of that unit; the full card has no select action of its own.
    void Init(const static_data::Unit* unit, std::function<void()> on_select) override;
    void UpdateUpgradePrice();

    player::UserUnit* Unit() const { return m_unit; }
    ui::BasicButton* SelectButton() const { return m_select_btn.Get(); }

protected:
    void OnDestroy() override;

private:
    engine::Handle<engine::RichText> m_name;
    engine::Handle<engine::RichText> m_level;
    engine::Handle<engine::RichText> m_progress_text;
    engine::Handle<engine::Image> m_icon;
    engine::Handle<engine::Image> m_card_back;
    engine::Handle<engine::Image> m_progress_bar;
    engine::Handle<engine::Slider> m_progress;
    engine::Handle<ui::BasicButton> m_select_btn;
    engine::Handle<engine::GameObject> m_mythic_item_icon;
    engine::Handle<engine::GameObject> m_upgrade_notif;
    engine::Handle<ItemCountView> m_price;
    CardBacks m_card_backs;
    player::UserUnit* m_unit = nullptr;
    engine::CompositeDisposable m_subscriptions;
};

// The small card of a static unit: picture, rarity backing, name and a check mark.
class UnitCardMiniView : public engine::Component, public IUnitCardInit {
public:
    using OnSelect = std::function<void(UnitCardMiniView&)>;

    struct Parts {
        engine::Image* icon = nullptr;
        engine::Image* card_back = nullptr; // optional
        engine::GameObject* checker = nullptr; // optional
        engine::RichText* name = nullptr; // optional
        ui::BasicButton* button = nullptr; // optional
    };
    // Set on the template.
    void SetParts(const Parts& parts);
    void SetCardBacks(CardBacks backs) { m_card_backs = std::move(backs); }

    virtual void Init(const static_data::Unit* unit, OnSelect on_select);
    void Init(player::UserUnit* user_unit) override;
    void Init(const static_data::Unit* unit, std::function<void()> on_select) override;
    void SetUnitType(const static_data::UnitType* type);

    const static_data::Unit* Unit() const { return m_unit; }
    bool Checked() const { return m_checked; }
    void SetChecked(bool checked);

private:
    engine::Handle<engine::Image> m_icon;
    engine::Handle<engine::Image> m_card_back;
    engine::Handle<engine::GameObject> m_checker;
    engine::Handle<engine::RichText> m_name;
    engine::Handle<ui::BasicButton> m_button;
    CardBacks m_card_backs;
    OnSelect m_on_select;
    const static_data::Unit* m_unit = nullptr;
    bool m_checked = false;
};

// The backing of a type code, null when the table has none.
std::shared_ptr<engine::Sprite> CardBackOf(const CardBacks& backs, std::string_view type_code);

} // namespace ui_views
