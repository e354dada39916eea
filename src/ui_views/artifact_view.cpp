/*
 * Fills artifact cards and keeps the full form current as the player's data changes. The base Init
 * stores the artifact, starts its icon load and installs the click that opens the information
 * window. The full form runs that Init first, then replaces its subscriptions to the level, the
 * card amount and the first currency, whose callbacks lead to UpdateUpgradePrice. The callbacks
 * hold handles rather than plain pointers, so one that fires after its view is gone does nothing.
 */
#include "ui_views/artifact_view.h"

#include "core/game_logger.h"
#include "foundation/game_hooks.h"
#include "player/game_checks.h"
#include "player/player_context.h"
#include "player/user_artifact.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "static_data/artifact.h"
#include "static_data/item.h"
#include "ui_views/card_count_view.h"
#include "ui_views/icon_placer.h"
#include "ui_views/views_hooks.h"

#include <string>

namespace ui_views {

void ArtifactView::SetParts(engine::Image* icon, ui::BasicButton* select_button) {
    m_icon = engine::Handle<engine::Image>(icon);
    m_select_button = engine::Handle<ui::BasicButton>(select_button);
}

void ArtifactView::Init(player::UserArtifact* artifact) {
    m_artifact = artifact;
    if (artifact != nullptr) {
        // Neither outcome of the load is acted on here, so a picture that fails to load does not
        // keep the click from being bound.
        IconPlacer::LoadFromAssets(m_icon.Get(), artifact->Data().IconPath(), true, true, false)
            .Done([](const IconPlacer::SpritePtr&) {}, [](const engine::Error&) {});
    }
    if (ui::BasicButton* button = m_select_button.Get()) {
        engine::Handle<ArtifactView> self(this);
        // The artifact is read when the click fires, not when Init runs, so a later SetArtifact
        // changes which artifact the window opens for. With a null artifact the click is silent.
        button->SetOnClick([self] {
            ArtifactView* view = self.Get();
            if (view == nullptr || view->m_artifact == nullptr) {
                return;
            }
            IArtifactInfoOpener* opener = Hooks().artifact_info;
            if (opener == nullptr || opener->Of(*view->m_artifact, view->NeedUpgradeButtonInInfoWindow()) == nullptr) {
                core::GameLogger::error("[ArtifactView] The artifact information window did not open");
            }
        });
    }
}

void ArtifactFullView::SetFullParts(engine::RichText* name, engine::RichText* level, engine::RichText* progress_text,
                                    engine::Slider* progress, engine::GameObject* upgrade_notif) {
    m_name = engine::Handle<engine::RichText>(name);
    m_level = engine::Handle<engine::RichText>(level);
    m_progress_text = engine::Handle<engine::RichText>(progress_text);
    m_progress = engine::Handle<engine::Slider>(progress);
    m_upgrade_notif = engine::Handle<engine::GameObject>(upgrade_notif);
}

void ArtifactFullView::Init(player::UserArtifact* artifact) {
    ArtifactView::Init(artifact);
    // Dropped before the null check, so a view given null stops following its former artifact,
    // while its texts and gauge keep what they last showed.
    m_subscriptions.Clear();
    if (artifact == nullptr) {
        return;
    }
    if (engine::RichText* name = m_name.Get()) {
        name->SetText(artifact->Data().Name());
    }
    engine::Handle<ArtifactFullView> self(this);
    m_subscriptions.Add(artifact->Level().Subscribe([self](const int32_t& level) {
        ArtifactFullView* view = self.Get();
        if (view == nullptr) {
            return;
        }
        if (engine::RichText* label = view->m_level.Get()) {
            label->SetText(foundation::Localize("lvl", {std::to_string(level)}));
        }
        // A new level can bring another card requirement, so the gauge and marker are worked out
        // again with the label.
        view->UpdateUpgradePrice();
    }));
    auto update = [self](const int64_t&) {
        if (ArtifactFullView* view = self.Get()) {
            view->UpdateUpgradePrice();
        }
    };
    if (const static_data::Item* card = artifact->Data().Card()) {
        if (const auto* amount = card->UserReactive()) {
            m_subscriptions.Add(amount->Subscribe(update));
        }
    }
    player::PlayerContext* context = Hooks().player;
    player::UserData* user = context != nullptr ? context->CurrentUser() : nullptr;
    if (user != nullptr && user->Items() != nullptr) {
        if (const auto* money = user->Items()->ReactiveMoney1()) {
            m_subscriptions.Add(money->Subscribe(update));
        }
    }
}

void ArtifactFullView::UpdateUpgradePrice() {
    player::UserArtifact* artifact = Artifact();
    if (artifact == nullptr) {
        return;
    }
    const static_data::ItemCount* needed = artifact->GetUpgradeCards();
    // With 7 cards held and 10 needed the text reads 7/10. When GetUpgradeCards gives null, the
    // maximum is 0 and the artifact's own card supplies the amount.
    const int64_t maximum = needed != nullptr ? needed->Count : 0;
    const static_data::Item* card = needed != nullptr ? needed->GetItem() : artifact->Data().Card();
    const int64_t amount = card != nullptr ? card->UserAmount() : 0;
    ShowCardProgress(m_progress.Get(), m_progress_text.Get(), amount, maximum);
    if (engine::GameObject* marker = m_upgrade_notif.Get()) {
        player::PlayerContext* context = Hooks().player;
        // The marker shows only when there is a requirement and the player's checks accept it;
        // without a player context it is switched off.
        const bool enough = needed != nullptr && context != nullptr && context->Checks().EnoughItems(needed, false, false);
        marker->SetActive(enough);
    }
}

void ArtifactFullView::OnDestroy() {
    m_subscriptions.Dispose();
}

} // namespace ui_views
