/*
 * Connects the mobile social connector to the root's social network, windows and texts. The
 * connector reaches them through a set of functions filled in by the constructor, and each adapter
 * call looks up the current adapter afresh, so a replaced adapter is picked up without rewiring.
 */
#include "game/game_social_connector.h"

#include "core/button_prefab.h"
#include "game/game.h"
#include "social/adapters/abstract_social_adapter.h"
#include "windows/info_window.h"

namespace game {

namespace {

// Null both without a social network and with a network that has no adapter.
social::AbstractSocialAdapter* CurrentAdapter() {
    social::SocialNetwork* network = Game::SocialComponent();
    return network != nullptr ? network->Adapter() : nullptr;
}

engine::Error NoAdapter() {
    return engine::Error("SocialConnector", "no social adapter");
}

} // namespace

// With no adapter the promise rejects, whereas Logout below does nothing, as there is no session
// to end.
engine::Promise<void> GameSocialConnectorAdapter::Login() {
    social::AbstractSocialAdapter* adapter = CurrentAdapter();
    return adapter != nullptr ? adapter->Login() : engine::Promise<void>::Rejected(NoAdapter());
}

void GameSocialConnectorAdapter::Logout() {
    if (social::AbstractSocialAdapter* adapter = CurrentAdapter()) {
        adapter->Logout();
    }
}

engine::Promise<std::shared_ptr<const mobile::ConnectorProfile>> GameSocialConnectorAdapter::GetProfile() {
    using Result = std::shared_ptr<const mobile::ConnectorProfile>;
    social::AbstractSocialAdapter* adapter = CurrentAdapter();
    if (adapter == nullptr) {
        return engine::Promise<Result>::Rejected(NoAdapter());
    }
    // Only the first and last name are carried over into the connector's own profile type.
    return adapter->GetProfile().Then([](const social::SocialProfile& profile) -> Result {
        return std::make_shared<const mobile::ConnectorProfile>(
            mobile::ConnectorProfile{profile.FirstName, profile.LastName});
    });
}

std::string GameSocialConnectorAdapter::AccessToken() const {
    social::AbstractSocialAdapter* adapter = CurrentAdapter();
    // An absent adapter and an absent token look the same to the caller: an empty string.
    return adapter != nullptr ? adapter->AccessToken().value_or(std::string()) : std::string();
}

// The services member is declared before the connector and so is already constructed when passed
// to it; its functions are set only in the body. The adapter function captures this and returns
// the address of a member, so this object must outlive its use and stay where it is.
GameSocialConnector::GameSocialConnector(player::PlayerContext& context) : m_connector(context, m_services) {
    m_services.adapter = [this]() -> mobile::ISocialConnectorAdapter* { return &m_adapter; };
    m_services.windows = [] { return Game::Windows(); };
    m_services.localize = [](const std::string& key, const std::vector<std::string>& parameters) {
        return Game::Localize(key, parameters);
    };
    m_services.open_info = [](const std::string& title, const std::string& text,
                              const std::string& button) -> ui::AbstractWindow* {
        engine::Handle<windows::InfoWindow> window = windows::InfoWindow::Of(title, text, true, false, false, true);
        // If no window could be opened the caller gets null, and no button is added.
        if (!window) {
            return nullptr;
        }
        window->AddButton(core::ButtonPrefab::GreenSquareButtonWithText, button).FinishAddingButtons();
        return window.Get();
    };
}

} // namespace game
