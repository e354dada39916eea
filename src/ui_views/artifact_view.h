#pragma once

#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/slider.h"
#include "ui/basic_button.h"

namespace player {
class UserArtifact;
}

namespace ui_views {

// One of the player's artifacts: its picture, and a select button that opens its information window.
class ArtifactView : public engine::Component {
public:
    void SetParts(engine::Image* icon, ui::BasicButton* select_button);
    virtual bool NeedUpgradeButtonInInfoWindow() const { return false; }
    virtual void Init(player::UserArtifact* artifact);
    ui::BasicButton* Button() const { return m_select_button.Get(); }
    player::UserArtifact* Artifact() const { return m_artifact; }
    void SetArtifact(player::UserArtifact* artifact) { m_artifact = artifact; }

private:
    engine::Handle<engine::Image> m_icon;
    engine::Handle<ui::BasicButton> m_select_button;
    player::UserArtifact* m_artifact = nullptr;
};

// With the name, level and the progress towards the next upgrade, following the player's cards and first currency.
class ArtifactFullView : public ArtifactView {
public:
    void SetFullParts(engine::RichText* name, engine::RichText* level, engine::RichText* progress_text,
                      engine::Slider* progress, engine::GameObject* upgrade_notif);
    bool NeedUpgradeButtonInInfoWindow() const override { return true; }
    void Init(player::UserArtifact* artifact) override;
    void UpdateUpgradePrice();

protected:
    void OnDestroy() override;

private:
    engine::Handle<engine::RichText> m_name;
    engine::Handle<engine::RichText> m_level;
    engine::Handle<engine::RichText> m_progress_text;
    engine::Handle<engine::Slider> m_progress;
    engine::Handle<engine::GameObject> m_upgrade_notif;
    engine::CompositeDisposable m_subscriptions;
};

// The artifact wheel window drives it.
class ArtifactWheelView : public ArtifactView {
public:
    void SetHighlightImage(engine::Image* image) { m_highlight_image = engine::Handle<engine::Image>(image); }
    engine::Image* HighlightImage() const { return m_highlight_image.Get(); }

private:
    engine::Handle<engine::Image> m_highlight_image;
};

} // namespace ui_views
