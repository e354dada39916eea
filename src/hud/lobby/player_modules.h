#pragma once

#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/widgets/rich_text.h"

#include <vector>

namespace player {
class UserData;
}

namespace static_data {
class Item;
}

namespace ui {
class TweenSliderFloat;
}

namespace hud {

// A piece of a player's card: one call hands a player to the module and to its child modules (children first, in
// their order, then the module itself). A current module shows the own player as soon as it is created. Other
// players' views (portraits, contribution rows) fill the same modules with their players.
class PlayerBaseModule : public engine::Component {
public:
    // Set on the template.
    void SetChildModules(std::vector<PlayerBaseModule*> children);
    bool IsCurrent = false;

    void Initialize();
    void SetUser(player::UserData* user);

protected:
    void Awake() override;
    virtual void OnInitialize() {}
    // Nothing to show for no player: the kinds return at once.
    virtual void OnSetUser(player::UserData* user) { (void)user; }

private:
    std::vector<engine::Handle<PlayerBaseModule>> m_child_modules;
};

// The player's level number.
class PlayerLevelModule : public PlayerBaseModule {
public:
    void SetLevelText(engine::RichText* text) { m_level_text = engine::Handle<engine::RichText>(text); }
    void SetLevel(int level);

protected:
    void OnSetUser(player::UserData* user) override;

private:
    engine::Handle<engine::RichText> m_level_text;
};

// The player's nick.
class PlayerNameModule : public PlayerBaseModule {
public:
    void SetNameText(engine::RichText* text) { m_name_text = engine::Handle<engine::RichText>(text); }

protected:
    void OnSetUser(player::UserData* user) override;

private:
    engine::Handle<engine::RichText> m_name_text;
};

// The player's avatar inside the frame: each a copy of the built-in view at the item's type and model id.
class PlayerPortraitModule : public PlayerBaseModule {
public:
    void SetContainers(engine::GameObject* avatar, engine::GameObject* frame);
    void SetAvatar(const static_data::Item* avatar);
    void SetFrame(const static_data::Item* frame);

protected:
    void OnSetUser(player::UserData* user) override;

private:
    engine::Handle<engine::GameObject> m_avatar_container;
    engine::Handle<engine::GameObject> m_frame_container;
};

// The experience towards the next level: "{exp}/{need}" and a bar set at once. Without a next level to reach (no
// requirement, or one of 0) the bar is full and the text reads "{exp}/0".
class PlayerProgressModule : public PlayerBaseModule {
public:
    void SetParts(engine::RichText* exp_text, ui::TweenSliderFloat* exp_bar);

protected:
    void OnSetUser(player::UserData* user) override;

private:
    engine::Handle<engine::RichText> m_exp_text;
    engine::Handle<ui::TweenSliderFloat> m_exp_bar;
};

// The player's nick and level in the HUD.
class PlayerPanelView : public engine::Component {
public:
    void SetParts(PlayerPortraitModule* avatar, engine::RichText* name, engine::RichText* level);
    void SetUser(player::UserData* user);

private:
    engine::Handle<PlayerPortraitModule> m_avatar;
    engine::Handle<engine::RichText> m_name;
    engine::Handle<engine::RichText> m_level;
};

// The lobby's panel of the own player: it redraws on every nick and level of the current player.
class PlayerHudInfoPanel : public PlayerPanelView {
public:
    void SetLevelProgress(ui::TweenSliderFloat* bar) { m_level_progress = engine::Handle<ui::TweenSliderFloat>(bar); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Handle<ui::TweenSliderFloat> m_level_progress;
    engine::CompositeDisposable m_subscriptions;
};

} // namespace hud
