/*
 * Ties the lobby's buttons to the player's state. OnAwake sets what needs no player data, then
 * subscribes to the reactive values that drive the dots, progress and visibility; where the state
 * is absent it stops early. State callbacks hold a Handle to their button and check it before use,
 * because the player's data can outlive the button. Window clicks look up the lobby's opener at
 * the moment of the click. Subscriptions live in members and are disposed in OnButtonDestroyed
 * before the base class does its own teardown.
 */
#include "hud/lobby/lobby_buttons.h"

#include "core/game_logger.h"
#include "core/settings.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/sprite_renderer.h"
#include "foundation/game_hooks.h"
#include "hud/lobby/lobby_hooks.h"
#include "hud/lobby/lobby_windows.h"
#include "hud/lobby/main_screen.h"
#include "hud/lobby/shop_screen.h"
#include "battle/playfield_holder.h"
#include "battle/playfield_view.h"
#include "battle/player_component.h"
#include "match/hunting_component.h"
#include "player/user_bank_pack_item.h"
#include "player/user_bank_packs.h"
#include "player/user_offers.h"
#include "static_data/monster.h"
#include "ui_views/icon_placer.h"
#include "player/player_context.h"
#include "player/user_achievements.h"
#include "player/user_daily_quests.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "player/user_pass.h"
#include "static_data/static_data.h"
#include "ui_views/views_hooks.h"

#include <string>

using core::GameLogger;

namespace hud {

namespace {

constexpr const char* TAG = "[LobbyButtons] ";

// Opens a window of the lobby's opener; a refused or missing window is logged.
void OpenLobbyWindow(ui::AbstractWindow* (ILobbyWindows::*open)(), const char* class_name) {
    // Read at each click and not at creation, so an opener set after the button was made is still
    // found. The null test comes first, which keeps the member call from running on a missing
    // opener.
    ILobbyWindows* windows = Lobby().windows;
    if (windows == nullptr || (windows->*open)() == nullptr) {
        GameLogger::error(std::string(TAG) + "Failed to open " + class_name);
    }
}

} // namespace

void SetTreeOpaque(engine::GameObject& object, bool opaque) {
    // The alpha is overwritten, not scaled: a graphic at 0.5 that is hidden and shown again comes
    // back at 1.
    const float alpha = opaque ? 1.0f : 0.0f;
    for (engine::Graphic* graphic : object.GetComponentsInChildren<engine::Graphic>(true)) {
        graphic->SetAlpha(alpha);
    }
    for (engine::SpriteRenderer* renderer : object.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        // A sprite's alpha is part of its colour, so the colour is read, changed and written back
        // to keep its tint.
        engine::Color color = renderer->Color();
        color.a = alpha;
        renderer->SetColor(color);
    }
}

void BuyEnergyButton::OnAwake() {
    SetOnClick([] { OpenLobbyWindow(&ILobbyWindows::BuyEnergyWindow, "BuyEnergyWindow"); });
}

void SettingsButton::OnAwake() {
    SetOnClick([] { OpenLobbyWindow(&ILobbyWindows::SettingsWindow, "SettingsWindow"); });
}

// --- PassButton ---

void PassButton::SetParts(engine::GameObject* notif, engine::GameObject* completed) {
    m_notif = engine::Handle<engine::GameObject>(notif);
    m_completed = engine::Handle<engine::GameObject>(completed);
}

// Label and click are set before the pass is looked up, so the button still opens its window for a
// player without a pass; only the dot and the completed mark then stay as the template has them.
void PassButton::OnAwake() {
    SetText(foundation::Localize("pass_button"));
    SetOnClick([] { OpenLobbyWindow(&ILobbyWindows::PassWindow, "PassWindow"); });
    player::UserData* user = LobbyUser();
    player::UserPass* pass = user != nullptr ? user->Pass() : nullptr;
    if (pass == nullptr) {
        return;
    }
    engine::Handle<PassButton> self(this);
    // The delivered value is ignored on purpose: the dot depends on three properties together, so
    // whichever changes, UpdateNotif reads all of them again.
    auto update = [self](const bool&) {
        if (PassButton* button = self.Get()) {
            button->UpdateNotif();
        }
    };
    m_subscriptions.Add(pass->HasUncollectedReward().Subscribe(update));
    m_subscriptions.Add(pass->IsMaxLevel().Subscribe(update));
    m_subscriptions.Add(pass->IsPaid().Subscribe(update));
    m_subscriptions.Add(pass->IsCompleted().Subscribe([self](const bool& completed) {
        PassButton* button = self.Get();
        if (engine::GameObject* mark = button != nullptr ? button->m_completed.Get() : nullptr) {
            mark->SetActive(completed);
        }
    }));
}

void PassButton::UpdateNotif() {
    player::UserData* user = LobbyUser();
    const player::UserPass* pass = user != nullptr ? user->Pass() : nullptr;
    engine::GameObject* notif = m_notif.Get();
    if (pass == nullptr || notif == nullptr) {
        return;
    }
    // At the top level with nothing to collect, an unpaid pass still shows the dot and a paid one
    // does not. Below the top level only an uncollected reward counts.
    notif->SetActive(pass->HasUncollectedReward().Value() ||
                     (pass->IsMaxLevel().Value() && !pass->IsPaid().Value()));
}

void PassButton::OnButtonDestroyed() {
    m_subscriptions.Dispose();
    ui::ButtonText::OnButtonDestroyed();
}

// --- QuestsButton ---

void QuestsButton::SetParts(engine::GameObject* notif, engine::Image* icon) {
    m_notif = engine::Handle<engine::GameObject>(notif);
    m_icon = engine::Handle<engine::Image>(icon);
}

void QuestsButton::OnAwake() {
    const char* label = m_kind == Kind::All     ? "quests_button"
                        : m_kind == Kind::Daily ? "quests_daily"
                                                : "quests_achievement";
    SetText(foundation::Localize(label));
    // The Achievements kind gets no click handler here; the other two open the same quests window.
    if (m_kind != Kind::Achievements) {
        SetOnClick([] { OpenLobbyWindow(&ILobbyWindows::QuestsWindow, "QuestsWindow"); });
    }
    player::UserData* user = LobbyUser();
    if (user == nullptr) {
        return;
    }
    engine::Handle<QuestsButton> self(this);
    // Only the combined button fades with the availability of quests; the Daily and Achievements
    // kinds keep their alpha.
    if (m_kind == Kind::All) {
        m_subscriptions.Add(user->IsQuestsAvailable().Subscribe([self](const bool& available) {
            if (QuestsButton* button = self.Get()) {
                SetTreeOpaque(button->GetGameObject(), available);
            }
        }));
    }
    // Shared by every source the kind follows, so it rereads them all instead of trusting the one
    // value it is given: a daily quest turning false must not clear the dot while an achievement
    // still waits.
    auto update = [self](const bool&) {
        if (QuestsButton* button = self.Get()) {
            button->UpdateNotif();
        }
    };
    // Each kind follows just its own sources: Daily the two daily ones, Achievements the third,
    // All the three together. UpdateNotif repeats these conditions, so a new source has to be
    // added in both places.
    if (m_kind != Kind::Achievements && user->DailyQuests() != nullptr) {
        m_subscriptions.Add(user->DailyQuests()->HasCollectableDailyQuest().Subscribe(update));
        m_subscriptions.Add(user->DailyQuests()->HasCollectableDailyStep().Subscribe(update));
    }
    if (m_kind != Kind::Daily && user->Achievements() != nullptr) {
        m_subscriptions.Add(user->Achievements()->HasCollectableAchievements().Subscribe(update));
    }
}

void QuestsButton::UpdateNotif() {
    player::UserData* user = LobbyUser();
    engine::GameObject* notif = m_notif.Get();
    if (user == nullptr || notif == nullptr) {
        return;
    }
    // Starts false, so an absent part of the player's state counts as nothing to collect. For All,
    // no daily reward but one collectable achievement gives false, then true, and the dot shows.
    bool shown = false;
    if (m_kind != Kind::Achievements && user->DailyQuests() != nullptr) {
        shown = user->DailyQuests()->HasCollectableDailyQuest().Value() ||
                user->DailyQuests()->HasCollectableDailyStep().Value();
    }
    if (m_kind != Kind::Daily && user->Achievements() != nullptr) {
        shown = shown || user->Achievements()->HasCollectableAchievements().Value();
    }
    notif->SetActive(shown);
}

void QuestsButton::OnButtonDestroyed() {
    m_subscriptions.Dispose();
    ui::ButtonText::OnButtonDestroyed();
}

// --- RecruitButton ---

void RecruitButton::SetParts(engine::Slider* slider, engine::RichText* user_amount, engine::GameObject* notif,
                             engine::Image* icon) {
    m_slider = engine::Handle<engine::Slider>(slider);
    m_user_amount = engine::Handle<engine::RichText>(user_amount);
    m_notif = engine::Handle<engine::GameObject>(notif);
    m_icon = engine::Handle<engine::Image>(icon);
}

void RecruitButton::OnAwake() {
    SetText(foundation::Localize("recruit_button"));
    SetOnClick([] { OpenLobbyWindow(&ILobbyWindows::RecruitWindow, "RecruitWindow"); });
    player::UserData* user = LobbyUser();
    player::PlayerContext* context = ui_views::Hooks().player;
    const static_data::StaticData* data = context != nullptr ? context->Static() : nullptr;
    if (user == nullptr) {
        return;
    }
    engine::Handle<RecruitButton> self(this);
    // Followed before the cost is examined, so the button fades correctly even when the cost data
    // below is missing.
    m_subscriptions.Add(user->IsRecruitAvailable().Subscribe([self](const bool& available) {
        if (RecruitButton* button = self.Get()) {
            SetTreeOpaque(button->GetGameObject(), available);
        }
    }));
    const core::Settings* settings = data != nullptr ? data->Settings() : nullptr;
    // Without a cost or the player's items there is no progress to show; the slider, amount text
    // and dot keep their template state.
    if (settings == nullptr || !settings->RecruitCost || user->Items() == nullptr) {
        return;
    }
    const int64_t cost = settings->RecruitCost->Count;
    if (engine::Slider* slider = m_slider.Get()) {
        // The maximum is set before the amount is followed, so the first amount is already
        // measured against the recruit cost.
        slider->SetMaxValue(static_cast<float>(cost));
    }
    const static_data::Item* item = data->Items().Get(settings->RecruitCost->ItemId);
    const auto* amount = item != nullptr ? user->Items()->GetReactiveProperty(item) : nullptr;
    // Covers both an item id unknown to the static data and an item for which the player has no
    // property.
    if (amount == nullptr) {
        GameLogger::warning(std::string(TAG) + "no recruit cost item " + std::to_string(settings->RecruitCost->ItemId));
        return;
    }
    // The cost is captured by value, so the callback does not depend on the settings object. With
    // a cost of 10, holding 7 gives "7/10" and no dot; holding 12 gives "12/10" and a dot, since
    // the text is not capped.
    m_subscriptions.Add(amount->Subscribe([self, cost](const int64_t& have) {
        RecruitButton* button = self.Get();
        if (button == nullptr) {
            return;
        }
        if (engine::Slider* slider = button->m_slider.Get()) {
            slider->SetValue(static_cast<float>(have));
        }
        if (engine::RichText* text = button->m_user_amount.Get()) {
            text->SetText(std::to_string(have) + "/" + std::to_string(cost));
        }
        if (engine::GameObject* notif = button->m_notif.Get()) {
            notif->SetActive(have >= cost);
        }
    }));
}

void RecruitButton::OnButtonDestroyed() {
    m_subscriptions.Dispose();
    ui::ButtonText::OnButtonDestroyed();
}

// --- StarterPackIcon ---

void StarterPackIcon::OnAwake() {
    player::UserData* user = LobbyUser();
    // With no bank packs to follow, nothing here subscribes, so the icon is hidden and no later
    // update of this class brings it back.
    if (user == nullptr || user->BankPacks() == nullptr) {
        GetGameObject().SetActive(false);
        return;
    }
    engine::Handle<StarterPackIcon> self(this);
    m_subscriptions.Add(user->BankPacks()->OnUpdateReactiveEvent().Subscribe([self] {
        if (StarterPackIcon* icon = self.Get()) {
            icon->Update();
        }
    }));
}

// Runs on each bank update and looks the pack up afresh. The pointer is used only within this
// call, because the packs last only until the next bank update.
void StarterPackIcon::Update() {
    player::UserData* user = LobbyUser();
    const static_data::StaticData* data = LobbyStatic();
    const core::Settings* settings = data != nullptr ? data->Settings() : nullptr;
    const player::UserBankPackItem* pack = user != nullptr && user->BankPacks() != nullptr && settings != nullptr
                                               ? user->BankPacks()->Get(settings->StarterPack1)
                                               : nullptr;
    // Hiding the object does not end the subscription, so a later update that finds the pack can
    // show it again.
    GetGameObject().SetActive(pack != nullptr);
    if (pack == nullptr) {
        return;
    }
    SetText(pack->Name());
    // The click captures nothing: the main screen is found when clicked, and the shop tab is
    // selected before the shop is asked to scroll.
    SetOnClick([] {
        MainScreen* screen = CurrentMainScreen();
        if (screen == nullptr) {
            return;
        }
        screen->SelectTab(MainScreen::TAB_SHOP, true);
        if (hud::ShopScreen* shop = screen->ShopScreen()) {
            shop->ScrollToKind(ShopScreen::GroupKind::StarterPacks).Done();
        }
    });
}

void StarterPackIcon::OnButtonDestroyed() {
    m_subscriptions.Dispose();
    ui::ButtonText::OnButtonDestroyed();
}

// --- OfferIconView ---

void OfferIconView::OnAwake() {
    player::UserData* user = LobbyUser();
    player::UserOffers* offers = user != nullptr ? user->Offers() : nullptr;
    // With no offers there is no count to follow, so UpdateOffer is called directly, once, to hide
    // the icon and clear its click.
    if (offers == nullptr) {
        UpdateOffer();
        return;
    }
    engine::Handle<OfferIconView> self(this);
    // The count delivers its value at once: that is the first update.
    m_count_obs = offers->Count().Subscribe([self](const int32_t&) {
        if (OfferIconView* icon = self.Get()) {
            icon->UpdateOffer();
        }
    });
}

// Brings the icon in line with the current offer of its type. No offer unbinds and hides it, the
// offer already bound changes nothing, and a different one replaces the alarm subscription, click
// and label.
void OfferIconView::UpdateOffer() {
    player::UserData* user = LobbyUser();
    player::UserOffers* offers = user != nullptr ? user->Offers() : nullptr;
    player::IUserOffer* offer = offers != nullptr ? offers->GetOffer(m_offer_type) : nullptr;
    if (offer == nullptr) {
        m_alarm_obs.Dispose();
        // Forgotten, so an offer of the type that comes later (even at the same address) binds afresh.
        m_user_offer = nullptr;
        GetGameObject().SetActive(false);
        SetOnClick(nullptr);
        return;
    }
    // The count covers all types, so it may change from 1 to 2 while this type's offer stays the
    // same; the existing binding is then kept.
    if (offer == m_user_offer) {
        return;
    }
    // The old alarm is released before the new offer is bound, so the previous offer can no longer
    // switch the dot.
    m_alarm_obs.Dispose();
    m_user_offer = offer;
    engine::Handle<OfferIconView> self(this);
    m_alarm_obs = offer->NeedAlarm().Subscribe([self](const bool& alarm) {
        OfferIconView* icon = self.Get();
        if (engine::GameObject* dot = icon != nullptr ? icon->m_alarm.Get() : nullptr) {
            dot->SetActive(alarm);
        }
    });
    GetGameObject().SetActive(true);
    // Goes through m_user_offer at the time of the click instead of capturing the offer, so a
    // click after the offer has gone finds null and does nothing.
    SetOnClick([self] {
        OfferIconView* icon = self.Get();
        if (icon != nullptr && icon->m_user_offer != nullptr) {
            icon->m_user_offer->OnIconClick();
        }
    });
    if (TextField() != nullptr) {
        SetText(offer->Name());
    }
}

void OfferIconView::OnButtonDestroyed() {
    m_alarm_obs.Dispose();
    m_count_obs.Dispose();
    m_user_offer = nullptr;
    ui::ButtonText::OnButtonDestroyed();
}

// --- HuntingButton ---

namespace {

// Gives null for no battle, for a player side without hunting and for a hunting object of another
// type, so callers need a single null test.
match::HuntingComponent* PlayerHunting(battle::PlayfieldView* playfield) {
    return playfield != nullptr ? dynamic_cast<match::HuntingComponent*>(playfield->Player().Hunting()) : nullptr;
}

} // namespace

void HuntingButton::OnAwake() {
    SetText(foundation::Localize("hunting_button"));
    engine::Handle<HuntingButton> self(this);
    SetOnClick([self] {
        if (HuntingButton* button = self.Get()) {
            button->OnClick();
        }
    });
    // The holder is read once: without it the button is hidden and follows no battle afterwards.
    const battle::PlayfieldHolder* holder = Lobby().playfield;
    if (holder == nullptr) {
        GetGameObject().SetActive(false);
        return;
    }
    // Two nested subscriptions: the outer one follows the current battle, and for each battle
    // rebinds the inner one, which follows that battle's monster.
    m_playfield_obs = holder->Current().Subscribe([self](const engine::Handle<battle::PlayfieldView>& current) {
        HuntingButton* button = self.Get();
        if (button == nullptr) {
            return;
        }
        // Released before anything else, including the early return below, so a monster change in
        // the previous battle cannot touch the button.
        button->m_monster_obs.Dispose();
        battle::PlayfieldView* playfield = current.Get();
        button->GetGameObject().SetActive(playfield != nullptr);
        match::HuntingComponent* hunting = PlayerHunting(playfield);
        if (hunting == nullptr) {
            if (playfield != nullptr) {
                button->GetGameObject().SetActive(false);
            }
            return;
        }
        // Bound to the hunting component, which lives as long as its battle.
        button->m_monster_obs =
            hunting->CurrentHuntMonster().Subscribe([self](const static_data::Monster* const& monster) {
                HuntingButton* alive = self.Get();
                if (alive == nullptr) {
                    return;
                }
                // From here the monster decides the visibility: a battle with hunting but no
                // monster on offer hides the button again.
                alive->GetGameObject().SetActive(monster != nullptr);
                engine::Image* icon = alive->m_icon.Get();
                if (monster == nullptr || icon == nullptr) {
                    return;
                }
                const std::string path = monster->IconPath();
                // The path is checked before it reaches the loader. A rejected one hides only the
                // icon; the button stays visible and can still open the hunt.
                if (!ui_views::IconPlacer::IsSafeAssetKey(path)) {
                    GameLogger::error(std::string(TAG) + "Not an asset key: " + path);
                    icon->GetGameObject().SetActive(false);
                    return;
                }
                // Undoes the hiding left by an earlier monster whose path was rejected.
                icon->GetGameObject().SetActive(true);
                ui_views::IconPlacer::LoadFromAssets(icon, path, true, true, false)
                    .Done([](const ui_views::IconPlacer::SpritePtr&) {}, [](const engine::Error&) {});
            });
    });
}

// Reads battle and monster anew at the click, since either may have changed since the button was
// last updated; with no monster or no window opener the click does nothing.
void HuntingButton::OnClick() {
    const battle::PlayfieldHolder* holder = Lobby().playfield;
    battle::PlayfieldView* playfield = holder != nullptr ? holder->Current().Value().Get() : nullptr;
    match::HuntingComponent* hunting = PlayerHunting(playfield);
    const static_data::Monster* monster = hunting != nullptr ? hunting->CurrentHuntMonster().Value() : nullptr;
    ILobbyWindows* windows = Lobby().windows;
    if (monster == nullptr || windows == nullptr) {
        return;
    }
    HuntingWindowOpen open = windows->HuntingWindow(*monster);
    if (open.window == nullptr) {
        // Refused (a creation lock, another window): nothing more.
        return;
    }
    // The hunt may be started long after the click, so the battle is held by handle. If it has
    // ended by then, PlayerHunting gets null and no monster is generated.
    engine::Handle<battle::PlayfieldView> battle_handle(playfield);
    open.OnStartHunt.Done(
        [battle_handle] {
            if (match::HuntingComponent* alive = PlayerHunting(battle_handle.Get())) {
                alive->GenerateMonster();
            }
        },
        [](const engine::Error&) {});
}

// Both subscriptions have to end here: the outer one could otherwise bind a new monster
// subscription for a button being destroyed.
void HuntingButton::OnButtonDestroyed() {
    m_monster_obs.Dispose();
    m_playfield_obs.Dispose();
    ui::ButtonText::OnButtonDestroyed();
}

} // namespace hud
