/*
 * Fills the pieces of a player's card from a UserData that is either handed in through SetUser or,
 * for a module marked current, taken from LobbyUser in Awake. PlayerBaseModule walks its tree of
 * child modules and ends each visit in the virtual OnSetUser, where the concrete modules write to
 * their widgets. The values are read once per call, so a later change shows only after another
 * SetUser; PlayerHudInfoPanel arranges that by subscribing to the nick and the level. Widgets sit
 * behind handles that are looked up at each use, and one that yields null is skipped.
 */
#include "hud/lobby/player_modules.h"

#include "hud/lobby/lobby_hooks.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "static_data/item.h"
#include "static_data/player_level.h"
#include "ui/tween_slider_float.h"
#include "ui_views/player_panels.h"

#include <fmt/format.h>
#include <string>

namespace hud {

namespace {

constexpr const char* PORTRAIT_TAG = "[PlayerPortraitModule] ";

// A player without a level gives an empty text, which blanks the label; PlayerLevelModule leaves
// its label as it was in that case.
std::string LevelText(const player::UserData& user) {
    const static_data::PlayerLevel* level = user.Level().Value();
    return level != nullptr ? std::to_string(level->Id) : std::string();
}

} // namespace

void PlayerBaseModule::SetChildModules(std::vector<PlayerBaseModule*> children) {
    m_child_modules.clear();
    for (PlayerBaseModule* child : children) {
        m_child_modules.emplace_back(child);
    }
}

// Initialize comes first, so OnInitialize has run through the whole tree before a player arrives.
// Children have this Awake too, so a child's OnInitialize can run both from its own Awake and from
// its parent's pass and has to bear repeating.
void PlayerBaseModule::Awake() {
    Initialize();
    if (IsCurrent) {
        SetUser(LobbyUser());
    }
}

void PlayerBaseModule::Initialize() {
    // The recursion has no stop of its own, so the child modules must form a tree without cycles.
    for (const auto& child : m_child_modules) {
        if (PlayerBaseModule* module = child.Get()) {
            module->Initialize();
        }
    }
    OnInitialize();
}

void PlayerBaseModule::SetUser(player::UserData* user) {
    for (const auto& child : m_child_modules) {
        if (PlayerBaseModule* module = child.Get()) {
            module->SetUser(user);
        }
    }
    // Runs last, so an override may build on children that already show this player.
    OnSetUser(user);
}

void PlayerLevelModule::SetLevel(int level) {
    if (engine::RichText* text = m_level_text.Get()) {
        text->SetText(std::to_string(level));
    }
}

void PlayerLevelModule::OnSetUser(player::UserData* user) {
    if (user == nullptr) {
        return;
    }
    if (const static_data::PlayerLevel* level = user->Level().Value()) {
        SetLevel(level->Id);
    }
}

void PlayerNameModule::OnSetUser(player::UserData* user) {
    if (user == nullptr) {
        return;
    }
    if (engine::RichText* text = m_name_text.Get()) {
        text->SetText(user->Nick().Value());
    }
}

void PlayerPortraitModule::SetContainers(engine::GameObject* avatar, engine::GameObject* frame) {
    m_avatar_container = engine::Handle<engine::GameObject>(avatar);
    m_frame_container = engine::Handle<engine::GameObject>(frame);
}

void PlayerPortraitModule::SetAvatar(const static_data::Item* avatar) {
    ui_views::ShowPortraitPart(m_avatar_container.Get(), avatar, PORTRAIT_TAG);
}

void PlayerPortraitModule::SetFrame(const static_data::Item* frame) {
    ui_views::ShowPortraitPart(m_frame_container.Get(), frame, PORTRAIT_TAG);
}

void PlayerPortraitModule::OnSetUser(player::UserData* user) {
    if (user == nullptr) {
        return;
    }
    SetAvatar(user->AvatarItem().Value());
    SetFrame(user->FrameItem().Value());
}

void PlayerProgressModule::SetParts(engine::RichText* exp_text, ui::TweenSliderFloat* exp_bar) {
    m_exp_text = engine::Handle<engine::RichText>(exp_text);
    m_exp_bar = engine::Handle<ui::TweenSliderFloat>(exp_bar);
}

void PlayerProgressModule::OnSetUser(player::UserData* user) {
    if (user == nullptr) {
        return;
    }
    const int64_t exp = user->Items() != nullptr ? static_cast<int64_t>(user->Items()->Exp()) : 0;
    const static_data::PlayerLevel* level = user->Level().Value();
    // A missing level and a level without ExpToNext both end as 0. With 30 experience and a Count
    // of 120 the text is "30/120" and the bar stands at 0.25.
    const int64_t need = level != nullptr && level->ExpToNext ? level->ExpToNext->Count : 0;
    if (engine::RichText* text = m_exp_text.Get()) {
        text->SetText(fmt::format("{}/{}", exp, need));
    }
    if (ui::TweenSliderFloat* bar = m_exp_bar.Get()) {
        // Nothing left to reach: a full bar rather than a division by nothing.
        bar->Set(need > 0 ? static_cast<float>(exp) / static_cast<float>(need) : 1.0f, true);
    }
}

void PlayerPanelView::SetParts(PlayerPortraitModule* avatar, engine::RichText* name, engine::RichText* level) {
    m_avatar = engine::Handle<PlayerPortraitModule>(avatar);
    m_name = engine::Handle<engine::RichText>(name);
    m_level = engine::Handle<engine::RichText>(level);
}

void PlayerPanelView::SetUser(player::UserData* user) {
    if (user == nullptr) {
        return;
    }
    if (engine::RichText* name = m_name.Get()) {
        name->SetText(user->Nick().Value());
    }
    if (engine::RichText* level = m_level.Get()) {
        level->SetText(LevelText(*user));
    }
}

void PlayerHudInfoPanel::Awake() {
    player::UserData* user = LobbyUser();
    if (user == nullptr) {
        return;
    }
    // The callbacks carry a handle, not this, so a value that arrives after the panel is gone
    // finds null and draws nothing.
    engine::Handle<PlayerHudInfoPanel> self(this);
    auto redraw = [self] {
        if (PlayerHudInfoPanel* panel = self.Get()) {
            // The player is asked for again at each redraw, so no UserData pointer is kept in the
            // callback.
            panel->SetUser(LobbyUser());
        }
    };
    m_subscriptions.Add(user->Nick().Subscribe([redraw](const std::string&) { redraw(); }));
    m_subscriptions.Add(user->Level().Subscribe([redraw](const static_data::PlayerLevel* const&) { redraw(); }));
}

void PlayerHudInfoPanel::OnDestroy() {
    m_subscriptions.Dispose();
}

} // namespace hud
