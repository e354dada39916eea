// The root object without a server: its main-thread queue, screen watch, accessors and quit.
#include "core/locker.h"
#include "engine/fake_http_client.h"
#include "engine/ui/event_system.h"
#include "engine/widgets/camera.h"
#include "game/game.h"
#include "game/main_thread_queue.h"
#include "game/preloader_screen.h"
#include "game_fakes.h"
#include "game_fixture.h"
#include "network/game_network.h"
#include "player/user_data.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace {

using game::Game;
using game_test::GameFixture;

// A started root whose requests go to a fake client that never answers: the start-up waits at its first request.
class RootTest : public GameFixture {
protected:
    // Runs before a test makes the root, so the start-up finds this client in place. The raw
    // pointer is taken before the move because the engine owns the client afterwards; fake_http
    // stays usable only while the engine keeps it.
    void SetUp() override {
        auto http = std::make_unique<engine::FakeHttpClient>();
        fake_http = http.get();
        engine.SetHttpClient(std::move(http));
    }
    // Runs exactly one frame after creation. That is enough for the player's record, the preloader
    // and the Locker to exist, but no request has gone out yet; a test that needs the first
    // request ticks once more.
    Game& StartRoot(game::GameServices services = {}) {
        Game& root = CreateGame(std::move(services));
        engine.Tick(1.0 / 60.0);
        return root;
    }

    engine::FakeHttpClient* fake_http = nullptr;
};

TEST(MainThreadQueueTest, RunsAtOnceOnTheMainThreadAndQueuesFromOthers) {
    game::MainThreadQueue queue;
    // The queue tells threads apart by this id: Execute on that thread runs the action before it
    // returns, while Execute on another thread only stores it for Drain.
    queue.SetMainThread(std::this_thread::get_id());
    std::vector<int> order;
    queue.Execute([&] { order.push_back(0); });
    EXPECT_EQ(order, std::vector<int>({0}));

    std::thread other([&] {
        for (int i = 1; i <= 3; ++i) {
            // The index is captured by value because the action runs in Drain, long after the loop
            // variable is gone. The vector needs no lock, since the other thread only queues and
            // the pushes happen on the main thread.
            queue.Execute([&order, i] { order.push_back(i); });
        }
    });
    other.join();
    EXPECT_EQ(order, std::vector<int>({0}));
    EXPECT_EQ(queue.Size(), 3u);
    queue.Drain();
    EXPECT_EQ(order, std::vector<int>({0, 1, 2, 3}));
}

TEST(MainThreadQueueTest, AThrowingActionLeavesTheRestQueued) {
    game::MainThreadQueue queue;
    std::vector<int> order;
    // No main thread has been named yet, and the calls are still stored. Had they run at once, the
    // second would have thrown inside this thread and ended the process.
    std::thread other([&] {
        queue.Execute([&] { order.push_back(1); });
        queue.Execute([] { throw std::runtime_error("broken action"); });
        queue.Execute([&] { order.push_back(3); });
    });
    other.join();
    queue.SetMainThread(std::this_thread::get_id());
    // Drain lets the exception through to its caller. The throwing action has already left the
    // queue by then, so of three actions one has run, one is spent and one remains, which gives
    // the size of 1 below.
    EXPECT_THROW(queue.Drain(), std::runtime_error);
    EXPECT_EQ(order, std::vector<int>({1}));
    EXPECT_EQ(queue.Size(), 1u);
    // The lock was released: the main thread may queue and drain again.
    queue.Drain();
    EXPECT_EQ(order, std::vector<int>({1, 3}));
}

TEST_F(RootTest, ActionsFromAnotherThreadRunAtTheNextFixedStepInOrder) {
    StartRoot();
    std::vector<int> order;
    Game::ExecuteOnMainThread([&] { order.push_back(0); });
    EXPECT_EQ(order, std::vector<int>({0})) << "on the main thread the action runs before the call returns";

    std::thread other([&] {
        Game::ExecuteOnMainThread([&] { order.push_back(1); });
        // In contrast to a bare queue, the root catches what the action throws and logs it, so the
        // Tick below returns normally and the game goes on.
        Game::ExecuteOnMainThread([] { throw std::runtime_error("broken action"); });
        Game::ExecuteOnMainThread([&] { order.push_back(2); });
    });
    other.join();
    EXPECT_EQ(order, std::vector<int>({0}));
    engine.Tick(1.0 / 60.0);
    EXPECT_EQ(order, std::vector<int>({0, 1})) << "the throwing action ends this step's drain";
    EXPECT_EQ(CountLogs("main-thread action failed: broken action"), 1);
    // The action behind the throwing one is delayed by a step, not lost, and the order 0, 1, 2
    // still holds.
    engine.Tick(1.0 / 60.0);
    EXPECT_EQ(order, std::vector<int>({0, 1, 2}));
}

TEST_F(RootTest, ScreenChangeRaisesResizeExactlyOneFrameLater) {
    Game& root = StartRoot();
    // These frames pass before the subscription, so a raise belonging to the start-up would not be
    // counted.
    RunFrames(3);
    int raised = 0;
    engine::Disposable subscription = root.OnScreenResize().Subscribe([&](const engine::Unit&) { ++raised; });
    RunFrames(3);
    EXPECT_EQ(raised, 0);

    engine.Device().screen_width = 1920;
    engine.Device().screen_height = 1080;
    engine.Tick(1.0 / 60.0);
    EXPECT_EQ(raised, 0) << "the frame that sees the change only schedules the raise";
    // The orientation is already up to date in the frame that sees the new size, one frame before
    // the subscribers hear of it.
    EXPECT_EQ(root.Orientation(), 3);
    engine.Tick(1.0 / 60.0);
    EXPECT_EQ(raised, 1);
    // An unchanged size raises nothing more, so one change gives one event however many frames
    // follow.
    RunFrames(5);
    EXPECT_EQ(raised, 1);
    // The forced raise needs neither a new size nor a frame: the counter moves within the call.
    root.ForceInvokeScreenResize();
    EXPECT_EQ(raised, 2);
    // The handler refers to the local counter, so the subscription is ended while that counter
    // still exists.
    subscription.Dispose();
}

TEST_F(RootTest, AccessorsAreNullWhereTheirServiceIsMissing) {
    // The accessors are static and can be called before a root exists. They answer null then, and
    // Localize hands back the key it was given, as it also does later for a key it does not know.
    EXPECT_EQ(Game::Instance(), nullptr);
    EXPECT_EQ(Game::User(), nullptr);
    EXPECT_EQ(Game::Settings(), nullptr);
    EXPECT_EQ(Game::Locker(), nullptr);
    EXPECT_EQ(Game::QueryManager(), nullptr);
    EXPECT_EQ(Game::GameLogger(), nullptr);
    EXPECT_EQ(Game::Localize("attention"), "attention");

    Game& root = StartRoot();
    EXPECT_EQ(Game::Instance(), &root);
    ASSERT_NE(Game::User(), nullptr) << "the start-up made the player's record";
    EXPECT_EQ(Game::Settings(), nullptr) << "no static data has loaded yet";
    EXPECT_NE(Game::Locker(), nullptr);
    EXPECT_NE(Game::QueryManager(), nullptr);
    EXPECT_NE(Game::Preloader(), nullptr);
    EXPECT_NE(Game::MainCamera(), nullptr);
    EXPECT_NE(Game::EventSystem(), nullptr);
    EXPECT_EQ(Game::Localize("no_such_key"), "no_such_key");
    EXPECT_EQ(root.State(), game::LoadState::Loading);

    // The main camera is looked up again once the cached one is gone.
    engine::Camera* first = Game::MainCamera();
    engine.Destroy(first->GetGameObject());
    engine::GameObject& other = engine.CreateObject("Other Camera");
    other.SetTag(engine::Camera::MAIN_CAMERA_TAG);
    engine::Camera& replacement = other.AddComponent<engine::Camera>();
    engine.Tick(1.0 / 60.0);
    EXPECT_EQ(Game::MainCamera(), &replacement);
}

// A HUD that is present but answers null to every question, so the accessors are tested on what
// the HUD returns and not on a missing HUD.
class NoLockerHud : public game::IHud {
public:
    void InitHud() override {}
    void Free() override {}
    core::Locker* Locker() override { return nullptr; }
    network::IBusyIndicator* Loader() override { return nullptr; }
    engine::GameObject* TopLayer() override { return nullptr; }
    ui_views::DropController* DropController() override { return nullptr; }
};

TEST_F(RootTest, LockerAndLoaderAreNullWithoutThemInTheHud) {
    game::GameServices services;
    services.hud = std::make_unique<NoLockerHud>();
    // The root uses this HUD in place of the one it would make itself. The query manager is still
    // created, so it does not depend on a Locker or a Loader being there.
    StartRoot(std::move(services));
    EXPECT_EQ(Game::Locker(), nullptr);
    EXPECT_EQ(Game::Loader(), nullptr);
    EXPECT_NE(Game::QueryManager(), nullptr);
}

TEST_F(RootTest, AdditionalEndStarsAreReadOnceAndWrittenThrough) {
    StartRoot();
    EXPECT_FALSE(Game::NeedAdditionalEndStars());
    EXPECT_EQ(CountLogs("Get additional stars"), 0) << "without the preference nothing is cached";
    Game::SetNeedAdditionalEndStars(true);
    EXPECT_EQ(engine.PlayerPrefs()->GetInt(Game::NEED_ADDITIONAL_STARS_PREFS_KEY), 1);
    // The stored preference is changed behind the root's back. The getter still answers true,
    // which shows that it reads the value kept by the setter and does not go back to the
    // preferences.
    engine.PlayerPrefs()->SetInt(Game::NEED_ADDITIONAL_STARS_PREFS_KEY, 0);
    EXPECT_TRUE(Game::NeedAdditionalEndStars()) << "the cached value wins";
    EXPECT_EQ(CountLogs("Set additional stars to True"), 1);
}

TEST_F(RootTest, QuitWithNothingCreatedDoesNotFail) {
    PrepareEngine();
    engine::GameObject& object = engine.CreateObject("Game");
    // No frame runs between adding the component and the quit, so the quit meets a root whose
    // start-up has made nothing.
    object.AddComponent<Game>(Options());
    engine.Quit();
    EXPECT_EQ(CountLogs("Application Quit"), 1);
    EXPECT_FALSE(Game::Alive());
    // Destroying the object after the quit has to pass without a failure too; the tick that
    // follows advances no time.
    engine.Destroy(object);
    engine.Tick(0.0);
}

TEST_F(RootTest, QuitFreesThePlayerAndSavesTheLog) {
    Game& root = StartRoot();
    int quit_events = 0;
    engine::Disposable subscription = Game::ApplicationQuit().Subscribe([&](const engine::Unit&) { ++quit_events; });
    ASSERT_NE(Game::User(), nullptr);
    EXPECT_TRUE(Game::Alive());
    engine.Quit();
    EXPECT_EQ(quit_events, 1);
    EXPECT_FALSE(Game::Alive());
    // The record is gone from both ways of reaching it, the static accessor and the root's own
    // observable value, although the root object itself still exists.
    EXPECT_EQ(Game::User(), nullptr);
    EXPECT_EQ(root.UserData().Value(), nullptr);
    EXPECT_EQ(CountLogs("Application Quit"), 1);
    subscription.Dispose();
}

TEST_F(RootTest, QuitAsksThePhonesQuitHelper) {
    StartRoot();
    // Drops the native calls made during the start-up, so the two counted below come from Quit
    // alone: one to get the helper, one to make it exit.
    engine.Native().ClearCalls();
    Game::Quit();
    EXPECT_TRUE(Game::QuitRequested());
    ASSERT_EQ(engine.Native().Calls().size(), 2u);
    EXPECT_EQ(engine.Native().Calls()[0].class_name, Game::QUIT_HELPER_CLASS);
    EXPECT_EQ(engine.Native().Calls()[0].method, "Instance");
    EXPECT_EQ(engine.Native().Calls()[1].method, "AN_Exit");
}

TEST_F(RootTest, StartFixesQualityAndShowsThePreloader) {
    Game& root = StartRoot();
    EXPECT_EQ(root.Quality().level, 0);
    EXPECT_EQ(root.Quality().target_frame_rate, 60);
    EXPECT_EQ(root.Quality().vsync_count, 0);
    EXPECT_FALSE(root.Quality().shadows);
    EXPECT_TRUE(root.Quality().screen_never_sleeps);
    EXPECT_EQ(engine.Time().target_frame_rate, 60);
    // The expected value is 420 * 10 / 96 = 43.75, and the cast cuts it to 43 instead of rounding
    // it up to 44.
    EXPECT_EQ(Game::EventSystem()->PixelDragThreshold(), static_cast<int>(420.0f * 10.0f / 96.0f));
    game::PreloaderScreen* preloader = Game::Preloader();
    ASSERT_NE(preloader, nullptr);
    EXPECT_TRUE(preloader->IsShown());
    EXPECT_EQ(preloader->VersionText(), "ver: 1.0.0");
    EXPECT_EQ(CountLogs("GameStarted\r\nTime: "), 1);
    // The social adapter reports itself ready one frame after it was made; the registration follows.
    EXPECT_TRUE(fake_http->Requests().empty());
    engine.Tick(1.0 / 60.0);
    ASSERT_FALSE(fake_http->Requests().empty());
    // Only the script name is looked for, so the check does not depend on the host or on the
    // parameters in the address.
    EXPECT_NE(fake_http->Requests().front().request.url.find("reg_guest.php"), std::string::npos);
}

} // namespace
