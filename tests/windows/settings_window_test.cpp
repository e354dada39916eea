// The settings window's switches and the pause window over a running battle: the pause it holds, the units it lists
// and the way out of the battle.
#include "battle_choice_fixture.h"
#include "player/user_data.h"
#include "player/user_settings.h"
#include "static_data/unit.h"
#include "ui/button_text.h"
#include "ui_views/views_hooks.h"
#include "static_data/game_localization.h"
#include "windows/info_window.h"
#include "windows/languages_panel.h"
#include "windows/pause_window.h"
#include "windows/settings_window.h"
#include "windows/units_list_view.h"
#include "windows/window_frames.h"

#include <gmock/gmock.h>

namespace {

using windows::PauseWindow;
using windows::SettingsWindow;

// Starts a battle without a bot and points the view hooks at its players. The windows under test
// read the same user settings that Prefs() returns, so a click can be checked against the stored
// value.
class SettingsWindowTest : public windows_test::BattleChoiceTest {
protected:
    SettingsWindowTest() {
        with_bot = false;
        Start();
        ui_views::Hooks().player = &players;
    }
    // The hooks are shared beyond one fixture, so the whole set goes back to its defaults.
    // Otherwise the player pointer would outlive the players it points at.
    ~SettingsWindowTest() override { ui_views::Hooks() = ui_views::ViewsHooks{}; }

    player::UserSettings& Prefs() const { return *user->Settings(); }
    // The exit callback only counts, so a test can see that leaving was asked for while the battle
    // itself stays up. The raw pointer is valid as long as the window is open.
    PauseWindow* OpenPause() {
        engine::Handle<PauseWindow> window = PauseWindow::Of(playfield, [this] { ++exits; });
        EXPECT_TRUE(driver.Settle());
        return window.Get();
    }
    // A missing card, or a card without a unit, becomes -1 instead of being skipped, so a gap in
    // the list fails the comparison.
    static std::vector<int> Ids(const windows::UnitsListView& list) {
        std::vector<int> ids;
        for (const ui_views::UnitCardMiniView* card : list.Cards()) {
            ids.push_back(card != nullptr && card->Unit() != nullptr ? card->Unit()->Id : -1);
        }
        return ids;
    }

    int exits = 0;
};

TEST_F(SettingsWindowTest, ASwitchThatIsOffLooksLockedAndStillToggles) {
    engine::Handle<SettingsWindow> window = SettingsWindow::Of();
    ASSERT_TRUE(window);
    ASSERT_TRUE(driver.Settle());
    EXPECT_FALSE(window->HideHudAll()) << "the HUD stays under it";
    // Pairs each toggle with the getter of the setting it should change, so the same steps run for
    // all three.
    const struct {
        ui::ButtonText* toggle;
        bool (player::UserSettings::*on)() const;
    } switches[] = {{window->ToggleMusic(), &player::UserSettings::IsMusic},
                    {window->ToggleSound(), &player::UserSettings::IsSound},
                    {window->ToggleVibro(), &player::UserSettings::IsVibration}};
    for (const auto& s : switches) {
        ASSERT_NE(s.toggle, nullptr);
        SCOPED_TRACE(s.toggle->GetGameObject().Name());
        // The steps below assume the setting starts on; the two clicks take it off and then on
        // again, which also leaves it as it was found.
        ASSERT_TRUE((Prefs().*s.on)());
        EXPECT_FALSE(s.toggle->Locked());
        ASSERT_TRUE(driver.Click(s.toggle->GetGameObject()));
        EXPECT_FALSE((Prefs().*s.on)());
        EXPECT_TRUE(s.toggle->Locked()) << "off looks locked";
        // Locked is only a look here: if it also blocked input, this second click could not bring
        // the setting back.
        ASSERT_TRUE(driver.Click(s.toggle->GetGameObject())) << "and still takes the click";
        EXPECT_TRUE((Prefs().*s.on)());
        EXPECT_FALSE(s.toggle->Locked());
    }
    engine::RichText* uid = windows::frames::LabelAt(window->GetGameObject(), "Content/Uid");
    ASSERT_NE(uid, nullptr);
    EXPECT_EQ(uid->Text(), "uid: " + user->Uid());
}

TEST_F(SettingsWindowTest, ThePauseHoldsTheBattleUntilItClosesAndListsUnitsByRarityThenId) {
    // Two commons (15 above 11 by id), a rare and a common again.
    Place(Side(), 1, 15);
    // Unit 11 is placed twice, in slots 2 and 4, to show that duplicates keep a card each.
    Place(Side(), 2, 11);
    Place(Side(), 3, 21);
    Place(Side(), 4, 11);
    PauseWindow* window = OpenPause();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Paused(window->ClassName()));
    ASSERT_NE(window->PlayerUnits(), nullptr);
    // The rare 21 comes first, then the commons by rising id. Slot order would give 15, 11, 21, 11
    // and id alone 11, 11, 15, 21, so neither can pass by accident.
    EXPECT_EQ(Ids(*window->PlayerUnits()), (std::vector<int>{21, 11, 11, 15}));
    // Five seconds pass to show that the pause lasts as long as the window and does not run out by
    // itself.
    driver.Advance(5.0);
    EXPECT_TRUE(Paused(window->ClassName())) << "held while open";

    ASSERT_TRUE(driver.Click(*window->GetGameObject().Find("Content/BtnResume")));
    ASSERT_TRUE(driver.Settle());
    // Checks the whole battle, not just this window's tag: no other pause may remain after
    // resuming.
    EXPECT_FALSE(playfield->IsPaused());
    EXPECT_EQ(exits, 0);
}

TEST_F(SettingsWindowTest, LeavingFromThePauseAsksFirstThenEndsTheBattle) {
    PauseWindow* window = OpenPause();
    ASSERT_NE(window, nullptr);
    // The question's buttons in their row: resume, then exit.
    auto question_button = [this](size_t index) -> engine::GameObject* {
        // Looks the question up again on every call, because each round of the loop opens a new
        // one. Gives null when there is no question, no row or no such button.
        auto* question = Open<windows::InfoWindow>();
        engine::GameObject* row = question != nullptr ? question->ButtonPlace() : nullptr;
        return row != nullptr && row->ChildCount() > index ? row->Child(index) : nullptr;
    };
    // Resume has to go first: it leaves exits at 0, so the check inside the loop holds in both
    // rounds. After exit the count is 1.
    for (size_t choice : {0u, 1u}) {
        SCOPED_TRACE(choice);
        ASSERT_TRUE(driver.Click(*window->GetGameObject().Find("Content/BtnHome")));
        ASSERT_TRUE(driver.Settle());
        EXPECT_EQ(exits, 0) << "a question first";
        ASSERT_NE(Open<windows::InfoWindow>(), nullptr);
        // Comparing with the first pointer also shows, in the second round, that resume left the
        // same pause window open.
        EXPECT_EQ(Open<PauseWindow>(), window) << "the question stands over the pause window";
        engine::GameObject* button = question_button(choice);
        ASSERT_NE(button, nullptr) << driver.ScreenDump();
        ASSERT_TRUE(driver.Click(*button));
        ASSERT_TRUE(driver.Settle());
        EXPECT_EQ(Open<windows::InfoWindow>(), nullptr);
    }
    EXPECT_EQ(exits, 1) << "resume only closed the question; exit left the battle";
    // The callback given in OpenPause() does not end the battle, so the pause is still held here.
    EXPECT_TRUE(Paused(window->ClassName())) << "ending the battle is the caller's";
}

// Records the steps of a language change.
class RecordingLocaleHost : public static_data::LocaleChangeHost {
public:
    // The locale is stored with the step, so a comparison covers the value as well as the order.
    void SaveLocaleChoice(const std::string& locale) override { calls.push_back("save " + locale); }
    void SendLocaleToServer() override { calls.push_back("send"); }
    void ShowLoadingOverlay(bool) override {}
    void Lock(const std::string&, bool) override {}
    // The promise is already resolved, so the step that waits for the windows to close can follow
    // without a real closing.
    engine::Promise<void> CloseAllWindows(const std::string&) override {
        calls.push_back("close all");
        return engine::Promise<void>::Resolved();
    }
    engine::Promise<void> Reload() override {
        calls.push_back("reload");
        return engine::Promise<void>::Resolved();
    }
    std::vector<std::string> calls;
};

// Puts a recording host in place of the real one, so a language change can be followed step by
// step without a reload.
class LanguagesPanelTest : public SettingsWindowTest {
protected:
    LanguagesPanelTest() { windows::SetLocaleHost(&host); }
    // Runs before the host member is destroyed, so the registered pointer is cleared while it is
    // still valid. The localization statics are reset too, or the added languages and the new
    // locale would reach the next test.
    ~LanguagesPanelTest() override {
        windows::SetLocaleHost(nullptr);
        static_data::GameLocalization::ResetStatics();
    }
    // Shows the panel by activating its object directly, then runs a frame before the caller
    // clicks in it.
    windows::LanguagesPanel& OpenPanel() {
        engine::Handle<SettingsWindow> window = SettingsWindow::Of();
        EXPECT_TRUE(driver.Settle());
        windows::LanguagesPanel* panel = window ? window->Languages() : nullptr;
        EXPECT_NE(panel, nullptr);
        EXPECT_FALSE(panel->GetGameObject().ActiveSelf()) << "hidden until shown";
        panel->GetGameObject().SetActive(true);
        driver.Frames(1);
        return *panel;
    }
    ui::ButtonText* Toggle(windows::LanguagesPanel& panel, size_t index) {
        const auto toggles = panel.Toggles();
        return index < toggles.size() ? toggles[index] : nullptr;
    }

    RecordingLocaleHost host;
};

TEST_F(LanguagesPanelTest, TheLanguageInUseOnlyHidesThePanel) {
    windows::LanguagesPanel& panel = OpenPanel();
    ASSERT_EQ(panel.Toggles().size(), 1u) << "the built-in list";
    EXPECT_EQ(Toggle(panel, 0)->TextField()->Text(), "[language_en]");
    EXPECT_TRUE(Toggle(panel, 0)->GetGameObject().Find(windows::LanguagesPanel::ON_MARK)->ActiveSelf());
    ASSERT_TRUE(driver.Click(Toggle(panel, 0)->GetGameObject()));
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
    EXPECT_TRUE(host.calls.empty()) << "no change, no reload";
}

TEST_F(LanguagesPanelTest, AnotherLanguageChangesTheLocaleOnceThroughTheRoot) {
    const std::vector<std::string> offered = {"en", "ru"};
    // The languages are added before the window opens, so the panel lists both: toggle 0 is en,
    // toggle 1 is ru.
    static_data::GameLocalization::AddLangsFromServer(&offered);
    windows::LanguagesPanel& panel = OpenPanel();
    ASSERT_EQ(panel.Toggles().size(), 2u);
    EXPECT_FALSE(Toggle(panel, 1)->GetGameObject().Find(windows::LanguagesPanel::ON_MARK)->ActiveSelf());
    ASSERT_TRUE(driver.Click(Toggle(panel, 1)->GetGameObject()));
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
    // The exact list proves order and count: the choice is saved and sent before the windows
    // close, the reload comes last, and no step runs twice.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"save ru", "send", "close all", "reload"}));
    EXPECT_EQ(static_data::GameLocalization::Locale(), "ru");
}

} // namespace
