// The change-name window: the length rule as the player types (UTF-16 units, a pair above the basic plane counting
// two), an empty input on opening, the free change of a default nick and the paid one that buys the nick-change
// pack before it sends the nick, and the profile window's button that opens it.
#include "bank_fixture.h"
#include "engine/widgets/button.h"
#include "ui_views/change_name_button.h"
#include "ui_views/views_hooks.h"
#include "windows/change_name_window.h"
#include "windows/player_profile_window.h"

#include <fmt/format.h>
#include <string>
#include <vector>

namespace {

using windows::ChangeNameWindow;

constexpr int32_t NICK_PACK = 60;

// Runs the window with a nick-change pack costing 50 of item 2. The nick is set before opening,
// since it decides which of the two buttons is shown; the amount of that item then decides whether
// the paid button can unlock.
class ChangeNameWindowTest : public bank_test::BankViewsTest {
public:
    // Static because its result is passed to the base constructor, before any member of this
    // fixture exists.
    static std::map<std::string, std::string> NameTables() {
        auto tables = BankTables();
        std::string& settings = tables["sett"];
        // Inserts the setting just before the last closing brace, so it becomes the final member
        // of the JSON object. The leading comma relies on the object already having a member.
        settings.insert(settings.rfind('}'), fmt::format(R"(, "change_nick_pack_id": {})", NICK_PACK));
        return tables;
    }
    ChangeNameWindowTest() : BankViewsTest(NameTables()) {
        ChangeNameWindow::RegisterTemplate(engine);
        windows::PlayerProfileWindow::RegisterTemplate(engine);
        // {0} is used twice, so the pack's key and its id are both 60 and cannot drift apart.
        SetPacks(fmt::format(R"({{"{0}": {{"id": {0}, "it_in": [{{"id": 2, "cnt": 50}}]}}}})", NICK_PACK));
    }
    // The nick the player has: the generated default (free change) or a chosen one.
    void SetNick(const std::string& nick) { ApplyUser(fmt::format(R"({{"info": {{"nick": "{}"}}}})", nick)); }
    // Also stores the handle that Type() works through, so it has to run before any typing.
    ChangeNameWindow& Open() {
        Build();
        engine::Handle<ChangeNameWindow> opened = ChangeNameWindow::Of();
        EXPECT_TRUE(opened);
        EXPECT_TRUE(driver.Settle());
        window = opened;
        return *opened;
    }
    // Clears the input first, so each name is judged alone and not together with what an earlier
    // case typed. Returns false when the driver could not type.
    bool Type(const std::string& name) {
        window->NameInput()->SetText("");
        return driver.Type(window->NameInput()->GetGameObject(), name);
    }
    // Reads the nick from the latest request only, skipping the 32 characters ahead of the JSON. A
    // request without a nick gives an empty string.
    std::string SentNick() const {
        const auto& sent = http->Requests().back();
        return engine::json::Parse(sent.request.body.substr(32))["vars"].value("nick", std::string());
    }

    // Turns false once the window is gone, which is how a test sees that an answer closed it.
    engine::Handle<ChangeNameWindow> window;
};

TEST_F(ChangeNameWindowTest, OnlyNamesOfTwoToTenUtf16UnitsUnlockTheButtons) {
    // Twice the pack's price, so in the paid round the length of the name is the only thing that
    // can keep the button locked.
    SetAmount(lobby_test::MONEY2, 100);
    struct Case {
        const char* name;
        bool valid;
    };
    for (bool free : {true, false}) {
        SCOPED_TRACE(free ? "free change" : "paid change");
        SetNick(free ? user->FirstDefaultName() : "Ann");
        ChangeNameWindow& shown = Open();
        // The two buttons have different types; the cast gives both branches the common base, so
        // one set of checks serves both rounds.
        ui::BasicButton* button = free ? static_cast<ui::BasicButton*>(shown.SelectButton()) : shown.ChangeButton();
        EXPECT_TRUE(button->GetGameObject().ActiveSelf());
        EXPECT_TRUE(button->Locked()) << "an empty input on opening";
        // The emoji is one character but two UTF-16 units: alone it reaches the minimum of 2, and
        // after nine letters it makes 9 + 2 = 11, one over the maximum of 10.
        for (const Case& c : {Case{"A", false}, Case{"Ab", true}, Case{"Abcdefghij", true}, Case{"Abcdefghijk", false},
                              Case{"\U0001F600", true}, Case{"Abcdefghi\U0001F600", false}}) {
            SCOPED_TRACE(c.name);
            ASSERT_TRUE(Type(c.name));
            EXPECT_EQ(shown.NameInput()->Text(), c.name);
            EXPECT_EQ(button->Locked(), !c.valid);
        }
        // Closes and waits, so the next round opens a new window that reads the other nick.
        shown.Close();
        driver.Advance(1.0);
    }
}

TEST_F(ChangeNameWindowTest, ADefaultNickChangesForFreeAndTheAnswerClosesTheWindow) {
    SetNick(user->FirstDefaultName());
    ChangeNameWindow& shown = Open();
    EXPECT_TRUE(shown.SelectButton()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(shown.ChangeButton()->GetGameObject().ActiveSelf());
    EXPECT_EQ(shown.SelectButton()->Text(), "change_name_select");
    // The non-ASCII letter also checks that the nick survives typing, the request and the answer
    // unchanged.
    ASSERT_TRUE(Type("Björn"));
    ASSERT_TRUE(driver.Click(shown.SelectButton()->GetGameObject()));
    ASSERT_EQ(CountSent("user_set"), 1);
    EXPECT_EQ(SentNick(), "Björn");
    EXPECT_TRUE(window) << "open until the answer";
    Reply(R"({"user": {"info": {"nick": "Björn"}}})");
    driver.Advance(1.0);
    EXPECT_FALSE(window);
    EXPECT_EQ(user->Nick().Value(), "Björn");
    // The free change must not buy the pack on the way.
    EXPECT_EQ(CountSent("item_buy"), 0);
}

TEST_F(ChangeNameWindowTest, AChosenNickIsChangedByBuyingTheNickPackBeforeTheNickIsSent) {
    SetNick("Ann");
    SetAmount(lobby_test::MONEY2, 100);
    ChangeNameWindow& shown = Open();
    EXPECT_FALSE(shown.SelectButton()->GetGameObject().ActiveSelf());
    ASSERT_TRUE(shown.ChangeButton()->GetGameObject().ActiveSelf());
    EXPECT_EQ(shown.ChangeButton()->Text2(), "change_name_change");
    ASSERT_NE(shown.NickNameChangeBankPackItem(), nullptr);
    ASSERT_TRUE(Type("Annika"));
    ASSERT_FALSE(shown.ChangeButton()->Locked());
    ASSERT_TRUE(driver.Click(shown.ChangeButton()->GetGameObject()));
    EXPECT_EQ(SentActions(), (std::vector<std::string>{"item_buy"})) << "the pack is paid first";
    // The answer to the purchase is what releases the nick request; until it arrives only item_buy
    // has been sent. The 50 left is 100 less the price.
    Reply(R"({"user": {"items": {"2": 50}}})");
    EXPECT_EQ(SentActions(), (std::vector<std::string>{"item_buy", "user_set"}));
    EXPECT_EQ(SentNick(), "Annika");
}

TEST_F(ChangeNameWindowTest, APlayerWhoCannotPayTheNickPackSeesItsButtonLocked) {
    SetNick("Ann");
    // Below the price of 50. The name typed next has a valid length of 6, so the lock can only
    // come from the missing amount.
    SetAmount(lobby_test::MONEY2, 10);
    ChangeNameWindow& shown = Open();
    ASSERT_TRUE(Type("Annika"));
    EXPECT_TRUE(shown.ChangeButton()->Locked());
}

TEST_F(ChangeNameWindowTest, TheProfileWindowsChangeNameButtonOpensTheWindowThroughItsOpener) {
    // The button knows only this interface, and the opener here hands it the real window.
    struct Opener : ui_views::IChangeNameOpener {
        ui::AbstractWindow* Of() override { return ChangeNameWindow::Of().Get(); }
    } opener;
    ui_views::Hooks().change_name = &opener;
    Build();
    ASSERT_TRUE(windows::PlayerProfileWindow::Of());
    ASSERT_TRUE(driver.Settle());
    auto* button = controller->CurrentScreen().Value()->GetGameObject().GetComponentInChildren<ui_views::ChangeNameButton>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(driver.Click(button->GetGameObject()));
    ASSERT_TRUE(driver.Settle());
    EXPECT_NE(controller->GetOpenWindow<ChangeNameWindow>(), nullptr);
    ui_views::Hooks().change_name = nullptr;
}

} // namespace
