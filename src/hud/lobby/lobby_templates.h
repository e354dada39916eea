#pragma once

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace hud {

// The template path of the artifacts page's views.
inline constexpr const char* ARTIFACT_VIEW_TEMPLATE = "Prefabs/UI/Lobby/ArtifactView";
// The template path of the units page's cards.
inline constexpr const char* UNIT_CARD_TEMPLATE = "Prefabs/UI/Lobby/UnitCard";

// The offer type of the home page's offer icon.
inline constexpr const char* FIRST_PAY_OFFER_TYPE = "first_pay";

// Fills the lobby half of the HUD content: the tab row, the four pages, the currency and energy panels and the
// player's panel, with the main screen on the half itself. Registers the templates the lobby makes copies of when
// the engine has none at their paths.
void BuildMainScreen(engine::GameObject& main_screen);

} // namespace hud
