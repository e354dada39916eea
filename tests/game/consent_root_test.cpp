// The data-protection consent step of the running root's start-up, on the phone's social network, against the
// stand-in server.
#include "core/settings.h"
#include "game/game.h"
#include "game_fixture.h"
#include "player/user_data.h"
#include "player/user_register_data.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::sdk::FakeConsentDialog;
using game::Game;
using game::LoadState;
using game_test::GameFixture;

class ConsentRootTest : public GameFixture {
protected:
    // Makes the registration ask for the consent dialog, as a server of a region that needs it answers.
    void AskForTheDialog() {
        // The handler is kept by the fixture and called for each recorded step, so it has to be
        // set before the start-up reaches GetUserInfo. Setting it before CreateGame ensures that.
        on_step = [](const game::LoadStep& step) {
            // The other steps are passed over; the registration is altered once the user's
            // information has been loaded and before the consent step reads it.
            if (step.name != "GetUserInfo") {
                return;
            }
            player::UserRegisterData& data = Game::User()->RegisterData();
            // Registers again with the same id and key, an absent one becoming empty text, and
            // changes just the last argument, which asks for the dialog.
            data.Register(data.MobileUid().value_or(""), data.MobileAuthKey().value_or(""), true);
        };
    }
};

TEST_F(ConsentRootTest, TheStandInNeedsNoDialogSoTheStepMarksTheConsentGivenWithoutAsking) {
    StartServer();
    Game& root = CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << root.FailureReason();
    EXPECT_TRUE(root.ConsentDialog().Calls().empty());
    EXPECT_TRUE(Game::User()->RegisterData().IsGDPRConfirmed());
    EXPECT_EQ(CountSteps("GDPRCheck"), 1);
}

TEST_F(ConsentRootTest, AnAcceptedDialogLetsTheStartUpGoOnWithTheSettingsLinks) {
    StartServer();
    AskForTheDialog();
    Game& root = CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << root.FailureReason();
    const core::Settings& settings = *Game::Settings();
    // Comparing the whole list proves that the dialog was shown exactly once, with the first link
    // before the second.
    EXPECT_EQ(root.ConsentDialog().Calls(),
              std::vector<std::string>{"show " + settings.GDPR_TERM1_HREF + " " + settings.GDPR_TERM2_HREF});
    EXPECT_TRUE(Game::User()->RegisterData().IsGDPRConfirmed());
    EXPECT_FALSE(Game::QuitRequested());
}

TEST_F(ConsentRootTest, ADeclinedDialogQuitsAndTheStartUpGoesNoFurther) {
    StartServer();
    AskForTheDialog();
    Game& root = CreateGame();
    // The dialog belongs to the root, so its answer can be set only after CreateGame, and it must
    // be set before frames run.
    root.ConsentDialog().SetAnswer(FakeConsentDialog::Answer::Decline);
    ASSERT_TRUE(RunUntil([] { return Game::QuitRequested(); }));
    // Runs on after the quit request, so that a start-up that wrongly continued would have time to
    // show it in the checks below.
    RunFrames(120);
    EXPECT_EQ(root.State(), LoadState::Loading);
    EXPECT_EQ(CountSteps("GDPRCheck"), 0);
    EXPECT_FALSE(Game::User()->RegisterData().IsGDPRConfirmed());
}

} // namespace
