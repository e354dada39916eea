// The bank's group and item views on the lobby's shop page: what a pack shows, what a click buys, and that a
// purchase whose view is gone before the answer still lands.
#include "bank_fixture.h"

namespace {

using bank_test::BankViewsTest;
using bank_test::POINT;
using windows::BankItemView;

// Each pack drops the field that decided the one before it. Pack 1 carries a store position, a
// price and an advert and is Store; pack 2 loses the position and is Priced; pack 3 keeps only the
// advert. An advert id of -1 (pack 5) counts as none, and a bank_pos of 99 (pack 6) does not by
// itself make a store pack.
TEST_F(BankViewsTest, APacksKindIsStoreThenPriceThenAnAdvertAboveZeroThenFree) {
    SetPacks(R"({"1": {"id": 1, "bank_pos": 1, "it_in": [{"id": 1, "cnt": 5}], "advert_id": 40},
                 "2": {"id": 2, "it_in": [{"id": 1, "cnt": 5}], "advert_id": 40},
                 "3": {"id": 3, "advert_id": 40}, "4": {"id": 4}, "5": {"id": 5, "advert_id": -1},
                 "6": {"id": 6, "bank_pos": 99}})");
    using windows::BankPackKind;
    const std::vector<std::pair<int32_t, BankPackKind>> cases = {
        {1, BankPackKind::Store}, {2, BankPackKind::Priced}, {3, BankPackKind::Advert},
        {4, BankPackKind::Free},  {5, BankPackKind::Free},   {6, BankPackKind::Free}};
    for (const auto& [id, kind] : cases) {
        EXPECT_EQ(windows::KindOf(*user->BankPacks()->Get(id)), kind) << id;
    }
}

TEST_F(BankViewsTest, AnItemViewShowsItsPackAndItsKindsButton) {
    // Three is far below pack 2's price of 50, which gives the later check that its button is
    // unlocked its meaning.
    SetAmount(lobby_test::MONEY1, 3);
    OpenOn(R"({"1": {"id": 1, "group": 7, "bookmark": 1, "bank_pos": 1, "items": [{"id": 2, "cnt": 100}],
                     "bonus_items": [{"id": 2, "cnt": 20}], "color": "#ff880080", "sale_key": "sale_x",
                     "sale": 30, "limit": 2, "max_limit": 3},
               "2": {"id": 2, "group": 7, "bookmark": 1, "items": [{"id": 2, "cnt": 5}],
                     "it_in": [{"id": 1, "cnt": 50}], "limit": 2, "color": "#ggg"},
               "3": {"id": 3, "group": 7, "bookmark": 1, "items": [{"id": 3, "cnt": 5}], "color": "red"},
               "4": {"id": 4, "group": 7, "bookmark": 1, "items": [{"id": 3, "cnt": 5}], "advert_id": 40,
                     "limit": 1, "max_limit": 4}})");
    BankItemView& store_view = *View(1);
    EXPECT_EQ(store_view.Name()->Text(), "bank_pack_title_1");
    EXPECT_EQ(store_view.Sale()->Text(), "sale_x 30");
    EXPECT_EQ(store_view.Count()->Text(), "100");
    EXPECT_EQ(store_view.CountBonus()->Text(), "+20");
    // The second text is limit over max_limit, here 2 and 3; it appears only when the pack has
    // both.
    EXPECT_EQ(store_view.Button()->Text2(), "2/3");
    EXPECT_FALSE(store_view.Button()->Icon()->GetGameObject().ActiveSelf());
    // The colour reads as red, green, blue, alpha in hex pairs: ff is 255, 88 is 136, 00 is 0 and
    // 80 is 128.
    EXPECT_EQ(store_view.Back()->Color(), (engine::Color32{255, 136, 0, 128}.ToColor()));

    BankItemView& priced = *View(2);
    EXPECT_EQ(priced.Button()->Text(), "50");
    EXPECT_EQ(priced.Button()->Text2(), "") << "a limit without its maximum shows no count";
    EXPECT_TRUE(priced.Back()->GetGameObject().ActiveSelf()) << "an unreadable colour is shown untinted";
    // "#ggg" is not hex, so the tint falls back to white while the background stays on. A pack
    // with no colour at all is treated differently: its background is hidden, as the next test
    // shows.
    EXPECT_EQ(priced.Back()->Color(), engine::Color::White());
    EXPECT_FALSE(priced.Sale()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(priced.CountBonus()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(priced.Button()->Locked()) << "a view shows what the player can afford only when pressed";

    BankItemView& free_view = *View(3);
    EXPECT_EQ(free_view.Button()->Text(), "free");
    EXPECT_TRUE(free_view.Alarm()->ActiveSelf());
    // Colour names are accepted besides hex codes, and a name gives full opacity.
    EXPECT_EQ(free_view.Back()->Color(), (engine::Color32{255, 0, 0, 255}.ToColor()));

    BankItemView& advert = *View(4);
    EXPECT_EQ(advert.Button()->Text(), "free") << "the limit stands in the button's second text";
    EXPECT_EQ(advert.Button()->Text2(), "1/4");
    // Free and advert packs carry the same "free" label, so the advert button's state is what
    // tells this pack from pack 3.
    EXPECT_EQ(ui_views::GetAdButtonState(*advert.Button()), ui_views::AdButtonState::Active);
}

TEST_F(BankViewsTest, AnEmptyColourHidesTheBackgroundAndAnUnavailablePackIsLockedAndMarked) {
    // The pack has neither a colour nor a price. Its limit of 0 makes it unavailable, although its
    // kind is still Free.
    OpenOn(R"({"1": {"id": 1, "group": 7, "bookmark": 1, "items": [{"id": 2, "cnt": 5}], "limit": 0}})");
    BankItemView& view = *View(1);
    EXPECT_FALSE(view.Back()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(view.Button()->Locked());
    EXPECT_FALSE(view.Button()->Touchable());
    EXPECT_TRUE(view.Bought()->ActiveSelf());
    EXPECT_FALSE(view.Alarm()->ActiveSelf()) << "a free pack bought out shows no dot";

}

TEST_F(BankViewsTest, InitNeverUnlocksTheButtonWhileTheBoughtMarkerFollowsThePack) {
    SetPacks(R"({"1": {"id": 1, "items": [{"id": 2, "cnt": 5}], "limit": 0},
                 "2": {"id": 2, "items": [{"id": 2, "cnt": 5}], "limit": 1}})");
    // The view is built by hand, outside the shop, so that Init can run twice on the same
    // instance.
    engine::GameObject& object = engine.CreateObject("View");
    auto& view = object.AddComponent<windows::BankItemCommonView>();
    windows::BuildBankItemParts(object, view);
    view.Init(*user->BankPacks()->Get(1));
    EXPECT_TRUE(view.Button()->Locked());
    // Pack 2 still has one purchase left, yet the lock set for pack 1 stays, while the bought
    // marker is recomputed and goes off. Code that gives a used view another pack cannot count on
    // Init to unlock the button.
    view.Init(*user->BankPacks()->Get(2));
    EXPECT_TRUE(view.Button()->Locked());
    EXPECT_FALSE(view.Bought()->ActiveSelf());
}

TEST_F(BankViewsTest, AStorePackIsBoughtFromTheStoreAndNothingElseHappens) {
    // The pack also has a price in it_in. The store position wins, so the click must not go down
    // the price path.
    OpenOn(R"({"1": {"id": 1, "group": 7, "bookmark": 1, "bank_pos": 1, "it_in": [{"id": 1, "cnt": 5}],
                     "items": [{"id": 2, "cnt": 100}]}})");
    Press(1);
    ASSERT_EQ(store.purchases.size(), 1u);
    EXPECT_EQ(store.purchases[0].first, 1);
    EXPECT_EQ(store.purchases[0].second, data->Bank().Get(1)->ProductId());
    // The click ends at the store call: no item_buy goes out, no window or tab is touched and no
    // reward is shown.
    EXPECT_TRUE(http->Requests().empty());
    EXPECT_TRUE(player_windows.calls.empty());
    EXPECT_TRUE(fake_root.claimed.empty());
}

TEST_F(BankViewsTest, APriceThePlayerCannotPaySendsNothingShowsAFloatingTextAndTakesThePlayerToTheShop) {
    // One short of the price of 50, the closest amount that still fails.
    SetAmount(lobby_test::MONEY1, 49);
    OpenOn(R"({"2": {"id": 2, "group": 7, "bookmark": 1, "items": [{"id": 2, "cnt": 5}],
                     "it_in": [{"id": 1, "cnt": 50}]}})");
    Press(2);
    EXPECT_EQ(FloatingTexts(), 1);
    // The matcher also fixes the order: the windows close first, and then the shop tab is
    // selected.
    EXPECT_THAT(player_windows.calls, ::testing::ElementsAre("close_all", "shop_tab"));
    EXPECT_TRUE(http->Requests().empty());
}

TEST_F(BankViewsTest, ABoughtPackShowsWhatCameAndASingleArtifactCardOnlyAfterTheMiningWindow) {
    // Pack 2 is pressed in two of the cases below at 50 each, and 500 covers both.
    SetAmount(lobby_test::MONEY1, 500);
    OpenOn(R"({"2": {"id": 2, "group": 7, "bookmark": 1, "items": [{"id": 2, "cnt": 5}],
                     "it_in": [{"id": 1, "cnt": 50}]},
               "3": {"id": 3, "group": 7, "bookmark": 1, "items": [{"id": 2001, "cnt": 1}]}})");
    struct Case {
        int32_t pack;
        const char* drop;
        bool mining;
    };
    // The drop in the answer matters, not just the pack pressed: pack 3 opens the mining window
    // for one artifact entry but not when the same artifact comes twice. A mixed drop skips the
    // window too, and an empty one shows nothing.
    const Case cases[] = {
        {3, R"([{"id": 2001, "cnt": 1}])", true},
        {3, R"([{"id": 2001, "cnt": 1}, {"id": 2001, "cnt": 1}])", false},
        {2, R"([{"id": 2001, "cnt": 1}, {"id": 2, "cnt": 5}])", false},
        {2, R"([])", false},
    };
    // What had been shown when each mining window closed.
    std::vector<size_t> claimed_at_mining_close;
    // The number of rewards shown is sampled at the moment the window closes. Looking only after
    // the wait could not tell whether the card came before or after the chest. The event reports
    // other windows as well, hence the cast.
    auto closed = controller->WindowClosedEvent().Subscribe([&](ui::AbstractWindow* const& window) {
        if (dynamic_cast<windows::MiningWindow*>(window) != nullptr) {
            claimed_at_mining_close.push_back(fake_root.claimed.size());
        }
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drop);
        fake_root.claimed.clear();
        claimed_at_mining_close.clear();
        // Requests pile up over the whole loop, so each round compares with the count before its
        // own press.
        const int sent = CountSent("item_buy");
        Press(c.pack);
        ASSERT_EQ(CountSent("item_buy"), sent + 1);
        Reply(std::string(R"({"user": {}, "drop": [{"drop": )") + c.drop + "}]}");
        // The two seconds let the mining window play through and close without a click, which the
        // checks below rely on.
        driver.Advance(2.0);
        const bool empty = std::string(c.drop) == "[]";
        // The expected vector has one element of value 0: exactly one mining window closed, and no
        // reward had been shown by then. For the other cases the vector is empty, as no such
        // window closed.
        EXPECT_EQ(claimed_at_mining_close, c.mining ? std::vector<size_t>{0} : std::vector<size_t>{})
            << "the card waits for the chest";
        // A drop is shown in one go, however many entries it has: the two-entry cases also give 1.
        EXPECT_EQ(fake_root.claimed.size(), empty ? 0u : 1u);
        EXPECT_EQ(controller->GetOpenWindow<windows::MiningWindow>(), nullptr) << "it closes by itself";
    }
    // The handler holds references to this test's local vector, while the controller belongs to
    // the fixture and outlives it.
    closed.Dispose();
}

TEST_F(BankViewsTest, AnAdvertPackIsBoughtWithTheAdvertsOptionsAlsoWhenItsViewIsGoneBeforeTheAnswer) {
    // The pack has an advert id and no price or store position, so pressing it starts the advert
    // instead of a request.
    OpenOn(R"({"4": {"id": 4, "group": 7, "bookmark": 1, "items": [{"id": 2, "cnt": 5}], "advert_id": 40}})");
    Press(4);
    ASSERT_EQ(advertising.shown, std::vector<int32_t>{POINT});
    EXPECT_EQ(CountSent("item_buy"), 0) << "the advert pays first";
    // The page is rebuilt while the advert plays: the view that asked is gone.
    SetPacks(R"({"4": {"id": 4, "group": 7, "bookmark": 1, "items": [{"id": 2, "cnt": 5}], "advert_id": 40},
                 "5": {"id": 5, "group": 8, "bookmark": 1}})");
    // Pack 4 is still in the new list, so the purchase stays valid and only its view is replaced.
    // The frame lets the rebuild happen before the advert completes.
    driver.Frames(1);
    // The stored callback runs with no view behind it, so whatever it needs to send the purchase
    // must not belong to the view.
    advertising.completes.back()(network::AdOptions::Of(POINT, 71, std::nullopt, 5));
    ASSERT_EQ(CountSent("item_buy"), 1);
    // The JSON begins after the first 32 characters of the body, so parsing from the start would
    // not work. A missing pack_id reads as 0 and fails the comparison below instead of throwing.
    const auto request = engine::json::Parse(http->Requests().back().request.body.substr(32));
    EXPECT_EQ(request.value("pack_id", 0), 4);
    // The two parts of the answer do different work: "user" changes the amounts held, and "drop"
    // feeds the reward display. The two checks below cover one each.
    Reply(R"({"user": {"items": {"2": 5}}, "drop": [{"drop": [{"id": 2, "cnt": 5}]}]})");
    EXPECT_EQ(user->Items()->Get(2), 5);
    EXPECT_EQ(fake_root.claimed.size(), 1u);
}

TEST_F(BankViewsTest, AnItemBuyAnsweredAfterTheShopWasRebuiltStillAppliesAndShows) {
    OpenOn(R"({"3": {"id": 3, "group": 7, "bookmark": 1, "items": [{"id": 2, "cnt": 5}]}})");
    Press(3);
    ASSERT_EQ(CountSent("item_buy"), 1);
    // Here the request is already out when the shop is left and redrawn, so it is the handling of
    // the answer that must outlive the view. In the advert test the view went before the request
    // was sent.
    Lobby()->SelectTab(hud::MainScreen::TAB_MAIN, false);
    Shop().Redraw();
    driver.Frames(1);
    Reply(R"({"user": {"items": {"2": 5}}, "drop": [{"drop": [{"id": 2, "cnt": 5}]}]})");
    EXPECT_EQ(user->Items()->Get(2), 5);
    EXPECT_EQ(fake_root.claimed.size(), 1u);
}

TEST_F(BankViewsTest, GroupViewsPlaceTheirPacks) {
    // Group 7 has no group_sort and comes first; 10, 20 and 30 follow with 1, 2 and 3. The casts
    // below throw, and so fail the test, if a group gets another view type.
    OpenOn(R"({"1": {"id": 1, "group": 7, "bookmark": 1, "items": [{"id": 1011, "cnt": 3}], "sort": 1},
               "2": {"id": 2, "group": 7, "bookmark": 1, "items": [{"id": 2001, "cnt": 3}], "sort": 2},
               "3": {"id": 3, "group": 7, "bookmark": 1, "items": [{"id": 2, "cnt": 3}], "sort": 3},
               "11": {"id": 11, "group": 10, "bookmark": 1, "advert_id": -1, "group_sort": 1},
               "12": {"id": 12, "group": 10, "bookmark": 1, "advert_id": 40, "group_sort": 1},
               "21": {"id": 21, "group": 20, "bookmark": 1, "it_in": [{"id": 1, "cnt": 5}], "group_sort": 2},
               "301": {"id": 301, "group": 30, "bookmark": 1, "items": [{"id": 1, "cnt": 5}, {"id": 2, "cnt": 1}],
                       "limit": 1, "max_limit": 1, "group_sort": 3},
               "302": {"id": 302, "group": 30, "bookmark": 1, "limit": 2, "max_limit": 3, "group_sort": 3}})");
    const auto groups = Shop().Groups();
    ASSERT_EQ(groups.size(), 4u);
    auto& ordinary = dynamic_cast<windows::BankGroupView&>(*groups[0]);
    ASSERT_EQ(ordinary.Items().size(), 3u);
    // The item in a pack picks its view: 1011 gives the unit view with the name of unit 11, 2001
    // the artifact view, and 2 the common one.
    EXPECT_NE(dynamic_cast<windows::BankItemUnitView*>(ordinary.Items()[0].Get()), nullptr);
    EXPECT_EQ(ordinary.Items()[0]->Name()->Text(), data->Units().Get(11)->Name());
    EXPECT_NE(dynamic_cast<windows::BankItemArtifactView*>(ordinary.Items()[1].Get()), nullptr);
    EXPECT_NE(dynamic_cast<windows::BankItemCommonView*>(ordinary.Items()[2].Get()), nullptr);
    EXPECT_EQ(ordinary.TitleText()->Text(), "bank_group_title_7");

    auto& daily = dynamic_cast<windows::BankDailyResetGroup&>(*groups[1]);
    // Pack 11 comes first in the group but has advert id -1, so pack 12 takes the advert button.
    EXPECT_EQ(daily.AdvertBtn()->BankPackItem()->Id, 12);
    EXPECT_FALSE(daily.MoneyBtn()->GetGameObject().ActiveSelf()) << "a negative advert id fits neither button";

    auto& mining = dynamic_cast<windows::BankArtifactGroupView&>(*groups[2]);
    EXPECT_FALSE(mining.AdvertBtn()->GetGameObject().ActiveSelf());
    EXPECT_EQ(mining.MoneyBtn()->BankPackItem()->Id, 21);
    EXPECT_FALSE(mining.MoneyBtn()->Alarm()->ActiveSelf());
    // Holding exactly the price of 5 is enough, and the dot changes at once, without a redraw or a
    // frame.
    SetAmount(lobby_test::MONEY1, 5);
    EXPECT_TRUE(mining.MoneyBtn()->Alarm()->ActiveSelf()) << "the mining button's dot follows the price held";
    EXPECT_EQ(Shop().FindGroup<windows::BankArtifactGroupView>(), &mining);

    auto& starter = dynamic_cast<windows::BankPacksGroupView&>(*groups[3]);
    // With 1 of 1 left the label has no number; with 2 of 3 left it names the 2.
    EXPECT_EQ(starter.StarterPack1()->Limited()->Text(), "limited_pack");
    EXPECT_EQ(starter.StarterPack2()->Limited()->Text(), "limited_pack_left 2");
}

} // namespace
