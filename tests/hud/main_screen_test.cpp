// The lobby's main screen on the real HUD: its tabs, their flags and animations, its pages built once, the home
// page's Play, and the artifacts page.
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "lobby_fixture.h"
#include "player/user_artifacts.h"
#include "ui_views/artifact_view.h"
#include "ui_views/price_buttons.h"

#include <gmock/gmock.h>

namespace {

using hud::MainScreen;
using hud::MainScreenTab;
using lobby_test::LobbyTest;

TEST_F(LobbyTest, TheLobbyOpensOnTheHomePageWithoutAnimation) {
    Build();
    EXPECT_EQ(Lobby()->CurrentScreen().Value().Get(), Lobby()->HomeScreen());
    MainScreenTab& home = *Lobby()->TabMain();
    // Taken at once, not over the tab's 0.1 s.
    EXPECT_FLOAT_EQ(home.Icon()->GetGameObject().GetComponent<engine::RectTransform>()->AnchoredPosition().y, 50.0f);
    EXPECT_FLOAT_EQ(home.BackActive()->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(Lobby()->TabShop()->BackActive()->Alpha(), 0.0f);
    // A tab that is not selected keeps its title but scales it to 0, so scale and not activity
    // tells the two states apart.
    EXPECT_FLOAT_EQ(Lobby()->TabShop()->Title()->GetTransform().LocalScale().x, 0.0f);
    for (int i = 0; i < MainScreen::TAB_COUNT; ++i) {
        // The hook returns keys as texts, so this checks that each tab asks for the name with its
        // own index, from "main_tab_name_0" up.
        EXPECT_EQ(Lobby()->Tab(i)->Title()->Text(), "main_tab_name_" + std::to_string(i));
    }
    EXPECT_TRUE(driver.IsReachable(Home().PlayButton()->GetGameObject()));
}

TEST_F(LobbyTest, SelectingATabWithoutAnimationAppliesAllFourChangesAtOnceAndWithItOverATenthOfASecond) {
    Build();
    // Selection moves four things together: the icon rises from 0 to 50, the title scales from 0
    // to 1, the active back fades in and the inactive one fades out. The tab that was left must
    // make the same changes in reverse.
    Lobby()->SelectTab(MainScreen::TAB_UNITS, false);
    MainScreenTab& units = *Lobby()->TabUnits();
    MainScreenTab& home = *Lobby()->TabMain();
    // Reads the position anew on each call, which the animated part below relies on.
    auto icon_y = [](MainScreenTab& tab) {
        return tab.Icon()->GetGameObject().GetComponent<engine::RectTransform>()->AnchoredPosition().y;
    };
    EXPECT_FLOAT_EQ(icon_y(units), 50.0f);
    EXPECT_FLOAT_EQ(units.Title()->GetTransform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(units.BackActive()->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(units.BackInactive()->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(icon_y(home), 0.0f);
    EXPECT_FLOAT_EQ(home.BackInactive()->Alpha(), 1.0f);
    EXPECT_EQ(Lobby()->CurrentScreen().Value().Get(), Lobby()->Screen(MainScreen::TAB_UNITS));
    EXPECT_FALSE(Home().GetGameObject().ActiveSelf());

    Lobby()->SelectTab(MainScreen::TAB_MAIN, true);
    EXPECT_FLOAT_EQ(icon_y(home), 0.0f) << "an animated change starts where the tab is";
    // Few enough frames to land inside the 0.1 s, so the icon must be strictly between its two
    // ends.
    driver.Frames(3);
    EXPECT_GT(icon_y(home), 0.0f);
    EXPECT_LT(icon_y(home), 50.0f);
    // Another full 0.1 s after those frames, so the animation is over however much of it they had
    // used.
    driver.Advance(0.1);
    EXPECT_FLOAT_EQ(icon_y(home), 50.0f);
    EXPECT_FLOAT_EQ(units.BackActive()->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(units.Title()->GetTransform().LocalScale().x, 0.0f);
}

TEST_F(LobbyTest, EachPageIsBuiltOnItsFirstShowOnlyAndKeptWhileHidden) {
    Build();
    hud::ArtifactsScreen& artifacts = *Lobby()->ArtifactsScreen();
    EXPECT_FALSE(artifacts.Inited());
    EXPECT_TRUE(Home().Inited());
    Lobby()->SelectTab(MainScreen::TAB_ARTIFACTS, false);
    ASSERT_TRUE(artifacts.Inited());
    const size_t views = artifacts.Artifacts().size();
    EXPECT_EQ(views, 2u) << "one view per static artifact";
    // Two more rounds of hiding and showing. A page that built itself on every show would end with
    // 6 views instead of 2.
    for (int round = 0; round < 2; ++round) {
        Lobby()->SelectTab(MainScreen::TAB_MAIN, false);
        Lobby()->SelectTab(MainScreen::TAB_ARTIFACTS, false);
    }
    EXPECT_EQ(artifacts.Artifacts().size(), views) << "built once";
    EXPECT_TRUE(Lobby()->Screen(MainScreen::TAB_SHOP)->Inited() == false) << "never shown, never built";
}

TEST_F(LobbyTest, TheArtifactsPagePlacesOwnedArtifactsFirstAndLeavesThemWhereTheyAre) {
    // Ownership is set before the page is first shown, because that is when its views are placed.
    ApplyUser(R"({"artifacts": {"7": 1}})");
    Build();
    Lobby()->SelectTab(MainScreen::TAB_ARTIFACTS, false);
    hud::ArtifactsScreen& page = *Lobby()->ArtifactsScreen();
    ASSERT_EQ(page.Artifacts().size(), 2u);
    // Views follow the order of the static artifacts, not ownership: artifact 1 stays at index 0
    // although it sits in the second group.
    EXPECT_EQ(page.Artifacts()[0]->GetGameObject().Parent(), page.GroupNotOwned()) << "artifact 1 is not owned";
    EXPECT_EQ(page.Artifacts()[1]->GetGameObject().Parent(), page.GroupOwned()) << "artifact 7 is";
    EXPECT_EQ(page.Artifacts()[1]->Artifact()->Data().Id, 7);
    EXPECT_NE(driver.FindText("not_owned"), nullptr);
    // Artifact 1 becomes owned while the page is already built. Its view stays in the group it was
    // given, so an update does not move cards about under the player.
    ApplyUser(R"({"artifacts": {"1": 1, "7": 1}})");
    EXPECT_EQ(page.Artifacts()[0]->GetGameObject().Parent(), page.GroupNotOwned()) << "placed once";
}

TEST_F(LobbyTest, TheLockedTabAndAStrayIndexShowNoPage) {
    Build();
    EXPECT_FALSE(driver.IsReachable(Lobby()->Tab(MainScreen::TAB_LOCK)->GetGameObject()));
    // The locked tab has an index but no page, while -1 and 7 lie outside the tabs. Both calls
    // must leave the current page alone for each of them.
    for (int index : {MainScreen::TAB_LOCK, -1, 7}) {
        Lobby()->SelectTab(index, false);
        Lobby()->ShowTab(index);
        EXPECT_EQ(Lobby()->CurrentScreen().Value().Get(), Lobby()->HomeScreen()) << index;
        EXPECT_TRUE(Home().GetGameObject().ActiveSelf()) << index;
    }
    // Three indices with two calls each, SelectTab() and ShowTab(), and one line for every call.
    EXPECT_EQ(CountLogs("[MainScreen] no page for the tab"), 6);
}

// Availability (none, false, true) x alarm (none, false, true) on a tab of its own.
TEST_F(LobbyTest, ATabShowsItsIconLockAndDotFromItsTwoFlags) {
    Build();
    MainScreenTab& tab = *Lobby()->TabShop();
    struct Case {
        std::optional<bool> available;
        std::optional<bool> alarm;
        bool shown_available;
        bool dot;
    };
    // An unset availability counts as available and an unset alarm as none. The dot needs both an
    // available tab and a raised alarm, so {false, true} shows the lock without a dot.
    const Case cases[] = {
        {std::nullopt, std::nullopt, true, false}, {std::nullopt, false, true, false}, {std::nullopt, true, true, true},
        {false, std::nullopt, false, false},       {false, false, false, false},       {false, true, false, false},
        {true, std::nullopt, true, false},         {true, false, true, false},         {true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "available " << (c.available ? std::to_string(*c.available) : "unset")
                                        << ", alarm " << (c.alarm ? std::to_string(*c.alarm) : "unset"));
        engine::ReactiveProperty<bool> available(c.available.value_or(false));
        engine::ReactiveProperty<bool> alarm(c.alarm.value_or(false));
        // The condition asks whether the flag is set, not whether it is true: a case of false
        // passes a property holding false, and just the unset one passes null.
        tab.SetAvailableReactive(c.available ? &available : nullptr);
        tab.SetAlarmReactive(c.alarm ? &alarm : nullptr);
        tab.UpdateVisual();
        driver.Frames(1);
        EXPECT_EQ(tab.Icon()->GetGameObject().ActiveSelf(), c.shown_available);
        EXPECT_EQ(tab.LockObject()->ActiveSelf(), !c.shown_available);
        EXPECT_EQ(tab.Alarm()->ActiveSelf(), c.dot);
        // A locked tab must also refuse the pointer, not merely look locked.
        EXPECT_EQ(static_cast<bool>(driver.IsReachable(tab.GetGameObject())), c.shown_available);
        // The tab holds pointers to properties that end with this pass of the loop, so it is
        // detached before they go.
        tab.SetAvailableReactive(nullptr);
        tab.SetAlarmReactive(nullptr);
    }
}

TEST_F(LobbyTest, ADotHiddenByUnavailabilityComesBackWithItAndTheTabClicksToItsPage) {
    Build();
    MainScreenTab& tab = *Lobby()->TabShop();
    engine::ReactiveProperty<bool> available(true);
    engine::ReactiveProperty<bool> alarm(true);
    tab.SetAvailableReactive(&available);
    tab.SetAlarmReactive(&alarm);
    EXPECT_TRUE(tab.Alarm()->ActiveSelf());
    // The alarm stays true throughout. The tab has to react to the availability by itself, with no
    // UpdateVisual() and no frame in between.
    available.SetValue(false);
    EXPECT_FALSE(tab.Alarm()->ActiveSelf());
    available.SetValue(true);
    EXPECT_TRUE(tab.Alarm()->ActiveSelf());
    ASSERT_TRUE(driver.Click(tab.GetGameObject()));
    EXPECT_EQ(Lobby()->CurrentScreen().Value().Get(), Lobby()->Screen(MainScreen::TAB_SHOP));
    // Both properties are locals and end before the lobby does, so the tab must drop them first.
    tab.SetAvailableReactive(nullptr);
    tab.SetAlarmReactive(nullptr);
}

TEST_F(LobbyTest, ThePlayersTabsFollowTheirAvailabilityAndTheUnitsDotOnlyCardChanges) {
    Build();
    MainScreenTab& units = *Lobby()->TabUnits();
    EXPECT_FALSE(driver.IsReachable(units.GetGameObject())) << "units are not available yet";
    // The units need the tutorial done as well as an owned unit. The flag is set first so that the
    // update already finds it.
    tutorials.units_done = true;
    ApplyUser(R"({"units": {"11": 1}})");
    ASSERT_TRUE(user->IsUnitsAvailable().Value());
    driver.Frames(1);
    EXPECT_TRUE(driver.IsReachable(units.GetGameObject()));

    // Enough for unit 11's upgrade, but only the first currency changed: no card, so no new alarm.
    SetAmount(lobby_test::MONEY1, 1000);
    EXPECT_FALSE(Lobby()->UnitsNeedAlarm().Value());
    EXPECT_FALSE(units.Alarm()->ActiveSelf());
    // Now a card changes, the alarm is worked out again and it finds both the cards and the 1000
    // from before. Going back to one card turns it off again.
    SetAmount(lobby_test::CARD_UNIT_11, 2);
    EXPECT_TRUE(Lobby()->UnitsNeedAlarm().Value());
    EXPECT_TRUE(units.Alarm()->ActiveSelf());
    EXPECT_FALSE(Lobby()->ArtifactsNeedAlarm().Value()) << "a unit card is not an artifact card";
    SetAmount(lobby_test::CARD_UNIT_11, 1);
    EXPECT_FALSE(units.Alarm()->ActiveSelf());
}

TEST_F(LobbyTest, PlayShowsTheBattlesEnergyAndStartsOneOnlyWithEnoughEnergy) {
    Build();
    ui_views::ButtonTextIcon& play = *Home().PlayButton();
    // The 5 on the button is the battle's price from the "sett" table, and it must be found on the
    // button's own text field.
    EXPECT_EQ(driver.FindText("5"), &play.TextField()->GetGameObject());
    SetEnergy(4);
    ASSERT_TRUE(driver.Click(play.GetGameObject()));
    EXPECT_EQ(battle.starts, 0);
    // Compares the whole list, so the order counts and so does any further call: the windows are
    // closed first, then the energy offer opens.
    EXPECT_EQ(player_windows.calls, (std::vector<std::string>{"close_all", "buy_energy"}));
    // Exactly the price, one more than the refused 4, so the comparison has to accept equality.
    SetEnergy(5);
    ASSERT_TRUE(driver.Click(play.GetGameObject()));
    EXPECT_EQ(battle.starts, 1);
}

TEST_F(LobbyTest, TheSettingsButtonOpensItsWindowOverTheLobbyAndTheBackKeyClosesIt) {
    Build();
    ASSERT_TRUE(driver.Click(Home().SettingsButton()->GetGameObject()));
    // Lets the opening finish before the window and what it covers are examined.
    ASSERT_TRUE(driver.Settle());
    auto* window = controller->GetOpenWindow<test_support::stubs::SettingsWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Title(), "SettingsWindow()");
    EXPECT_FALSE(driver.IsReachable(Home().PlayButton()->GetGameObject())) << "the window covers the lobby";
    driver.Back();
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(controller->GetOpenWindow<test_support::stubs::SettingsWindow>(), nullptr);
    // Being reachable again shows that nothing of the closed window is left over the lobby to
    // catch the pointer.
    EXPECT_TRUE(driver.IsReachable(Home().PlayButton()->GetGameObject()));
}

TEST_F(LobbyTest, ARefusedWindowLeavesTheLobbyAsItWasWithALogLine) {
    Build();
    // The lock goes by name, so it must be removed with the same string. It covers just the click,
    // which itself still succeeds: the button works and the window service refuses.
    controller->AddNewWindowsCreationAvailableLock("test");
    ASSERT_TRUE(driver.Click(Home().SettingsButton()->GetGameObject()));
    controller->RemoveNewWindowsCreationAvailableLock("test");
    EXPECT_EQ(controller->GetOpenWindow<test_support::stubs::SettingsWindow>(), nullptr);
    // Exactly one line, so a refusal is neither silent nor reported twice.
    EXPECT_EQ(CountLogs("Failed to open SettingsWindow"), 1);
}

} // namespace
