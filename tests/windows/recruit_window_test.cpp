// The recruit window over the shop's player and a scripted server: the states a recruit answer walks through (a
// paid recruit that wins nothing; paid, free, free; ten at once), the progress text and the king's phrases, the
// buttons the player has, and that closing flies every grant of the opening once.
#include "bank_fixture.h"
#include "recruit_answers.h"
#include "engine/json.h"
#include "engine/widgets/button.h"
#include "windows/recruit_window.h"

#include <fmt/format.h>
#include <string>
#include <vector>

namespace {

using windows::RecruitState;
using windows::RecruitWindow;
using recruit_test::Answer;
using recruit_test::CARD_UNIT_13;
using recruit_test::Recruit;
using recruit_test::Spawn;

// A test opens the window, clicks a recruit button, feeds the scripted answer through Reply and
// lets PlayUntil run the scene. Meanwhile the subscription made in Open records the states passed
// through and the phrase shown at each.
class RecruitWindowTest : public bank_test::BankViewsTest {
public:
    // There are records for 1 and 2 only. With no free recruit in a row the window reads the first
    // (need 5); after two in a row it would need a third, and shows "n/a" instead.
    static std::map<std::string, std::string> RecruitTables() {
        auto tables = BankTables();
        tables["recruit"] = R"({"1": {"id": 1, "#id": "recruit_1", "need_count": 5},
 "2": {"id": 2, "#id": "recruit_2", "need_count": 8}})";
        return tables;
    }
    RecruitWindowTest() : BankViewsTest(RecruitTables()) {
        // The real window in place of the lobby's stub.
        RecruitWindow::RegisterTemplate(engine);
        engine.RegisterTemplate(*ui::WindowsHolder::TryGetPath<RecruitWindow>(), RecruitWindow::BuildTemplate);
    }

    // The scrolls are set before the window is built, so its buttons start from that amount. The
    // default of 100 pays for exactly one purchase of ten recruits at 10 scrolls each.
    RecruitWindow& Open(int64_t scrolls = 100) {
        SetAmount(lobby_test::SCROLL, scrolls);
        Build();
        engine::Handle<RecruitWindow> opened = RecruitWindow::Of();
        EXPECT_TRUE(opened);
        EXPECT_TRUE(driver.Settle());
        // Set before subscribing, because the callback reads the phrase through this handle.
        window = opened;
        subscriptions.Add(opened->StateProperty().Subscribe([this](const RecruitState& state) {
            states.push_back(state);
            if (RecruitWindow* shown = window.Get()) {
                hints.push_back(shown->HintText());
            }
        }));
        // Anything the subscription delivered at once is dropped, so both lists begin with the
        // first change the test itself causes.
        states.clear();
        hints.clear();
        return *opened;
    }
    // Plays the scene until the window rests in that state (a free recruit's button, or the buttons back).
    void PlayUntil(RecruitState state, double max_seconds = 120.0) {
        // The check comes before the first step, so a call made while the window already rests in
        // the wanted state returns without moving time. After a click, the reply must have changed
        // the state first. A window that goes away does not end the loop early: time runs to the
        // limit and the assertion below reports it.
        for (double t = 0.0; t < max_seconds && !(window && window->State() == state && Resting()); t += 0.1) {
            driver.Advance(0.1);
        }
        ASSERT_TRUE(window);
        ASSERT_EQ(window->State(), state);
    }
    // Dereferences the handle, so PlayUntil tests the window first and relies on the short circuit
    // of its condition.
    bool Resting() const { return window->ActiveUnitCount() == 0; }
    // A missing button counts as hidden, and so does one whose own object is active under an
    // inactive parent.
    bool Shown(const ui::BasicButton* button) const {
        return button != nullptr && button->GetGameObject().ActiveInHierarchy();
    }
    // Reads the latest request, so at least one must have been sent. The JSON begins after the
    // first 32 characters of the body. A request without "cnt" gives 0, which matches neither of
    // the amounts the tests expect.
    int64_t SentCount() const {
        const auto& sent = http->Requests().back();
        return engine::json::Parse(sent.request.body.substr(32)).value("cnt", int64_t{0});
    }
    std::vector<RecruitState> Walked() const { return states; }

    engine::Handle<RecruitWindow> window;
    // Filled side by side with hints: while the window lives, hints[i] is the phrase that was
    // showing when states[i] was reported.
    std::vector<RecruitState> states;
    std::vector<std::string> hints;
    engine::CompositeDisposable subscriptions;
};

TEST_F(RecruitWindowTest, APaidRecruitThatWinsNothingThrowsEveryFigureAwayAndReturnsToThePaidButtons) {
    RecruitWindow& shown = Open();
    EXPECT_EQ(shown.RecruitCountText(), "0/5");
    EXPECT_EQ(shown.HintText(), "recruit_phrase_free 5");
    ASSERT_TRUE(driver.Click(shown.RecruitButton()->GetGameObject()));
    ASSERT_EQ(CountSent("unit_recruit"), 1);
    EXPECT_EQ(SentCount(), 1);
    // Three spawns, none granted and no free recruit after them: the shortest way through the
    // states.
    Reply(Answer({Recruit({Spawn(lobby_test::CARD_UNIT_11, false), Spawn(CARD_UNIT_13, false),
                           Spawn(lobby_test::MONEY1, false, 50)})}));
    EXPECT_EQ(shown.State(), RecruitState::DuringPaidRecruiting);
    EXPECT_FALSE(shown.CanClose().Value());
    EXPECT_FALSE(Shown(shown.CloseButton()));
    EXPECT_NE(shown.ActiveObstacle(), nullptr) << "a guard stands while figures walk";
    PlayUntil(RecruitState::BeforePaidRecruiting);
    EXPECT_EQ(Walked(), (std::vector<RecruitState>{RecruitState::DuringPaidRecruiting,
                                                    RecruitState::AfterPaidRecruiting,
                                                    RecruitState::BeforePaidRecruiting}));
    // Index 1 pairs with AfterPaidRecruiting, the second state walked through.
    EXPECT_EQ(hints[1], "recruit_phrase_unlucky_1");
    EXPECT_EQ(shown.CollectedUnitCount(), 0);
    EXPECT_EQ(shown.RecruitCountText(), "0/5");
    EXPECT_TRUE(shown.WonEntries().empty());
    EXPECT_TRUE(shown.ClaimedItems().empty());
    EXPECT_TRUE(shown.CanClose().Value());
    EXPECT_TRUE(Shown(shown.RecruitButton()));
    EXPECT_TRUE(Shown(shown.RecruitTenButton()));
    EXPECT_FALSE(Shown(shown.FreeButton()));
}

// One answer holds three recruits: the paid one and two free ones. The paid one plays at once,
// while each free one is held back until its button is clicked.
TEST_F(RecruitWindowTest, EachFreeRecruitWaitsForItsButtonAndTheLastEndsUnluckyPastTheRecruitTable) {
    RecruitWindow& shown = Open();
    ASSERT_TRUE(driver.Click(shown.RecruitButton()->GetGameObject()));
    Reply(Answer({Recruit({Spawn(lobby_test::CARD_UNIT_11, true, 3), Spawn(CARD_UNIT_13, false)}),
                  Recruit({Spawn(lobby_test::MONEY1, true, 100)}, true),
                  Recruit({Spawn(CARD_UNIT_13, true, 2), Spawn(lobby_test::CARD_UNIT_11, false)}, true)}));
    EXPECT_EQ(shown.State(), RecruitState::DuringPaidRecruiting) << "the paid recruit runs at once";

    for (int free = 1; free <= 2; ++free) {
        SCOPED_TRACE(free);
        PlayUntil(RecruitState::BeforeFreeRecruiting);
        // The last phrase belongs to BeforeFreeRecruiting, so the one before it is what
        // AfterFreeRecruiting showed.
        EXPECT_EQ(hints[hints.size() - 2], "recruit_phrase_lucky_1");
        EXPECT_TRUE(Shown(shown.FreeButton()));
        EXPECT_FALSE(Shown(shown.RecruitButton()));
        EXPECT_FALSE(shown.CanClose().Value());
        // Time passes without a click to show that waiting alone does not start the free recruit.
        driver.Advance(2.0);
        EXPECT_EQ(shown.State(), RecruitState::BeforeFreeRecruiting) << "nothing runs before the free button";
        EXPECT_TRUE(shown.Firework()->GetGameObject().ActiveSelf());
        ASSERT_TRUE(driver.Click(shown.FreeButton()->GetGameObject()));
        EXPECT_EQ(shown.State(), RecruitState::DuringFreeRecruiting);
        EXPECT_EQ(shown.FreeRecruitsInRowCount(), free);
        EXPECT_FALSE(shown.Firework()->GetGameObject().ActiveSelf());
    }
    PlayUntil(RecruitState::BeforePaidRecruiting);
    // The state after a recruit tells what comes next, not what kind has just ended. The paid
    // first one leads to AfterFreeRecruiting because a free one follows; the last free one leads
    // to AfterPaidRecruiting because nothing does.
    EXPECT_EQ(Walked(), (std::vector<RecruitState>{
                            RecruitState::DuringPaidRecruiting, RecruitState::AfterFreeRecruiting,
                            RecruitState::BeforeFreeRecruiting, RecruitState::DuringFreeRecruiting,
                            RecruitState::AfterFreeRecruiting, RecruitState::BeforeFreeRecruiting,
                            RecruitState::DuringFreeRecruiting, RecruitState::AfterPaidRecruiting,
                            RecruitState::BeforePaidRecruiting}));
    // The last recruit did grant a card, yet the phrase is the unlucky one: it goes with
    // AfterPaidRecruiting, not with what was won.
    EXPECT_EQ(hints[hints.size() - 2], "recruit_phrase_unlucky_1");
    // Two free recruits in a row: the recruit table has no third record.
    EXPECT_EQ(shown.RecruitCountText(), "1/n/a");
    // The count just checked is 1, although three figures boarded during the opening, so it covers
    // the last recruit and not the sum.
    EXPECT_EQ(shown.HintText(), "recruit_phrase_free n/a");
    // The granted counts were 3, 100 and 2, but entries follow figures and not amounts, hence 3.
    EXPECT_EQ(shown.WonEntries().size(), 3u) << "one entry per boarded figure";
    EXPECT_EQ(CountSent("unit_recruit"), 1) << "free recruits send nothing";
}

TEST_F(RecruitWindowTest, RecruitingTenSendsOneRequestAndShowsEveryRecruitOfTheAnswerInTurn) {
    RecruitWindow& shown = Open(100);
    EXPECT_TRUE(RecruitWindow::CanUserBuyRecruits(10));
    ASSERT_TRUE(driver.Click(shown.RecruitTenButton()->GetGameObject()));
    ASSERT_EQ(CountSent("unit_recruit"), 1);
    EXPECT_EQ(SentCount(), 10);
    std::vector<std::string> recruits;
    int granted = 0;
    for (int i = 0; i < 10; ++i) {
        std::vector<std::string> spawns;
        for (int j = 0; j < 10; ++j) {
            // The pattern grants 25 of the 100 spawns, two or three in each recruit. For i = 0
            // they are j = 0, 4 and 8; for i = 1 they are j = 3 and 7.
            const bool give = (i + j) % 4 == 0;
            granted += give ? 1 : 0;
            spawns.push_back(Spawn(j % 2 == 0 ? lobby_test::CARD_UNIT_11 : lobby_test::MONEY1, give, 1 + j));
        }
        recruits.push_back(Recruit(spawns));
    }
    Reply(Answer(recruits));
    // Ten recruits of ten figures play one after another, so the limit is raised from the default
    // 120 s.
    PlayUntil(RecruitState::BeforePaidRecruiting, 300.0);
    // One paid recruit follows another in the same state, with no phrase between them.
    EXPECT_EQ(Walked(), (std::vector<RecruitState>{RecruitState::DuringPaidRecruiting,
                                                    RecruitState::AfterPaidRecruiting,
                                                    RecruitState::BeforePaidRecruiting}));
    // Only two item ids occur among the 25 grants, so equal sizes also show that repeated items
    // are not merged into one entry.
    EXPECT_EQ(static_cast<int>(shown.ClaimedItems().size()), granted);
    EXPECT_EQ(static_cast<int>(shown.WonEntries().size()), granted);
    EXPECT_EQ(CountSent("unit_recruit"), 1);
}

TEST_F(RecruitWindowTest, ClosingAfterSeveralRecruitsFliesEveryGrantOnce) {
    RecruitWindow& shown = Open();
    ASSERT_TRUE(driver.Click(shown.RecruitButton()->GetGameObject()));
    Reply(Answer({Recruit({Spawn(lobby_test::CARD_UNIT_11, true, 3), Spawn(CARD_UNIT_13, false)}),
                  Recruit({Spawn(lobby_test::MONEY1, true, 100)}, true)}));
    // Close is called directly because the close button is hidden while figures walk.
    shown.Close();
    EXPECT_TRUE(window) << "no close while figures walk";
    PlayUntil(RecruitState::BeforeFreeRecruiting);
    shown.Close();
    EXPECT_TRUE(window) << "no close while a free recruit waits";
    ASSERT_TRUE(driver.Click(shown.FreeButton()->GetGameObject()));
    PlayUntil(RecruitState::BeforePaidRecruiting);
    ASSERT_TRUE(driver.Click(shown.RecruitButton()->GetGameObject()));
    // A second purchase in the same opening: its grant must join those of the first answer.
    Reply(Answer({Recruit({Spawn(CARD_UNIT_13, true, 2)})}));
    PlayUntil(RecruitState::BeforePaidRecruiting);
    EXPECT_TRUE(fake_root.claimed.empty()) << "nothing flies while the window is open";
    ASSERT_TRUE(driver.Click(shown.CloseButton()->GetGameObject()));
    driver.Advance(1.0);
    EXPECT_FALSE(window);
    // One batch for the whole opening, although the grants came from two requests and three
    // recruits.
    ASSERT_EQ(fake_root.claimed.size(), 1u);
    std::vector<std::pair<int32_t, int64_t>> flown;
    for (const static_data::ItemCount& item : fake_root.claimed.front()) {
        flown.emplace_back(item.ItemId, item.Count);
    }
    // Grants keep the order in which they were won and their full counts. The card 13 spawn of the
    // first recruit was not granted, so that card appears once, with the 2 of the last answer.
    EXPECT_EQ(flown, (std::vector<std::pair<int32_t, int64_t>>{
                         {lobby_test::CARD_UNIT_11, 3}, {lobby_test::MONEY1, 100}, {CARD_UNIT_13, 2}}));
}

TEST_F(RecruitWindowTest, TheRecruitButtonsShowTheScrollsAgainstTheirCostAndLockWhenShort) {
    // At 10 scrolls a recruit, 40 pays for one recruit but not for ten, so one button is open and
    // the other locked.
    RecruitWindow& shown = Open(40);
    EXPECT_EQ(shown.RecruitButton()->Text(), "40/10");
    EXPECT_EQ(shown.RecruitTenButton()->Text(), "40/100");
    EXPECT_EQ(shown.RecruitButton()->Text2(), "recruit_button");
    EXPECT_FALSE(shown.RecruitButton()->Locked());
    EXPECT_TRUE(shown.RecruitTenButton()->Locked());
    // The click is raised on the engine button itself, without the driver, so the window has to
    // refuse the purchase by its own means.
    shown.RecruitTenButton()->GetComponent<engine::Button>()->OnClick().Invoke();
    EXPECT_EQ(CountSent("unit_recruit"), 0) << "ten recruits need 100 scrolls";
    // The amount changes while the window is open, and both the text and the lock must follow
    // without reopening it.
    SetAmount(lobby_test::SCROLL, 5);
    EXPECT_EQ(shown.RecruitButton()->Text(), "5/10");
    EXPECT_TRUE(shown.RecruitButton()->Locked());
    // Asks for the purchase past the button altogether: 5 scrolls are short of the 10 needed, so
    // no request may go out.
    shown.BuyRecruits(1);
    EXPECT_EQ(CountSent("unit_recruit"), 0);
}

TEST_F(RecruitWindowTest, AFailedRecruitLeavesTheWindowAsItWas) {
    RecruitWindow& shown = Open();
    ASSERT_TRUE(driver.Click(shown.RecruitButton()->GetGameObject()));
    ASSERT_TRUE(http->CompleteOldest(engine::FakeHttpClient::Failure(engine::HttpResultKind::ProtocolError, 500)));
    driver.Frames(2);
    ASSERT_TRUE(window);
    EXPECT_EQ(shown.State(), RecruitState::BeforePaidRecruiting);
    // Not even DuringPaidRecruiting was entered, so the window leaves its resting state on a good
    // answer and not on the click.
    EXPECT_TRUE(Walked().empty());
    EXPECT_TRUE(shown.CanClose().Value());
    EXPECT_TRUE(Shown(shown.RecruitButton()));
}

} // namespace
