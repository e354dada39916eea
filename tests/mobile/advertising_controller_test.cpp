/*
 * The controller is tested with scripted partners in place of real networks. A show starts from an
 * ad point, which lists its partners in order; the controller picks one, starts its show, and
 * reports back through callbacks or a promise once the partner signals a reward or a close. Tests
 * send those signals by hand and then run frames, because the outcome is delivered some frames
 * later. Partners must be created and loaded before a show can succeed, and the point must belong
 * to the current user.
 */
#include "core/event_controller.h"
#include "core/game_events.h"
#include "engine/game_object.h"
#include "foundation/utils_timing.h"
#include "mobile/advertising/advertising_controller.h"
#include "player/user_ad_point.h"
#include "player/user_ads.h"
#include "player_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using mobile::AbstractMobileAdvertising;
using mobile::AdvertisingController;

// A partner whose loads and shows the test drives; it records the settings it was handed.
class ScriptedNetwork : public AbstractMobileAdvertising {
public:
    explicit ScriptedNetwork(std::string name) : AbstractMobileAdvertising({}), m_name(std::move(name)) {}
    std::string Name() const override { return m_name; }
    // Any settings, even an empty map, mark the partner as started. The maps are kept in order so
    // that a test can count the updates.
    void UpdateData(const std::map<std::string, std::string>& data) override {
        SetInited(true);
        updates.push_back(data);
    }
    // Starting a show does nothing but count it. It stays open until the test calls OnRewarded or
    // OnRewardClosed, which gives the test control over how it ends.
    void StartShowReward() override { ++shows; }
    void StartShowInterstitial() override { ++shows; }
    void StartShowRewardedInterstitial() override { ++shows; }
    // The load has to be requested before it is reported as done, as with a real network.
    void LoadedReward() {
        LoadRewardAd();
        OnRewardLoaded();
    }

    std::vector<std::map<std::string, std::string>> updates;
    int shows = 0;

private:
    std::string m_name;
};

class Host : public engine::Component {};

class AdvertisingControllerTest : public player_test::PlayerFixture {
protected:
    AdvertisingControllerTest() {
        root_object = &engine.CreateObject("Game");
        foundation::Utils::SetMainContainer(&root_object->AddComponent<Host>());
        for (const char* code : {"admob", "iron_source"}) {
            // A host that already carries a partner of this code gets nullptr instead of a second
            // one. A code with no factory, such as "social" below, creates nothing.
            controller.SetFactory(code, [code](engine::GameObject& host) -> AbstractMobileAdvertising* {
                for (ScriptedNetwork* existing : host.GetComponents<ScriptedNetwork>()) {
                    if (existing->Name() == code) {
                        return nullptr;
                    }
                }
                return &host.AddComponent<ScriptedNetwork>(code);
            });
        }
        context.SetAdvertising(&controller);
        MakeCurrent();
    }
    // The context belongs to the base fixture and outlives the controller, and Utils keeps its
    // container beyond the test, so both pointers are cleared before the members go.
    ~AdvertisingControllerTest() override {
        context.SetAdvertising(nullptr);
        foundation::Utils::SetMainContainer(nullptr);
    }

    // Creates the partner on first use and otherwise updates it, adding one empty map to its
    // updates either way. The cast holds because both factories build ScriptedNetwork.
    ScriptedNetwork& Partner(const char* code) {
        controller.UpdatePartner(code, {});
        return *static_cast<ScriptedNetwork*>(controller.PartnerObject(code));
    }
    // A point of the kind served by admob (71) then iron_source (72).
    void Point(int id, const char* kind, bool admob_available = true) {
        // The doubled braces are fmt escapes for single ones in the JSON. With admob unavailable
        // the point still lists iron_source, so it has no usable partner unless that one has been
        // created as well.
        ApplyToCurrent(fmt::format(R"({{"adverts": {{"{}": {{"type": "{}", "tm": {}, "partners": [
            {{"partner": "admob", "id": 71, "available": {}}}, {{"partner": "iron_source", "id": 72, "available": true}}]}}}}}})",
                                   id, kind, NOW - 5, admob_available ? "true" : "false"));
    }
    // Empty options together with zero fails mean that neither callback has run, which is how a
    // refused show is told from a failed one.
    struct Outcome {
        std::optional<network::AdOptions> options;
        int fails = 0;
    };
    // The callbacks keep a reference to the outcome, so it must live until the show has ended or
    // been dropped.
    void Show(int id, Outcome& outcome) {
        controller.ShowAdPoint(
            id, [&outcome](const network::AdOptions& options) { outcome.options = options; },
            [&outcome] { ++outcome.fails; });
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(1.0f / 60);
        }
    }

    // The root object is read at the time of the call, not captured here. It is still unset when
    // the controller is built and gets its value in the constructor body.
    AdvertisingController controller{context, [this] { return root_object; }};
    engine::GameObject* root_object = nullptr;
};

TEST_F(AdvertisingControllerTest, RewardedShowPaysWithThePartnersPointAndMarksThePointDirty) {
    ScriptedNetwork& admob = Partner("admob");
    admob.LoadedReward();
    Point(5, "reward");
    // The view time is taken before the show; it comes back as Stm in the options.
    controller.SetViewTime();
    Outcome outcome;
    Show(5, outcome);
    EXPECT_EQ(admob.shows, 1);
    // The reward is signalled first and the close second. The 15 frames then give the controller
    // time to deliver the result.
    admob.OnRewarded("", std::nullopt);
    admob.OnRewardClosed(std::nullopt);
    Frames(15);
    ASSERT_TRUE(outcome.options);
    EXPECT_EQ(outcome.options->Adp_id, 5);
    EXPECT_EQ(outcome.options->PartnerAdp_id, 71);
    EXPECT_EQ(outcome.options->Stm, static_cast<int32_t>(NOW));
    EXPECT_EQ(outcome.fails, 0);
    EXPECT_TRUE(current->Ads()->GetUserAdPoint(5)->IsDirty);
}

// The choice goes by the order in the point and by whether a partner could serve the kind, not by
// which one is ready. Admob comes first and is still loading, so the show fails although
// iron_source has an advert loaded.
TEST_F(AdvertisingControllerTest, FirstPossiblePartnerIsChosenEvenWhileItLoads) {
    Partner("admob").LoadRewardAd();
    Partner("iron_source").LoadedReward();
    Point(5, "reward");
    Outcome outcome;
    Show(5, outcome);
    EXPECT_EQ(outcome.fails, 1);
    EXPECT_TRUE(AnyLogContains("[ShowAdPoint] Fail, no available partner of type: \"rwrd\" "));
    EXPECT_EQ(static_cast<ScriptedNetwork*>(controller.PartnerObject("iron_source"))->shows, 0);
    EXPECT_TRUE(controller.IsRewardAvailable(5)) << "a loading advert counts as available";
}

TEST_F(AdvertisingControllerTest, MissingPointOrPartnerFailsOnceWithItsReason) {
    struct Case {
        int id;
        bool admob_available;
        const char* log;
    };
    Partner("admob").LoadedReward();
    // Point 40 is never created. Point 41 exists, but admob is marked unavailable there and no
    // iron_source partner has been created, so nobody can serve it. Each must fail exactly once
    // and with its own message.
    for (const Case& c : {Case{40, true, "[ShowAdPoint] Fail, no point 40"},
                          Case{41, false, "[ShowAdPoint] Fail, no partner at 41"}}) {
        if (c.id == 41) {
            Point(c.id, "reward", c.admob_available);
        }
        Outcome outcome;
        Show(c.id, outcome);
        EXPECT_EQ(outcome.fails, 1) << c.log;
        EXPECT_FALSE(outcome.options);
        EXPECT_TRUE(AnyLogContains(c.log)) << c.log;
    }
}

TEST_F(AdvertisingControllerTest, RefusedShowCallsNothing) {
    ScriptedNetwork& admob = Partner("admob");
    admob.LoadedReward();
    Point(5, "reward");
    Point(6, "reward");
    Outcome first;
    Show(5, first);
    ASSERT_TRUE(controller.IsAdShowing());
    Outcome second;
    // A show requested while another is running is dropped silently: no reward, no fail callback
    // and no second start. Callers cannot count on hearing back, so they have to check IsAdShowing
    // first.
    Show(6, second);
    Frames(15);
    EXPECT_EQ(second.fails, 0);
    EXPECT_FALSE(second.options);
    EXPECT_EQ(admob.shows, 1);
}

TEST_F(AdvertisingControllerTest, UnknownCodeCreatesNothingAndAKnownOneIsUpdatedInPlace) {
    controller.UpdatePartner("social", {{"k", "v"}});
    EXPECT_EQ(controller.PartnerCount(), 0u);
    controller.UpdatePartner("admob", {{"err_timeout", "30"}});
    controller.UpdatePartner("admob", {{"err_timeout", "40"}});
    ASSERT_EQ(root_object->GetComponents<ScriptedNetwork>().size(), 1u);
    auto* admob = static_cast<ScriptedNetwork*>(controller.PartnerObject("admob"));
    EXPECT_EQ(admob->updates.size(), 2u);
    // The scripted partner merely records its settings, so the timeout is applied outside its own
    // UpdateData. The later value, 40, replaces 30.
    EXPECT_EQ(admob->ErrorTimeout(), 40);
}

TEST_F(AdvertisingControllerTest, DestroyedPartnersLeaveEveryPointWithoutAPartnerUntilNewSettings) {
    ScriptedNetwork& admob = Partner("admob");
    admob.LoadedReward();
    Point(5, "reward");
    Outcome showing;
    Show(5, showing);
    ASSERT_TRUE(controller.IsAdShowing());
    controller.DestroyPartners();
    EXPECT_FALSE(controller.IsAdShowing());
    // The controller forgets its partners at once, while the components are checked for removal
    // after two more frames.
    EXPECT_EQ(controller.Partner("admob"), nullptr);
    EXPECT_FALSE(current->Ads()->GetUserAdPoint(5)->IsAvailableReward());
    Outcome after;
    Show(5, after);
    EXPECT_EQ(after.fails, 1);
    Frames(2);
    EXPECT_TRUE(root_object->GetComponents<ScriptedNetwork>().empty());
    // A new partner makes the existing point available again without the point being sent anew, so
    // availability is worked out from the current partners.
    Partner("admob").LoadedReward();
    EXPECT_TRUE(current->Ads()->GetUserAdPoint(5)->IsAvailableReward());
    // The show that was cut off by the destruction never reports a failure to its caller.
    EXPECT_EQ(showing.fails, 0);
}

// The rewarded show that tells the player when nothing is there: how each road ends for the caller.
TEST_F(AdvertisingControllerTest, ShowAdvertisingTable) {
    enum class Script { Reward, CloseOnly, NoPartner, NoPoint };
    struct Case {
        const char* name;
        Script script;
        int completes;
        int closes;
        int drops;
        int failed_statuses;
    };
    // The numbers are the expected calls to complete, calls to close, texts shown to the player
    // and Failed statuses. A close without reward calls close and raises one Failed status. With
    // no partner or no point the player gets a text, and neither callback runs.
    const Case cases[] = {
        {"rewarded", Script::Reward, 1, 0, 0, 0},
        {"closed without reward", Script::CloseOnly, 0, 1, 0, 1},
        {"no partner can serve it", Script::NoPartner, 0, 0, 1, 0},
        {"no such point", Script::NoPoint, 0, 0, 1, 0},
    };
    std::vector<std::string> drops;
    controller.SetHooks({[&](const std::string& text) { drops.push_back(text); }, nullptr});
    int failed_statuses = 0;
    // The listener captures a local counter by reference, so it has to be removed before the test
    // returns.
    core::EventDelegate<core::GameEvents::UserAdsWatchStatusUpdate> on_status(
        this, "statuses", [&](const core::GameEvents::UserAdsWatchStatusUpdate& e) {
            failed_statuses += e.status == core::AdUpdateStatus::Failed ? 1 : 0;
        });
    core::EventController::AddListener(on_status);
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses a fresh id, 11 to 14, so no point carries state over from the case
        // before.
        ++id;
        controller.DestroyPartners();
        // The old partner has to leave the host before a new one is made, since the factory
        // returns nullptr while it finds one with the same code.
        Frames(1);
        ScriptedNetwork& admob = Partner("admob");
        admob.LoadedReward();
        if (c.script != Script::NoPoint) {
            Point(id, "reward", c.script != Script::NoPartner);
        }
        drops.clear();
        failed_statuses = 0;
        int completes = 0;
        int closes = 0;
        std::optional<network::AdOptions> options;
        controller.ShowAdvertising(
            id, [&](const network::AdOptions& given) { options = given, ++completes; }, [&] { ++closes; });
        if (c.script == Script::Reward) {
            admob.OnRewarded("", std::nullopt);
        }
        // The close is sent in every case, including those where no show began; there it must not
        // add any callback to the expected counts.
        admob.OnRewardClosed(std::nullopt);
        Frames(15);
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(closes, c.closes);
        EXPECT_EQ(failed_statuses, c.failed_statuses);
        EXPECT_EQ(drops.size(), static_cast<std::size_t>(c.drops));
        if (c.drops > 0) {
            EXPECT_EQ(drops[0], "@no_reward_text") << "the localised key (no texts loaded here)";
        }
        if (options) {
            EXPECT_EQ(options->Adp_id, id);
            EXPECT_EQ(options->PartnerAdp_id, 71);
            EXPECT_TRUE(current->Ads()->GetUserAdPoint(id)->IsDirty);
        }
    }
    core::EventController::RemoveListener(on_status);
}

TEST_F(AdvertisingControllerTest, AdPromisesResolveOnRewardAndOnlyThePartnerOneRejectsOnClose) {
    ScriptedNetwork& admob = Partner("admob");
    admob.LoadedReward();
    Point(5, "reward");
    engine::Promise<network::AdOptions> by_point = controller.ShowAdPromise(5);
    admob.OnRewarded("", std::nullopt);
    admob.OnRewardClosed(std::nullopt);
    Frames(15);
    ASSERT_TRUE(by_point.IsResolved());
    EXPECT_EQ(by_point.Value().Adp_id, 5);

    // At 1/60 second per frame these 180 frames put three seconds between one show and the next.
    Frames(60 * 3);
    admob.LoadedReward();
    Point(6, "reward");
    // A caller who asks by point gets no answer when the viewer closes early, so code that must
    // react to a close cannot rely on this promise.
    engine::Promise<network::AdOptions> closed_by_point = controller.ShowAdPromise(6);
    admob.OnRewardClosed(std::nullopt);
    Frames(15);
    EXPECT_TRUE(closed_by_point.IsPending()) << "a close without reward leaves it pending";

    Frames(60 * 3);
    admob.LoadedReward();
    Point(7, "reward");
    const player::UserPartnersPoint& entry = *current->Ads()->GetUserAdPoint(7)->Partners[0];
    // Asking by partner entry, here the admob one, gives a promise that is rejected on a close
    // without reward.
    engine::Promise<network::AdOptions> closed_by_entry = controller.ShowAdPromise(entry);
    admob.OnRewardClosed(std::nullopt);
    // The loop waits for the show to end, up to 30 frames, instead of assuming a fixed count. That
    // pins the rejection to exactly one frame after the end.
    for (int frame = 0; frame < 30 && admob.IsAdShowing(); ++frame) {
        Frames(1);
    }
    ASSERT_FALSE(admob.IsAdShowing());
    EXPECT_TRUE(closed_by_entry.IsPending()) << "rejected one frame after the close";
    Frames(1);
    EXPECT_TRUE(closed_by_entry.IsRejected());
    closed_by_entry.Catch([](const engine::Error&) {});
}

TEST_F(AdvertisingControllerTest, EmptyVideoOpensTheAttentionMessageAndPartnersAreFoundByClass) {
    std::vector<std::string> message;
    controller.SetHooks({nullptr, [&](const std::string& title, const std::string& text, const std::string& button) {
                             message = {title, text, button};
                         }});
    controller.OnEmptyVideo();
    // No texts are loaded, so each part of the message appears as its key with an @ in front.
    EXPECT_EQ(message, (std::vector<std::string>{"@attention", "@no_reward_text", "@ok"}));
    EXPECT_EQ(controller.GetMobileAdvertising<ScriptedNetwork>(), nullptr);
    ScriptedNetwork& admob = Partner("admob");
    EXPECT_EQ(controller.GetMobileAdvertising<ScriptedNetwork>(), &admob);
    // The lookup goes by class. Being registered under the code "admob" does not make a scripted
    // partner count as the AdMob one.
    EXPECT_EQ(controller.GetAdMob(), nullptr) << "the entry is not the first network's partner class";
}

} // namespace
