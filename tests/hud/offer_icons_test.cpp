// The home page's offer icon and starter-pack icon: shown while what they stand for exists, rebound when it comes
// back, and what a click on each opens.
#include "hud/lobby/lobby_buttons.h"
#include "player/user_offer.h"
#include "player/user_offer_first_pay.h"
#include "player/user_offers.h"
#include "shop_fixture.h"

#include <gmock/gmock.h>

namespace {

using lobby_test::ShopTest;

// Fixture for the two icons on the home page. Offers and packs arrive as user updates, and the
// icons are read back from the page, so Build() has to come before either accessor.
class OfferIconsTest : public ShopTest {
protected:
    // Looked up by object name on every call. The lookup also finds the icon while it is inactive,
    // which the hidden-state checks rely on.
    hud::OfferIconView& Offer() {
        return *Home().GetGameObject().Find("OfferIcon_first_pay")->GetComponent<hud::OfferIconView>();
    }
    hud::StarterPackIcon& Starter() {
        return *Home().GetGameObject().Find("StarterPackIcon")->GetComponent<hud::StarterPackIcon>();
    }
    // A first-payment offer with that id, ending in `seconds`.
    void AddOffer(int id, int seconds, bool reward_available = false) {
        // The id is both the record's key and its field, and the end is an absolute time in
        // seconds. AddOffer(5, 10) therefore describes offer 5 ending ten seconds from now.
        // Sending an id that is still alive updates that offer.
        ApplyUser(fmt::format(R"({{"action": {{"{0}": {{"id": {0}, "type": "first_pay", "tm": {1},
            "rewardAvailable": {2}}}}}}})",
                              id, Now() + seconds, reward_available ? "true" : "false"));
    }
    void Seconds(int count) {
        // Goes in steps of one second, so that the clock and the frames advance together and an
        // offer's end is met on the way.
        for (int i = 0; i < count; ++i) {
            Second();
        }
    }
    player::IUserOffer* LiveOffer() const { return user->Offers()->GetOffer("first_pay"); }
};

TEST_F(OfferIconsTest, TheOfferIconShowsWhileAnOfferOfItsTypeLivesAndRebindsWhenOneComesBack) {
    Build();
    EXPECT_FALSE(Offer().GetGameObject().ActiveSelf()) << "no offer";

    AddOffer(5, 10);
    ASSERT_NE(LiveOffer(), nullptr);
    EXPECT_TRUE(Offer().GetGameObject().ActiveSelf());
    EXPECT_EQ(Offer().UserOffer(), LiveOffer());
    EXPECT_EQ(Offer().TextField()->Text(), LiveOffer()->Name());
    EXPECT_FALSE(Offer().Alarm()->ActiveSelf());
    // Same id, so the icon stays bound to the live offer and only the dot changes.
    AddOffer(5, 10, true);
    EXPECT_TRUE(Offer().Alarm()->ActiveSelf()) << "the dot follows the offer's alarm";
    ASSERT_TRUE(driver.Click(Offer().GetGameObject()));
    ASSERT_EQ(player_windows.offers.size(), 1u);
    // The window list and the user hold the offer under different types. Converting to the
    // interface first makes the comparison one of the same object.
    EXPECT_EQ(static_cast<player::IUserOffer*>(player_windows.offers[0]), LiveOffer());

    // One second more than the offer's ten.
    Seconds(11);
    EXPECT_EQ(LiveOffer(), nullptr);
    EXPECT_FALSE(Offer().GetGameObject().ActiveSelf()) << "the only offer is over";
    EXPECT_EQ(Offer().UserOffer(), nullptr);

    // An ended offer may come back under its old id or under a new one; the icon must bind in both
    // cases.
    for (int id : {5, 6}) {
        SCOPED_TRACE(id);
        AddOffer(id, 10);
        ASSERT_NE(LiveOffer(), nullptr);
        EXPECT_TRUE(Offer().GetGameObject().ActiveSelf()) << "a new offer of the type binds again";
        EXPECT_EQ(Offer().UserOffer(), LiveOffer());
        EXPECT_EQ(Offer().TextField()->Text(), LiveOffer()->Name());
        EXPECT_FALSE(Offer().Alarm()->ActiveSelf()) << "the dot follows the new offer";
        // Counting from before the click shows that it opens exactly one window, however many
        // times the icon has been bound.
        const size_t clicks = player_windows.offers.size();
        ASSERT_TRUE(driver.Click(Offer().GetGameObject()));
        ASSERT_EQ(player_windows.offers.size(), clicks + 1);
        EXPECT_EQ(static_cast<player::IUserOffer*>(player_windows.offers.back()), LiveOffer());
        Seconds(11);
        EXPECT_FALSE(Offer().GetGameObject().ActiveSelf());
    }
}

TEST_F(OfferIconsTest, TheStarterPackIconShowsWhileThePlayerHasThePackAndOpensTheShopAtItsGroup) {
    Build();
    EXPECT_FALSE(Starter().GetGameObject().ActiveSelf()) << "no starter pack";
    // Pack 301 is starter_pack_1 in the fixture's settings and lies in the starter group 30. Pack
    // 7 is an ordinary one that must not bring up the icon.
    SetPacks(R"({"301": {"id": 301, "group": 30, "bookmark": 1}, "7": {"id": 7, "group": 7, "bookmark": 1}})");
    ASSERT_TRUE(Starter().GetGameObject().ActiveSelf());
    EXPECT_EQ(Starter().TextField()->Text(), user->BankPacks()->Get(301)->Name());
    ASSERT_TRUE(driver.Click(Starter().GetGameObject()));
    EXPECT_EQ(Lobby()->CurrentScreen().Value().Get(), Lobby()->ShopScreen());
    driver.Advance(1.1);
    EXPECT_NE(Shop().Groups().size(), 0u);
    // No listed pack is in group 10, so the page has no daily-reset group to scroll to.
    EXPECT_TRUE(Shop().ScrollToKind(hud::ShopScreen::GroupKind::DailyReset).IsResolved())
        << "a kind without a group resolves at once";

    // The list replaces the earlier one: 301 is missing from it, so the player no longer has that
    // pack.
    SetPacks(R"({"7": {"id": 7, "group": 7, "bookmark": 1}})");
    EXPECT_FALSE(Starter().GetGameObject().ActiveSelf()) << "the pack is gone";
}

} // namespace
