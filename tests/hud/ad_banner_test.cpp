// The HUD's banner slot over a recording ad partner: the request, the slot's size, showing only while no window is
// open, the retry after a failed load, and a view hidden and shown again.
#include "engine/widgets/canvas.h"
#include "hud/advertising/ad_banner_view.h"
#include "hud/hud_content.h"
#include "lobby_fixture.h"
#include "support/meta_fakes.h"

#include <gmock/gmock.h>

namespace {

using lobby_test::LobbyTest;

// Starts from the lobby's usual tables and replaces the settings with a show delay of 1 second and
// a reload delay of 30, which the time steps in the tests are measured against. It is a free
// function because its result goes to the base constructor, before this fixture's members exist.
std::map<std::string, std::string> BannerTables() {
    auto tables = LobbyTest::Tables();
    tables["sett"] = R"({"energy_level_start": {"id": 3, "cnt": 5}, "ad_banner_type": 0, "banner_show_delay": 1,
 "banner_reload_delay": 30})";
    return tables;
}

// A test gives the banner point first if it needs one, then calls Build, and afterwards plays the
// partner's part through FinishBannerLoad.
class AdBannerTest : public LobbyTest {
protected:
    AdBannerTest() : LobbyTest(BannerTables()) {
        context.SetAdvertising(&advertising);
        partner.banner_possible = true;
        engine::GameObject& canvas_object = engine.CreateObject("MainCanvas");
        canvas_object.AddComponent<engine::RectTransform>();
        canvas = &canvas_object.AddComponent<engine::Canvas>();
        // The hook reads the member at each call, so it follows whatever canvas the fixture holds.
        foundation::Hooks().main_canvas = [this] { return canvas; };
    }
    // The fake advertising is a member here and goes before the base class's context does, so the
    // context must let go of it first.
    ~AdBannerTest() override { context.SetAdvertising(nullptr); }

    // The player's banner point, served by partner "a".
    void GiveBannerPoint() {
        ApplyUser(R"({"adverts": {"13": {"type": "banner", "tm": 0,
 "partners": [{"id": 13, "partner": "a", "available": true}]}}})");
    }
    // The search includes inactive views, which lets a test switch a hidden one back on. It needs
    // Build to have run, as front() on an empty list is undefined.
    hud::AdBannerView& View() const {
        auto* view = engine.FindObjectsOfType<hud::AdBannerView>(true).front();
        return *view;
    }
    engine::GameObject& Slot() const { return View().BannerRect()->GetGameObject(); }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(partner.banner_calls.begin(), partner.banner_calls.end(), call));
    }
    core::Settings& Settings() const { return const_cast<core::Settings&>(*data->Settings()); }

    player_test::FakeAdvertising advertising;
    // This refers into the advertising fake, so it must be declared after it.
    player_test::FakeAdPartner& partner = advertising.Add("a");
    engine::Canvas* canvas = nullptr;
};

TEST_F(AdBannerTest, ALoadedBannerSizesTheSlotAndShowsAfterTheDelayOnlyWhileNoWindowIsOpen) {
    GiveBannerPoint();
    Build();
    EXPECT_EQ(partner.banner_calls, std::vector<std::string>{"load 0 0"}) << "a standard banner at the top";
    EXPECT_FALSE(Slot().ActiveSelf());
    partner.FinishBannerLoad(true);
    EXPECT_TRUE(View().IsBannerLoaded());
    EXPECT_FLOAT_EQ(View().BannerRect()->SizeDelta().y, 120.0f)
        << "50 of 800 on the canvas as high as the screen, 1920";
    driver.Advance(0.5);
    EXPECT_FALSE(Slot().ActiveSelf()) << "not before the show delay";

    ASSERT_TRUE(driver.Click(Home().SettingsButton()->GetGameObject()));
    // Two seconds is twice the show delay, so a show that was still pending would have happened by
    // now.
    driver.Advance(2.0);
    EXPECT_FALSE(Slot().ActiveSelf()) << "a window cancels the pending show";
    EXPECT_EQ(Count("show"), 0);
    EXPECT_GE(Count("hide"), 1);

    driver.Back();
    ASSERT_TRUE(driver.Settle());
    driver.Advance(0.5);
    EXPECT_EQ(Count("show"), 0) << "a full delay again once the screen is clear";
    // 0.5 and 0.7 make 1.2 seconds since the window closed, past the delay of 1.
    driver.Advance(0.7);
    EXPECT_TRUE(Slot().ActiveSelf());
    EXPECT_EQ(Count("show"), 1);
}

TEST_F(AdBannerTest, TheSlotsHeightFollowsTheBannerSizeAndTheCanvas) {
    GiveBannerPoint();
    Build();
    // A standard banner takes 50/800 of the canvas height, so 1600 gives 100. The adaptive one
    // doubles with the canvas, from 100 at 1440 to 200 at 2880. A smart banner, or a canvas
    // without height, gives 0.
    const struct {
        core::AdSizeType type;
        float canvas_height;
        float expected;
    } cases[] = {
        {core::AdSizeType::Standard, 1600, 100},
        {core::AdSizeType::AnchoredAdaptive, 1440, 100},
        {core::AdSizeType::AnchoredAdaptive, 2880, 200},
        {core::AdSizeType::SmartBanner, 1600, 0},
        {core::AdSizeType::Standard, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + std::to_string(c.canvas_height));
        Settings().BannerType = c.type;
        canvas->GetComponent<engine::RectTransform>()->SetSizeDelta({1080, c.canvas_height});
        EXPECT_FLOAT_EQ(View().GetBannerHeight(View().GetBannerHeight()), c.expected);
    }
}

TEST_F(AdBannerTest, AFailedLoadDestroysTheBannerAndAsksAgainAfterTheReloadDelayWhileTheViewLives) {
    GiveBannerPoint();
    Build();
    ASSERT_EQ(Count("load 0 0"), 1);
    partner.FinishBannerLoad(false);
    EXPECT_EQ(Count("destroy"), 1);
    // 29 seconds is just short of the reload delay of 30; the further 1.5 makes 30.5 and passes
    // it.
    driver.Advance(29.0);
    EXPECT_EQ(Count("load 0 0"), 1);
    driver.Advance(1.5);
    EXPECT_EQ(Count("load 0 0"), 2) << "asked again after the reload delay";

    // The call returns true although no second load goes to the partner.
    EXPECT_TRUE(View().RequestBanner()) << "a request while loading only logs";
    EXPECT_EQ(Count("load 0 0"), 2);
    EXPECT_EQ(CountLogs("banner already loading"), 1);

    // This failure would start another wait of 30 seconds. The view is destroyed during it, and 40
    // seconds then pass without a new load.
    partner.FinishBannerLoad(false);
    engine.Destroy(View().GetGameObject());
    driver.Advance(40.0);
    EXPECT_EQ(Count("load 0 0"), 2) << "no retry once the view is gone";
}

TEST_F(AdBannerTest, AViewHiddenAndShownAgainReusesTheLoadedBanner) {
    GiveBannerPoint();
    Build();
    partner.FinishBannerLoad(true);
    driver.Advance(1.1);
    ASSERT_EQ(Count("show"), 1);
    View().GetGameObject().SetActive(false);
    EXPECT_GE(Count("hide"), 1);
    EXPECT_EQ(Count("destroy"), 0) << "kept loaded in the partner";
    View().GetGameObject().SetActive(true);
    EXPECT_EQ(Count("load 0 0"), 1) << "no new load";
    EXPECT_EQ(CountLogs("existed banner openned"), 1);
    // Being loaded already does not skip the show delay: the second show is expected after another
    // 1.1 seconds.
    driver.Advance(1.1);
    EXPECT_EQ(Count("show"), 2);
}

TEST_F(AdBannerTest, WithoutABannerPointNothingIsAskedOfThePartner) {
    // The partner could serve a banner here, but without the player's banner point it is not even
    // asked.
    Build();
    EXPECT_TRUE(partner.banner_calls.empty());
    EXPECT_GE(CountLogs("banner ad is not available"), 1);
    EXPECT_FALSE(Slot().ActiveSelf());
}

} // namespace
