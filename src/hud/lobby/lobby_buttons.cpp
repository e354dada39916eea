#include "hud/lobby/lobby_buttons.h"

#include "core/game_logger.h"
#include "core/settings.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/sprite_renderer.h"
#include "foundation/game_hooks.h"
#include "hud/lobby/lobby_hooks.h"
#include "hud/lobby/lobby_windows.h"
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
    ILobbyWindows* windows = Lobby().windows;
    if (windows == nullptr || (windows->*open)() == nullptr) {
        GameLogger::error(std::string(TAG) + "Failed to open " + class_name);
    }
}

} // namespace

void SetTreeOpaque(engine::GameObject& object, bool opaque) {
    const float alpha = opaque ? 1.0f : 0.0f;
    for (engine::Graphic* graphic : object.GetComponentsInChildren<engine::Graphic>(true)) {
        graphic->SetAlpha(alpha);
    }
    for (engine::SpriteRenderer* renderer : object.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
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

void PassButton::OnAwake() {
    SetText(foundation::Localize("pass_button"));
    SetOnClick([] { OpenLobbyWindow(&ILobbyWindows::PassWindow, "PassWindow"); });
    player::UserData* user = LobbyUser();
    player::UserPass* pass = user != nullptr ? user->Pass() : nullptr;
    if (pass == nullptr) {
        return;
    }
    engine::Handle<PassButton> self(this);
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
    if (m_kind != Kind::Achievements) {
        SetOnClick([] { OpenLobbyWindow(&ILobbyWindows::QuestsWindow, "QuestsWindow"); });
    }
    player::UserData* user = LobbyUser();
    if (user == nullptr) {
        return;
    }
    engine::Handle<QuestsButton> self(this);
    if (m_kind == Kind::All) {
        m_subscriptions.Add(user->IsQuestsAvailable().Subscribe([self](const bool& available) {
            if (QuestsButton* button = self.Get()) {
                SetTreeOpaque(button->GetGameObject(), available);
            }
        }));
    }
    auto update = [self](const bool&) {
        if (QuestsButton* button = self.Get()) {
            button->UpdateNotif();
        }
    };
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
    m_subscriptions.Add(user->IsRecruitAvailable().Subscribe([self](const bool& available) {
        if (RecruitButton* button = self.Get()) {
            SetTreeOpaque(button->GetGameObject(), available);
        }
    }));
    const core::Settings* settings = data != nullptr ? data->Settings() : nullptr;
    if (settings == nullptr || !settings->RecruitCost || user->Items() == nullptr) {
        return;
    }
    const int64_t cost = settings->RecruitCost->Count;
    if (engine::Slider* slider = m_slider.Get()) {
        slider->SetMaxValue(static_cast<float>(cost));
    }
    const static_data::Item* item = data->Items().Get(settings->RecruitCost->ItemId);
    const auto* amount = item != nullptr ? user->Items()->GetReactiveProperty(item) : nullptr;
    if (amount == nullptr) {
        GameLogger::warning(std::string(TAG) + "no recruit cost item " + std::to_string(settings->RecruitCost->ItemId));
        return;
    }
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

} // namespace hud
