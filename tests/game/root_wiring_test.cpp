// What the root installs for the shared helpers and the core services while it lives: the display hooks, the
// free-space check, the logger's file limit from the settings, and crash uploads under a release configuration.
#include "core/build_configuration.h"
#include "core/game_logger.h"
#include "engine/clock.h"
#include "engine/widgets/rich_text.h"
#include "foundation/game_hooks.h"
#include "foundation/text_gradient_effect.h"
#include "foundation/text_utils.h"
#include "game/game.h"
#include "game_fixture.h"
#include "player/user_data.h"
#include "player/user_register_data.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using game::Game;
using game::LoadState;
using game_test::GameFixture;

// Every hook of the shared helpers, by name, and whether it is set.
std::vector<std::pair<std::string, bool>> HookStates() {
    // Reads the hooks anew on each call, so one list taken while the game runs and another taken
    // after it is destroyed show the two states.
    const foundation::GameHooks& h = foundation::Hooks();
    // A hook counts as set when its callable is not empty; none is called here. The list is kept
    // by hand, so a hook added to the struct goes unchecked until it gets an entry of its own.
    return {
        {"localize", static_cast<bool>(h.localize)},
        {"has_localize", static_cast<bool>(h.has_localize)},
        {"user_item_amount", static_cast<bool>(h.user_item_amount)},
        {"text_red_color", static_cast<bool>(h.text_red_color)},
        {"screen_size", static_cast<bool>(h.screen_size)},
        {"main_camera", static_cast<bool>(h.main_camera)},
        {"set_look_material", static_cast<bool>(h.set_look_material)},
        {"set_mask_interaction", static_cast<bool>(h.set_mask_interaction)},
        {"rebuild_layout", static_cast<bool>(h.rebuild_layout)},
        {"make_floating_text", static_cast<bool>(h.make_floating_text)},
        {"hud_top_layer", static_cast<bool>(h.hud_top_layer)},
        {"load_font_material", static_cast<bool>(h.load_font_material)},
        {"set_font_material", static_cast<bool>(h.set_font_material)},
        {"add_text_gradient", static_cast<bool>(h.add_text_gradient)},
    };
}

class RootWiringTest : public GameFixture {};

TEST_F(RootWiringTest, TheRootSetsEveryHelperHookWhileItLivesAndClearsThemWhenItGoes) {
    StartServer();
    CreateGame();
    // ASSERT stops the test here, because the hook checks mean nothing for a game that did not
    // start; the reason goes into the message.
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    for (const auto& [name, set] : HookStates()) {
        EXPECT_TRUE(set) << name << " is not set";
    }

    // The golden shine goes through three of them and now works.
    engine::RichText& text = engine.CreateObject("Label").AddComponent<engine::RichText>();
    engine::Promise<void> shine = foundation::TextUtils::MakeGoldenShineText(text);
    // Waits for the promise to settle either way, so a rejection ends the wait as well. The result
    // of the wait is not checked, because a promise still pending fails the next line.
    RunUntil([&] { return !shine.IsPending(); }, 30);
    EXPECT_TRUE(shine.IsResolved()) << shine.GetError().ToString();
    shine.Done([] {}, [](const engine::Error&) {});
    EXPECT_EQ(text.FontSharedMaterial().name, foundation::TextUtils::GOLDEN_SHINE_MATERIAL);
    const auto* gradient = text.GetGameObject().GetComponent<foundation::TextGradientEffect>();
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->ColorGradient(), foundation::TextUtils::GoldenGradient());

    // The game goes before the second look at the hooks. The hooks are read through a free
    // function and not through the game, so they can still be examined afterwards.
    DestroyGame();
    for (const auto& [name, set] : HookStates()) {
        EXPECT_FALSE(set) << name << " outlived the root";
    }
}

TEST_F(RootWiringTest, WithoutFreeSpaceTheRegistrationSaveIsRefused) {
    StartServer();
    CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    const std::string file(player::UserRegisterData::FILE_NAME);
    // The content after start-up is the baseline: a refused save must leave exactly this text
    // behind, not an empty or half-written file.
    auto saved = engine.Files()->ReadText(engine::Folder::Persistent, file);
    ASSERT_TRUE(saved) << "the start-up saved the registration";

    // With no free bytes reported, the save that ChangeUid makes by itself has to be refused. The
    // test never asks for a save directly.
    engine.Files()->SetFreeBytesOverride(0);
    Game::User()->RegisterData().ChangeUid("501", "0123456789abcdef0123456789abcdef");
    auto after = engine.Files()->ReadText(engine::Folder::Persistent, file);
    ASSERT_TRUE(after);
    EXPECT_EQ(after.Value(), saved.Value()) << "nothing is written without room";
    EXPECT_EQ(CountLogs("No available disk space to save logs"), 1);

    // An empty optional takes the override away. The uid now is 502 and not 501, so finding it in
    // the file proves that this second change was written.
    engine.Files()->SetFreeBytesOverride(std::nullopt);
    Game::User()->RegisterData().ChangeUid("502", "0123456789abcdef0123456789abcdef");
    after = engine.Files()->ReadText(engine::Folder::Persistent, file);
    ASSERT_TRUE(after);
    EXPECT_NE(after.Value().find("502"), std::string::npos);
}

TEST_F(RootWiringTest, TheSettingsKeepAsManyLogFilesAsTheySay) {
    // The setting has to be in place before the game is created, since the start-up hands the
    // limit to the logger.
    SetSetting("max_local_logs", "5");
    // The seconds are widened to 64 bits before the multiplication: 1800000000 * 1000 is 1.8e12,
    // far beyond a 32-bit int.
    auto clock = std::make_unique<engine::ManualClock>(int64_t{1800000000} * 1000);
    // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. The
    // engine owns the clock from then on, and the test only moves it forward.
    engine::ManualClock* manual = clock.get();
    engine.SetClock(std::move(clock));
    StartServer();
    CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    // Seven saves against a limit of 5, so at least two files must have been removed by the end.
    // Without the clock step, saves within one second could share a name and hide a missing limit.
    for (int save = 0; save < 7; ++save) {
        // A save a second later writes a file of its own name.
        manual->AdvanceMs(2000);
        ASSERT_TRUE(Game::GameLogger()->Save());
    }
    EXPECT_EQ(Game::GameLogger()->GetFileNamesSavedLogs().size(), 5u);
}

TEST_F(RootWiringTest, UnderAReleaseConfigurationOneRealErrorIsUploadedAsACrashLog) {
    StartServer();
    CreateGame();
    // A release binary resolves its configuration during the start-up, while the logger captures.
    RunFrames(1);
    ASSERT_TRUE(Game::GameLogger()->IsLogging());
    // Errors logged so far are counted first, so the later comparison sees only those that the
    // configuration change adds.
    const int errors_before = static_cast<int>(
        std::count_if(logs.begin(), logs.end(), [](const LogEntry& e) { return e.type == engine::LogType::Error; }));
    // SetCurrent hands back the configuration it replaces, and that one is kept to be put back
    // below. Both lookups answer nothing, which makes this a release configuration without any
    // values.
    core::BuildConfiguration previous = core::BuildConfiguration::SetCurrent(core::BuildConfiguration::Resolve(
        core::BuildKind::Release, [](std::string_view) { return std::nullopt; },
        [](std::string_view) { return std::nullopt; }));
    const int errors_after = static_cast<int>(
        std::count_if(logs.begin(), logs.end(), [](const LogEntry& e) { return e.type == engine::LogType::Error; }));
    EXPECT_EQ(errors_after, errors_before) << "an empty release configuration is no error";
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();

    core::GameLogger::error("[Test] something really broke");
    // The result is stored and not asserted on the spot: a failing ASSERT would leave the function
    // before the previous configuration is restored.
    const bool uploaded = RunUntil(
        [&] {
            // One local list per poll, so that begin and end belong to the same vector.
            const std::vector<server::LogUpload> uploads = server->LogUploads();
            return std::any_of(uploads.begin(), uploads.end(),
                               [](const server::LogUpload& upload) { return upload.file == "crash_log.php"; });
        },
        300);
    core::BuildConfiguration::SetCurrent(std::move(previous));
    EXPECT_TRUE(uploaded) << "crashes counted this session: " << Game::GameLogger()->CurCrashesForSession();
}

TEST_F(RootWiringTest, TheGamesIdleConnectionDoesNotHoldTheServersStop) {
    server::ServerOptions options;
    // Two minutes is far above the 60 seconds allowed below, so a stop that waits for the idle
    // connection cannot pass by chance.
    options.keep_alive_seconds = 120;
    StartServer(options);
    CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    // The game's client keeps its connection open for the next request; the server would keep it for two
    // minutes. A stop that waited it out would take all of them.
    const auto before = std::chrono::steady_clock::now();
    // Stop is timed with the steady clock, in real time: the call blocks this thread, and no game
    // frames run meanwhile.
    server->Stop();
    const auto took = std::chrono::steady_clock::now() - before;
    EXPECT_LT(took, std::chrono::seconds(60)) << "the stop waited out the keep-alive";
    EXPECT_FALSE(server->IsRunning());
}

} // namespace
