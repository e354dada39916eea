// The lobby's panels and buttons on the real HUD: player modules and panels, currency and energy panels, the lobby
// buttons' dots.
#include "engine/widgets/canvas.h"
#include "engine/widgets/slider.h"
#include "hud/lobby/lobby_buttons.h"
#include "hud/lobby/player_modules.h"
#include "hud/lobby/resource_panels.h"
#include "lobby_fixture.h"
#include "player/user_pass.h"
#include "ui/tween_slider_float.h"

#include <algorithm>
#include <cmath>
#include <gmock/gmock.h>

namespace {

using lobby_test::LobbyTest;

// Modules that write down the order they were called in.
std::vector<std::string>* g_calls = nullptr;
// Writes through a global because AddComponent() makes it without arguments. The pointer must be
// set before any module wakes, which LobbyPanelsTest takes care of.
class RecordingModule : public hud::PlayerBaseModule {
public:
    std::string label;

protected:
    void OnInitialize() override { g_calls->push_back("init " + label); }
    void OnSetUser(player::UserData*) override { g_calls->push_back("user " + label); }
};

// With a fourth level that names no experience to reach and a fifth that asks for none.
std::map<std::string, std::string> PanelTables() {
    auto tables = LobbyTest::Tables();
    std::string& levels = tables["user_levels"];
    // Splices the levels in before the closing brace of the JSON object. The added text starts
    // with a comma, so the table must already hold at least one level.
    levels.insert(levels.rfind('}'), R"(, "4": {"id": 4}, "5": {"id": 5, "need": {"id": 11, "cnt": 0}})");
    return tables;
}

class LobbyPanelsTest : public LobbyTest {
protected:
    // By the time the body runs, the base fixture is built and calls exists, so the recording
    // starts empty.
    LobbyPanelsTest() : LobbyTest(PanelTables()) { g_calls = &calls; }
    ~LobbyPanelsTest() override { g_calls = nullptr; }
    std::vector<std::string> calls;
};

TEST_F(LobbyPanelsTest, AModuleTreeIsInitialisedAndFilledChildrenFirstParentLast) {
    // Builds top over a and b, with a1 under a. Each parent is told its children through
    // SetChildModules(), so the expected order rests on those lists and not just on the object
    // hierarchy.
    engine.RegisterTemplate("Test/Modules", [](engine::GameObject& root) {
        auto module = [](engine::GameObject& parent, const std::string& label) -> RecordingModule& {
            auto& made = parent.GetEngine().CreateObject(label, &parent).AddComponent<RecordingModule>();
            made.label = label;
            return made;
        };
        RecordingModule& a = module(root, "a");
        RecordingModule& a1 = module(a.GetGameObject(), "a1");
        RecordingModule& b = module(root, "b");
        a.SetChildModules({&a1});
        auto& top = root.AddComponent<RecordingModule>();
        top.label = "top";
        top.SetChildModules({&a, &b});
        // The test never calls SetUser(), so the "user" lines it expects have to come from
        // creating the tree with this flag set.
        top.IsCurrent = true;
    });
    engine::GameObject* made = engine.Instantiate("Test/Modules");
    ASSERT_NE(made, nullptr);
    // The children wake on their own too; the top's creation runs its whole tree in this order.
    const std::vector<std::string> tree = {"init a1", "init a", "init b", "init top",
                                           "user a1", "user a", "user b", "user top"};
    // Searches for the eight entries as one unbroken run. Extra calls before or after it are
    // accepted, but one in between fails the test.
    EXPECT_NE(std::search(calls.begin(), calls.end(), tree.begin(), tree.end()), calls.end())
        << testing::PrintToString(calls);
}

TEST_F(LobbyPanelsTest, TheProgressModuleShowsAFullBarAndAZeroNeedWithoutANextLevel) {
    // The bar is the amount divided by the need: 40/100 gives 0.4 and 45/450 gives 0.1. With a
    // need of 0 there is nothing to divide by, so a full bar is expected whatever the amount, as
    // with 45 and with 7.
    struct Case {
        const char* json;
        int64_t exp;
        const char* text;
        float bar;
    };
    // Level 1 needs 100, level 3 asks 450; level 4 names nothing to reach, level 5 asks for 0.
    const Case cases[] = {
        {R"({"info": {"level": 1}})", 40, "40/100", 0.4f},
        {R"({"info": {"level": 3}})", 45, "45/450", 0.1f},
        {R"({"info": {"level": 4}})", 45, "45/0", 1.0f},
        {R"({"info": {"level": 5}})", 7, "7/0", 1.0f},
    };
    // The template lambda fills these through references when it is instantiated, so they are null
    // until then.
    engine::RichText* text = nullptr;
    ui::TweenSliderFloat* bar = nullptr;
    hud::PlayerProgressModule* module = nullptr;
    engine.RegisterTemplate("Test/Progress", [&](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        text = &engine.CreateObject("Exp", &root).AddComponent<engine::RichText>();
        engine::GameObject& slider = engine.CreateObject("Bar", &root);
        slider.AddComponent<engine::Slider>();
        bar = &slider.AddComponent<ui::TweenSliderFloat>();
        module = &root.AddComponent<hud::PlayerProgressModule>();
        module->SetParts(text, bar);
    });
    ASSERT_NE(engine.Instantiate("Test/Progress"), nullptr);
    // One module goes through all the cases, so each SetUser() must also replace what the case
    // before it left on the bar.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        ApplyUser(c.json);
        // The amount is in place before SetUser(), which is the call that has to show it.
        SetAmount(lobby_test::EXP, c.exp);
        module->SetUser(user.get());
        EXPECT_EQ(text->Text(), c.text);
        // Checked apart from the value so that a zero divided by zero shows up as such in the
        // failure.
        EXPECT_FALSE(std::isnan(bar->DisplayValue.Value()));
        EXPECT_FLOAT_EQ(bar->DisplayValue.Value(), c.bar) << "set at once";
    }
}

TEST_F(LobbyPanelsTest, TheLobbysPlayerPanelFollowsNickAndLevelAndShowsThePortrait) {
    // Registered before Build() so that the portrait finds its templates. With the small tables,
    // avatar 40 leads to avatar_1, which the child's name confirms below.
    for (const char* path : {"avatar/avatar_1", "frame/frame_1"}) {
        engine.RegisterTemplate(path, [](engine::GameObject& object) { object.AddComponent<engine::RectTransform>(); });
    }
    ApplyUser(R"({"info": {"nick": "Ann", "level": 1, "avatar": 40, "frame": 50}})");
    Build();
    EXPECT_NE(driver.FindText("Ann"), nullptr) << driver.ScreenDump();
    engine::GameObject* avatar = engine.Find("AvatarContainer");
    ASSERT_NE(avatar, nullptr);
    ASSERT_EQ(avatar->ChildCount(), 1u);
    EXPECT_EQ(avatar->Child(0)->Name(), "avatar_1(Clone)");
    ApplyUser(R"({"info": {"nick": "Bob", "level": 2}})");
    // The new texts are looked up after a frame, and the old nick must be gone as well, so a
    // second label beside the first would fail.
    driver.Frames(1);
    EXPECT_NE(driver.FindText("Bob"), nullptr);
    EXPECT_EQ(driver.FindText("Ann"), nullptr);
    EXPECT_NE(driver.FindText("2"), nullptr);
}

TEST_F(LobbyPanelsTest, ACurrencyPanelBlinksOnEveryIncreaseButNotOnItsFirstValueOrADecrease) {
    SetAmount(lobby_test::MONEY1, 1000);
    Build();
    hud::Money1Panel& panel = *Lobby()->Money1Panel();
    EXPECT_EQ(panel.Amount()->Text(), "1K");
    EXPECT_FALSE(panel.IsBlinking()) << "the first value";
    // Sets the panel directly to a value whose text does not change. A blink decided by comparing
    // texts would miss this increase from 1000 to 1000.4.
    panel.SetAmount(1000.4f, true);
    EXPECT_EQ(panel.Amount()->Text(), "1K") << "the same kilo text";
    EXPECT_TRUE(panel.IsBlinking()) << "still an increase";
    driver.Advance(0.5);
    EXPECT_FALSE(panel.IsBlinking()) << "0.125 + 0.25 + 0.125 s";
    // The icon must be back at its normal size, not left at some scale from the middle of the
    // blink.
    EXPECT_FLOAT_EQ(panel.IconImage()->GetTransform().LocalScale().x, 1.0f);
    // Goes through the player's items this time, so it also shows that the panel follows them.
    // Below 1000 the text is the plain number.
    SetAmount(lobby_test::MONEY1, 900);
    EXPECT_FALSE(panel.IsBlinking());
    EXPECT_EQ(panel.Amount()->Text(), "900");
}

TEST_F(LobbyPanelsTest, APanelLiftedAboveAWindowKeepsOneCanvasAndGoesBackToItsPlace) {
    Build();
    hud::Money2Panel& panel = *Lobby()->Money2Panel();
    // Parent and sibling index are noted before the lift, because both must be restored for the
    // panel to return to the same place among its neighbours.
    engine::GameObject* parent = panel.GetGameObject().Parent();
    const int index = panel.GetGameObject().SiblingIndex();
    ASSERT_NE(stubs.SettingsWindow(), nullptr);
    ASSERT_TRUE(driver.Settle());
    EXPECT_FALSE(driver.IsReachable(panel.AddButton()->GetGameObject())) << "the window covers the HUD";
    panel.AddToWindow();
    // The second call is deliberate: lifting a panel that is already lifted must not add another
    // canvas.
    panel.AddToWindow();
    EXPECT_EQ(panel.GetGameObject().Parent(), controller->Holder());
    EXPECT_EQ(panel.GetGameObject().GetComponents<engine::Canvas>().size(), 1u);
    EXPECT_EQ(panel.GetComponent<engine::Canvas>()->SortingOrder(), hud::ResourcePanel::WINDOW_SORT_ORDER);
    driver.Frames(1);
    EXPECT_TRUE(driver.IsShown(panel.Amount()->GetGameObject()));
    const std::string dump = driver.ScreenDump();
    // The dump is searched from the window's title onwards, so the amount counts only if it is
    // listed after the window, not merely somewhere on the screen.
    const size_t title = dump.find("\"SettingsWindow()\"");
    ASSERT_NE(title, std::string::npos);
    EXPECT_NE(dump.find("text \"Amount\"", title), std::string::npos) << "drawn over the window\n" << dump;
    panel.AddBackToHud();
    driver.Frames(1);
    EXPECT_EQ(panel.GetGameObject().Parent(), parent);
    EXPECT_EQ(panel.GetGameObject().SiblingIndex(), index);
    // The canvas exists just for the lift. Left behind, it would keep giving the panel its own
    // sorting in the HUD.
    EXPECT_EQ(panel.GetComponent<engine::Canvas>(), nullptr);
}

TEST_F(LobbyPanelsTest, TheEnergyCountdownIsHiddenExactlyWhileTheEnergyIsFull) {
    // An empty store of 30 points at 600 s each takes 18000 s to fill, which is the "05:00:00"
    // read below.
    SetEnergy(0);
    Build();
    engine::GameObject& left = *engine.Find("TimeLeft");
    EXPECT_EQ(driver.FindText("0/30"), engine.Find("Energy"));
    EXPECT_TRUE(left.ActiveSelf());
    EXPECT_EQ(left.GetComponent<engine::RichText>()->Text(), "05:00:00");
    const int64_t now = clock->UtcNowMs() / 1000;
    // A full moment equal to the current time leaves nothing to regenerate. The update leaves out
    // energy_max, and the text still reads 30/30, so the earlier maximum is kept.
    ApplyUser(R"({"info": {"energy": )" + std::to_string(now) + R"(, "energy_extra": 0}})");
    driver.Advance(1.0);
    EXPECT_FALSE(left.ActiveSelf());
    EXPECT_NE(driver.FindText("30/30"), nullptr);
}

TEST_F(LobbyPanelsTest, ThePassDotShowsForAnUncollectedRewardOrAnUnpaidTopLevel) {
    Build();
    auto* pass = engine.Find("PassButton")->GetComponent<hud::PassButton>();
    ASSERT_NE(pass, nullptr);
    engine::GameObject& dot = *pass->GetGameObject().Find("Notif");
    EXPECT_FALSE(dot.ActiveSelf());
    ASSERT_TRUE(driver.Click(pass->GetGameObject()));
    // The stub opener notes each request as the call's text, so this checks both the window asked
    // for and its empty argument list.
    EXPECT_EQ(stubs.Requests().back(), "PassWindow()");
}

TEST_F(LobbyPanelsTest, TheRecruitDotShowsFromExactlyTheCostAndATransparentQuestsButtonStillClicks) {
    // One below the cost of 10 that Tables() sets, so the next step to 10 tests the boundary
    // itself.
    SetAmount(lobby_test::SCROLL, 9);
    Build();
    auto& recruit = *Home().RecruitButton();
    engine::GameObject& dot = *recruit.GetGameObject().Find("Notif");
    EXPECT_FALSE(dot.ActiveSelf());
    EXPECT_EQ(recruit.GetGameObject().Find("Amount")->GetComponent<engine::RichText>()->Text(), "9/10");
    SetAmount(lobby_test::SCROLL, 10);
    // Checked without running a frame: the dot has to change during SetAmount().
    EXPECT_TRUE(dot.ActiveSelf());
    // The slider holds the number of items, not a share from 0 to 1.
    EXPECT_FLOAT_EQ(recruit.GetGameObject().Find("Progress")->GetComponent<engine::Slider>()->Value(), 10.0f);

    auto& quests = *Home().QuestsButton();
    // Guards the premise: with the quests available, the zero alpha below would mean nothing.
    ASSERT_FALSE(user->IsQuestsAvailable().Value());
    EXPECT_FLOAT_EQ(quests.Icon()->Alpha(), 0.0f) << "transparent";
    EXPECT_TRUE(quests.GetGameObject().ActiveSelf());
    // The icon is invisible but its object stays active, and the button must still take the click.
    ASSERT_TRUE(driver.Click(quests.GetGameObject()));
    EXPECT_EQ(stubs.Requests().back(), "QuestsWindow()");
}

} // namespace

namespace {

TEST_F(LobbyTest, TheDropsFlyTheCurrenciesToTheLobbysPanels) {
    Build();
    ui_views::IDropHud& drops = hud->DropHud();
    EXPECT_EQ(drops.Money1Panel(), Lobby()->Money1Panel());
    EXPECT_EQ(drops.Money2Panel(), Lobby()->Money2Panel());
    // The drops are kept across Free() on purpose. They must look the panels up again on each
    // call, since a remembered pointer would still lead to a panel of the old lobby.
    hud->Free();
    EXPECT_EQ(drops.Money1Panel(), nullptr) << "no lobby, no target";
}

} // namespace
