/*
 * Checks when a player's advert points count as available, which partner is picked for them, and
 * how adverts ordered by the server are queued and shown. Points come from JSON records applied to
 * the current player, while the partners' readiness is set by hand on fakes held by a fake
 * advertising service. A check needs both sides to agree, so most tests first add a partner, then
 * apply a point, then ask UserAds or the point itself. Shows stay open until a test closes them,
 * and timeouts pass only as the engine is ticked.
 */
#include "network/ad_options.h"
#include "network/operations/item_buy_operation.h"
#include "player/user_ads.h"
#include "player/user_items.h"
#include "support/meta_fakes.h"
#include "player_fixture.h"

#include <fmt/format.h>

namespace {

using player::UserAdPoint;
using player::UserAds;
using player_test::FakeAdPartner;
using player_test::FakeAdvertising;
using player_test::PlayerFixture;

class UserAdsTest : public PlayerFixture {
protected:
    UserAdsTest() {
        context.SetAdvertising(&advertising);
        MakeCurrent();
    }
    // The context holds only a pointer to the fake. Members are destroyed before the base fixture,
    // so the pointer is cleared first, or the base teardown could reach a dead object.
    ~UserAdsTest() override { context.SetAdvertising(nullptr); }

    // Goes through the fixture's own player pointer, so it still works when the context has no
    // current user, but not after current is reset.
    UserAds& Ads() { return *current->Ads(); }
    void Apply(const std::string& json) { ApplyToCurrent(json); }
    // One point of a kind with partners "a" and "b" (b not available on the server when asked).
    void Point(int id, const std::string& kind, int64_t tm, bool a_available = true, bool b_available = true) {
        // Doubled braces print as single ones; the plain pairs take the arguments in order. The
        // ids 71 and 72 are the partners' own points, which a picked partner reports as
        // ServerPoint. Applying the same id again updates the point but cannot change its kind.
        Apply(fmt::format(R"({{"adverts": {{"{}": {{"type": "{}", "tm": {}, "partners": [
            {{"partner": "a", "id": 71, "available": {}}}, {{"partner": "b", "id": 72, "available": {}}}]}}}}}})",
                          id, kind, tm, a_available ? "true" : "false", b_available ? "true" : "false"));
    }
    void ShowAdv(int id) {
        // Takes the path of a real server answer through the updater, not a direct call on
        // UserAds, so the reading of "show_adv" is tested too.
        context.Updater().Update(Answer(fmt::format(R"({{"show_adv": {{"id": {}, "aid": 3}}}})", id)));
    }

    FakeAdvertising advertising;
};

TEST_F(UserAdsTest, EachCheckReadsItsKindTimeDirtDislineAndPartnerState) {
    struct Case {
        const char* kind;
        // A pointer to a member function lets one loop run the different checks; it is called as
        // (point.*c.check)().
        bool (UserAdPoint::*check)() const;
        // Which conditions the check reads: time, dirty, dislined.
        bool time;
        bool dirty;
        bool dislined;
        // Sets the partner state the check's picker reads.
        std::function<void(FakeAdPartner&, bool)> partner;
    };
    const std::vector<Case> cases = {
        {"reward", &UserAdPoint::IsAvailableReward, true, true, true,
         [](FakeAdPartner& p, bool on) { p.reward_possible = on; }},
        {"reward", &UserAdPoint::IsLoadedReward, true, true, true,
         [](FakeAdPartner& p, bool on) { p.reward_loaded.SetValue(on); }},
        {"rewarded_interstitial", &UserAdPoint::IsAvailableRewardedInterstitial, true, true, true,
         [](FakeAdPartner& p, bool on) { p.rewarded_interstitial_possible = on; }},
        {"rewarded_interstitial", &UserAdPoint::IsLoadedRewardedInterstitial, true, true, true,
         [](FakeAdPartner& p, bool on) { p.rewarded_interstitial_loaded.SetValue(on); }},
        {"app_open", &UserAdPoint::IsAvailableAppOpen, false, true, true,
         [](FakeAdPartner& p, bool on) { p.app_open_possible = on; }},
        {"interstitial", &UserAdPoint::IsAvailableInterstitial, true, false, false,
         [](FakeAdPartner& p, bool on) { p.interstitial_loaded.SetValue(on); }},
        {"banner", &UserAdPoint::IsAvailableBanner, true, true, false,
         [](FakeAdPartner& p, bool on) { p.banner_possible = on; }},
        {"nbanner", &UserAdPoint::IsAvailableNativeBanner, false, false, false,
         [](FakeAdPartner& p, bool on) { p.native_banner_possible = on; }},
    };
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " check " + std::to_string(id));
        // Only "a" is registered for the row, so "b" from the record can never satisfy a check and
        // hide a wrong answer for "a".
        advertising.partners.clear();
        FakeAdPartner& a = advertising.Add("a");
        c.partner(a, true);
        // The edge is inclusive: a point whose time equals NOW is already open, and one second
        // later it is still closed. Checks that ignore time, such as the app open one, must pass
        // for all three offsets.
        for (const int64_t offset : {-1, 0, 1}) {
            Point(id, c.kind, NOW + offset, true, false);
            UserAdPoint& point = *Ads().GetUserAdPoint(id);
            const bool expected_by_time = offset <= 0 || !c.time;
            EXPECT_EQ((point.*c.check)(), expected_by_time) << "time offset " << offset;
            if (!expected_by_time) {
                continue;
            }
            // From here each condition is broken alone and then restored, so a failure names a
            // single cause.
            point.SetDirty();
            EXPECT_EQ((point.*c.check)(), !c.dirty) << "dirty";
            point.IsDirty = false;
            // Set directly, because DislinePoint would also start a timer that reopens the point
            // later.
            point.IsDislined = true;
            EXPECT_EQ((point.*c.check)(), !c.dislined) << "dislined";
            point.IsDislined = false;
            c.partner(a, false);
            EXPECT_FALSE((point.*c.check)()) << "partner state off";
            c.partner(a, true);
            a.inited = false;
            EXPECT_FALSE((point.*c.check)()) << "partner not set up";
            a.inited = true;
            // Passes again only if every condition above was really put back, which the next
            // offset relies on.
            EXPECT_TRUE((point.*c.check)());
        }
        // A point of another kind never passes the check.
        Point(id + 1, std::string(c.kind) == "reward" ? "banner" : "reward", NOW);
        // The time is reached and partner "a" is still ready for this check, so the kind alone
        // must turn it down.
        EXPECT_FALSE((Ads().GetUserAdPoint(id + 1)->*c.check)());
        // Each row uses two ids, 100 and 101, then 102 and 103, because a point keeps the first
        // kind it was given.
        id += 2;
    }
}

TEST_F(UserAdsTest, PickersFollowThePartnerOrderAndSkipUnavailableOrUnknownPartners) {
    FakeAdPartner& a = advertising.Add("a");
    FakeAdPartner& b = advertising.Add("b");
    a.reward_loaded.SetValue(true);
    b.reward_loaded.SetValue(true);
    // Both partners have a loaded advert, but the server marks "a" as unavailable, so the choice
    // moves on to "b". With both available, the first in the list wins.
    Point(1, "reward", NOW, false, true);
    EXPECT_EQ(Ads().GetUserAdPoint(1)->GetLoadedRewardPartner()->PartnerName, "b");
    Point(1, "reward", NOW, true, true);
    EXPECT_EQ(Ads().GetUserAdPoint(1)->GetLoadedRewardPartner()->PartnerName, "a");
    EXPECT_EQ(Ads().GetUserAdPoint(1)->GetLoadedRewardPartner()->ServerPoint, 71);
    advertising.partners.erase("a");
    EXPECT_EQ(Ads().GetUserAdPoint(1)->GetLoadedRewardPartner()->PartnerName, "b") << "a name the service lacks";
    EXPECT_EQ(Ads().GetUserAdPoint(1)->GetAvailableInterstitialPartner(), nullptr) << "another kind";
}

TEST_F(UserAdsTest, ARecordKeepsTheFirstKindAndReplacesPartnersOnlyWhenItCarriesThem) {
    advertising.Add("a").reward_loaded.SetValue(true);
    Point(1, "reward", NOW);
    Ads().GetUserAdPoint(2);
    // The new type is ignored and the new time is taken, so a later record can reschedule a point
    // but not turn it into another kind.
    Apply(R"({"adverts": {"1": {"type": "interstitial", "tm": 5}}})");
    const UserAdPoint& point = *Ads().GetUserAdPoint(1);
    EXPECT_TRUE(point.IsReward());
    EXPECT_EQ(point.TimeWhenAvailable, 5);
    EXPECT_EQ(point.Partners.size(), 2u) << "no \"partners\" keeps the list";
    Ads().GetUserAdPoint(1)->SetDirty();
    Apply(R"({"adverts": {"3": {"type": "banner"}}})");
    EXPECT_TRUE(Ads().GetUserAdPoint(1)->IsDirty) << "a point the record lacks stays as it was";
    // An empty list is not the same as a missing one: it clears the partners. Being named in a
    // record also removes the dirty mark, which the record for point 3 left alone.
    Apply(R"({"adverts": {"1": {"partners": []}}})");
    EXPECT_TRUE(Ads().GetUserAdPoint(1)->Partners.empty());
    EXPECT_FALSE(Ads().GetUserAdPoint(1)->IsDirty);
    EXPECT_FALSE(Ads().IsRewardAdAvailable(1, true));
    EXPECT_TRUE(AnyLogContains("UserAds updated"));
}

TEST_F(UserAdsTest, TheUniversalPointIsAvailableWithAPlayerEvenWithoutItsRecord) {
    EXPECT_TRUE(Ads().IsRewardAdAvailable(999, true));
    EXPECT_TRUE(Ads().IsInterstitialAdAvailable(999));
    EXPECT_FALSE(Ads().IsRewardAdAvailable(5, false)) << "an unknown point";
    Point(999, "reward", NOW);
    // The record says "reward", yet the rewarded interstitial check passes, so for 999 the kind is
    // not compared.
    EXPECT_TRUE(Ads().IsRewardedInterstitialAdAvailable(999, false)) << "its record is not asked";
    context.SetCurrentUser(nullptr);
    // With no current player in the context even the universal point is closed.
    EXPECT_FALSE(Ads().IsRewardAdAvailable(999, true));
    EXPECT_FALSE(Ads().IsAppOpenAdAvailable(999));
    context.SetCurrentUser(current.get());
}

TEST_F(UserAdsTest, PartnerSettingsAreKeptAndHandedToTheService) {
    Apply(R"({"adv_partners": {"admob": {"dis_timeout": "30"}, "other": {}}})");
    EXPECT_EQ(Ads().PartnersSettings().at("admob").at("dis_timeout"), "30");
    // "other" has no settings and is still handed over, in the order of the record.
    ASSERT_EQ(advertising.updated.size(), 2u);
    EXPECT_EQ(advertising.updated[0].first, "admob");
    EXPECT_EQ(advertising.updated[1].first, "other");
}

TEST_F(UserAdsTest, ServerAdvertsQueuedBeforeLoadingPlayInOrderAfterTheFirstOneAfterIt) {
    FakeAdPartner& a = advertising.Add("a");
    a.interstitial_loaded.SetValue(true);
    Point(1, "interstitial", NOW);
    Point(2, "interstitial", NOW);
    Point(3, "interstitial", NOW);
    ShowAdv(1);
    ShowAdv(2);
    EXPECT_TRUE(a.shows.empty()) << "the game has not loaded";
    EXPECT_EQ(Ads().QueuedAdverts(), 2u);
    // Setting the flag starts nothing by itself; the next advert to arrive sets off the queue, and
    // it takes its place behind the two that waited.
    root.loaded = true;
    ShowAdv(3);
    ASSERT_EQ(a.shows, std::vector<std::string>{"interstitial 1"});
    a.CloseOldest();
    EXPECT_EQ(a.shows.back(), "interstitial 2");
    a.CloseOldest();
    EXPECT_EQ(a.shows.back(), "interstitial 3");
    a.CloseOldest();
    // For an interstitial, closing it is enough for the service to be told of a reward.
    EXPECT_EQ(advertising.rewards, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(Ads().QueuedAdverts(), 0u);
    EXPECT_FALSE(Ads().GetUserAdPoint(1)->IsDirty) << "server adverts never mark their point";
}

TEST_F(UserAdsTest, AnUnreadableServerAdvertIsLoggedAndTheAnswerStillApplies) {
    root.loaded = true;
    // The value is a string where an object is expected. The bad part is dropped with a log line,
    // and the items in the same answer must still arrive.
    context.Updater().Update(Answer(R"({"show_adv": "soon", "user": {"items": {"1": 12}}})"));
    EXPECT_TRUE(AnyLogContains("\"show_adv\" not read"));
    EXPECT_EQ(Ads().QueuedAdverts(), 0u);
    EXPECT_EQ(current->Items()->Get(1), 12);
}

TEST_F(UserAdsTest, AnAdvertArrivingDuringAShowWaitsForItInTheSameChain) {
    root.loaded = true;
    FakeAdPartner& a = advertising.Add("a");
    a.reward_possible = true;
    a.reward_loaded.SetValue(true);
    Point(1, "reward", NOW);
    Point(2, "reward", NOW);
    ShowAdv(1);
    // A show is already open, so this call must not start another; its promise follows the chain
    // that is running.
    const engine::Promise<void> chain = Ads().CheckInterstitial();
    ShowAdv(2);
    ASSERT_EQ(a.shows.size(), 1u) << "the second waits for the first";
    a.CloseOldest();
    ASSERT_EQ(a.shows.size(), 2u);
    EXPECT_EQ(a.shows[1], "reward 2");
    EXPECT_FALSE(chain.IsResolved());
    // The first show was closed without a completion, so point 1 earns nothing. This callback
    // belongs to the second show, and an empty argument means that it completed without an error.
    a.completes.front()(std::nullopt);
    EXPECT_EQ(advertising.rewards, std::vector<int32_t>{2}) << "the earned reward is told to the service";
    EXPECT_TRUE(chain.IsResolved()) << "the one chain ends when the queue is empty";
    // An advert whose partner cannot show resolves at once, so the queue never stalls.
    a.showing = true;
    // Point 2 has a partner that is busy and 99 has no record; neither may leave an entry in the
    // queue.
    ShowAdv(2);
    ShowAdv(99);
    EXPECT_EQ(a.shows.size(), 2u);
    EXPECT_EQ(Ads().QueuedAdverts(), 0u);
}

TEST_F(UserAdsTest, ADislineReopensAfterThePartnersTimeoutOnUnscaledTime) {
    FakeAdPartner& a = advertising.Add("a");
    a.reward_possible = true;
    a.disline_timeout = 30.0f;
    Point(1, "reward", NOW);
    Point(2, "reward", NOW, false, false);
    UserAdPoint& with_partner = *Ads().GetUserAdPoint(1);
    UserAdPoint& without = *Ads().GetUserAdPoint(2);
    // Game time stands still, so only a timer on unscaled time can reopen the points below.
    engine.SetTimeScale(0.0f);
    with_partner.DislinePoint();
    without.DislinePoint();
    EXPECT_FALSE(with_partner.IsAvailableReward());
    // 31 ticks of one second pass the partner's 30 s timeout but not the 600 s used when no
    // partner is available.
    for (int i = 0; i < 31; ++i) {
        engine.Tick(1.0);
    }
    EXPECT_FALSE(with_partner.IsDislined);
    EXPECT_TRUE(without.IsDislined) << "600 s without a partner";
    // Together with the first 31 this makes 601 s, just past the longer timeout.
    for (int i = 0; i < 570; ++i) {
        engine.Tick(1.0);
    }
    EXPECT_FALSE(without.IsDislined);
    engine.SetTimeScale(1.0f);
}

TEST_F(UserAdsTest, ADislineTimerEndsWithThePlayer) {
    Point(1, "reward", NOW);
    Ads().GetUserAdPoint(1)->DislinePoint();
    current.reset();
    context.SetCurrentUser(nullptr);
    // Runs beyond the 600 s timeout, so a timer that outlived the player would fire within the
    // loop.
    for (int i = 0; i < 601; ++i) {
        engine.Tick(1.0);
    }
    SUCCEED() << "no call into the freed point (asan)";
}

TEST_F(UserAdsTest, AdOptionsFillTheAdvertKeysOfItemBuy) {
    advertising.start_time = 1234;
    engine::json::Json params = {{"network", "a"}};
    const network::AdOptions options = network::AdOptions::Of(7, 71, params, advertising.StartAdvTime());
    EXPECT_EQ(options.Tp, 1);
    UseRequestService();
    queries->RequestPromise(std::make_shared<network::ItemBuyOperation>(5, options), true);
    engine.RunFrames(1);
    const auto sent = SentRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["action"], "item_buy");
    EXPECT_EQ(sent[0]["adp_id"], 7);
    EXPECT_EQ(sent[0]["stm"], 1234);
    EXPECT_EQ(sent[0]["ad_params"], params);
    // Tp is set to 1 in the options, but the request must not carry it.
    EXPECT_FALSE(sent[0].contains("tp"));
}

} // namespace
