/*
 * Offers boss reward cards in two rounds while the battle is held. MakeCards turns the bonus list
 * into cards, OnSelect remembers the tapped one and brings up the buttons of the current round,
 * and Summon gives what that card stands for. ChooseFree ends the free round by closing the window
 * and opening the second one with the same bonuses, where Buy summons once a pack purchase
 * succeeds. Button and purchase callbacks reach the window through a handle, as they may run after
 * it is gone. Children are found by path, so the names built in RegisterBossRewardTemplates must
 * match the lookups.
 */
#include "windows/boss_reward_window.h"

#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "core/game_logger.h"
#include "core/settings.h"
#include "engine/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "foundation/game_hooks.h"
#include "match/summon_controller.h"
#include "player/user_bank_packs.h"
#include "player/user_data.h"
#include "static_data/static_data.h"
#include "static_data/unit.h"
#include "static_data/unit_type.h"
#include "ui/basic_button.h"
#include "ui/button_text.h"
#include "ui_views/price_buttons.h"
#include "windows/choice_window_parts.h"
#include "windows/window_frames.h"
#include "windows/window_kit.h"

#include <algorithm>
#include <map>
#include <memory>

namespace windows {

namespace {

constexpr const char* TAG = "[BossRewardWindow] ";
constexpr const char* TITLE = "boss_reward_title";
constexpr const char* SUBTITLE = "boss_reward_subtitle";
constexpr const char* TAP_TO_HIDE = "tap_to_hide";
constexpr const char* CHOOSE = "choose_btn";
constexpr const char* FREE = "free";
constexpr const char* MERGE_AVAILABLE = "merge_available";
constexpr const char* MYTHIC_AVAILABLE = "mythic_available";
// Appended to a unit type's ModelId to form the name key of a lucky card: a ModelId of "rare"
// would give "rare_lucky_summon".
constexpr const char* LUCKY_SUMMON_SUFFIX = "_lucky_summon";
// Path from the window root to the blank card built with the template. MakeCards needs it only to
// find the row that the real cards go into.
constexpr const char* CARD_PATTERN = "Content/Cards/Card";
// Five cards fit the row.
constexpr engine::Vector2 CARD_SIZE{170.0f, 250.0f};

void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

// Takes a component and switches its whole object. For a GameObject pointer the plain overload
// above wins, as a non-template is preferred on an equal match.
template <class T> void SetShown(T* component, bool shown) {
    if (component != nullptr) {
        component->GetGameObject().SetActive(shown);
    }
}

// Serves both as the builder of the card template and for the blank card inside the window. The
// name, icon and back go to the base view and to the boss view alike, which lets a lucky card
// overwrite what the base has drawn.
void BuildCard(engine::GameObject& card) {
    ui_views::UnitCardMiniView::Parts parts = frames::BuildMiniCard(card, CARD_SIZE);
    // Both badges use the same offset, -125 for a card 250 high, so they would cover each other if
    // shown together. ShowBadges keeps at most one of them active.
    engine::GameObject& merge = frames::Box(card, "MergeAvailable", {CARD_SIZE.x, 50.0f}, {0.0f, -CARD_SIZE.y / 2.0f});
    // The badge lies over the card, so it must not catch the taps meant for it.
    merge.GetComponent<engine::Image>()->SetRaycastTarget(false);
    engine::RichText& merge_text = frames::Label(merge, "Text", {CARD_SIZE.x, 50.0f});
    engine::GameObject& mythic =
        frames::Box(card, "MythicAvailable", {CARD_SIZE.x, 50.0f}, {0.0f, -CARD_SIZE.y / 2.0f});
    mythic.GetComponent<engine::Image>()->SetRaycastTarget(false);
    engine::RichText& mythic_text = frames::Label(mythic, "Text", {CARD_SIZE.x, 50.0f});
    // Hidden until ShowBadges has a unit and a side to judge by.
    merge.SetActive(false);
    mythic.SetActive(false);
    auto& view = card.AddComponent<UnitCardBossReward>();
    view.SetParts(parts);
    view.SetBossParts({parts.name, parts.icon, parts.card_back, &merge, &merge_text, &mythic, &mythic_text});
}

} // namespace

void UnitCardBossReward::SetBossParts(const BossParts& parts) {
    m_boss_name = engine::Handle<engine::RichText>(parts.name);
    m_boss_icon = engine::Handle<engine::Image>(parts.icon);
    m_boss_back = engine::Handle<engine::Image>(parts.back);
    m_merge_available = engine::Handle<engine::GameObject>(parts.merge_available);
    m_merge_available_text = engine::Handle<engine::RichText>(parts.merge_available_text);
    m_mythic_available = engine::Handle<engine::GameObject>(parts.mythic_available);
    m_mythic_available_text = engine::Handle<engine::RichText>(parts.mythic_available_text);
}

void UnitCardBossReward::Init(const static_data::Unit* unit, OnSelect on_select) {
    // Clears the rarity left by an earlier lucky Init. Otherwise a card given a null unit would
    // still report a type, and Summon would turn it into a lucky summon.
    m_type = nullptr;
    UnitCardMiniView::Init(unit, std::move(on_select));
    ShowBadges();
}

void UnitCardBossReward::Init(const static_data::UnitType& type, OnSelect on_select) {
    m_type = &type;
    // The base is set up with no unit, so the name, icon and type are written after it and are not
    // overwritten by its setup.
    UnitCardMiniView::Init(nullptr, std::move(on_select));
    if (engine::RichText* name = m_boss_name.Get()) {
        name->SetText(foundation::Localize(type.ModelId + LUCKY_SUMMON_SUFFIX));
    }
    if (engine::Image* icon = m_boss_icon.Get()) {
        icon->SetSprite(ui_views::CardBackOf(m_card_icons, type.ModelId));
    }
    SetUnitType(&type);
    ShowBadges();
}

// Runs at the end of both Init overloads, because the result depends on the unit and on the side
// set before. Without a unit or a side both badges are hidden.
void UnitCardBossReward::ShowBadges() {
    if (engine::RichText* text = m_merge_available_text.Get()) {
        text->SetText(foundation::Localize(MERGE_AVAILABLE));
    }
    if (engine::RichText* text = m_mythic_available_text.Get()) {
        text->SetText(foundation::Localize(MYTHIC_AVAILABLE));
    }
    const static_data::Unit* unit = Unit();
    const bool mythic = unit != nullptr && m_side != nullptr && m_side->CanSummonAnyMythic(unit);
    const static_data::UnitType* type = unit != nullptr ? unit->GetUnitType() : nullptr;
    // Mythic takes precedence over merge. With a type that merges and no mythic possible, one such
    // unit on the side gives no badge and two give the merge badge; if a mythic is possible, only
    // that badge shows, however many units there are.
    const bool merge = unit != nullptr && !mythic && type != nullptr && type->CanMerge() && m_side != nullptr &&
                       m_side->GetUnits(*unit).size() > 1;
    SetShown(m_mythic_available.Get(), mythic);
    SetShown(m_merge_available.Get(), merge);
}

bool UnitCardBossReward::MergeAvailableShown() const {
    const engine::GameObject* badge = m_merge_available.Get();
    // Reads the badge's own flag, so the answer does not depend on whether the card or the window
    // around it is active. A missing badge counts as not shown.
    return badge != nullptr && badge->ActiveSelf();
}

bool UnitCardBossReward::MythicAvailableShown() const {
    const engine::GameObject* badge = m_mythic_available.Get();
    return badge != nullptr && badge->ActiveSelf();
}

engine::Handle<BossRewardWindow> BossRewardWindow::Of(const std::vector<static_data::Wave::BonusType>& bonuses,
                                                      bool ad, battle::PlayfieldView* playfield) {
    // The setup captures the arguments by reference, so it relies on being run before this call
    // returns.
    return windows::Of<BossRewardWindow>(false, true,
                                         [&](BossRewardWindow& window) { window.Init(bonuses, ad, playfield); });
}

ui::ButtonText* BossRewardWindow::SelectButton() const {
    return frames::ButtonAt(GetGameObject(), "Content/Select");
}

ui::ButtonText* BossRewardWindow::BtnForAd() const {
    return frames::ButtonAt(GetGameObject(), "Content/ForAd");
}

ui_views::ButtonTextIcon* BossRewardWindow::BtnForMoney() const {
    engine::GameObject* found = GetGameObject().Find("Content/ForMoney");
    return found != nullptr ? found->GetComponent<ui_views::ButtonTextIcon>() : nullptr;
}

ui::ButtonText* BossRewardWindow::BtnClose() const {
    return frames::ButtonAt(GetGameObject(), "Content/Close");
}

// A card that no longer exists stays in the list as null, which keeps the positions of the others.
// Callers must check each entry.
std::vector<UnitCardBossReward*> BossRewardWindow::Cards() const {
    std::vector<UnitCardBossReward*> cards;
    for (const engine::Handle<UnitCardBossReward>& card : m_cards) {
        cards.push_back(card.Get());
    }
    return cards;
}

void BossRewardWindow::Init(const std::vector<static_data::Wave::BonusType>& bonuses, bool ad,
                            battle::PlayfieldView* playfield) {
    m_bonuses = bonuses;
    m_ad = ad;
    // Stored before anything else is set up, because SetupSecondOffer and MakeCards both read the
    // playfield from this handle.
    m_playfield = engine::Handle<battle::PlayfieldView>(playfield);
    if (playfield != nullptr) {
        // The battle is held from here until OnClose or OnDestroy releases it.
        m_pause.Hold(playfield, ClassName());
        // The controller is kept apart from the playfield so that Buy can pass it on to a purchase
        // answer. With no playfield it stays empty and Summon does nothing.
        m_summon = engine::Handle<match::SummonController>(
            playfield->Player().GetGameObject().GetComponent<match::SummonController>());
    }
    engine::GameObject& root = GetGameObject();
    frames::SetLabelAt(root, "Content/Title", foundation::Localize(TITLE));
    frames::SetLabelAt(root, "Content/SubTitle", foundation::Localize(SUBTITLE));
    engine::Handle<BossRewardWindow> self(this);
    if (ui::ButtonText* close = BtnClose()) {
        // The close button is offered in the second round only; in the free round the way on is to
        // pick a card and confirm it.
        close->GetGameObject().SetActive(ad);
        close->SetOnClick([self] {
            if (BossRewardWindow* window = self.Get()) {
                window->Close();
            }
        });
    }
    if (ui::ButtonText* select = SelectButton()) {
        select->SetText(foundation::Localize(CHOOSE));
        select->SetOnClick([self] {
            if (BossRewardWindow* window = self.Get()) {
                window->ChooseFree();
            }
        });
        // Stays hidden until OnSelect has a card, so there is something to confirm when it
        // appears.
        select->GetGameObject().SetActive(false);
    }
    // Hidden in both rounds at first. OnSelect shows them in the second round once a card is
    // picked.
    SetShown(BtnForAd(), false);
    SetShown(BtnForMoney(), false);
    if (ad) {
        SetupSecondOffer();
    }
    if (ui::ButtonText* hide = frames::ButtonAt(root, "Content/TapToHide")) {
        hide->SetText(foundation::Localize(TAP_TO_HIDE));
        // Only the opacity changes and the window object stays active: pressing sets 0 so that the
        // battlefield can be seen, releasing sets 1 again. The lambda is copied into both
        // callbacks and looks the window up on each call.
        auto alpha = [self](float value) {
            BossRewardWindow* window = self.Get();
            if (engine::CanvasGroup* group = window != nullptr ? window->GetCanvasGroup() : nullptr) {
                group->SetAlpha(value);
            }
        };
        hide->SetOnDownCallback([alpha] { alpha(0.0f); });
        hide->SetOnUpCallback([alpha] { alpha(1.0f); });
    }
    MakeCards();
}

// Makes the cards in the order of the bonuses. A random bonus becomes a lucky card of its type,
// while any other gets one concrete unit, drawn here and shown before the player chooses. The
// second round runs this anew, so its units may differ from those of the first.
void BossRewardWindow::MakeCards() {
    battle::PlayfieldView* playfield = m_playfield.Get();
    engine::GameObject* pattern = GetGameObject().Find(CARD_PATTERN);
    if (playfield == nullptr || pattern == nullptr || pattern->Parent() == nullptr) {
        core::GameLogger::error(std::string(TAG) + "No battle or no card row for the reward");
        return;
    }
    const static_data::StaticData& data = playfield->Static();
    // Each rarity's candidates are gathered once; a pick takes its unit out, so two cards of one rarity differ while
    // there are units left.
    std::map<const static_data::UnitType*, std::vector<const static_data::Unit*>> candidates;
    auto take = [&](const static_data::UnitType* type) -> const static_data::Unit* {
        // The list is filled only when the type is first seen. An emptied list is therefore not
        // filled again: with one unit of a type and two bonuses for it, the first card gets the
        // unit and the second gets null.
        auto [it, fresh] = candidates.try_emplace(type);
        if (fresh) {
            for (const auto& [id, unit] : data.Units().All()) {
                if (unit.GetUnitType() == type) {
                    it->second.push_back(&unit);
                }
            }
        }
        std::vector<const static_data::Unit*>& left = it->second;
        if (left.empty()) {
            return nullptr;
        }
        // The bound is the current size, which shrinks with each pick: with three units left it is
        // 3, then 2, then 1.
        const auto index = static_cast<std::size_t>(playfield->Random().Range(0, static_cast<int>(left.size())));
        const static_data::Unit* unit = left[index];
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
        return unit;
    };
    engine::Handle<BossRewardWindow> self(this);
    auto on_select = [self](ui_views::UnitCardMiniView& card) {
        BossRewardWindow* window = self.Get();
        // The base view reports the tap with its own type, so the card is cast back to reach the
        // boss reward data.
        auto* boss_card = dynamic_cast<UnitCardBossReward*>(&card);
        if (window != nullptr && boss_card != nullptr) {
            window->OnSelect(*boss_card);
        }
    };
    pattern->SetActive(true);
    for (const static_data::Wave::BonusType& bonus : m_bonuses) {
        const static_data::UnitType* type = bonus.GetType(data);
        engine::GameObject* object = GetEngine().Instantiate(CARD_TEMPLATE, pattern->Parent());
        auto* card = object != nullptr ? object->GetComponent<UnitCardBossReward>() : nullptr;
        if (card == nullptr) {
            core::GameLogger::error(std::string(TAG) + "No card template " + CARD_TEMPLATE);
            // The bonus is skipped without an entry in m_cards, so from here on positions in the
            // card list no longer equal positions in the bonus list.
            continue;
        }
        // Must come before Init, which ends by working out the badges from this side.
        card->SetSide(&playfield->Player());
        if (type == nullptr || type == data.UnitTypes().UnknownItem()) {
            core::GameLogger::error(std::string(TAG) + "A bonus names the unknown unit type " +
                                    std::to_string(bonus.UnitTypeId));
            // The cast selects the unit overload of Init. The card still takes its place in the
            // row but gives nothing when chosen.
            card->Init(static_cast<const static_data::Unit*>(nullptr), on_select);
        } else if (bonus.Random) {
            card->Init(*type, on_select);
        } else {
            const static_data::Unit* unit = take(type);
            if (unit == nullptr) {
                core::GameLogger::warning(std::string(TAG) + "No unit of type \"" + type->ModelId +
                                          "\" left for a card: it gives nothing");
            }
            card->Init(unit, on_select);
        }
        m_cards.emplace_back(card);
    }
    // The blank card has served to locate the row and must not be seen among the real ones.
    pattern->SetActive(false);
}

// Leaves exactly the tapped card checked among the living ones. A later tap on another card simply
// replaces the selection; the buttons are already visible by then.
void BossRewardWindow::OnSelect(UnitCardBossReward& card) {
    m_selected_card = engine::Handle<UnitCardBossReward>(&card);
    for (const engine::Handle<UnitCardBossReward>& other : m_cards) {
        if (UnitCardBossReward* alive = other.Get()) {
            alive->SetChecked(alive == &card);
        }
    }
    if (!m_ad) {
        SetShown(SelectButton(), true);
    } else {
        SetShown(BtnForAd(), true);
        SetShown(BtnForMoney(), true);
    }
}

// No value means that no living card is selected, which stops ChooseFree and Buy. A value with
// both pointers null is different: the card gives nothing, yet the choice counts and the flow goes
// on.
std::optional<BossRewardWindow::Choice> BossRewardWindow::SelectedChoice() const {
    const UnitCardBossReward* card = m_selected_card.Get();
    if (card == nullptr) {
        return std::nullopt;
    }
    return Choice{card->Unit(), card->UnitType()};
}

// Static and fed by value, so it works without the window. It finds the battle through the
// controller and does nothing if the controller has gone or the battle has finished.
void BossRewardWindow::Summon(const engine::Handle<match::SummonController>& summon, const Choice& choice) {
    match::SummonController* controller = summon.Get();
    battle::PlayerComponent* side = controller != nullptr ? controller->Player() : nullptr;
    battle::PlayfieldView* playfield = side != nullptr ? side->Playfield() : nullptr;
    if (playfield == nullptr || playfield->IsFinished()) {
        return;
    }
    // A concrete unit wins over a type. A type alone is summoned with a chance from the settings:
    // the epic one for EPIC, the legend one for any other type.
    if (choice.unit != nullptr) {
        controller->Summon(*choice.unit);
    } else if (choice.type != nullptr) {
        const core::Settings& settings = playfield->Settings();
        const float chance = choice.type->ModelId == static_data::UnitType::EPIC ? settings.BossRewardChanceEpic
                                                                                 : settings.BossRewardChanceLegend;
        controller->Summon(*choice.type, chance);
    }
}

void BossRewardWindow::ChooseFree() {
    const std::optional<Choice> choice = SelectedChoice();
    // A second tap while the window is already closing must not summon again or open another
    // offer.
    if (!choice || IsClosing()) {
        return;
    }
    Summon(m_summon, *choice);
    // Copied before Close, so that nothing below depends on the state of this window.
    const std::vector<static_data::Wave::BonusType> bonuses = m_bonuses;
    battle::PlayfieldView* playfield = m_playfield.Get();
    // The tag goes with this window before the second offer takes it again.
    Close();
    // The chain ends with this window: with the flag true OnSelect no longer shows the button that
    // leads to ChooseFree.
    Of(bonuses, true, playfield);
}

// Ties the two buttons to the packs named in the settings. Both end in Buy, which receives the
// pack id and, where there are any, the advert options.
void BossRewardWindow::SetupSecondOffer() {
    battle::PlayfieldView* playfield = m_playfield.Get();
    player::UserData* user = playfield != nullptr ? playfield->Player().User() : nullptr;
    player::UserBankPacks* packs = user != nullptr ? user->BankPacks() : nullptr;
    if (playfield == nullptr || packs == nullptr) {
        core::GameLogger::error(std::string(TAG) + "No battle or no shop packs for the second offer");
        return;
    }
    const core::Settings& settings = playfield->Settings();
    if (ui::ButtonText* ad = BtnForAd()) {
        ad->SetText(foundation::Localize(FREE));
    }
    engine::Handle<BossRewardWindow> self(this);
    BindPackOffer(BtnForAd(), BtnForMoney(), *packs, settings.BossRewardForAdvertId, settings.BossRewardForMoneyId, TAG,
                  [self](std::int32_t pack_id, const std::optional<network::AdOptions>& options) {
                      if (BossRewardWindow* window = self.Get()) {
                          window->Buy(pack_id, options);
                      }
                  });
}

void BossRewardWindow::Buy(std::int32_t pack_id, const std::optional<network::AdOptions>& ad_options) {
    const std::optional<Choice> choice = SelectedChoice();
    battle::PlayfieldView* playfield = m_playfield.Get();
    player::UserData* user = playfield != nullptr ? playfield->Player().User() : nullptr;
    player::UserBankPacks* packs = user != nullptr ? user->BankPacks() : nullptr;
    const player::UserBankPackItem* pack = packs != nullptr ? packs->Get(pack_id) : nullptr;
    // Refuses a purchase with no card selected, with a pack that is not in the bank, or while an
    // earlier purchase is still waiting for its answer.
    if (!choice || pack == nullptr || m_buying) {
        return;
    }
    // Set before the request, because a handler that ran at once would clear the flag and a later
    // assignment would leave it stuck at true.
    m_buying = true;
    engine::Handle<BossRewardWindow> self(this);
    // The summon and its choice are held by value: the answer may come after the window has gone.
    packs->Buy(*pack, ad_options)
        .Done(
            [self, summon = m_summon, choice = *choice](const std::vector<static_data::ItemCount>&) {
                // Comes before the window check, so the reward does not depend on the window being
                // alive.
                Summon(summon, choice);
                if (BossRewardWindow* window = self.Get()) {
                    window->m_buying = false;
                    window->Close();
                }
            },
            [self](const engine::Error& error) {
                if (!error.IsEmpty()) {
                    core::GameLogger::warning(std::string(TAG) + "The purchase failed: " + error.ToString());
                }
                if (BossRewardWindow* window = self.Get()) {
                    // The window stays open after a failure, and clearing the flag lets the player
                    // try again. An empty error is not logged.
                    window->m_buying = false;
                }
            });
}

void BossRewardWindow::OnClose() {
    m_pause.Release();
}

void BossRewardWindow::OnDestroy() {
    // Covers a window that is destroyed without having been closed, which would otherwise leave
    // its hold on the battle in place.
    m_pause.Release();
    ui::AbstractWindow::OnDestroy();
}

void RegisterBossRewardTemplates(engine::Engine& engine) {
    // An already registered card template is kept, so calling this again does not replace it.
    if (!engine.HasTemplate(BossRewardWindow::CARD_TEMPLATE)) {
        engine.RegisterTemplate(BossRewardWindow::CARD_TEMPLATE, BuildCard);
    }
    frames::RegisterWindowTemplate<BossRewardWindow>(engine, [](engine::GameObject& root) {
        engine::GameObject& content = *frames::MakePopup(root, {1000.0f, 1400.0f}).content;
        frames::Label(content, "Title", {900.0f, 100.0f}, {0.0f, 600.0f});
        frames::Label(content, "SubTitle", {900.0f, 70.0f}, {0.0f, 500.0f});
        engine::GameObject& cards = root.GetEngine().CreateObject("Cards", &content);
        frames::AddRect(cards, {960.0f, 300.0f}, {0.0f, 150.0f});
        auto& row = cards.AddComponent<engine::HorizontalLayoutGroup>();
        // Five cards of 170 with four gaps of 12 take 898 of the row's 960. A sixth would need
        // 1080 and no longer fit.
        row.SetSpacing(12.0f);
        row.SetChildAlignment(engine::TextAnchor::MiddleCenter);
        // Its name and place give the path in CARD_PATTERN.
        BuildCard(root.GetEngine().CreateObject("Card", &cards));
        // Select sits between the places of the two purchase buttons. They can overlap freely,
        // since OnSelect shows either Select or the other pair, depending on the round.
        frames::TextButton(content, "Select", {0.0f, -250.0f});
        frames::TextButton(content, "ForAd", {-200.0f, -250.0f});
        frames::PriceButton(content, "ForMoney", {200.0f, -250.0f});
        frames::TextButton(content, "Close", {400.0f, 600.0f}).GetGameObject().GetComponent<engine::RectTransform>()
            ->SetSizeDelta({120.0f, 120.0f});
        frames::TextButton(content, "TapToHide", {0.0f, -500.0f});
        root.AddComponent<BossRewardWindow>();
    });
}

} // namespace windows
