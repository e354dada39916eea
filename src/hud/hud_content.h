#pragma once

#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/object.h"

#include <string>

namespace battle {
class PlayfieldHolder;
}

namespace engine {
class CanvasGroup;
class Engine;
class GameObject;
} // namespace engine

namespace hud {

// The HUD's one content view with its two halves: the lobby main screen, active exactly while there is no battle,
// and the battle HUD, active exactly while there is one. Its canvas group fades the whole content. The HUD root makes
// it from its template and destroys it; its follow of the battle ends with it.
class HUDContent : public engine::Component {
public:
    static constexpr const char* MAIN_SCREEN = "MainScreen";
    static constexpr const char* IN_GAME_CONTENT = "InGameContent";
    static constexpr const char* BANNER = "AdBanner";

    // The template: a rect filling its parent, with the canvas group, the view and the two halves (rects filling it).
    static void RegisterTemplate(engine::Engine& engine, const std::string& path);

    // Follows the current battle from now on: at once, and on every change, one half is active.
    void Init(const battle::PlayfieldHolder& playfield);

    engine::GameObject* MainScreen() const { return m_main_screen.Get(); }
    engine::GameObject* InGameContent() const { return m_in_game_content.Get(); }
    engine::CanvasGroup* CanvasGroup() const { return m_canvas_group.Get(); }
    void SetParts(engine::GameObject& main_screen, engine::GameObject& in_game_content, engine::CanvasGroup& group);

protected:
    void OnDestroy() override;

private:
    void ShowHalf(bool in_battle);

    engine::Handle<engine::GameObject> m_main_screen;
    engine::Handle<engine::GameObject> m_in_game_content;
    engine::Handle<engine::CanvasGroup> m_canvas_group;
    engine::ScopedDisposable m_battle;
};

} // namespace hud
