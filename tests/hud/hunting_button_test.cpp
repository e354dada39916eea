// The battle HUD's hunt button: shown while the player's side offers a hunt monster, opening the hunt window, whose
// start brings the monster.
#include "battle_hud_fixture.h"
#include "hud/lobby/lobby_buttons.h"
#include "hud/lobby/lobby_hooks.h"
#include "static_data/monster.h"
#include "support/lobby_stub_windows.h"

#include <gmock/gmock.h>

namespace {

// The stub windows, with a hunt window that the window service refuses.
class RefusingHunt : public test_support::StubLobbyWindows {
public:
    using StubLobbyWindows::StubLobbyWindows;
    // Counts the request and returns an empty HuntingWindowOpen, which stands for a refusal. The
    // count lets the test tell a refused request from a click that never asked for a window.
    hud::HuntingWindowOpen HuntingWindow(const static_data::Monster&) override {
        ++refused;
        return {};
    }
    int refused = 0;
};

// Sets the global lobby hooks to this fixture's playfield holder and stub windows for the length
// of one test.
class HuntingButtonTest : public hud_test::BattleHudTest {
protected:
    HuntingButtonTest() {
        test_support::RegisterLobbyStubWindows(engine);
        hud::Lobby().playfield = &holder;
        hud::Lobby().windows = &stubs;
    }
    // The hooks are global and outlive the fixture, while their pointers lead into its members.
    // Resetting them to the defaults keeps a later test from following pointers to a destroyed
    // fixture.
    ~HuntingButtonTest() override { hud::Lobby() = hud::LobbyHooks{}; }

    hud::HuntingButton& Button() const { return *Battle().GetHuntingButton(); }
    match::HuntingComponent& PlayerHunting() const { return Hunting(playfield->Player()); }
    // Steps the battle until the player's side offers a hunt.
    void UntilOffered() {
        // Steps by a quarter of a second and gives up once the battle clock reaches 120 s, so a
        // battle that never offers a hunt fails the assertion below instead of looping forever.
        while (PlayerHunting().CurrentHuntMonster().Value() == nullptr && playfield->Now() < 120.0) {
            playfield->Step(0.25f);
        }
        ASSERT_NE(PlayerHunting().CurrentHuntMonster().Value(), nullptr);
        driver.Frames(1);
    }

    // The lambda reads the controller when it is called, not when the stubs are constructed.
    test_support::StubLobbyWindows stubs{[this] { return controller; }};
};

TEST_F(HuntingButtonTest, TheButtonShowsOnlyWhileAHuntIsOfferedAndItsStartBringsTheMonster) {
    BuildHud();
    EXPECT_FALSE(Button().GetGameObject().ActiveInHierarchy()) << "no battle";
    Start();
    EXPECT_FALSE(Button().GetGameObject().ActiveInHierarchy()) << "no hunt offered yet";
    UntilOffered();
    // Taken before the click because the property becomes null once the hunt starts. The id is
    // needed for the expected request.
    const static_data::Monster* monster = PlayerHunting().CurrentHuntMonster().Value();
    ASSERT_TRUE(Button().GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(Button().TextField()->Text(), "hunting_button");
    EXPECT_TRUE(Button().Icon()->GetGameObject().ActiveSelf());

    ASSERT_TRUE(driver.Click(Button().GetGameObject())) << driver.ScreenDump();
    ASSERT_EQ(stubs.Requests(), std::vector<std::string>{"HuntingWindow(monster " + std::to_string(monster->Id) + ")"});
    auto* window = controller->GetOpenWindow<test_support::stubs::HuntingWindow>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(driver.Settle());
    EXPECT_NE(PlayerHunting().CurrentHuntMonster().Value(), nullptr) << "nothing happens before the start";
    ASSERT_TRUE(driver.Click(*window->GetGameObject().Find("Start")));
    driver.Frames(1);
    EXPECT_EQ(PlayerHunting().CurrentHuntMonster().Value(), nullptr) << "the hunt monster came";
    EXPECT_FALSE(Button().GetGameObject().ActiveInHierarchy()) << "the offered monster is taken";

    EndMatch();
    // ActiveSelf is asked here and not ActiveInHierarchy, so the button itself must be off. Being
    // hidden along with its parent would not be enough.
    EXPECT_FALSE(Button().GetGameObject().ActiveSelf()) << "the battle is over";
}

TEST_F(HuntingButtonTest, ARefusedHuntWindowDoesNothing) {
    RefusingHunt refusing{[this] { return controller; }};
    hud::Lobby().windows = &refusing;
    Start();
    UntilOffered();
    const static_data::Monster* monster = PlayerHunting().CurrentHuntMonster().Value();
    ASSERT_TRUE(driver.Click(Button().GetGameObject()));
    EXPECT_EQ(refusing.refused, 1);
    driver.Frames(2);
    // The same monster pointer must still be offered two frames after the refusal, so the click
    // neither consumed the offer nor replaced it.
    EXPECT_EQ(PlayerHunting().CurrentHuntMonster().Value(), monster) << "the offer stands";
    EXPECT_TRUE(Button().GetGameObject().ActiveInHierarchy());
}

} // namespace
