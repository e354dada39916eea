#pragma once

#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/widgets/rich_text.h"

#include <string>

namespace player {
class UserData;
}

namespace static_data {
class Item;
class PlayerLevel;
} // namespace static_data

namespace ui {
class TweenSliderFloat;
}

namespace ui_views {

// Empties the container and, for an item, puts in it a copy of the built-in view named by the item's type and model
// id (a path that is not an asset key is refused with an error line under the tag).
void ShowPortraitPart(engine::GameObject* container, const static_data::Item* item, const std::string& tag);

// A player's portrait (avatar inside frame) with the level number, following the player's state.
class PlayerPortraitPanel : public engine::Component {
public:
    struct Parts {
        engine::GameObject* frame_container = nullptr;
        engine::GameObject* avatar_container = nullptr;
        engine::RichText* level = nullptr;
    };
    // Set on the template. A current panel shows the own player as soon as it is created.
    void SetParts(const Parts& parts);
    bool IsCurrent = false;

    virtual void SetUser(player::UserData* user);

protected:
    void Awake() override;
    virtual void Subscribe(player::UserData& user);
    void OnDestroy() override;

    void SetAvatar(const static_data::Item* item);
    void SetFrame(const static_data::Item* item);
    void SetLevel(const static_data::PlayerLevel* level);

    engine::CompositeDisposable m_disposables;

private:
    engine::Handle<engine::GameObject> m_frame_container;
    engine::Handle<engine::GameObject> m_avatar_container;
    engine::Handle<engine::RichText> m_level;
};

// The portrait with the nick and the experience towards the next level.
class PlayerInfoPanel : public PlayerPortraitPanel {
public:
    struct InfoParts {
        engine::RichText* nick = nullptr; // optional
        engine::RichText* exp_text = nullptr; // optional
        ui::TweenSliderFloat* exp_bar = nullptr; // optional
    };
    void SetInfoParts(const InfoParts& parts);

    void SetUser(player::UserData* user) override;
    void UpdateExp(player::UserData& user);

protected:
    void Subscribe(player::UserData& user) override;

private:
    engine::Handle<engine::RichText> m_nick;
    engine::Handle<engine::RichText> m_exp_text;
    engine::Handle<ui::TweenSliderFloat> m_exp_bar;
};

} // namespace ui_views
