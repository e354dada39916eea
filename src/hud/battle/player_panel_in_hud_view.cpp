/*
 * Builds a side's panel for the battle HUD and keeps its row of mythic cards in step with what the
 * player's side can summon. Awake subscribes to the current battle, and each battle change reaches
 * OnBattle, which shows or hides the panel, picks the user to display and follows the side's unit
 * count. Each change of that count leads to RefreshMythic, which adds missing cards and then
 * removes outdated ones. The callbacks hold a handle to the panel, so one that arrives after the
 * panel is gone does nothing.
 */
#include "hud/battle/player_panel_in_hud_view.h"

#include "battle/player_component.h"
#include "battle/playfield_holder.h"
#include "battle/playfield_view.h"
#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/ui/layout_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "hud/battle/hud_widgets.h"
#include "hud/lobby/lobby_hooks.h"
#include "hud/lobby/lobby_windows.h"
#include "player/user_unit.h"
#include "static_data/unit.h"
#include "ui/basic_button.h"
#include "ui/tween_slider_float.h"

#include <algorithm>

using core::GameLogger;

namespace hud {

namespace {

// Sets the card, its tap area and the height of the mythic row together, so the three stay equal
// when it changes.
constexpr engine::Vector2 CARD_SIZE{80, 80};

// The check makes repeated calls harmless: every Build calls this, and several panels can share
// one engine.
void RegisterMythicCard(engine::Engine& engine) {
    if (engine.HasTemplate(PlayerPanelInHudView::MYTHIC_CARD_TEMPLATE)) {
        return;
    }
    engine.RegisterTemplate(PlayerPanelInHudView::MYTHIC_CARD_TEMPLATE, [](engine::GameObject& root) {
        widgets::Place(root, CARD_SIZE);
        ui_views::UnitCardMiniView::Parts parts;
        parts.card_back = &root.AddComponent<engine::Image>();
        parts.icon = &widgets::Picture(root, "Icon", {70, 70});
        // Keeps the picture out of hit testing, so a tap on it reaches the Select button.
        parts.icon->SetRaycastTarget(false);
        parts.button = &widgets::PlainButton(root, "Select", CARD_SIZE);
        root.AddComponent<ui_views::UnitCardMiniView>().SetParts(parts);
    });
}

} // namespace

void PlayerPanelInHudView::SetMythicParts(engine::GameObject* row, std::string card_template) {
    m_mythic_row = engine::Handle<engine::GameObject>(row);
    m_mythic_unit_template = std::move(card_template);
}

PlayerPanelInHudView& PlayerPanelInHudView::Build(engine::GameObject& object, bool is_current) {
    RegisterMythicCard(object.GetEngine());
    widgets::Picture(object, "Back", {300, 100});
    Parts parts;
    parts.avatar_container = &widgets::Child(object, "AvatarContainer", {80, 80}, {-100, 0});
    parts.frame_container = &widgets::Child(object, "FrameContainer", {90, 90}, {-100, 0});
    parts.level = &widgets::Label(object, "Level", {60, 40}, {-100, -35});
    InfoParts info;
    info.nick = &widgets::Label(object, "Nick", {180, 40}, {40, 25});
    engine::GameObject& bar = widgets::Child(object, "ExpBar", {180, 24}, {40, -20});
    // The bar runs from 0 to 1, so experience is shown as a fraction; the slider and its tween
    // must have the same maximum.
    bar.AddComponent<engine::Slider>().SetMaxValue(1.0f);
    info.exp_bar = &bar.AddComponent<ui::TweenSliderFloat>();
    info.exp_bar->maxValue = 1.0f;
    info.exp_text = &widgets::Label(bar, "ExpText", {180, 24});
    // With centred rects the row covers -135 to -55 (80 high around -95), which leaves a gap of 5
    // under the back's edge at -50.
    engine::GameObject& row = widgets::Child(object, "Mythic", {300, CARD_SIZE.y}, {0, -95});
    row.AddComponent<engine::HorizontalLayoutGroup>().SetSpacing(6);
    auto& panel = object.AddComponent<PlayerPanelInHudView>();
    panel.IsCurrent = is_current;
    panel.SetParts(parts);
    panel.SetInfoParts(info);
    panel.SetMythicParts(&row, MYTHIC_CARD_TEMPLATE);
    return panel;
}

// Without a holder there is nothing to subscribe to, so the panel hides itself; OnBattle, which
// could show it again, is then not connected.
void PlayerPanelInHudView::Awake() {
    const battle::PlayfieldHolder* holder = Lobby().playfield;
    if (holder == nullptr) {
        GetGameObject().SetActive(false);
        return;
    }
    engine::Handle<PlayerPanelInHudView> self(this);
    m_playfield_obs = holder->Current().Subscribe([self](const engine::Handle<battle::PlayfieldView>& current) {
        if (PlayerPanelInHudView* panel = self.Get()) {
            panel->OnBattle(current.Get());
        }
    });
}

void PlayerPanelInHudView::OnBattle(battle::PlayfieldView* playfield) {
    // Dropped first, so the previous battle's count can no longer trigger a refresh.
    m_units_obs.Dispose();
    m_playfield = engine::Handle<battle::PlayfieldView>(playfield);
    // A tutorial battle only hides the panel; its count and user are still followed below.
    GetGameObject().SetActive(playfield != nullptr && !playfield->IsTutor());
    if (playfield == nullptr) {
        // The partner's record goes with its battle: nothing of it is followed any longer.
        m_disposables.Clear();
        return;
    }
    engine::Handle<PlayerPanelInHudView> self(this);
    // Read back through the handle: the side dies with its battle, and this subscription with the side's count.
    m_units_obs = playfield->Player().UnitsCount().Subscribe([self](const std::int64_t&) {
        if (PlayerPanelInHudView* panel = self.Get()) {
            panel->RefreshMythic();
        }
    });
    // IsCurrent chooses only the user shown. The cards come from Player() in both kinds of panel.
    battle::PlayerComponent& side = IsCurrent ? playfield->Player() : playfield->Bot();
    SetUser(side.User());
}

// Works in two passes, so cards that remain valid keep their objects and order. With cards A and
// B, and B and C now available, C is appended and then A is removed, which leaves B, C.
void PlayerPanelInHudView::RefreshMythic() {
    battle::PlayfieldView* playfield = m_playfield.Get();
    engine::GameObject* row = m_mythic_row.Get();
    if (playfield == nullptr || row == nullptr || m_mythic_unit_template.empty()) {
        return;
    }
    battle::PlayerComponent& side = playfield->Player();
    for (player::UserUnit* unit : side.GetMythicAvailableToSummon()) {
        if (unit == nullptr) {
            continue;
        }
        // Cards are matched by the address of the static data, so two user units that share the
        // same data get one card.
        const static_data::Unit* data = &unit->Data();
        const bool shown = std::any_of(m_mythic.begin(), m_mythic.end(), [data](const auto& card) {
            return card.Get() != nullptr && card->Unit() == data;
        });
        if (shown) {
            continue;
        }
        engine::GameObject* made = GetEngine().Instantiate(m_mythic_unit_template, row);
        auto* card = made != nullptr ? made->GetComponent<ui_views::UnitCardMiniView>() : nullptr;
        if (card == nullptr) {
            GameLogger::error(std::string(TAG) + "no mythic card from " + m_mythic_unit_template);
            if (made != nullptr) {
                GetEngine().Destroy(*made);
            }
            // Ends the whole refresh, so the existing cards stay as they are until the next count
            // change.
            return;
        }
        // The tap handler keeps the data pointer, not the user unit, so the static data has to
        // outlive the card.
        card->Init(data, [data] {
            ILobbyWindows* windows = Lobby().windows;
            if (windows == nullptr || windows->MythicUnitsWindow(*data) == nullptr) {
                GameLogger::error(std::string(TAG) + "Failed to open MythicUnitsWindow");
            }
        });
        m_mythic.emplace_back(card);
    }
    // Destroying inside the predicate is sound because remove_if applies it exactly once to each
    // element. A card whose object is already gone is just dropped from the list.
    auto gone = std::remove_if(m_mythic.begin(), m_mythic.end(), [this, &side](const auto& card) {
        ui_views::UnitCardMiniView* view = card.Get();
        if (view == nullptr) {
            return true;
        }
        if (view->Unit() != nullptr && side.CanSummonMythic(*view->Unit(), nullptr)) {
            return false;
        }
        GetEngine().Destroy(view->GetGameObject());
        return true;
    });
    m_mythic.erase(gone, m_mythic.end());
}

// The panel's own subscriptions end before the base class cleans up, so no battle event reaches a
// half-closed panel.
void PlayerPanelInHudView::OnDestroy() {
    m_units_obs.Dispose();
    m_playfield_obs.Dispose();
    ui_views::PlayerInfoPanel::OnDestroy();
}

} // namespace hud
