/*
 * Fills a player's portrait and experience widgets from the player's data and keeps them in step
 * with it. SetUser draws the values that exist now and then calls the virtual Subscribe, which
 * ties later changes to the same setters. All subscriptions of both panel classes share one
 * disposable set, which is emptied when another user is shown and disposed on destruction. Widgets
 * are held through handles that are checked at every use, so a part that was not supplied is
 * skipped.
 */
#include "ui_views/player_panels.h"

#include "core/game_logger.h"
#include "engine/engine.h"
#include "foundation/utils_children.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "static_data/item.h"
#include "static_data/player_level.h"
#include "ui/tween_slider_float.h"
#include "ui_views/icon_placer.h"
#include "ui_views/views_hooks.h"

#include <fmt/format.h>
#include <string>

namespace ui_views {

// The container is emptied before the item is examined, so a null item, a refused path or a failed
// instantiation all leave it empty instead of showing the previous part. The path joins type and
// model id with a slash: type "frame" and model id "gold" give "frame/gold".
void ShowPortraitPart(engine::GameObject* container, const static_data::Item* item, const std::string& tag) {
    if (container == nullptr) {
        return;
    }
    foundation::Utils::RemoveAllChilds(*container);
    if (item == nullptr) {
        return;
    }
    const std::string path = item->Type + "/" + item->ModelId;
    if (!IconPlacer::IsSafeAssetKey(path)) {
        core::GameLogger::error(tag + "Not an asset key: " + path);
        return;
    }
    if (container->GetEngine().Instantiate(path, container) == nullptr) {
        core::GameLogger::warning(tag + "No portrait resource " + path);
    }
}

void PlayerPortraitPanel::SetParts(const Parts& parts) {
    m_frame_container = engine::Handle<engine::GameObject>(parts.frame_container);
    m_avatar_container = engine::Handle<engine::GameObject>(parts.avatar_container);
    m_level = engine::Handle<engine::RichText>(parts.level);
}

// IsCurrent and the parts must be set before this runs, since nothing here looks at them again
// later. SetUser is virtual, so a PlayerInfoPanel marked as current also fills its nick and
// experience from this call.
void PlayerPortraitPanel::Awake() {
    if (!IsCurrent) {
        return;
    }
    player::PlayerContext* context = Hooks().player;
    SetUser(context != nullptr ? context->CurrentUser() : nullptr);
}

// A null user changes nothing: the values on display and the existing subscriptions stay.
void PlayerPortraitPanel::SetUser(player::UserData* user) {
    if (user == nullptr) {
        return;
    }
    if (const static_data::PlayerLevel* level = user->Level().Value()) {
        SetLevel(level);
    }
    if (const static_data::Item* avatar = user->AvatarItem().Value()) {
        SetAvatar(avatar);
    }
    if (const static_data::Item* frame = user->FrameItem().Value()) {
        SetFrame(frame);
    }
    Subscribe(*user);
}

void PlayerPortraitPanel::Subscribe(player::UserData& user) {
    // Removes the previous user's subscriptions first; otherwise changes to that user would keep
    // overwriting the new one's portrait.
    m_disposables.Clear();
    // The callbacks hold a handle instead of a bare this, so a change that arrives once the panel
    // is gone finds null and does nothing.
    engine::Handle<PlayerPortraitPanel> self(this);
    m_disposables.Add(user.Level().Subscribe([self](const static_data::PlayerLevel* const& level) {
        if (PlayerPortraitPanel* panel = self.Get()) {
            panel->SetLevel(level);
        }
    }));
    m_disposables.Add(user.AvatarItem().Subscribe([self](const static_data::Item* const& item) {
        if (PlayerPortraitPanel* panel = self.Get()) {
            panel->SetAvatar(item);
        }
    }));
    m_disposables.Add(user.FrameItem().Subscribe([self](const static_data::Item* const& item) {
        if (PlayerPortraitPanel* panel = self.Get()) {
            panel->SetFrame(item);
        }
    }));
}

void PlayerPortraitPanel::OnDestroy() {
    m_disposables.Dispose();
}

void PlayerPortraitPanel::SetAvatar(const static_data::Item* item) {
    ShowPortraitPart(m_avatar_container.Get(), item, "[PlayerPortraitPanel] ");
}

void PlayerPortraitPanel::SetFrame(const static_data::Item* item) {
    ShowPortraitPart(m_frame_container.Get(), item, "[PlayerPortraitPanel] ");
}

void PlayerPortraitPanel::SetLevel(const static_data::PlayerLevel* level) {
    engine::RichText* text = m_level.Get();
    if (text != nullptr && level != nullptr) {
        text->SetText(std::to_string(level->Id));
    }
}

void PlayerInfoPanel::SetInfoParts(const InfoParts& parts) {
    m_nick = engine::Handle<engine::RichText>(parts.nick);
    m_exp_text = engine::Handle<engine::RichText>(parts.exp_text);
    m_exp_bar = engine::Handle<ui::TweenSliderFloat>(parts.exp_bar);
}

void PlayerInfoPanel::SetUser(player::UserData* user) {
    if (user == nullptr) {
        return;
    }
    // The base call also sets up the subscriptions of this class, because it ends in the virtual
    // Subscribe. Calling Subscribe again here would only tear them down and rebuild them.
    PlayerPortraitPanel::SetUser(user);
    if (engine::RichText* nick = m_nick.Get()) {
        nick->SetText(user->Nick().Value());
    }
    UpdateExp(*user);
}

void PlayerInfoPanel::Subscribe(player::UserData& user) {
    // The base version must run first: it clears the shared m_disposables, and would drop the
    // nick, level and experience subscriptions if they had been added before it.
    PlayerPortraitPanel::Subscribe(user);
    engine::Handle<PlayerInfoPanel> self(this);
    // Captured as a raw pointer, so the user data has to outlive these subscriptions.
    player::UserData* followed = &user;
    m_disposables.Add(user.Nick().Subscribe([self](const std::string& nick) {
        PlayerInfoPanel* panel = self.Get();
        if (panel == nullptr) {
            return;
        }
        if (engine::RichText* text = panel->m_nick.Get()) {
            text->SetText(nick);
        }
    }));
    // The experience needed belongs to the level, so a new level redraws the experience as well.
    m_disposables.Add(user.Level().Subscribe([self, followed](const static_data::PlayerLevel* const&) {
        if (PlayerInfoPanel* panel = self.Get()) {
            panel->UpdateExp(*followed);
        }
    }));
    if (user.Items() != nullptr) {
        if (const auto* exp = user.Items()->ReactiveExp()) {
            m_disposables.Add(exp->Subscribe([self, followed](const int64_t&) {
                if (PlayerInfoPanel* panel = self.Get()) {
                    panel->UpdateExp(*followed);
                }
            }));
        }
    }
}

// Reads everything afresh from the user, which lets the level and experience callbacks ignore the
// value they are given. With 50 experience and 200 needed the bar is set to 0.25. A missing level
// or a level without ExpToNext makes the need 0, and missing items make the experience 0.
void PlayerInfoPanel::UpdateExp(player::UserData& user) {
    const float exp = user.Items() != nullptr ? user.Items()->Exp() : 0.0f;
    const static_data::PlayerLevel* level = user.Level().Value();
    const int64_t need = level != nullptr && level->ExpToNext ? level->ExpToNext->Count : 0;
    if (engine::RichText* text = m_exp_text.Get()) {
        text->SetText(fmt::format("{}/{}", exp, need));
    }
    if (ui::TweenSliderFloat* bar = m_exp_bar.Get()) {
        // Without a next level to reach the bar stays full rather than dividing by nothing.
        bar->Set(need > 0 ? exp / static_cast<float>(need) : 1.0f, false);
    }
}

} // namespace ui_views
