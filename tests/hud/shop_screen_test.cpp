// The lobby's shop page: which packs it lists, in which groups and kinds of group, and the daily refresh it asks
// the server for.
#include "shop_fixture.h"

#include <gmock/gmock.h>

namespace {

using hud::ShopScreen;
using lobby_test::ShopTest;

// Reduces the layout to pack ids, one inner list per group, so that a whole arrangement can be
// compared with a literal.
std::vector<std::vector<int32_t>> SlotIds(const std::vector<ShopScreen::Layout>& layout) {
    std::vector<std::vector<int32_t>> ids;
    for (const auto& group : layout) {
        ids.emplace_back();
        for (const auto* pack : group.slots) {
            ids.back().push_back(pack->Id);
        }
    }
    return ids;
}

// The pointers refer to the records inside the user's pack container, not to copies, so they must
// be used before the next SetPacks() changes it.
std::vector<const player::UserBankPackItem*> AllPacks(const player::UserBankPacks& packs) {
    std::vector<const player::UserBankPackItem*> all;
    for (const auto& entry : packs.All()) {
        all.push_back(&entry.second);
    }
    return all;
}

// Checks the arrangement as plain data: Arrange() is static, so no lobby is built, and each case
// only replaces the packs and compares the group keys and the slots.
TEST_F(ShopTest, PacksAreGroupedOrderedAndChainsOfAlternativesTakeOneSlot) {
    struct Case {
        const char* name;
        std::string packs;
        std::vector<int32_t> keys;
        std::vector<std::vector<int32_t>> slots;
    };
    const int64_t later = Now() + 500;
    // In the second case group 7 takes sort 5 from pack 1; pack 4's sort of 0 does not move it,
    // and group 9, also 5, stays behind it. In the third, pack 2 has a limit of 0, so the chain
    // shows pack 3. Its slot follows the stand-alone packs 4 and 1, although its sort of 2 is
    // below pack 1's 3. In the last, one pack has no limit left and the other a time still to
    // come, so pack 1 with the higher sort is shown.
    const std::vector<Case> cases = {
        {"a bookmark of 0 or below is never listed, also not in a special group",
         R"({"1": {"id": 1, "group": 10, "bookmark": 0}, "2": {"id": 2, "group": 20, "bookmark": -1},
             "3": {"id": 3, "group": 20, "bookmark": 1}})",
         {20},
         {{3}}},
        {"groups follow the group sort of their first pack; equal sorts keep their first occurrence",
         R"({"1": {"id": 1, "group": 7, "group_sort": 5, "bookmark": 1}, "2": {"id": 2, "group": 8, "group_sort": 1,
             "bookmark": 1}, "3": {"id": 3, "group": 9, "group_sort": 5, "bookmark": 1},
             "4": {"id": 4, "group": 7, "group_sort": 0, "bookmark": 1}})",
         {8, 7, 9},
         {{2}, {1, 4}, {3}}},
        {"inside a group by sort, stand-alone packs all, a chain its first available pack",
         R"({"1": {"id": 1, "group": 7, "sort": 3, "bookmark": 1}, "2": {"id": 2, "group": 7, "sort": 1, "unite": 5,
             "bookmark": 1, "limit": 0}, "3": {"id": 3, "group": 7, "sort": 2, "unite": 5, "bookmark": 1},
             "4": {"id": 4, "group": 7, "sort": 0, "bookmark": 1}})",
         {7},
         {{4, 1, 3}}},
        {"a chain with nothing available shows its last pack by sort",
         R"({"1": {"id": 1, "group": 7, "sort": 9, "unite": 2, "bookmark": 1, "limit": 0},
             "2": {"id": 2, "group": 7, "sort": 4, "unite": 2, "bookmark": 1, "time": )" +
             std::to_string(later) + R"(}})",
         {7},
         {{1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetPacks(c.packs);
        const auto layout = ShopScreen::Arrange(AllPacks(*user->BankPacks()));
        std::vector<int32_t> keys;
        for (const auto& group : layout) {
            keys.push_back(group.key);
        }
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(SlotIds(layout), c.slots);
    }
}

TEST_F(ShopTest, EachGroupTakesItsKindsTemplateWithItsTitleAndTheCountdownStandsBehindTheDailyShop) {
    // Groups 10, 20, 30 and 40 are the ones named in the fixture's settings; 50 is named nowhere.
    // The rising group_sort fixes their order, so the checks can go by index.
    SetPacks(R"({"1": {"id": 1, "group": 10, "group_sort": 1, "bookmark": 1},
                 "2": {"id": 2, "group": 20, "group_sort": 2, "bookmark": 1},
                 "3": {"id": 3, "group": 30, "group_sort": 3, "bookmark": 1},
                 "4": {"id": 4, "group": 40, "group_sort": 4, "bookmark": 1},
                 "5": {"id": 5, "group": 50, "group_sort": 5, "bookmark": 1}})");
    Build();
    OpenShop();
    ASSERT_TRUE(Shop().Inited());
    const auto groups = Shop().Groups();
    ASSERT_EQ(groups.size(), 5u);
    using Kind = ShopScreen::GroupKind;
    // The daily shop's group 40 has no kind of its own: it is ordinary like 50 and differs only in
    // the countdown placed behind it.
    const std::vector<Kind> kinds = {Kind::DailyReset, Kind::Mining, Kind::StarterPacks, Kind::Ordinary,
                                     Kind::Ordinary};
    for (size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(Shop().KindOf(*groups[i]), kinds[i]) << i;
    }
    EXPECT_EQ(groups[3]->TitleText()->Text(), "bank_group_title_40");
    EXPECT_EQ(Shop().ArtifactGroupView(), groups[1]);
    engine::GameObject& timer = Shop().DailyShopTimer()->GetGameObject();
    EXPECT_EQ(timer.Parent(), groups[3]->GetGameObject().Parent());
    // Being the next sibling under the same parent is what puts the countdown directly after the
    // group on the page.
    EXPECT_EQ(timer.SiblingIndex(), groups[3]->GetGameObject().SiblingIndex() + 1);
    EXPECT_EQ(Shop().DailyShopTimer()->Text(), "01:00:00");
}

TEST_F(ShopTest, AGroupMatchingTwoSettingsTakesTheFirstKindInTheOrderDailyResetMiningStarterPacks) {
    using Kind = ShopScreen::GroupKind;
    struct Case {
        int32_t daily_reset, mining, starter;
        Kind kind;
    };
    for (const Case& c : {Case{7, 7, 0, Kind::DailyReset}, Case{7, 0, 7, Kind::DailyReset},
                          Case{0, 7, 7, Kind::Mining}, Case{0, 0, 7, Kind::StarterPacks}}) {
        SCOPED_TRACE(::testing::Message() << c.daily_reset << "," << c.mining << "," << c.starter);
        // Changes the loaded settings in place, so the whole table of cases can run in one lobby.
        // The SetPacks() below then rebuilds the page, and only with that do the new ids take
        // effect.
        auto& settings = const_cast<core::Settings&>(*data->Settings());
        settings.DailyShopResetGroupId = c.daily_reset;
        settings.ArtifactMiningGroupId = c.mining;
        settings.StarterPackGroupId = c.starter;
        // The lobby is built on the first pass only and reused by the later ones.
        if (Lobby() == nullptr) {
            Build();
            OpenShop();
        }
        SetPacks(R"({"1": {"id": 1, "group": 7, "bookmark": 1}})");
        const auto groups = Shop().Groups();
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(Shop().KindOf(*groups[0]), c.kind);
    }
}

TEST_F(ShopTest, ABankUpdateRebuildsThePageEvenWhileItIsHidden) {
    SetPacks(R"({"1": {"id": 1, "group": 7, "bookmark": 1}})");
    Build();
    OpenShop();
    // A handle and not a pointer, because it can still be asked after the object has been
    // destroyed, when it reads as false.
    const engine::Handle<engine::GameObject> first(&Shop().Groups().at(0)->GetGameObject());
    Lobby()->SelectTab(hud::MainScreen::TAB_MAIN, false);
    SetPacks(R"({"1": {"id": 1, "group": 7, "bookmark": 1}, "2": {"id": 2, "group": 8, "bookmark": 1}})");
    // The new groups are there at once, while the page is hidden. The old views are checked only
    // after a frame, by which time their destruction has been carried out.
    EXPECT_EQ(Shop().Groups().size(), 2u);
    driver.Frames(1);
    EXPECT_FALSE(first) << "the earlier views are gone";
}

TEST_F(ShopTest, ScrollingToAKindOfGroupThatIsNotShownResolvesAtOnce) {
    SetPacks(R"({"1": {"id": 1, "group": 7, "bookmark": 1}})");
    Build();
    OpenShop();
    // A type of view local to this test, so no group on the page can match it.
    struct NoSuchGroup : hud::BankGroupAbstractView {};
    EXPECT_TRUE(Shop().ScrollToGroup<NoSuchGroup>().IsResolved());
}

// Follows the countdown through two ends: the first asks, fails and asks again, then a successful
// answer sets a new time, and its end asks once more. The counts are totals since the start.
TEST_F(ShopTest, TheDailyRefreshIsAskedOnceAtATimeAgainAfterAFailureAndAgainOnTheNextDay) {
    SetPacks(R"({"1": {"id": 1, "group": 7, "bookmark": 1}})", Now() + 2);
    Build();
    OpenShop();
    // One of the two seconds is left after this, so nothing is sent yet. The next one brings the
    // countdown to zero.
    Second();
    EXPECT_EQ(CountSent("bank_show"), 0);
    Second();
    EXPECT_EQ(Shop().DailyShopTimer()->Text(), "00:00:00");
    EXPECT_EQ(CountSent("bank_show"), 1);
    Second();
    Second();
    EXPECT_EQ(CountSent("bank_show"), 1) << "none while one is waiting";

    // A failure frees the request, and since the time is still past, the following tick sends the
    // second one.
    Reply(R"({"error": "busy"})");
    Second();
    EXPECT_EQ(CountSent("bank_show"), 2) << "the tick after a failure asks again";

    // The answer brings the next day's packs together with a new end two seconds ahead. The page
    // must show both straight away: one group, and a countdown of two seconds.
    Reply(fmt::format(R"({{"user": {{"bank_packs": {{"2": {{"id": 2, "group": 8, "bookmark": 1}}}},
                          "bank_data": {{"daily_shop": {{"tm": {}}}}}}}}})",
                      Now() + 2));
    ASSERT_EQ(Shop().Groups().size(), 1u);
    EXPECT_EQ(Shop().DailyShopTimer()->Text(), "00:00:02");
    // The new end is reached on the second of these steps. The third shows that the waiting
    // request is not repeated.
    Second();
    Second();
    Second();
    EXPECT_EQ(CountSent("bank_show"), 3) << "the next day's end asks again";
}

TEST_F(ShopTest, AnAnswerThatLeavesTheTimeAtZeroIsNotAskedForAgain) {
    SetPacks(R"({"1": {"id": 1, "group": 7, "bookmark": 1}})", Now());
    Build();
    OpenShop();
    EXPECT_EQ(CountSent("bank_show"), 1) << "a time already past asks on the page's first tick";
    // A successful answer that brings no new time, unlike the error in the test above. The
    // countdown stays at zero, and asking again on each tick would go on without end, so the three
    // seconds that follow must add no request.
    Reply(R"({"user": {}})");
    for (int i = 0; i < 3; ++i) {
        Second();
    }
    EXPECT_EQ(CountSent("bank_show"), 1);
    EXPECT_EQ(Shop().DailyShopTimer()->Text(), "00:00:00");
}

} // namespace
