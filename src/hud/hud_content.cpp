/*
 * Registers the template that builds the HUD content and switches between its lobby and battle
 * halves. The template's builder creates both halves and the banner slot, then hands the parts to
 * the view through SetParts. Init subscribes to the current playfield, and each value it reports
 * goes to ShowHalf, so SetParts has to come before Init for the switch to have anything to act on.
 */
#include "hud/hud_content.h"

#include "battle/playfield_holder.h"
#include "battle/playfield_view.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/rect_transform.h"
#include "hud/advertising/ad_banner_view.h"
#include "hud/battle/in_game_content.h"
#include "hud/hud_layout.h"
#include "hud/lobby/lobby_templates.h"

namespace hud {

namespace {

// The banner advert's slot across the top of the screen, its height set once a banner has loaded.
void BuildBannerSlot(engine::GameObject& root) {
    engine::GameObject& banner = root.GetEngine().CreateObject(HUDContent::BANNER, &root);
    // Kept inactive until the end of this function, so AdBannerView already has its rect when the
    // banner is activated.
    banner.SetActive(false);
    FillParent(banner);
    engine::GameObject& slot = root.GetEngine().CreateObject("BannerRect", &banner);
    auto& rect = slot.AddComponent<engine::RectTransform>();
    // Both anchors lie on the top edge and span its width, so a zero size delta means full width
    // and no height. With the pivot at the top, a height set later grows downwards.
    rect.SetAnchorMin({0.0f, 1.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    slot.SetActive(false);
    banner.AddComponent<AdBannerView>().SetBannerRect(&rect);
    banner.SetActive(true);
}

} // namespace

void HUDContent::RegisterTemplate(engine::Engine& engine, const std::string& path) {
    engine.RegisterTemplate(path, [](engine::GameObject& root) {
        engine::Engine& owner = root.GetEngine();
        FillParent(root);
        auto& group = root.AddComponent<engine::CanvasGroup>();
        engine::GameObject& main_screen = owner.CreateObject(MAIN_SCREEN, &root);
        FillParent(main_screen);
        BuildMainScreen(main_screen);
        engine::GameObject& in_game = owner.CreateObject(IN_GAME_CONTENT, &root);
        FillParent(in_game);
        // The battle half starts inactive, so the content shows the lobby even if Init is never
        // called.
        in_game.SetActive(false);
        InGameContent::Build(in_game);
        BuildBannerSlot(root);
        root.AddComponent<HUDContent>().SetParts(main_screen, in_game, group);
    });
}

void HUDContent::SetParts(engine::GameObject& main_screen, engine::GameObject& in_game_content,
                          engine::CanvasGroup& group) {
    m_main_screen = engine::Handle<engine::GameObject>(&main_screen);
    m_in_game_content = engine::Handle<engine::GameObject>(&in_game_content);
    m_canvas_group = engine::Handle<engine::CanvasGroup>(&group);
}

void HUDContent::Init(const battle::PlayfieldHolder& playfield) {
    engine::Handle<HUDContent> self(this);
    // Resetting m_battle with the new subscription replaces an earlier one, so a second Init does
    // not leave two follows running.
    m_battle.Reset(playfield.Current().Subscribe([self](const engine::Handle<battle::PlayfieldView>& current) {
        if (HUDContent* content = self.Get()) {
            content->ShowHalf(current.Get() != nullptr);
        }
    }));
}

void HUDContent::ShowHalf(bool in_battle) {
    if (engine::GameObject* main_screen = m_main_screen.Get()) {
        main_screen->SetActive(!in_battle);
    }
    if (engine::GameObject* in_game = m_in_game_content.Get()) {
        in_game->SetActive(in_battle);
    }
}

void HUDContent::OnDestroy() {
    m_battle.Reset();
}

} // namespace hud
