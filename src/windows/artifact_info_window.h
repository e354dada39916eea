#pragma once

#include "engine/disposable.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/widgets/rich_text.h"
#include "ui/abstract_window.h"
#include "ui/basic_button.h"
#include "ui_views/price_buttons.h"
#include "ui_views/views_hooks.h"

namespace player {
class UserArtifact;
}

namespace ui_views {
class ArtifactFullView;
}

namespace windows {

// One of the player's artifacts: its card, the bonus of its level and a second description, and, where asked for
// and owned, the upgrade to the next level at its price. Opens over the window below without hiding it.
class ArtifactInfoWindow : public ui::AbstractWindow {
public:
    static constexpr const char* UPGRADE_TEXT = "upgrade_card_text";

    struct Parts {
        ui::BasicButton* close = nullptr;
        ui_views::ArtifactFullView* artifact_view = nullptr;
        engine::RichText* desc = nullptr;
        engine::RichText* desc2 = nullptr;
        ui_views::ButtonTextIcon* upgrade = nullptr;
    };
    // Set on the template.
    void SetParts(const Parts& parts);

    // Null when the window service refused it.
    static engine::Handle<ArtifactInfoWindow> Of(player::UserArtifact& user_artifact, bool need_button);
    void Init(player::UserArtifact& user_artifact, bool need_button);

    ui::BasicButton* BtnClose() const { return m_btn_close.Get(); }
    ui_views::ButtonTextIcon* BtnUpgrade() const { return m_btn_upgrade.Get(); }
    engine::RichText* Desc() const { return m_desc.Get(); }
    engine::RichText* Desc2() const { return m_desc2.Get(); }

    static void RegisterTemplate(engine::Engine& engine);

protected:
    void OnDestroy() override;

private:
    void OnUpgrade();

    engine::Handle<ui::BasicButton> m_btn_close;
    engine::Handle<ui_views::ArtifactFullView> m_artifact_view;
    engine::Handle<engine::RichText> m_desc;
    engine::Handle<engine::RichText> m_desc2;
    engine::Handle<ui_views::ButtonTextIcon> m_btn_upgrade;
    player::UserArtifact* m_user_artifact = nullptr;
    engine::CompositeDisposable m_subscriptions;
};

// An artifact card's tap: the artifact's information window.
class ArtifactInfoOpener : public ui_views::IArtifactInfoOpener {
public:
    ui::AbstractWindow* Of(player::UserArtifact& artifact, bool need_button) override {
        return ArtifactInfoWindow::Of(artifact, need_button).Get();
    }
};

} // namespace windows
