/*
 * Checks the Firebase start-up gate and the platform component against a fake SDK and a fake
 * application, with log lines captured by a shared base fixture. The Firebase tests hold or
 * release the dependency check by hand, then look at the promises Init returned and at the chain
 * on which other start-ups queue. The platform tests build the component with or without a store
 * and read back the calls the application recorded.
 */
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/sdk/fake_application.h"
#include "engine/sdk/push_analytics_sdk.h"
#include "mobile/game_firebase.h"
#include "mobile/platform_mobile.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::sdk::DependencyStatus;

class MobileShellTest : public ::testing::Test {
protected:
    MobileShellTest() {
        engine.Log().SetEcho(false);
        engine.SetClock(std::make_unique<engine::ManualClock>(1700000000000LL, 0));
        m_log = engine.Log().Subscribe([this](const std::string& message, const std::string&, engine::LogType) {
            logs.push_back(message);
        });
    }
    // Counts lines that contain the text anywhere; a line counts once however often the text
    // occurs in it.
    int CountLogs(const std::string& text) const {
        return static_cast<int>(std::count_if(logs.begin(), logs.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }

    engine::Engine engine;
    std::vector<std::string> logs;
    int m_log = 0;
};

class GameFirebaseTest : public MobileShellTest {
protected:
    GameFirebaseTest() {
        // The callback returns the chain by reference, so Init can put its check on the fixture's
        // own promise and a link added afterwards waits behind that check.
        firebase.Configure(&sdk, [this]() -> engine::Promise<void>& { return chain; });
    }

    engine::sdk::FakePushAnalyticsSdk sdk;
    engine::Promise<void> chain = engine::Promise<void>::Resolved();
    // Declared after sdk and chain so that it is destroyed before them; it was configured with a
    // pointer to the one and a callback reaching the other.
    mobile::GameFirebase firebase;
};

TEST_F(GameFirebaseTest, EarlyCallsShareOnePromiseAndOneCheck) {
    // Holding the check keeps the first promise pending, so the second Init arrives while the
    // answer is still open.
    sdk.HoldChecks(true);
    engine::Promise<void> first = firebase.Init();
    engine::Promise<void> second = firebase.Init();
    EXPECT_EQ(sdk.Checks(), 1);
    EXPECT_TRUE(first.IsPending());
    ASSERT_TRUE(sdk.CompletePending(DependencyStatus::Available));
    EXPECT_TRUE(first.IsResolved());
    EXPECT_TRUE(second.IsResolved());
    EXPECT_TRUE(firebase.IsInitialized());
    EXPECT_TRUE(firebase.Init().IsResolved());
    EXPECT_EQ(sdk.Checks(), 1) << "checked once per process";
}

TEST_F(GameFirebaseTest, FailedCheckRejectsForTheProcessButTheChainGoesOn) {
    sdk.ScriptStatus(DependencyStatus::UnavailableUpdating);
    sdk.HoldChecks(true);
    engine::Promise<void> init = firebase.Init();
    bool queued_ran = false;
    // This link is added after Init, so it sits behind the check. It must run even though init is
    // rejected: a failed check may not block the start-ups that follow.
    chain = chain.Then([&queued_ran] { queued_ran = true; });
    EXPECT_FALSE(queued_ran) << "the SDK queued behind waits for the check";
    ASSERT_TRUE(sdk.CompletePending(DependencyStatus::UnavailableUpdating));
    ASSERT_TRUE(init.IsRejected());
    EXPECT_EQ(init.GetError().Message(), "Could not resolve all Firebase dependencies: UnavailableUpdating");
    EXPECT_EQ(CountLogs("[GameFirebase] Could not resolve all Firebase dependencies: UnavailableUpdating"), 1);
    EXPECT_TRUE(queued_ran);
    EXPECT_FALSE(firebase.IsInitialized());
    EXPECT_TRUE(firebase.Init().IsRejected());
    EXPECT_EQ(sdk.Checks(), 1) << "no retry";
}

TEST_F(GameFirebaseTest, CheckWaitsForTheNativeStartUpsBefore) {
    engine::Promise<void> earlier;
    // The copy shares its state with earlier, so resolving earlier below releases whatever Init
    // has queued on the chain.
    chain = earlier;
    engine::Promise<void> init = firebase.Init();
    EXPECT_EQ(sdk.Checks(), 0);
    earlier.Resolve();
    // No frame runs in between: resolving the earlier promise starts the check within the same
    // call, and as checks are not held here, init is settled by then too.
    EXPECT_EQ(sdk.Checks(), 1);
    EXPECT_TRUE(init.IsResolved());
}

class PlatformMobileTest : public MobileShellTest {
protected:
    // The smallest store that fulfils the interface: its start-up resolves at once, it knows no
    // product, and purchases and subscriptions do nothing.
    class CountingStore : public mobile::IStorePurchases {
    public:
        engine::Promise<void> StartInitialize() override {
            ++starts;
            return engine::Promise<void>::Resolved();
        }
        std::shared_ptr<const mobile::IStoreProduct> GetProduct(const std::string&) override { return nullptr; }
        void MakePurchase(int32_t, const std::string&, const std::string&,
                          const std::map<std::string, std::string>&) override {}
        void OnGameLoad() override {}
        void SubscribeOnPayment(PaymentHandler) override {}
        int starts = 0;
    };

    // The component takes over the store; the default null builds a platform without purchases.
    mobile::PlatformMobile& Make(std::unique_ptr<mobile::IStorePurchases> store = nullptr) {
        return engine.CreateObject("Game").AddComponent<mobile::PlatformMobile>(application, std::move(store));
    }

    engine::sdk::FakeApplication application{"com.example.merge"};
};

TEST_F(PlatformMobileTest, InitStartsOnceAndReloadsChangeNothing) {
    mobile::PlatformMobile& platform = Make();
    platform.Init();
    platform.Init();
    platform.Init();
    EXPECT_TRUE(platform.Inited());
    EXPECT_EQ(CountLogs("PlatformMobile inited"), 1);
}

TEST_F(PlatformMobileTest, StoreLinksUseThePackageOrTheApplicationsOwnId) {
    mobile::PlatformMobile& platform = Make();
    platform.GoToStore(std::nullopt);
    platform.GoToStore(std::string("com.other.app"));
    EXPECT_EQ(application.Calls(), (std::vector<std::string>{"open market://details?id=com.example.merge",
                                                             "open market://details?id=com.other.app"}));
    // The share link is a web address, unlike the market links opened above, but it is built from
    // the same application id.
    EXPECT_EQ(platform.ShareUrl(), "https://play.google.com/store/apps/details?id=com.example.merge");
    EXPECT_EQ(platform.GetPackageName(), "com.example.merge");
}

TEST_F(PlatformMobileTest, AbsentServicesAreSkippedAndPermissionsGoToTheApplication) {
    mobile::PlatformMobile& platform = Make();
    EXPECT_EQ(platform.Purchases(), nullptr);
    platform.AnalyticsInit();
    platform.AnalyticsInit();
    EXPECT_EQ(CountLogs("Analytics init"), 2) << "no once-guard";
    platform.ClearNotifications();
    // The id can be read straight away, with no frame in between, and is empty when no service
    // supplies one.
    EXPECT_EQ(platform.GetAdvertisingId().Value(), "");
    EXPECT_FALSE(platform.HasPermission("android.permission.POST_NOTIFICATIONS"));
    platform.RequestPermission("android.permission.POST_NOTIFICATIONS");
    application.Grant("android.permission.POST_NOTIFICATIONS");
    EXPECT_TRUE(platform.HasPermission("android.permission.POST_NOTIFICATIONS"));
    // Only the request appears in the record; the two HasPermission queries leave no entry.
    EXPECT_EQ(application.Calls(), (std::vector<std::string>{"request android.permission.POST_NOTIFICATIONS"}));
}

TEST_F(PlatformMobileTest, OwnsTheStoreItIsGiven) {
    auto store = std::make_unique<CountingStore>();
    // The address is taken before the move, because store is null afterwards.
    CountingStore* raw = store.get();
    mobile::PlatformMobile& platform = Make(std::move(store));
    EXPECT_EQ(platform.Purchases(), raw);
}

} // namespace
