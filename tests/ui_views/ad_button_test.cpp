/*
 * Checks how SetupAdRewardButton drives a button from the player's reward point and the advert
 * partner's readiness: the resulting state, lock and touchability, the replacement of click
 * listeners, and the end of the polling timer. The fixture puts a recording advertising fake into
 * the shared context, and the tests steer its partner through reward_possible and reward_loaded. A
 * change after setup is noticed by polling, so a test changes the partner and then advances the
 * driver before looking. A shown advert doesn't finish by itself; the test calls the stored
 * callback.
 */
#include "engine/frame_streams.h"
#include "engine/ui/pointer_event_data.h"
#include "network/server_ad.h"
#include "player/user_ads.h"
#include "support/meta_fakes.h"
#include "ui/basic_button.h"
#include "ui_views/ad_reward_button.h"
#include "views_fixture.h"

#include <map>
#include <optional>

namespace {

using namespace views_test;
using ui_views::AdButtonState;

// AddPoint registers the reward under this id and no other, so POINT + 1 serves as an id without a
// point.
constexpr int32_t POINT = 40;

// Records every shown point and keeps its completion and failure for the test to call.
class RecordingAdvertising : public player_test::FakeAdvertising {
public:
    void ShowAdPoint(int32_t advert_id, std::function<void(const network::AdOptions&)> on_complete,
                     std::function<void()> on_fail) override {
        // One call appends one entry to each of the three vectors, so the same index in all of
        // them means the same shown advert.
        shown_points.push_back(advert_id);
        completes.push_back(std::move(on_complete));
        fails.push_back(std::move(on_fail));
    }
    std::vector<std::function<void(const network::AdOptions&)>> completes;
    std::vector<std::function<void()>> fails;
};

class AdButtonTest : public ViewsTest {
protected:
    AdButtonTest() {
        context.SetAdvertising(&advertising);
        button = &Object("AdButton").AddComponent<ui::BasicButton>();
    }
    // The context would otherwise keep a pointer to advertising, which is destroyed as soon as
    // this body has run.
    ~AdButtonTest() override { context.SetAdvertising(nullptr); }

    // The player's reward point served by partner "a".
    void AddPoint() {
        network::ServerAd ad;
        ad.AdvertType = network::ServerAd::REWARD;
        ad.Time = 0;
        network::ServerAdPartner record;
        record.PointId = 71;
        record.Name = "a";
        record.Available = true;
        ad.Partners = std::vector<network::ServerAdPartner>{record};
        user->Ads()->Update(std::map<int32_t, network::ServerAd>{{POINT, ad}});
    }
    void Tap() {
        engine::PointerEventData tap;
        button->OnPointerDown(tap);
        button->OnPointerUp(tap);
    }

    RecordingAdvertising advertising;
    // Must be declared after advertising, because members are initialised in declaration order and
    // this one calls Add on it.
    player_test::FakeAdPartner& partner = advertising.Add("a");
    ui::BasicButton* button = nullptr;
};

TEST_F(AdButtonTest, StateLockAndTouchFollowThePoint) {
    struct Case {
        const char* name;
        bool point;
        bool possible;
        bool loaded;
        // Without a value the setup receives an empty std::function, which is a different input
        // from a callback that answers true.
        std::optional<bool> can_show;
        AdButtonState state;
    };
    const std::vector<Case> cases = {
        {"the caller says no", true, true, true, false, AdButtonState::Hidden},
        {"no point", false, true, true, std::nullopt, AdButtonState::Hidden},
        {"no advert available", true, false, false, std::nullopt, AdButtonState::Hidden},
        {"available, loading", true, true, false, true, AdButtonState::Loading},
        {"loaded", true, true, true, std::nullopt, AdButtonState::Active},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddPoint();
        // The partner is shared by all cases, so both values are set each time, and before the
        // setup, because the state is read right after it with no time advanced.
        partner.reward_possible = c.possible;
        partner.reward_loaded.SetValue(c.loaded);
        std::function<bool()> can_show;
        if (c.can_show) {
            can_show = [value = *c.can_show] { return value; };
        }
        engine::GameObject& object = Object(c.name);
        auto& case_button = object.AddComponent<ui::BasicButton>();
        int rewards = 0;
        ui_views::SetupAdRewardButton(case_button, c.point ? POINT : POINT + 1, [&](const network::AdOptions&) { ++rewards; }, nullptr,
                                      can_show);
        EXPECT_EQ(ui_views::GetAdButtonState(case_button), c.state);
        const bool active = c.state == AdButtonState::Active;
        EXPECT_EQ(case_button.Locked(), !active);
        EXPECT_EQ(case_button.Touchable(), active);
        EXPECT_TRUE(object.ActiveSelf()) << "the advert mode never hides the button";
        EXPECT_NE(object.GetComponent<engine::CanvasGroup>(), nullptr);
        engine.Destroy(object);
    }
}

TEST_F(AdButtonTest, ListenersAreReplacedOnlyWhenTheStateChangesAndAClickPaysTheOptions) {
    AddPoint();
    partner.reward_possible = true;
    std::vector<int32_t> paid;
    int fails = 0;
    ui_views::SetupAdRewardButton(*button, POINT, [&](const network::AdOptions& options) {
        paid.push_back(options.Adp_id);
    }, [&] { ++fails; });
    ASSERT_EQ(ui_views::GetAdButtonState(*button), AdButtonState::Loading);
    int other = 0;
    // This extra listener is a marker: it survives while the state stays Loading and disappears
    // when the change to Active binds the listeners anew.
    button->onClick().AddListener([&] { ++other; });
    const size_t loading_listeners = button->onClick().ListenerCount();
    driver.Advance(3.0);
    EXPECT_EQ(button->onClick().ListenerCount(), loading_listeners) << "nothing re-bound while the state stays";
    Tap();
    EXPECT_TRUE(advertising.shown_points.empty()) << "a loading button takes no taps";

    partner.reward_loaded.SetValue(true);
    driver.Advance(1.0);
    EXPECT_EQ(ui_views::GetAdButtonState(*button), AdButtonState::Active);
    EXPECT_EQ(button->onClick().ListenerCount(), 1u) << "the earlier listeners were dropped";
    EXPECT_FALSE(button->Locked());
    driver.Advance(3.0);
    EXPECT_EQ(button->onClick().ListenerCount(), 1u);
    Tap();
    // Neither tap reached the marker: the first met a loading button, the second came after the
    // marker had been dropped.
    EXPECT_EQ(other, 0);
    ASSERT_EQ(advertising.shown_points, (std::vector<int32_t>{POINT}));
    network::AdOptions options = network::AdOptions::Of(POINT, 71, std::nullopt, 5);
    advertising.completes.front()(options);
    EXPECT_EQ(paid, (std::vector<int32_t>{POINT}));
    advertising.fails.front()();
    EXPECT_EQ(fails, 1);
}

TEST_F(AdButtonTest, StopAndTheObjectsEndEndThePolling) {
    AddPoint();
    partner.reward_possible = true;
    partner.reward_loaded.SetValue(true);
    // Taken before the first setup, so the later checks count just the timers that the button
    // adds.
    const size_t timers = engine.Streams().IntervalCount();
    ui_views::SetupAdRewardButton(*button, POINT, nullptr);
    ui_views::SetupAdRewardButton(*button, POINT, nullptr);
    EXPECT_EQ(engine.Streams().IntervalCount(), timers + 1) << "a second setup replaces the first polling";
    ui_views::StopRewardAdButton(*button);
    EXPECT_EQ(engine.Streams().IntervalCount(), timers);
    EXPECT_EQ(button->onClick().ListenerCount(), 0u);
    // Were polling still running, the two seconds below would bring the button back to Loading and
    // lock it.
    partner.reward_loaded.SetValue(false);
    driver.Advance(2.0);
    EXPECT_FALSE(button->Locked()) << "the lock stays as it was";

    ui_views::SetupAdRewardButton(*button, POINT, nullptr);
    EXPECT_TRUE(button->Locked());
    // No StopRewardAdButton call comes first: destroying the object has to be enough to end its
    // timer.
    engine.Destroy(button->GetGameObject());
    driver.Advance(1.0);
    EXPECT_EQ(engine.Streams().IntervalCount(), timers);
}

} // namespace
