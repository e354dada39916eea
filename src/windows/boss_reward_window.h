#pragma once

#include "engine/engine.h"
#include "engine/object.h"
#include "network/ad_options.h"
#include "static_data/wave.h"
#include "ui/abstract_window.h"
#include "ui_views/unit_card_view.h"
#include "windows/battle_pause.h"

#include <optional>
#include <vector>

namespace battle {
class PlayerComponent;
class PlayfieldView;
} // namespace battle

namespace match {
class SummonController;
}

namespace ui {
class BasicButton;
class ButtonText;
} // namespace ui

namespace ui_views {
class ButtonTextIcon;
}

namespace windows {

// A card of the boss reward: a unit of the offered rarity, or a lucky summon of that rarity. A unit card shows
// "mythic available" when the side could then complete one of the player's mythic recipes, else "merge available"
// when the side holds more than one of that unit already (and its rarity merges).
class UnitCardBossReward : public ui_views::UnitCardMiniView {
public:
    struct BossParts {
        engine::RichText* name = nullptr;
        engine::Image* icon = nullptr;
        engine::Image* back = nullptr;
        engine::GameObject* merge_available = nullptr;
        engine::RichText* merge_available_text = nullptr;
        engine::GameObject* mythic_available = nullptr;
        engine::RichText* mythic_available_text = nullptr;
    };
    // Set on the template.
    void SetBossParts(const BossParts& parts);
    // The pictures of the lucky cards by unit type code.
    void SetCardIcons(ui_views::CardBacks icons) { m_card_icons = std::move(icons); }
    // The side whose units the badges count; before Init.
    void SetSide(battle::PlayerComponent* side) { m_side = side; }

    using UnitCardMiniView::Init;
    void Init(const static_data::Unit* unit, OnSelect on_select) override;
    // A lucky card of the rarity.
    void Init(const static_data::UnitType& type, OnSelect on_select);

    // The rarity of a lucky card; none for a unit card.
    const static_data::UnitType* UnitType() const { return m_type; }
    bool MergeAvailableShown() const;
    bool MythicAvailableShown() const;

private:
    void ShowBadges();

    engine::Handle<engine::RichText> m_boss_name;
    engine::Handle<engine::Image> m_boss_icon;
    engine::Handle<engine::Image> m_boss_back;
    engine::Handle<engine::GameObject> m_merge_available;
    engine::Handle<engine::RichText> m_merge_available_text;
    engine::Handle<engine::GameObject> m_mythic_available;
    engine::Handle<engine::RichText> m_mythic_available_text;
    ui_views::CardBacks m_card_icons;
    battle::PlayerComponent* m_side = nullptr;
    const static_data::UnitType* m_type = nullptr;
};

// The reward for a killed boss, while the battle waits: one card of the wave's bonus list for free, then a second
// offer of the same list for an advert or the price of a pack, which the player may also close. What a pick gives
// is kept apart from the window, so a purchase answered after the window went still summons it.
class BossRewardWindow : public ui::AbstractWindow {
public:
    static constexpr const char* CARD_TEMPLATE = "Windows/BossRewardWindow/Card";

    // Null when the window service refused it.
    static engine::Handle<BossRewardWindow> Of(const std::vector<static_data::Wave::BonusType>& bonuses, bool ad,
                                               battle::PlayfieldView* playfield);
    void Init(const std::vector<static_data::Wave::BonusType>& bonuses, bool ad, battle::PlayfieldView* playfield);
    void OnSelect(UnitCardBossReward& card);

    bool IsAd() const { return m_ad; }
    // The cards in bonus order.
    std::vector<UnitCardBossReward*> Cards() const;
    UnitCardBossReward* SelectedCard() const { return m_selected_card.Get(); }
    ui::ButtonText* SelectButton() const;
    ui::ButtonText* BtnForAd() const;
    ui_views::ButtonTextIcon* BtnForMoney() const;
    ui::ButtonText* BtnClose() const;

protected:
    void OnClose() override;
    void OnDestroy() override;

private:
    // What a card gives: exactly that unit, or a lucky summon of the rarity; nothing when neither is set.
    struct Choice {
        const static_data::Unit* unit = nullptr;
        const static_data::UnitType* type = nullptr;
    };
    static void Summon(const engine::Handle<match::SummonController>& summon, const Choice& choice);
    std::optional<Choice> SelectedChoice() const;
    void MakeCards();
    void ChooseFree();
    void Buy(std::int32_t pack_id, const std::optional<network::AdOptions>& ad_options);
    void SetupSecondOffer();

    std::vector<static_data::Wave::BonusType> m_bonuses;
    bool m_ad = false;
    engine::Handle<battle::PlayfieldView> m_playfield;
    engine::Handle<match::SummonController> m_summon;
    std::vector<engine::Handle<UnitCardBossReward>> m_cards;
    engine::Handle<UnitCardBossReward> m_selected_card;
    BattlePause m_pause;
    bool m_buying = false;
};

void RegisterBossRewardTemplates(engine::Engine& engine);

} // namespace windows
