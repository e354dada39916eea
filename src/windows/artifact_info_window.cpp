/*
 * Shows one artifact with its level bonus, second description and upgrade button, and builds the
 * template of that window. Of opens the window and hands the artifact to Init, which fills the
 * fixed texts once and subscribes to the artifact's level for the texts that vary. A tap on the
 * button goes to OnUpgrade, which checks the cost and asks the artifact to upgrade; the window's
 * own texts are refreshed by the level subscription, not by the tap.
 */
#include "windows/artifact_info_window.h"

#include "engine/game_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "foundation/game_hooks.h"
#include "player/game_checks.h"
#include "player/player_context.h"
#include "player/user_artifact.h"
#include "static_data/artifact.h"
#include "ui/window_closer.h"
#include "ui_views/artifact_view.h"
#include "windows/window_frames.h"
#include "windows/window_kit.h"

#include <vector>

namespace windows {

void ArtifactInfoWindow::SetParts(const Parts& parts) {
    m_btn_close = engine::Handle<ui::BasicButton>(parts.close);
    m_artifact_view = engine::Handle<ui_views::ArtifactFullView>(parts.artifact_view);
    m_desc = engine::Handle<engine::RichText>(parts.desc);
    m_desc2 = engine::Handle<engine::RichText>(parts.desc2);
    m_btn_upgrade = engine::Handle<ui_views::ButtonTextIcon>(parts.upgrade);
}

engine::Handle<ArtifactInfoWindow> ArtifactInfoWindow::Of(player::UserArtifact& user_artifact, bool need_button) {
    return windows::Of<ArtifactInfoWindow>(
        false, false, [&user_artifact, need_button](ArtifactInfoWindow& window) { window.Init(user_artifact, need_button); });
}

void ArtifactInfoWindow::Init(player::UserArtifact& user_artifact, bool need_button) {
    // Drops the subscription to an earlier artifact, so a second Init does not leave two callbacks
    // writing to the same fields.
    m_subscriptions.Clear();
    m_user_artifact = &user_artifact;
    if (ui_views::ArtifactFullView* view = m_artifact_view.Get()) {
        view->Init(&user_artifact);
    }
    if (engine::RichText* desc2 = m_desc2.Get()) {
        desc2->SetText(user_artifact.Data().Desc2());
    }
    ui_views::ButtonTextIcon* upgrade = m_btn_upgrade.Get();
    if (upgrade != nullptr) {
        upgrade->SetText2(foundation::Localize(UPGRADE_TEXT));
    }
    // The callbacks hold a handle instead of this: the artifact and the button may call them when
    // the window has gone, and Get then gives null.
    engine::Handle<ArtifactInfoWindow> self(this);
    // This callback is the one place that writes the level's description and the price, so both
    // follow the level without further calls.
    m_subscriptions.Add(user_artifact.Level().Subscribe([self](const int32_t& level) {
        ArtifactInfoWindow* window = self.Get();
        if (window == nullptr || window->m_user_artifact == nullptr) {
            return;
        }
        if (engine::RichText* desc = window->m_desc.Get()) {
            desc->SetText(window->m_user_artifact->Data().Desc(level));
        }
        ui_views::ButtonTextIcon* button = window->m_btn_upgrade.Get();
        // The price has a money part and, where the artifact gives one, a cards part, passed along
        // as an extra. With no money part the button's price is left untouched.
        const static_data::ItemCount* money = window->m_user_artifact->GetUpgradeMoney1();
        if (button != nullptr && money != nullptr) {
            std::vector<static_data::ItemCount> others;
            if (const static_data::ItemCount* cards = window->m_user_artifact->GetUpgradeCards()) {
                others.push_back(*cards);
            }
            button->SetItemCount(*money, &others, true);
        }
    }));
    if (upgrade != nullptr) {
        upgrade->SetOnClick([self] {
            if (ArtifactInfoWindow* window = self.Get()) {
                window->OnUpgrade();
            }
        });
        // The button's visibility is decided once, here: it takes both the caller's request and an
        // owned artifact. Gaining ownership while the window is open does not bring it up.
        upgrade->GetGameObject().SetActive(need_button && user_artifact.IsOwned());
    }
}

void ArtifactInfoWindow::OnUpgrade() {
    player::PlayerContext* context = ui_views::Hooks().player;
    const std::vector<static_data::ItemCount>* cost = m_user_artifact != nullptr ? m_user_artifact->GetUpgradeCost()
                                                                                  : nullptr;
    // The last level has no next one to pay for.
    if (context == nullptr || cost == nullptr) {
        return;
    }
    if (context->Checks().EnoughItems(cost, true, false)) {
        // A cost that is not null proves m_user_artifact is set, so it needs no second test here.
        m_user_artifact->Upgrade();
    }
}

void ArtifactInfoWindow::OnDestroy() {
    // Ends the level subscription before the base class takes the window down.
    m_subscriptions.Dispose();
    ui::AbstractWindow::OnDestroy();
}

void ArtifactInfoWindow::RegisterTemplate(engine::Engine& engine) {
    frames::RegisterWindowTemplate<ArtifactInfoWindow>(engine, [](engine::GameObject& root) {
        engine::GameObject& content = *frames::MakePopup(root, {900.0f, 1100.0f}).content;
        // Collects pointers to the children as they are made; SetParts turns them into handles at
        // the end.
        Parts parts;
        engine::GameObject& card = frames::Box(content, "ArtifactCard", {240.0f, 300.0f}, {0.0f, 300.0f});
        // Box is relied on to supply an Image, as the result of GetComponent is used without a
        // null test.
        engine::Image& icon = *frames::Box(card, "Icon", {200.0f, 200.0f}).GetComponent<engine::Image>();
        icon.SetRaycastTarget(false);
        auto& view = card.AddComponent<ui_views::ArtifactFullView>();
        view.SetParts(&icon, nullptr);
        view.SetFullParts(&frames::Label(card, "Name", {400.0f, 60.0f}, {0.0f, 180.0f}),
                          &frames::Label(card, "Level", {120.0f, 50.0f}, {-80.0f, -120.0f}), nullptr, nullptr,
                          nullptr);
        parts.artifact_view = &view;
        parts.desc = &frames::Label(content, "Desc", {800.0f, 120.0f}, {0.0f, 60.0f});
        parts.desc2 = &frames::Label(content, "Desc2", {800.0f, 160.0f}, {0.0f, -120.0f});
        engine::GameObject& upgrade_object = frames::Box(content, "Upgrade", {360.0f, 120.0f}, {0.0f, -400.0f});
        engine::RichText& price = frames::Label(upgrade_object, "Price", {200.0f, 60.0f}, {30.0f, -20.0f});
        engine::RichText& caption = frames::Label(upgrade_object, "Caption", {300.0f, 40.0f}, {0.0f, 35.0f});
        engine::GameObject& price_icon = frames::Box(upgrade_object, "Icon", {60.0f, 60.0f}, {-100.0f, -20.0f});
        // The icon lies on the upgrade button, so it must not catch taps meant for the button
        // under it.
        price_icon.GetComponent<engine::Image>()->SetRaycastTarget(false);
        auto& engine_button = upgrade_object.AddComponent<engine::Button>();
        auto& upgrade = upgrade_object.AddComponent<ui_views::ButtonTextIcon>();
        upgrade.SetButton(&engine_button);
        upgrade.SetTextFields(&price, &caption);
        upgrade.SetIcon(price_icon.GetComponent<engine::Image>());
        parts.upgrade = &upgrade;
        engine::GameObject& close_object = frames::Box(content, "Close", {100.0f, 100.0f}, {400.0f, 500.0f});
        auto& close_button = close_object.AddComponent<engine::Button>();
        auto& close = close_object.AddComponent<ui::BasicButton>();
        close.SetButton(&close_button);
        // The window sets no click handler on this button itself; closing is left to the
        // WindowCloser placed beside it.
        close_object.AddComponent<ui::WindowCloser>();
        parts.close = &close;
        // Added last because its parts must exist before SetParts can take them.
        root.AddComponent<ArtifactInfoWindow>().SetParts(parts);
    });
}

} // namespace windows
