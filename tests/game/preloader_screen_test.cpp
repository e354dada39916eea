// The preloader screen on its own, made from its template.
#include "engine/engine.h"
#include "engine/widgets/canvas_group.h"
#include "game/preloader_screen.h"

#include <gtest/gtest.h>

namespace {

using game::PreloaderScreen;

// Drives the preloader screen in a bare engine, without a game or a server. The constructor
// registers the template, instantiates it and calls Initialize, so each test starts from a freshly
// reset screen and then changes it through its public methods. Time moves only where a test ticks
// the engine itself.
class PreloaderScreenTest : public ::testing::Test {
protected:
    PreloaderScreenTest() {
        engine.Log().SetEcho(false);
        // The template must be registered before Instantiate asks for it by the same name.
        PreloaderScreen::RegisterTemplate(engine, "Test/Preloader");
        engine::GameObject* object = engine.Instantiate("Test/Preloader");
        screen = object->GetComponent<PreloaderScreen>();
        screen->Initialize();
    }

    engine::Engine engine;
    // Points to a component of an object made by the engine member, so it is not deleted here and
    // must not be used after that object is destroyed.
    PreloaderScreen* screen = nullptr;
};

TEST_F(PreloaderScreenTest, ProgressNeverGoesBack) {
    // The write of 20 comes after 30 and is ignored, so the text stays at 30%; 40 is higher and is
    // taken. The bar then holds 40 / 100 = 0.4.
    const int writes[] = {30, 20, 40};
    const char* shown[] = {"30%", "30%", "40%"};
    for (int i = 0; i < 3; ++i) {
        screen->SetProgress(writes[i]);
        EXPECT_EQ(screen->ProgressText(), shown[i]) << writes[i];
    }
    EXPECT_FLOAT_EQ(screen->ProgressBarValue(), 0.4f);
}

TEST_F(PreloaderScreenTest, InitializeStartsAgainFromZero) {
    screen->SetProgress(90);
    screen->SetUID("100001");
    EXPECT_EQ(screen->UidText(), "Uid: 100001");
    screen->Initialize();
    EXPECT_EQ(screen->ProgressText(), "0%");
    EXPECT_EQ(screen->Progress(), 0);
    EXPECT_EQ(screen->UidText(), "");
    EXPECT_TRUE(screen->IsProgressBarShown());
    EXPECT_FALSE(screen->IsUpdateButtonShown());
    EXPECT_FALSE(screen->IsMessageShown());
    EXPECT_EQ(screen->VersionText(), "ver: 1.0.0");
}

TEST(PreloaderTextTest, UpdateMessagesFallBackToEnglish) {
    // "de" has no text of its own and gets the English one, while "pt" and "ru" below have theirs.
    EXPECT_EQ(PreloaderScreen::UpdateMessageFor("de"), PreloaderScreen::UpdateMessageFor("en"));
    EXPECT_EQ(PreloaderScreen::UpdateButtonTextFor("de"), "Update");
    EXPECT_EQ(PreloaderScreen::UpdateButtonTextFor("pt"), "Atualizar");
    EXPECT_EQ(PreloaderScreen::UpdateMessageFor("ru"), "Необходимо обновить игру до последней версии!");
}

TEST_F(PreloaderScreenTest, FadeOutHidesTheScreenAfterItsDuration) {
    screen->SetFadeDuration(0.5f);
    engine::Promise<void> faded = screen->FadeOut();
    EXPECT_TRUE(faded.IsPending());
    // At 60 ticks a second the 0.5 s fade needs about 30 ticks. The limit of 40 leaves some room
    // and ends the loop if the promise never settles.
    for (int i = 0; i < 40 && faded.IsPending(); ++i) {
        engine.Tick(1.0 / 60.0);
    }
    EXPECT_TRUE(faded.IsResolved());
    EXPECT_FALSE(screen->IsShown());
    EXPECT_FLOAT_EQ(screen->Group()->Alpha(), 0.0f);
}

TEST_F(PreloaderScreenTest, FadeOutWithoutACanvasGroupHidesAtOnce) {
    engine.Destroy(*screen->Group());
    // A tick of zero length runs a frame without moving time, so the group is gone before FadeOut
    // looks for it.
    engine.Tick(0.0);
    engine::Promise<void> faded = screen->FadeOut();
    EXPECT_TRUE(faded.IsResolved());
    EXPECT_FALSE(screen->IsShown());
}

TEST_F(PreloaderScreenTest, HidingShowsTheBarAgainForTheNextLoad) {
    screen->OnVersionError();
    EXPECT_FALSE(screen->IsProgressBarShown());
    EXPECT_TRUE(screen->IsUpdateButtonShown());
    // The object is switched off directly, not through a method of the screen, so the bar has to
    // come back as a result of the deactivation itself.
    screen->GetGameObject().SetActive(false);
    EXPECT_TRUE(screen->IsProgressBarShown());
}

TEST_F(PreloaderScreenTest, NoSaveProgressPromptWithoutASocialNetworkThatCanSave) {
    EXPECT_TRUE(screen->CheckSocialSave().IsResolved());
    EXPECT_FALSE(screen->IsPlayButtonShown());
}

} // namespace
