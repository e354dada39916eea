// The artifact information window: the level's bonus and the price of the next one, the upgrade it sends, and
// the upgrade button only for an owned artifact where asked for.
#include "bank_fixture.h"
#include "player/user_artifact.h"
#include "player/user_artifacts.h"
#include "static_data/artifact.h"
#include "windows/artifact_info_window.h"

namespace {

using windows::ArtifactInfoWindow;

class ArtifactInfoWindowTest : public bank_test::BankViewsTest {
public:
    ArtifactInfoWindowTest() { ArtifactInfoWindow::RegisterTemplate(engine); }

    // Dereferences the result unchecked, so the id must exist in the collection. Owning the
    // artifact is not required: a test below asks for 7, which its user record does not list.
    player::UserArtifact& Artifact(int32_t id) { return *user->Artifacts()->Get(id); }
    // The returned reference is valid only while the window lives. A test that closes the window
    // and still wants to ask about it has to take a Handle first.
    ArtifactInfoWindow& Open(player::UserArtifact& artifact, bool need_button) {
        engine::Handle<ArtifactInfoWindow> window = ArtifactInfoWindow::Of(artifact, need_button);
        EXPECT_TRUE(window);
        EXPECT_TRUE(driver.Settle());
        return *window;
    }
};

TEST_F(ArtifactInfoWindowTest, AnUpgradeRedrawsTheBonusAndThePriceWithoutReopeningAndTheLastLevelSendsNothing) {
    ApplyUser(R"({"artifacts": {"1": 1}})");
    // The amounts match the reply below, which leaves 50 of the money and no cards: 150 - 100 and
    // 2 - 2.
    SetAmount(lobby_test::MONEY1, 150);
    SetAmount(lobby_test::CARD_ARTIFACT_1, 2);
    Build();
    player::UserArtifact& artifact = Artifact(1);
    ArtifactInfoWindow& window = Open(artifact, true);
    EXPECT_EQ(window.Desc()->Text(), artifact.Data().Desc(1));
    EXPECT_EQ(window.Desc2()->Text(), artifact.Data().Desc2());
    EXPECT_EQ(window.BtnUpgrade()->Text2(), "upgrade_card_text");
    EXPECT_TRUE(window.BtnUpgrade()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(window.BtnUpgrade()->Locked());

    ASSERT_TRUE(driver.Click(window.BtnUpgrade()->GetGameObject()));
    ASSERT_EQ(CountSent("artifact_upgrade"), 1);
    Reply(R"({"user": {"artifacts": {"1": 2}, "items": {"1": 50, "2001": 0}}})");
    EXPECT_EQ(window.Desc()->Text(), artifact.Data().Desc(2));
    ASSERT_TRUE(driver.Settle());
    ASSERT_TRUE(driver.Click(window.BtnUpgrade()->GetGameObject()));
    // The count covers the whole test, so a total still at 1 means the second click sent nothing.
    EXPECT_EQ(CountSent("artifact_upgrade"), 1) << "no level after the last one";
    EXPECT_TRUE(player_windows.calls.empty());
}

TEST_F(ArtifactInfoWindowTest, OnlyAnOwnedArtifactWhereAskedForShowsTheUpgradeButton) {
    ApplyUser(R"({"artifacts": {"1": 1}})");
    Build();
    struct Case {
        int32_t id;
        bool need_button;
        bool shown;
    };
    // Artifact 7 is missing from the user record above, so it stays without a button even though
    // one is asked for; artifact 1 is owned and follows the flag.
    for (const Case& c : {Case{1, true, true}, Case{1, false, false}, Case{7, true, false}}) {
        SCOPED_TRACE(::testing::Message() << c.id << " " << c.need_button);
        ArtifactInfoWindow& window = Open(Artifact(c.id), c.need_button);
        EXPECT_EQ(window.BtnUpgrade()->GetGameObject().ActiveSelf(), c.shown);
        // Each window is closed and settled before the next case opens its own, so a case never
        // sees the previous window's button.
        window.Close();
        ASSERT_TRUE(driver.Settle());
    }
}

TEST_F(ArtifactInfoWindowTest, AnUpgradeThePlayerCannotPaySendsNothingAndTakesThePlayerToTheShop) {
    ApplyUser(R"({"artifacts": {"1": 1}})");
    // One short of the 100 that the upgrade takes, with both cards present, so money alone is what
    // blocks it.
    SetAmount(lobby_test::MONEY1, 99);
    SetAmount(lobby_test::CARD_ARTIFACT_1, 2);
    Build();
    ArtifactInfoWindow& window = Open(Artifact(1), true);
    EXPECT_TRUE(window.BtnUpgrade()->Locked()) << "greyed while short, still taking taps";
    // Invokes the click handlers directly, so this checks what they do while the button is locked,
    // not whether a driver click gets through.
    window.BtnUpgrade()->GetComponent<engine::Button>()->OnClick().Invoke();
    EXPECT_EQ(CountSent("artifact_upgrade"), 0);
    // ElementsAre also fixes the order: the windows are closed first and the shop tab is opened
    // after that.
    EXPECT_THAT(player_windows.calls, ::testing::ElementsAre("close_all", "shop_tab"));
}

TEST_F(ArtifactInfoWindowTest, AnUpgradeAnsweredAfterTheWindowClosedStillLands) {
    ApplyUser(R"({"artifacts": {"1": 1}})");
    SetAmount(lobby_test::MONEY1, 150);
    SetAmount(lobby_test::CARD_ARTIFACT_1, 2);
    Build();
    ArtifactInfoWindow& window = Open(Artifact(1), true);
    // Taken while the window is alive, because the plain reference must not be used after the
    // close. The handle turning false proves that the window is gone before the reply arrives.
    engine::Handle<ArtifactInfoWindow> handle(&window);
    ASSERT_TRUE(driver.Click(window.BtnUpgrade()->GetGameObject()));
    window.Close();
    driver.Advance(1.0);
    ASSERT_FALSE(handle);
    Reply(R"({"user": {"artifacts": {"1": 2}}})");
    // Read from the player's collection, since there is no window left to show the new level.
    EXPECT_EQ(Artifact(1).Level().Value(), 2);
}

} // namespace
