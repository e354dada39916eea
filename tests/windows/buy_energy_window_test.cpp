// The energy purchase: its two bank packs named by the settings (501 for an advert, 502 for game items), kept in
// step with the bank while open.
#include "bank_fixture.h"

#include <fmt/format.h>

namespace {

using bank_test::BankViewsTest;
using windows::BuyEnergyWindow;

// Puts the registered energy window on top of the bank fixture. Each test sets the bank packs
// first, opens the window, and then checks how its two buttons react to pack changes, taps and
// server answers.
class BuyEnergyWindowTest : public BankViewsTest {
public:
    // The real window in place of the lobby's stub.
    BuyEnergyWindowTest() {
        // The template goes in under the path the window holder keeps for this window type, so
        // opening by type builds this one.
        engine.RegisterTemplate(*ui::WindowsHolder::TryGetPath<BuyEnergyWindow>(), BuyEnergyWindow::BuildTemplate);
    }
    // Both limits are the purchases still left, so Packs(3, 2) offers both packs and Packs(0, 0)
    // is bought out on both. The doubled braces are fmt escapes for single JSON braces; only the
    // two {} take arguments, in the order advert, money.
    static std::string Packs(int advert_limit, int money_limit) {
        return fmt::format(R"({{"501": {{"id": 501, "items": [{{"id": 3, "cnt": 5}}], "advert_id": 40, "limit": {},
                                "max_limit": 3}},
                        "502": {{"id": 502, "items": [{{"id": 3, "cnt": 15}}], "it_in": [{{"id": 2, "cnt": 10}}],
                                "limit": {}, "max_limit": 2}}}})",
                           advert_limit, money_limit);
    }
    // Builds the screen before asking for the window, then lets it settle so that clicks can reach
    // it. The returned reference is good only while the window lives; a test that closes the
    // window keeps a handle instead.
    BuyEnergyWindow& Open() {
        Build();
        engine::Handle<BuyEnergyWindow> window = BuyEnergyWindow::Of();
        EXPECT_TRUE(window);
        EXPECT_TRUE(driver.Settle());
        return *window;
    }
};

TEST_F(BuyEnergyWindowTest, ItShowsBothOffersAndFollowsTheBankWhileOpen) {
    SetPacks(Packs(3, 2));
    BuyEnergyWindow& window = Open();
    // The counts come from the packs' own items: 5 in pack 501 and 15 in pack 502.
    EXPECT_EQ(window.EnergyCountText()->Text(), "x_count 5");
    EXPECT_EQ(window.EnergyCount3Text()->Text(), "x_count 15");
    EXPECT_EQ(window.AdvertBtn()->BankPackItem()->Id, 501);
    EXPECT_EQ(window.MoneyBtn()->BankPackItem()->Id, 502);
    EXPECT_FALSE(window.AdvertBtn()->Bought()->ActiveSelf());
    EXPECT_NE(driver.FindText("buy_energy_title"), nullptr);

    // The window is not reopened here, so the changes below can only come from it following the
    // bank.
    SetPacks(Packs(0, 0));
    EXPECT_TRUE(window.AdvertBtn()->Button()->Locked()) << "a bought-out advert pack is locked";
    EXPECT_TRUE(window.AdvertBtn()->Bought()->ActiveSelf());
    EXPECT_TRUE(window.MoneyBtn()->Button()->Locked());

    SetPacks(Packs(3, 2));
    EXPECT_TRUE(window.MoneyBtn()->Button()->Locked()) << "a lock set by an earlier redraw stays";
    EXPECT_FALSE(window.MoneyBtn()->Bought()->ActiveSelf()) << "while the marker follows the pack";
}

TEST_F(BuyEnergyWindowTest, APackTheBankLacksHidesItsOfferAndItsCount) {
    // Pack 501 is left out altogether, which is a different case from a pack whose limit is 0: the
    // offer disappears rather than being locked.
    SetPacks(R"({"502": {"id": 502, "items": [{"id": 3, "cnt": 15}], "it_in": [{"id": 2, "cnt": 10}]}})");
    BuyEnergyWindow& window = Open();
    EXPECT_FALSE(window.AdvertBtn()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(window.EnergyCountText()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(window.MoneyBtn()->GetGameObject().ActiveSelf());
    EXPECT_EQ(CountLogs("[BuyEnergyWindow] the bank has no energy advert pack"), 1);
}

TEST_F(BuyEnergyWindowTest, APurchaseAnsweredAfterTheWindowClosedStillLands) {
    // Exactly the price of pack 502, so the purchase is affordable and leaves 0.
    SetAmount(2, 10);
    SetPacks(Packs(3, 2));
    BuyEnergyWindow& window = Open();
    // Taken before closing, because a plain reference cannot tell that its window is gone while a
    // handle turns false.
    engine::Handle<BuyEnergyWindow> handle(&window);
    ASSERT_TRUE(driver.Click(window.MoneyBtn()->Button()->GetGameObject()));
    ASSERT_EQ(CountSent("item_buy"), 1);
    window.Close();
    // Gives the closing time to finish; without it the next check could still find the window
    // alive.
    driver.Advance(1.0);
    ASSERT_FALSE(handle);
    Reply(R"({"user": {"items": {"2": 0}, "bank_packs": {}}, "drop": [{"drop": [{"id": 3, "cnt": 15}]}]})");
    EXPECT_EQ(user->Items()->Get(2), 0);
    EXPECT_EQ(fake_root.claimed.size(), 1u);
}

TEST_F(BuyEnergyWindowTest, TheAdvertOfferBuysItsPackWithTheAdvertAlsoAfterTheWindowClosed) {
    SetPacks(Packs(3, 2));
    BuyEnergyWindow& window = Open();
    ASSERT_TRUE(driver.Click(window.AdvertBtn()->Button()->GetGameObject()));
    ASSERT_EQ(advertising.shown.size(), 1u);
    engine::Handle<BuyEnergyWindow> handle(&window);
    window.Close();
    driver.Advance(1.0);
    ASSERT_FALSE(handle);
    // The advert's completion is run by hand after the window is gone, so the purchase it sends
    // cannot depend on the window.
    advertising.completes.back()(network::AdOptions::Of(bank_test::POINT, 71, std::nullopt, 5));
    ASSERT_EQ(CountSent("item_buy"), 1);
    // The JSON starts after the first 32 characters of the request body.
    const auto request = engine::json::Parse(http->Requests().back().request.body.substr(32));
    EXPECT_EQ(request.value("pack_id", 0), 501);
    Reply(R"({"user": {"items": {"2": 7}}, "drop": [{"drop": [{"id": 3, "cnt": 5}]}]})");
    EXPECT_EQ(user->Items()->Get(2), 7);
    EXPECT_EQ(fake_root.claimed.size(), 1u);
}

} // namespace
