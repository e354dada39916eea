/*
 * Follows claimed items from their windows to the currency counters: windows open one after
 * another, then icons fly from the HUD, and amounts held back from a counter return as the icons
 * land. DropsTest is itself the HUD that DropController asks for layers and targets, while the
 * claimed windows come from a stub set in the shared hooks, which logs requests and lets a test
 * close or refuse them. The later tests take the neighbouring pieces one by one: target bounce,
 * blinking, price and timer buttons, and the rate-us sequence. Flights and bounces progress as the
 * driver advances.
 */
#include "engine/sdk/fake_in_app_review.h"
#include "network/base_api_response.h"
#include "player/server_data_updater.h"
#include "ui/abstract_window.h"
#include "ui_views/claimed_window_openers.h"
#include "ui_views/drop_controller.h"
#include "ui_views/item_count_view.h"
#include "ui_views/item_drop_effects.h"
#include "ui_views/price_buttons.h"
#include "ui_views/rate_us_controller.h"
#include "views_fixture.h"

#include "engine/json.h"
#include "engine/ui/pointer_event_data.h"

namespace {

using namespace views_test;

class StubWindow : public ui::AbstractWindow {};

// Opens a plain window per call and records which; refuses the kinds it is told to.
class StubClaimedWindows : public ui_views::ClaimedWindowOpeners {
public:
    explicit StubClaimedWindows(engine::Engine& engine) : m_engine(engine) {}

    ui::AbstractWindow* ClaimedMythicWindowOf(const static_data::Item& card) override {
        return Open("mythic " + card.ModelId);
    }
    ui::AbstractWindow* ClaimedOneWindowOf(const static_data::ItemCount& item_count) override {
        return Open("one " + std::to_string(item_count.ItemId));
    }
    ui::AbstractWindow* ClaimedManyWindowOf(const std::vector<static_data::ItemCount>& counts) override {
        return Open("many " + std::to_string(counts.size()));
    }
    ui::AbstractWindow* ClaimedItemWindowOf(const std::vector<static_data::ItemCount>& counts) override {
        return Open("items " + std::to_string(counts.size()));
    }
    // Closes the window opened last.
    void CloseLast() {
        // The handle gives null when there is no window to close, and the call then does nothing.
        if (ui::AbstractWindow* window = last.Get()) {
            window->Close();
        }
    }

    // One label per request in call order, made of the kind and an id, model id or entry count; a
    // refused request is kept too, with "refused " in front.
    std::vector<std::string> opened;
    // Compared with the start of the label, so "one" refuses "one 1011" but lets "many 2" through.
    std::string refuse;
    engine::Handle<ui::AbstractWindow> last;

private:
    ui::AbstractWindow* Open(const std::string& what) {
        // rfind with position 0 can match at the start alone, which makes it a prefix test. An
        // empty prefix would match any label, hence the second condition.
        if (what.rfind(refuse, 0) == 0 && !refuse.empty()) {
            opened.push_back("refused " + what);
            return nullptr;
        }
        opened.push_back(what);
        engine::GameObject& object = m_engine.CreateObject(what);
        object.AddComponent<engine::RectTransform>();
        auto& window = object.AddComponent<StubWindow>();
        // Without a closing animation, Close takes effect within the call, so a test can check the
        // next window right after CloseLast without running frames.
        window.SetAnimationOnDisappear(false);
        last = engine::Handle<ui::AbstractWindow>(&window);
        return &window;
    }

    engine::Engine& m_engine;
};

// A HUD with a content object at (10, 20) and plain drop targets as the two currency counters.
class DropsTest : public ViewsTest, public ui_views::IDropHud {
protected:
    DropsTest() : claimed(engine) {
        // The flying icons are instantiated from this template, so it is registered before any
        // drop is started.
        ui_views::ItemCountViewWithName::RegisterTemplate(engine, ui_views::DropController::DEFAULT_DROP_ITEM_TEMPLATE);
        engine::GameObject& hud = Object("Hud");
        top = &Object("Top", &hud);
        content = &Object("Content", &hud);
        content->GetTransform().SetPosition({10.0f, 20.0f, 0.0f});
        money1 = &Object("Money1Panel", &hud).AddComponent<ui_views::SimpleItemDropAnimated>();
        money1->GetGameObject().GetTransform().SetPosition({300.0f, 900.0f, 0.0f});
        money2 = &Object("Money2Panel", &hud).AddComponent<ui_views::SimpleItemDropAnimated>();
        money2->GetGameObject().GetTransform().SetPosition({-300.0f, 900.0f, 0.0f});
        ui_views::Hooks().claimed = &claimed;
        drops = std::make_unique<ui_views::DropController>(*this, context);
        // A fixed seed makes the random part of the flights the same on each run.
        engine.GetRandom().Seed(7);
    }
    engine::GameObject* TopLayer() override { return top; }
    engine::GameObject* Content() override { return content; }
    ui::IItemDropAnimated* Money1Panel() override { return money1; }
    ui::IItemDropAnimated* Money2Panel() override { return money2; }

    // The amount a counter displays, which leaves out what is still in flight; passing true
    // instead gives the full amount owned.
    int64_t Shown(int id) const { return user->Items()->GetCount(id, false); }

    engine::GameObject* top = nullptr;
    engine::GameObject* content = nullptr;
    ui_views::SimpleItemDropAnimated* money1 = nullptr;
    ui_views::SimpleItemDropAnimated* money2 = nullptr;
    StubClaimedWindows claimed;
    std::unique_ptr<ui_views::DropController> drops;
};

TEST_F(DropsTest, ShowClaimedOpensEachWindowInTurnThenFliesTheCoins) {
    // Six entries lead to four windows: CARD_UNIT_12 gets the mythic window, CARD_UNIT_11 the
    // single-card one, the two artifact cards share the many window, and both coin entries share
    // the items window. The coins stand first and last in the list, so the merge can't depend on
    // them being neighbours.
    const std::vector<static_data::ItemCount> counts = {Count(MONEY1, 40), Count(CARD_UNIT_11, 2),
                                                        Count(CARD_ARTIFACT_1, 1), Count(CARD_UNIT_12, 1),
                                                        Count(CARD_ARTIFACT_7, 3), Count(MONEY1, 60)};
    bool done = false;
    drops->ShowClaimed(&counts).Done([&] { done = true; });
    EXPECT_EQ(claimed.opened, (std::vector<std::string>{"mythic card_unit_12"}));
    claimed.CloseLast();
    EXPECT_EQ(claimed.opened.back(), "one 1011");
    claimed.CloseLast();
    EXPECT_EQ(claimed.opened.back(), "many 2");
    EXPECT_EQ(drops->FloatingCount(), 0u);
    claimed.CloseLast();
    EXPECT_EQ(claimed.opened.back(), "items 1");
    EXPECT_EQ(drops->FloatingCount(), 0u) << "nothing flies before the items window closes";
    claimed.CloseLast();
    EXPECT_TRUE(done);
    ASSERT_EQ(drops->FloatingCount(), 1u) << "the coins, merged into one entry";
    // 40 and 60 from the two separate entries.
    EXPECT_EQ(drops->GetDroppedItemsCount(Item(MONEY1)), 100.0f);
    driver.Frames(1);
    // A new icon is appended to the top layer, so the last child is the one that has just taken
    // off.
    engine::GameObject* icon = top->Child(top->ChildCount() - 1);
    const engine::Vector3 at = icon->GetTransform().Position();
    // The wide tolerance leaves room for the scatter of the burst: x may lie between -190.5 and
    // 210.5 around the content's 10.
    EXPECT_NEAR(at.x, 10.0f, 200.5f) << "the burst starts at the HUD content";
}

TEST_F(DropsTest, ManyCardsOpenTheManyWindow) {
    // Three cards in two entries: the label below says 2 because it counts entries, not cards.
    const std::vector<static_data::ItemCount> counts = {Count(CARD_UNIT_11, 1), Count(CARD_UNIT_13, 2)};
    drops->ShowClaimed(&counts).Done();
    EXPECT_EQ(claimed.opened, (std::vector<std::string>{"many 2"}));
    claimed.CloseLast();
    EXPECT_EQ(drops->FloatingCount(), 0u) << "nothing but unit cards flies nothing";
}

// A server answer's counts arrive unbound to the game data: a card among them still shows as a card.
TEST_F(DropsTest, UnboundCountsOfAnAnswerShowByTheirItemsKind) {
    // Built directly from id and amount instead of through the Count helper, so Static() is null,
    // as the assertion confirms, and the kind has to be found by the item id.
    const std::vector<static_data::ItemCount> counts = {static_data::ItemCount(CARD_ARTIFACT_1, 1),
                                                        static_data::ItemCount(MONEY1, 5)};
    ASSERT_EQ(counts.front().Static(), nullptr);
    drops->ShowClaimed(&counts).Done();
    EXPECT_EQ(claimed.opened, (std::vector<std::string>{"one " + std::to_string(CARD_ARTIFACT_1)}));
    claimed.CloseLast();
    EXPECT_EQ(claimed.opened.back(), "items 1");
    claimed.CloseLast();
    EXPECT_EQ(drops->GetDroppedItemsCount(Item(MONEY1)), 5.0f);
}

TEST_F(DropsTest, RefusedWindowEndsTheChainAndNothingFlies) {
    claimed.refuse = "one";
    const std::vector<static_data::ItemCount> counts = {Count(CARD_UNIT_11, 1), Count(MONEY1, 5)};
    bool done = false;
    drops->ShowClaimed(&counts).Done([&] { done = true; });
    // The chain completes even though a window was refused: the failure goes to the log, and the
    // caller's Done still runs.
    EXPECT_TRUE(done);
    EXPECT_EQ(claimed.opened, (std::vector<std::string>{"refused one 1011"}));
    EXPECT_EQ(drops->FloatingCount(), 0u);
    EXPECT_EQ(CountLogs("[ShowClaimed] Error occurred: "), 1);
}

TEST_F(DropsTest, FlightTimingFollowsBurstAndSpeedUp) {
    engine::GameObject& clone = Object("Clone", top);
    // The length may differ between calls, so one sample would prove little. The allowed range is
    // 0.25 s plus or minus 0.025 s, and 1e-5 merely absorbs float rounding.
    for (int i = 0; i < 20; ++i) {
        engine::Sequence fast = ui_views::DropController::TweenTransform(
            clone, content, {0, 0, 0}, {100, 100, 0}, false, true, 0.0f, 2.0f, std::nullopt, std::nullopt);
        EXPECT_GE(fast.Duration(), 0.225f - 1e-5f);
        EXPECT_LE(fast.Duration(), 0.275f + 1e-5f);
        // Otherwise the sequence would stay alive and go on moving the same clone that the flight
        // below uses.
        fast.Kill();
    }
    // With the burst off and a speed of 1 the length is exact: 0.5 s, twice the middle of the
    // range above, where the speed was 2.
    engine::Sequence plain = ui_views::DropController::TweenTransform(
        clone, content, {5, 6, 0}, {100, 100, 0}, false, false, 0.0f, 1.0f, std::nullopt, std::nullopt);
    EXPECT_FLOAT_EQ(plain.Duration(), 0.5f) << "no burst, no pause";
    driver.Frames(1);
    EXPECT_NE(clone.GetTransform().LocalPosition().y, 6.0f) << "the flight starts at once";
}

TEST_F(DropsTest, UnitCardFliesToTheFirstCurrencyCounter) {
    const std::vector<static_data::ItemCount> counts = {Count(CARD_UNIT_11, 1), Count(MONEY2, 3)};
    EXPECT_EQ(drops->GetTargetObj(Item(CARD_UNIT_11)), money1);
    EXPECT_EQ(drops->GetTargetObj(Item(MONEY2)), money2);
    drops->DropItems(counts, {0, 0, 0}, false);
    ASSERT_EQ(drops->FloatingCount(), 2u);
    driver.Advance(1.0);
    EXPECT_EQ(drops->FloatingCount(), 0u);
    // The landing moment within the advanced second isn't fixed, so both outcomes pass: the bounce
    // is still running, or it is over and the scale is back at 1.
    EXPECT_TRUE(money1->SelectTween().IsActive() || money1->GetGameObject().GetTransform().LocalScale().x == 1.0f);
}

TEST_F(DropsTest, HeldBackAmountsComeBackAtEachLanding) {
    network::BaseApiResponse answer =
        engine::json::ReadText<network::BaseApiResponse>(R"({"user": {"items": {"1": 500}}})");
    context.Updater().Update(answer);
    ASSERT_EQ(Shown(MONEY1), 500);
    // The third argument asks for the burst. Without it this icon lands first, which lets the test
    // tell the two landings apart.
    drops->DropItem(Count(MONEY1, 30), {0, 0, 0}, false, false);
    drops->DropItem(Count(MONEY1, 70), {0, 0, 0}, true, false);
    EXPECT_EQ(drops->GetDroppedItemsCount(Item(MONEY1)), 100.0f);
    // 500 owned less 30 and 70 in flight; the full amount on the next line is untouched by the
    // drops.
    EXPECT_EQ(Shown(MONEY1), 400) << "the counter lacks both amounts";
    EXPECT_EQ(user->Items()->GetCount(MONEY1, true), 500);
    // This moment lies between the two landings: the 30 are back, giving 430, while the 70 are
    // still held until the next step.
    driver.Advance(0.6);
    EXPECT_EQ(Shown(MONEY1), 430) << "the flight without a burst has landed";
    driver.Advance(1.0);
    EXPECT_EQ(Shown(MONEY1), 500);
    EXPECT_EQ(drops->FloatingCount(), 0u);
}

TEST_F(DropsTest, FreeMidFlightRemovesEveryIconAndReturnsNothing) {
    SetAmount(MONEY1, 100);
    drops->DropItem(Count(MONEY1, 10), {0, 0, 0}, true, false);
    drops->DropItem(Count(MONEY1, 20), {0, 0, 0}, true, false);
    driver.Frames(3);
    // Freeing ends the flights early. The icons go and the targets get their arrival signal, but
    // the 10 and 20 stay held back, so the counter remains at 70 of 100.
    drops->Free();
    driver.Frames(1);
    EXPECT_EQ(drops->FloatingCount(), 0u);
    EXPECT_EQ(top->ChildCount(), 0u);
    EXPECT_EQ(Shown(MONEY1), 70) << "held-back amounts are not returned";
    EXPECT_TRUE(money1->SelectTween().IsActive()) << "targets still hear of the arrival";
}

TEST_F(DropsTest, ASecondLandingWithinTheBounceRestartsItAndItEndsAtTheBaseScale) {
    engine::GameObject& object = Object("Target");
    // A base scale other than 1 shows that the bounce returns to the object's own scale and not to
    // a fixed one.
    object.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    auto& target = object.AddComponent<ui_views::SimpleItemDropAnimated>();
    target.OnItemDropArrival();
    driver.Advance(0.1);
    // A copy of the handle is kept because SelectTween returns the new bounce after the second
    // arrival, and the first one could no longer be asked.
    const engine::Sequence first = target.SelectTween();
    target.OnItemDropArrival();
    EXPECT_FALSE(first.IsActive()) << "the running bounce was killed";
    // Now 0.25 s after the first arrival, whose bounce would have ended at 0.2 s, but just 0.15 s
    // after the second, whose bounce runs until 0.3 s.
    driver.Advance(0.15);
    EXPECT_TRUE(target.SelectTween().IsActive()) << "the second bounce runs its own 0.2 s";
    driver.Advance(0.1);
    EXPECT_FALSE(target.SelectTween().IsActive());
    const engine::Vector3 scale = object.GetTransform().LocalScale();
    EXPECT_FLOAT_EQ(scale.x, 2.0f);
    EXPECT_FLOAT_EQ(scale.y, 2.0f);
    EXPECT_FLOAT_EQ(scale.z, 1.0f);
}

TEST_F(DropsTest, BlinkPulsesWhileEnabledAndStopsWhenDisabled) {
    engine::GameObject& object = Object("Blink");
    // Kept inactive while the component is added and filled in, so that the pulse starts with the
    // values set below.
    object.SetActive(false);
    auto& blink = object.AddComponent<ui_views::BlinkScaleTweener>();
    blink.scaleStart = {1.0f, 1.0f, 1.0f};
    blink.scaleEnd = {2.0f, 2.0f, 2.0f};
    blink.time = 0.25f;
    // Differs from both scaleStart and scaleEnd, so the check after enabling proves that the scale
    // was really set.
    object.GetTransform().SetLocalScale({3.0f, 3.0f, 3.0f});
    object.SetActive(true);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 1.0f) << "enabling starts from scaleStart";
    // The time field covers one direction: 0.25 s up to scaleEnd, then another 0.25 s back to
    // scaleStart, so a full cycle takes 0.5 s.
    driver.Advance(0.25);
    EXPECT_NEAR(object.GetTransform().LocalScale().x, 2.0f, 0.05f);
    driver.Advance(0.25);
    EXPECT_NEAR(object.GetTransform().LocalScale().x, 1.0f, 0.05f);
    driver.Advance(0.125);
    EXPECT_GT(object.GetTransform().LocalScale().x, 1.3f) << "the cycle starts again";
    EXPECT_TRUE(blink.ScaleTween().IsActive());
    object.SetActive(false);
    EXPECT_FALSE(blink.ScaleTween().IsActive());
    // Disabling freezes the scale in mid-pulse and doesn't reset it, so the value is read here and
    // compared after more time has passed.
    const float stopped = object.GetTransform().LocalScale().x;
    driver.Advance(0.3);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, stopped);
}

TEST_F(DropsTest, PriceButtonFollowsThePlayersAmount) {
    engine::GameObject& object = Object("Price");
    auto& button = object.AddComponent<ui_views::ButtonTextIcon>();
    button.SetTextFields(&NewText(&object));
    button.SetIcon(&Object("Icon", &object).AddComponent<engine::Image>());
    int clicks = 0;
    button.SetOnClick([&] { ++clicks; });
    SetAmount(MONEY1, 10);
    button.SetItemCount(Count(MONEY1, 50), nullptr, true);
    EXPECT_TRUE(button.Locked());
    EXPECT_TRUE(button.Touchable()) << "a locked price button still clicks";
    engine::PointerEventData tap;
    button.OnPointerDown(tap);
    button.OnPointerUp(tap);
    EXPECT_EQ(clicks, 1);
    // Having exactly the price is enough: 50 owned against 50 asked unlocks the button without
    // another SetItemCount.
    SetAmount(MONEY1, 50);
    EXPECT_FALSE(button.Locked()) << "unlocks by itself";
    button.SetItemCount(Count(MONEY2, 5), nullptr, true);
    EXPECT_TRUE(button.Locked());
    SetAmount(MONEY1, 0);
    // 60 would cover the old price of 50, so a subscription left over from it would wrongly unlock
    // the button here.
    SetAmount(MONEY1, 60);
    EXPECT_TRUE(button.Locked()) << "the first price's subscriptions ended";
}

TEST_F(DropsTest, ZeroSecondTimerEndsAtOnce) {
    engine::GameObject& object = Object("Timer");
    auto& button = object.AddComponent<ui_views::ButtonTextIconTimer>();
    auto& label = NewText(&object);
    button.SetTimerText(&label);
    int done = 0;
    // With zero seconds the callback runs inside this call, so it must be ready for use before
    // SetupTimer returns. The three seconds below show that it doesn't run again.
    button.SetupTimer(0, [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(label.Text(), "00:00:00");
    driver.Advance(3.0);
    EXPECT_EQ(done, 1);
}

TEST_F(DropsTest, RateUsPreparesAgainForASecondReviewAndAFailedPreparationLaunchesNothing) {
    engine::sdk::FakeInAppReview review;
    auto& rate = Object("RateUs").AddComponent<ui_views::RateUsController>();
    rate.SetReview(&review);
    rate.ShowRateUs().Done();
    rate.ShowRateUs().Done();
    // A prepared review serves one launch: each ShowRateUs runs create, request and launch anew,
    // and the second launch uses the second request's result.
    EXPECT_EQ(review.Calls(), (std::vector<std::string>{"create", "request", "launch review_1", "create", "request",
                                                         "launch review_2"}));
    EXPECT_EQ(review.Launched(), 2);

    engine::sdk::FakeInAppReview failing;
    // Makes the request step fail, so the sequence stops before the launch; the error is logged
    // with its code.
    failing.ScriptRequest(engine::sdk::FakeInAppReview::Failure(engine::sdk::ReviewErrorCode::PlayStoreNotFound));
    rate.SetReview(&failing);
    rate.ShowRateUs().Done();
    EXPECT_EQ(failing.Calls(), (std::vector<std::string>{"create", "request"}));
    EXPECT_EQ(CountLogs("Cant load requestInfo: PlayStoreNotFound"), 1);
}

} // namespace
