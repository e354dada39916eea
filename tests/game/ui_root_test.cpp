// The interface framework as the running root wires it: floating texts, looks and the busy overlay.
#include "core/base_prefabs.h"
#include "engine/fake_http_client.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "foundation/game_hooks.h"
#include "foundation/utils_effects.h"
#include "game/game.h"
#include "game/hud_adapter.h"
#include "game_fixture.h"
#include "ui/basic_button.h"
#include "ui/floating_text.h"
#include "ui/loader.h"

#include <gtest/gtest.h>

namespace {

using game::Game;
using game_test::GameFixture;

// The first two tests start the root through StartRoot over a fake HTTP client, and the loader
// test starts a real server instead, because it needs requests that get answers.
class UiRootTest : public GameFixture {
protected:
    // The fake client has to be in place before CreateGame so that the root starts up with it. The
    // single tick lets the root run one frame before a test looks at what it wired.
    Game& StartRoot() {
        engine.SetHttpClient(std::make_unique<engine::FakeHttpClient>());
        Game& root = CreateGame();
        engine.Tick(1.0 / 60.0);
        return root;
    }
};

TEST_F(UiRootTest, ShowFloatingTextMakesARealFloatingTextUnderTheHudTopLayer) {
    StartRoot();
    engine::GameObject* shown = foundation::Utils::ShowFloatingText(engine::Vector3{10, 20, 0}, "not enough");
    ASSERT_NE(shown, nullptr);
    auto* text = shown->GetComponent<ui::FloatingText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "not enough");
    EXPECT_EQ(shown->Parent(), Game::HUD()->TopLayer());
    RunFrames(200);
    EXPECT_EQ(engine.FindObjectOfType<ui::FloatingText>(), nullptr) << "gone after its drift";
}

TEST_F(UiRootTest, ALockedButtonTakesTheSharedGreyMaterialWithoutALookError) {
    StartRoot();
    // The button is put together by hand under the root's canvas, so the grey look can come only
    // from what the root installed.
    engine::GameObject& object = engine.CreateObject("Buy", &Game::MainCanvas()->GetGameObject());
    object.AddComponent<engine::RectTransform>();
    auto& image = object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<ui::BasicButton>();
    button.SetLock(true, false);
    EXPECT_EQ(CountLogs("no look materials are installed"), 0);
    EXPECT_EQ(image.GetMaterial().name, Game::BasePrefabs()->DisableMaterial);
    button.SetLock(false, false);
    // Unlocking puts back the image's default material, which a freshly made Material equals.
    EXPECT_EQ(image.GetMaterial(), engine::Material{});
}

TEST_F(UiRootTest, ARequestShowsAndHidesTheRealLoader) {
    StartServer();
    CreateGame();
    engine.Tick(1.0 / 60.0);
    auto* hud = dynamic_cast<game::HudAdapter*>(Game::HUD());
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->Controller(), nullptr);
    ui::Loader* loader = hud->Controller()->Loader();
    ASSERT_NE(loader, nullptr);
    ASSERT_EQ(Game::Loader(), hud);
    // The loader may appear and vanish again before loading ends, so the flag is sampled on every
    // check of the wait and stays set once seen.
    bool seen_showing = false;
    RunUntil([&] {
        seen_showing = seen_showing || loader->IsShowing();
        // Failed ends the wait as well, so a broken start-up is reported with its reason.
        return game->State() == game::LoadState::FirstScreen || game->State() == game::LoadState::Failed;
    });
    ASSERT_EQ(game->State(), game::LoadState::FirstScreen) << game->FailureReason();
    EXPECT_TRUE(seen_showing);
    RunFrames(60);
    EXPECT_FALSE(loader->IsShowing());
}

} // namespace
