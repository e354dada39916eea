/*
 * Checks the game logger from its static helpers up to a running instance that captures engine
 * messages, saves them to disk and uploads them. The fixture gives that instance a manual clock, a
 * temporary folder and fake upload channels, and feeds it through hooks that read fixture fields.
 * A test emits messages, moves server time or flips a flag, then inspects the captured list, the
 * folder or the recorded uploads. Limits and the redactor are static and shared by the tests, so
 * they are put back around each fixture test.
 */
#include "core/game_logger.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/json.h"
#include "engine/promise.h"
#include "support/fake_log_uploader.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using core::GameLogger;
using core::LogUploadKind;
using engine::LogType;

// Debug and info both arrive as LogType::Log, so a subscriber cannot tell them apart by type.
TEST(GameLoggerStaticTest, StaticCallsReachTheEngineLogWithTheirLevel) {
    engine::Engine engine;
    engine.Log().SetEcho(false);
    std::vector<std::pair<std::string, LogType>> seen;
    engine.Log().Subscribe([&](const std::string& m, const std::string&, LogType t) { seen.emplace_back(m, t); });
    GameLogger::debug("d");
    GameLogger::info("i");
    GameLogger::warning("w");
    GameLogger::error("e");
    GameLogger::Assert("a");
#ifdef NDEBUG
    // Assert reports nothing in a build with NDEBUG, so the expected count depends on the build
    // type.
    ASSERT_EQ(seen.size(), 4u);
#else
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[4].second, LogType::Assert);
#endif
    EXPECT_EQ(seen[0].second, LogType::Log);
    EXPECT_EQ(seen[1].second, LogType::Log);
    EXPECT_EQ(seen[2].second, LogType::Warning);
    EXPECT_EQ(seen[3].second, LogType::Error);
}

// Masking happens on the way into the engine log, so other subscribers get the masked text as
// well. The mask ends at the ampersand and leaves the parameter after it readable.
TEST(GameLoggerStaticTest, StaticCallsMaskSecretsBeforeTheEngineSeesThem) {
    engine::Engine engine;
    engine.Log().SetEcho(false);
    std::string seen;
    engine.Log().Subscribe([&](const std::string& m, const std::string&, LogType) { seen = m; });
    GameLogger::debug("GetProfile auth_key=abcdef123&uid=7");
    EXPECT_EQ(seen, "GetProfile auth_key=***&uid=7");
}

// Saved and uploaded logs carry these numbers, so changing one would make existing files read as
// another type. Codes outside 0 to 4 give a name too and do not fail.
TEST(GameLogMessageTest, TypeCodesFollowTheStoredNumbering) {
    const struct {
        LogType type;
        int code;
        const char* name;
    } cases[] = {
        {LogType::Error, 0, "Error"}, {LogType::Assert, 1, "Assert"},       {LogType::Warning, 2, "Warning"},
        {LogType::Log, 3, "Log"},     {LogType::Exception, 4, "Exception"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::LogTypeCode(c.type), c.code);
        EXPECT_EQ(core::LogTypeCodeName(c.code), c.name);
        core::GameLogMessage record{c.type, 1.5f, "text", std::nullopt};
        EXPECT_EQ(record.ToJson()["Type"], c.code);
    }
    EXPECT_EQ(core::LogTypeCodeName(7), "Unknown");
    EXPECT_EQ(core::LogTypeCodeName(-1), "Unknown");
}

TEST(GameLogMessageTest, TextAndJsonForms) {
    const core::GameLogMessage with_trace{LogType::Warning, 2.5f, "careful", std::string("at A.b ()")};
    EXPECT_EQ(with_trace.ToString(), "Warning\n2.5\ncareful\nat A.b ()");
    // The raw string needs the J delimiter because the trace ends in a closing bracket followed by
    // a quote, which would end a plain raw string early.
    EXPECT_EQ(engine::json::Dump(with_trace.ToJson()),
              R"J({"Type":2,"Time":2.5,"Message":"careful","Stacktrace":"at A.b ()"})J");
    // A missing trace is written as null and not left out, so a reader finds the same four keys in
    // both forms.
    const core::GameLogMessage without{LogType::Log, 0.0f, "plain", std::nullopt};
    EXPECT_EQ(engine::json::Dump(without.ToJson()), R"({"Type":3,"Time":0.0,"Message":"plain","Stacktrace":null})");
}

// Five of the checks hinge on state: unsubscribing before any subscription does nothing, and a
// repeated call in either direction does not run its action again.
TEST(SubscriberTest, RunsEachActionOnlyOnATransition) {
    int subscribed = 0;
    int unsubscribed = 0;
    core::Subscriber subscriber([&] { ++subscribed; }, [&] { ++unsubscribed; });
    subscriber.Unsubscribe();
    EXPECT_EQ(unsubscribed, 0);
    subscriber.Subscribe();
    subscriber.Subscribe();
    EXPECT_EQ(subscribed, 1);
    EXPECT_TRUE(subscriber.Subscribed());
    subscriber.Unsubscribe();
    subscriber.Unsubscribe();
    EXPECT_EQ(unsubscribed, 1);
    EXPECT_FALSE(subscriber.Subscribed());
}

// The name comes from the third line of the trace. With backslashes it is the file name after the
// last one, up to the dot; without them it starts at the beginning of the line and ends at the
// first dot, hence "at Foo". Fewer than three lines, or a third line without a match, give an
// empty name.
TEST(GameLoggerHelpersTest, ClassNameFromStackTrace) {
    const struct {
        const char* trace;
        const char* name;
    } cases[] = {
        {"line one\nline two\n  at Game.Start () in C:\\proj\\Assets\\Scripts\\GameLogger.cs:12", "GameLogger"},
        {"a\nb\nat Foo.Bar () in /src/Foo.Bar.cs:3", "at Foo"},
        {"a\nb\r\nat X () in C:\\x\\Y.cs\r\nd", "Y"},
        {"", ""},
        {"only\ntwo lines", ""},
        {"a\nb\nno match here", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trace);
        EXPECT_EQ(GameLogger::getClassNameFromStackTrace(c.trace), c.name);
    }
}

TEST(GameLoggerHelpersTest, LogTypeChars) {
    EXPECT_EQ(GameLogger::getLogTypeChar(GameLogger::Level::Error), "E");
    EXPECT_EQ(GameLogger::getLogTypeChar(GameLogger::Level::Assert), "A");
    EXPECT_EQ(GameLogger::getLogTypeChar(GameLogger::Level::Warning), "W");
    EXPECT_EQ(GameLogger::getLogTypeChar(GameLogger::Level::Log), "D");
    EXPECT_EQ(GameLogger::getLogTypeChar(GameLogger::Level::Info), "I");
    // A value outside the enum falls back to the letter of the Log level.
    EXPECT_EQ(GameLogger::getLogTypeChar(static_cast<GameLogger::Level>(42)), "D");
}

// Each section is a title between two runs of 41 equal signs, a blank line, the body and another
// blank line. Sections follow one another directly, and an empty list gives empty text.
TEST(GameLoggerHelpersTest, UploadTextLayout) {
    const std::string rule(41, '=');
    const std::string text = GameLogger::GenerateLogString({{"First", "one"}, {"Second", "two"}});
    EXPECT_EQ(text, rule + " First " + rule + "\n\none\n\n" + rule + " Second " + rule + "\n\ntwo\n\n");
    EXPECT_EQ(GameLogger::GenerateLogString({}), "");
}

// The number of kept files has a floor of 1 and the delay a floor of 0. Both settings are static,
// so the test puts the defaults back for whatever runs next.
TEST(GameLoggerHelpersTest, LimitsAreClamped) {
    GameLogger::SetMaxLogs(0);
    EXPECT_EQ(GameLogger::MaxLogs(), 1);
    GameLogger::SetMaxLogs(-5);
    EXPECT_EQ(GameLogger::MaxLogs(), 1);
    GameLogger::SetMaxLogs(5);
    EXPECT_EQ(GameLogger::MaxLogs(), 5);
    GameLogger::SetMaxLogs(GameLogger::MAX_LOGS_DEFAULT);
    GameLogger::SetCrashlogDelay(-1);
    EXPECT_EQ(GameLogger::CrashlogDelay(), 0);
    GameLogger::SetCrashlogDelay(GameLogger::CRASHLOG_DELAY_DEFAULT);
}

// A running logger with a manual clock, a temp file root, fake upload channels and player state the test sets.
class GameLoggerTest : public ::testing::Test {
protected:
    // Server time in seconds, which drives the upload delay. It is separate from the manual clock
    // that names the files, so a test can move one without the other.
    static constexpr int64_t START_SECONDS = 1'700'000'000;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep parallel runs out of each other's folders.
        // Leftovers from an earlier run with the same id are deleted before use.
        m_root = fs::temp_directory_path() /
                 ("brantholm-logger-" + std::to_string(::getpid()) + "-" + std::string(info->name()));
        fs::remove_all(m_root);
        m_engine.Log().SetEcho(false);
        m_engine.SetFileRoot(m_root);
        auto clock = std::make_unique<engine::ManualClock>(engine::UtcMsFromCivil(2024, 3, 3, 14, 5, 9));
        // The engine takes ownership of the clock in the next step, so the raw pointer is taken
        // first and must not be deleted by the fixture.
        m_clock = clock.get();
        m_engine.SetClock(std::move(clock));
        GameLogger::SetMaxLogs(GameLogger::MAX_LOGS_DEFAULT);
        GameLogger::SetCrashlogDelay(GameLogger::CRASHLOG_DELAY_DEFAULT);
        GameLogger::Redactor().ClearSecretValues();
        m_logger = std::make_unique<GameLogger>(m_engine, Hooks());
        // Capture starts last, once the file root, clock, limits and redactor are in their
        // starting state.
        m_logger->StartLogging();
    }

    void TearDown() override {
        // The logger goes first, while the engine and the hook targets are still alive and before
        // its folder is deleted.
        m_logger.reset();
        GameLogger::SetMaxLogs(GameLogger::MAX_LOGS_DEFAULT);
        GameLogger::SetCrashlogDelay(GameLogger::CRASHLOG_DELAY_DEFAULT);
        GameLogger::Redactor().ClearSecretValues();
        fs::remove_all(m_root);
    }

    // The lambdas read the fixture's fields when called and not when created, so a test changes
    // the logger's surroundings by plain assignment, even after the logger has started.
    core::GameLoggerHooks Hooks() {
        core::GameLoggerHooks hooks;
        hooks.is_game_alive = [this] { return m_alive; };
        hooks.crash_logs_allowed = [this] { return m_crash_allowed; };
        hooks.server_now = [this] { return m_server_now; };
        // Null stands for a game that has no upload channel yet.
        hooks.game_uploader = [this]() -> core::ILogUploader* { return m_has_game_uploader ? &m_game : nullptr; };
        hooks.create_uploader = [this](const std::string& server) -> std::unique_ptr<core::ILogUploader> {
            m_created_for.push_back(server);
            auto uploader = std::make_unique<test_support::FakeLogUploader>();
            // Ownership passes to the caller, and m_own only observes. It stays null until the
            // logger asks for a channel of its own.
            m_own = uploader.get();
            return uploader;
        };
        return hooks;
    }

    fs::path LogsDir() const { return m_root / "persistent" / "Logs"; }

    // Directory iteration has no defined order, so the names are sorted. Log names run from year
    // down to second, so sorted order is also time order. A missing folder gives an empty list.
    std::vector<std::string> SavedNames() const {
        std::vector<std::string> names;
        if (fs::exists(LogsDir())) {
            for (const auto& entry : fs::directory_iterator(LogsDir())) {
                names.push_back(entry.path().filename().string());
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    void WriteSaved(const std::string& name, const std::string& content) {
        fs::create_directories(LogsDir());
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before the next call reads it.
        std::ofstream(LogsDir() / name) << content;
    }

    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }

    // Goes through the engine log so that a test can choose the trace, which the logger uses to
    // recognise an error it has already sent.
    void Error(const std::string& text, const std::string& trace) { m_engine.Log().Emit(text, trace, LogType::Error); }

    engine::Engine m_engine;
    engine::ManualClock* m_clock = nullptr;
    fs::path m_root;
    bool m_alive = true;
    bool m_crash_allowed = true;
    bool m_has_game_uploader = true;
    int64_t m_server_now = START_SECONDS;
    test_support::FakeLogUploader m_game;
    test_support::FakeLogUploader* m_own = nullptr;
    std::vector<std::string> m_created_for;
    std::unique_ptr<GameLogger> m_logger;
};

TEST_F(GameLoggerTest, CapturesEngineMessagesWithTypeTimeAndTrace) {
    // Moves engine time off zero, so that the recorded time can be told from a default value.
    m_engine.RunFrames(3);
    m_engine.Log().Emit("plain", "trace kept out", LogType::Log);
    m_engine.Log().Emit("warned", "at X", LogType::Warning);
    m_engine.Log().Emit("warned again", "", LogType::Warning);
    const auto& messages = m_logger->Messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].type, LogType::Log);
    // Plain log lines drop their trace. Warnings keep theirs, except that an empty one is stored
    // as no trace at all.
    EXPECT_FALSE(messages[0].stacktrace);
    EXPECT_FLOAT_EQ(messages[0].time, static_cast<float>(m_engine.Time().time));
    EXPECT_GT(messages[0].time, 0.0f);
    EXPECT_EQ(messages[1].stacktrace, "at X");
    EXPECT_FALSE(messages[2].stacktrace);
}

TEST_F(GameLoggerTest, StartTwiceCapturesOnceAndStopEndsCapture) {
    m_logger->StartLogging();
    GameLogger::debug("once");
    EXPECT_EQ(m_logger->Messages().size(), 1u);
    m_logger->StopLogging();
    EXPECT_FALSE(m_logger->IsLogging());
    GameLogger::debug("not captured");
    EXPECT_EQ(m_logger->Messages().size(), 1u);
}

// One trim removes the 1024 records 2049 to 3072 from the middle, which leaves 5000 - 1024 = 3976.
// The first 2048 stay, so the start of a session survives however long it runs, and index 2048
// then holds message 3073.
TEST_F(GameLoggerTest, TrimKeepsTheFirstRecordsAndTheNewest) {
    for (int i = 1; i <= 5000; ++i) {
        GameLogger::debug(std::to_string(i));
    }
    const auto& messages = m_logger->Messages();
    ASSERT_EQ(messages.size(), 3976u);
    EXPECT_EQ(messages[0].message, "1");
    EXPECT_EQ(messages[2047].message, "2048");
    EXPECT_EQ(messages[2048].message, "3073");
    EXPECT_EQ(messages.back().message, "5000");
}

// The error is added to the list before the upload text is built, so the log that reports "boom"
// also contains it, along with what led up to it.
TEST_F(GameLoggerTest, ErrorUploadsTheCurrentLogAsACrash) {
    GameLogger::debug("before");
    Error("boom", "at A.b ()");
    ASSERT_EQ(m_game.uploads.size(), 1u);
    const auto& upload = m_game.uploads[0];
    EXPECT_EQ(upload.kind, LogUploadKind::Crash);
    EXPECT_FALSE(upload.name);
    EXPECT_NE(upload.text.find("Current Log: 2024-03-03_14-05-09.logzc"), std::string::npos);
    EXPECT_NE(upload.text.find("\"Message\": \"before\""), std::string::npos);
    EXPECT_NE(upload.text.find("\"Message\": \"boom\""), std::string::npos);
    EXPECT_EQ(m_logger->CurCrashesForSession(), 1);
    EXPECT_FALSE(m_logger->HasCrashLog());
    EXPECT_EQ(m_logger->LastLogsTime(), START_SECONDS);
}

// Warning, Assert and Log neither upload nor count towards the session's crashes. The traces
// differ, so the single upload can come only from the exception.
TEST_F(GameLoggerTest, CrashTypesAndNonCrashTypes) {
    GameLoggerTest::m_engine.Log().Emit("w", "t1", LogType::Warning);
    m_engine.Log().Emit("a", "t2", LogType::Assert);
    m_engine.Log().Emit("l", "t3", LogType::Log);
    EXPECT_TRUE(m_game.uploads.empty());
    EXPECT_EQ(m_logger->CurCrashesForSession(), 0);
    m_engine.Log().Emit("x", "t4", LogType::Exception);
    EXPECT_EQ(m_game.uploads.size(), 1u);
}

TEST_F(GameLoggerTest, BlockListedErrorsOnlyWarn) {
    GameLogger::SetCrashlogDelay(0);
    const char* blocked[] = {"[Push] Message buffer truncated", "[Push] BUFFER VERIFICATION FAILED",
                             "[Push] status is still pending"};
    for (const char* text : blocked) {
        SCOPED_TRACE(text);
        // A blocked error adds two records: the error itself, which is still captured, and the
        // warning that its upload was held back. It does not count as a crash either.
        const std::size_t before = m_logger->Messages().size();
        Error(text, "trace");
        const auto& messages = m_logger->Messages();
        ASSERT_EQ(messages.size(), before + 2);
        EXPECT_EQ(messages.back().message, "Send CrashLogs Blocked from Inner Dictionary");
        EXPECT_EQ(messages.back().type, LogType::Warning);
    }
    EXPECT_TRUE(m_game.uploads.empty());
    EXPECT_EQ(m_logger->CurCrashesForSession(), 0);
}

// Three uploads result: the first trace, then "no trace" and "other text", which are told apart by
// message. Server time moves before each repeat because even a delay of 0 needs a later second
// than the last upload.
TEST_F(GameLoggerTest, SameTraceIsUploadedOnce) {
    GameLogger::SetCrashlogDelay(0);
    Error("first", "at Same.Trace ()");
    m_server_now += 100;
    Error("second", "at Same.Trace ()");
    EXPECT_EQ(m_game.uploads.size(), 1u);
    // Without a trace the text tells errors apart.
    m_server_now += 100;
    GameLogger::error("no trace");
    m_server_now += 100;
    GameLogger::error("no trace");
    m_server_now += 100;
    GameLogger::error("other text");
    EXPECT_EQ(m_game.uploads.size(), 3u);
}

TEST_F(GameLoggerTest, DelayBetweenUploadsFollowsServerTime) {
    Error("one", "trace 1");
    ASSERT_EQ(m_game.uploads.size(), 1u);

    m_server_now += 30;
    Error("two", "trace 2");
    EXPECT_EQ(m_game.uploads.size(), 1u) << "inside the 60 s delay";

    // The comparison is strict: 60 seconds after the last upload is not yet later than last + 60.
    m_server_now += 30; // exactly last + delay: still too early
    Error("three", "trace 3");
    EXPECT_EQ(m_game.uploads.size(), 1u);

    // The delay is read at the moment of each error, so shortening it takes effect at once: 60
    // seconds have passed and 10 are now required.
    GameLogger::SetCrashlogDelay(10);
    Error("four", "trace 4");
    EXPECT_EQ(m_game.uploads.size(), 2u) << "the backend's shorter delay applies";
}

// An error held back by the delay is not remembered as sent. When it recurs 91 seconds after the
// first upload, past the default 60, the same trace goes out.
TEST_F(GameLoggerTest, ErrorInsideTheDelayIsSentWhenItRecurs) {
    Error("one", "trace 1");
    m_server_now += 30;
    Error("two", "trace 2");
    ASSERT_EQ(m_game.uploads.size(), 1u);
    m_server_now += 61;
    Error("two", "trace 2");
    ASSERT_EQ(m_game.uploads.size(), 2u);
    EXPECT_NE(m_game.uploads[1].text.find("\"Message\": \"two\""), std::string::npos);
}

TEST_F(GameLoggerTest, ServerRequestedUploadIgnoresTheDelay) {
    Error("crash", "trace");
    ASSERT_EQ(m_game.uploads.size(), 1u);
    EXPECT_TRUE(m_logger->SendLogs(false, LogUploadKind::Common, true));
    ASSERT_EQ(m_game.uploads.size(), 2u);
    EXPECT_EQ(m_game.uploads[1].kind, LogUploadKind::Common);
    EXPECT_EQ(m_logger->LastLogsTime(), START_SECONDS);
    // Without the flag that skips the delay, the same request is refused, since server time has
    // not moved since the crash upload.
    EXPECT_FALSE(m_logger->SendLogs(false, LogUploadKind::Common, false));
}

TEST_F(GameLoggerTest, NothingIsUploadedWhileTheGameIsNotAliveOrThePlayerForbidsIt) {
    m_alive = false;
    Error("dead", "t1");
    EXPECT_FALSE(m_logger->SendLogs(false, LogUploadKind::Common, true));
    m_alive = true;
    m_crash_allowed = false;
    Error("forbidden", "t2");
    EXPECT_TRUE(m_game.uploads.empty());
    // Both errors count as crashes although neither was uploaded: the count follows errors, not
    // sends.
    EXPECT_EQ(m_logger->CurCrashesForSession(), 2);
    m_crash_allowed = true;
    // Server time has not moved, so this upload also shows that the two refused attempts did not
    // start the delay.
    Error("dead", "t1");
    EXPECT_EQ(m_game.uploads.size(), 1u) << "traces not sent before are still sendable";
}

// An attempt that finds no channel leaves the last upload time unset and the trace unrecorded. The
// same error can then go out as soon as a channel appears, without any wait.
TEST_F(GameLoggerTest, WithoutAnyUploaderNothingIsRememberedAndTheDelayDoesNotStart) {
    m_has_game_uploader = false;
    Error("lost?", "trace");
    EXPECT_FALSE(m_logger->LastLogsTime());
    m_has_game_uploader = true;
    Error("lost?", "trace");
    EXPECT_EQ(m_game.uploads.size(), 1u);
}

TEST_F(GameLoggerTest, InitUsesTheServersLimitAndItsOwnChannel) {
    GameLogger::SetCrashlogDelay(0);
    bool resolved = false;
    // The handler is attached before Init and has run by the time Init returns.
    m_logger->InitPromise().Then([&] { resolved = true; });
    m_logger->Init(3, "https://crash.example.test/");
    EXPECT_TRUE(resolved);
    ASSERT_EQ(m_created_for, std::vector<std::string>{"https://crash.example.test/"});
    ASSERT_NE(m_own, nullptr);

    for (int i = 0; i < 5; ++i) {
        // Each error gets a later second and its own trace, so neither the delay nor the repeat
        // check can explain the missing uploads.
        m_server_now += 1;
        Error("e" + std::to_string(i), "trace " + std::to_string(i));
    }
    // With a limit of 3, the counts 1 and 2 upload and the third error reaches the limit. Errors
    // keep being counted up to 5, but the marker is written once and not again for the fourth and
    // fifth.
    EXPECT_EQ(m_own->uploads.size(), 2u) << "the count reaching the limit stops the uploads";
    EXPECT_TRUE(m_game.uploads.empty());
    EXPECT_EQ(m_logger->CurCrashesForSession(), 5);
    int markers = 0;
    for (const auto& record : m_logger->Messages()) {
        if (record.message == GameLogger::CRASH_MARKER) {
            ++markers;
            EXPECT_EQ(record.type, LogType::Error);
        }
    }
    EXPECT_EQ(markers, 1);
}

// Zero and an empty address mean "not given": the default limit stays, no channel is created, and
// uploads go through the game's own.
TEST_F(GameLoggerTest, InitWithoutValuesKeepsTheDefaults) {
    m_logger->Init(0, "");
    EXPECT_EQ(m_logger->MaxCrashForSession(), GameLogger::MAX_CRASH_FOR_SESSION_DEFAULT);
    EXPECT_TRUE(m_created_for.empty());
    Error("e", "t");
    EXPECT_EQ(m_game.uploads.size(), 1u);
}

TEST_F(GameLoggerTest, LogLinesOfTheUploadItselfStartNothing) {
    GameLogger::SetCrashlogDelay(0);
    // The request service logs its own line; an error reported while the upload runs re-enters the capture.
    m_game.on_send = [this] {
        GameLogger::debug("[QueryManager] Send Log");
        // Calls the handler directly from inside the send. The nested error has its own trace, so
        // the repeat check would not stop it, and without a guard the upload could set off another
        // one. It is still captured, but neither uploaded nor counted.
        m_logger->HandleLog("[QueryManager] compress failed", "at Q.Send ()", LogType::Error);
    };
    Error("boom", "at A.b ()");
    EXPECT_EQ(m_game.uploads.size(), 1u);
    EXPECT_EQ(m_logger->CurCrashesForSession(), 1);
    bool send_line = false;
    bool nested_error = false;
    for (const auto& record : m_logger->Messages()) {
        send_line = send_line || record.message == "[QueryManager] Send Log";
        nested_error = nested_error || record.message == "[QueryManager] compress failed";
    }
    EXPECT_TRUE(send_line);
    EXPECT_TRUE(nested_error);
}

TEST_F(GameLoggerTest, UnhandledRejectionsAreLoggedWhileCapturing) {
    engine::Promise<void>::Rejected(engine::Error("Network", "no route")).Done();
    // Checked before back(), which must not be called on an empty list.
    ASSERT_FALSE(m_logger->Messages().empty());
    EXPECT_EQ(m_logger->Messages().back().message, "[Logger] Promise Exception: no route\nNetwork");
    EXPECT_EQ(m_logger->Messages().back().type, LogType::Error);

    int outer = 0;
    // Once capture stops, rejections no longer belong to the logger, and the test can install its
    // own hook and see the next one. The hook found before is put back because the setting is
    // global and the lambda refers to a local counter.
    m_logger->StopLogging();
    const engine::UnhandledRejectionHook previous =
        engine::SetUnhandledRejectionHook([&](const engine::Error&) { ++outer; });
    engine::Promise<void>::Rejected(engine::Error("X", "y")).Done();
    EXPECT_EQ(outer, 1);
    engine::SetUnhandledRejectionHook(previous);
}

TEST_F(GameLoggerTest, MessagesFromOtherThreadsAreKeptForTheMainThread) {
    std::thread worker([this] { m_logger->HandleLog("from worker", "", LogType::Error); });
    // Joining first means the message has been handed over before the main thread reads the list.
    worker.join();
    const auto& messages = m_logger->Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, "from worker");
    EXPECT_TRUE(m_game.uploads.empty()) << "the crash path reads game state and stays on the main thread";
}

// The name is the clock's local time, here with no offset. The content is a JSON array in capture
// order, with the same type codes and null traces as the single-record form.
TEST_F(GameLoggerTest, SaveWritesTheListNamedByLocalTime) {
    GameLogger::debug("hello");
    m_engine.Log().Emit("bad", "at T ()", LogType::Error);
    ASSERT_TRUE(m_logger->Save());
    ASSERT_EQ(SavedNames(), std::vector<std::string>{"2024-03-03_14-05-09.logzc"});
    const engine::json::Json saved = engine::json::Parse(ReadFile(LogsDir() / "2024-03-03_14-05-09.logzc"));
    ASSERT_TRUE(saved.is_array());
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0]["Type"], 3);
    EXPECT_EQ(saved[0]["Message"], "hello");
    EXPECT_TRUE(saved[0]["Stacktrace"].is_null());
    EXPECT_EQ(saved[1]["Type"], 0);
    EXPECT_EQ(saved[1]["Stacktrace"], "at T ()");
}

TEST_F(GameLoggerTest, SaveUsesTheLocalZone) {
    // Three hours ahead turns 14:05:09 into 17:05:09 in the file name, while the instant itself
    // stays the same.
    m_clock->SetUtcOffsetSeconds(3 * 3600);
    ASSERT_TRUE(m_logger->Save());
    EXPECT_EQ(SavedNames(), std::vector<std::string>{"2024-03-03_17-05-09.logzc"});
}

// The limit includes the file just written: with 3, the new file and the two latest of the four
// old ones remain. Limits 0 and -2 are raised to 1, which leaves the new file alone.
TEST_F(GameLoggerTest, SaveRotationKeepsTheNewestFiles) {
    const struct {
        int max_logs;
        std::vector<std::string> expected;
    } cases[] = {
        {3, {"2024-01-03_00-00-00.logzc", "2024-01-04_00-00-00.logzc", "2024-03-03_14-05-09.logzc"}},
        {5,
         {"2024-01-01_00-00-00.logzc", "2024-01-02_00-00-00.logzc", "2024-01-03_00-00-00.logzc",
          "2024-01-04_00-00-00.logzc", "2024-03-03_14-05-09.logzc"}},
        {0, {"2024-03-03_14-05-09.logzc"}},
        {-2, {"2024-03-03_14-05-09.logzc"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.max_logs);
        fs::remove_all(LogsDir());
        for (int day = 1; day <= 4; ++day) {
            WriteSaved("2024-01-0" + std::to_string(day) + "_00-00-00.logzc", "[]");
        }
        // A file that is not a log must neither take up a place in the limit nor be deleted.
        WriteSaved("notes.txt", "not a log");
        GameLogger::SetMaxLogs(c.max_logs);
        ASSERT_TRUE(m_logger->Save());
        std::vector<std::string> expected = c.expected;
        expected.push_back("notes.txt");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(SavedNames(), expected);
    }
}

// Sorted by name, the new file comes first and would be the one to go. Rotation spares it and
// deletes the oldest of the others, which leaves three files under the default limit.
TEST_F(GameLoggerTest, SaveNeverDeletesTheFileItJustWrote) {
    // A clock set back names the new file before the old ones.
    WriteSaved("2030-01-01_00-00-00.logzc", "[]");
    WriteSaved("2030-01-02_00-00-00.logzc", "[]");
    WriteSaved("2030-01-03_00-00-00.logzc", "[]");
    ASSERT_TRUE(m_logger->Save());
    EXPECT_EQ(SavedNames(), (std::vector<std::string>{"2024-03-03_14-05-09.logzc", "2030-01-02_00-00-00.logzc",
                                                      "2030-01-03_00-00-00.logzc"}));
}

TEST_F(GameLoggerTest, SaveWithoutRoomDeletesNothing) {
    for (int day = 1; day <= 4; ++day) {
        WriteSaved("2024-01-0" + std::to_string(day) + "_00-00-00.logzc", "[]");
    }
    const std::vector<std::string> before = SavedNames();
    // Half a megabyte is refused and the two megabytes set later are enough. The refusal comes
    // before rotation, so a save that cannot succeed does not cost the player the old logs.
    m_engine.Files()->SetFreeBytesOverride(512 * 1024);
    EXPECT_FALSE(m_logger->Save());
    EXPECT_EQ(SavedNames(), before);
    EXPECT_EQ(m_logger->Messages().back().message, "No available disk space to save logs");

    m_engine.Files()->SetFreeBytesOverride(2 * 1024 * 1024);
    EXPECT_TRUE(m_logger->Save());
    EXPECT_EQ(SavedNames().size(), 3u);
}

TEST_F(GameLoggerTest, SaveWithoutAFileRootFailsQuietly) {
    engine::Engine bare;
    bare.Log().SetEcho(false);
    // Built without hooks and on an engine that has no file root. Capture works all the same;
    // saving, listing and the folder path report failure or emptiness instead of throwing.
    GameLogger logger(bare);
    logger.StartLogging();
    bare.Log().Emit("x", "", LogType::Log);
    EXPECT_EQ(logger.Messages().size(), 1u);
    EXPECT_FALSE(logger.Save());
    EXPECT_TRUE(logger.GetFileNamesSavedLogs().empty());
    EXPECT_EQ(logger.GetLogsPath(), "");
}

TEST_F(GameLoggerTest, DisposeStopsCaptureAndSaves) {
    GameLogger::debug("last words");
    m_logger->Dispose();
    EXPECT_FALSE(m_logger->IsLogging());
    EXPECT_EQ(SavedNames().size(), 1u);
}

// The upload holds the current log, then the saved ones from newest to oldest, each under its full
// path.
TEST_F(GameLoggerTest, SendAllAddsSavedLogsNewestFirst) {
    WriteSaved("2024-01-01_00-00-00.logzc", "[\"old\"]");
    WriteSaved("2024-01-02_00-00-00.logzc", "[\"newer\"]");
    GameLogger::debug("now");
    ASSERT_TRUE(m_logger->SendLogs(true, LogUploadKind::Common, true));
    const std::string& text = m_game.uploads.at(0).text;
    const std::size_t current = text.find("Current Log: ");
    const std::size_t newer = text.find("Saved Log: " + (LogsDir() / "2024-01-02_00-00-00.logzc").string());
    const std::size_t old = text.find("Saved Log: " + (LogsDir() / "2024-01-01_00-00-00.logzc").string());
    ASSERT_NE(current, std::string::npos);
    ASSERT_NE(newer, std::string::npos);
    ASSERT_NE(old, std::string::npos);
    EXPECT_LT(current, newer);
    EXPECT_LT(newer, old);
    EXPECT_NE(text.find("[\"newer\"]"), std::string::npos);

    // Clearing lets the next upload be read at index 0. It also ends the life of the string that
    // the reference above points to, so the checks below index into the list again.
    m_game.uploads.clear();
    // Sends the newest saved file by itself, without the current log or older files.
    ASSERT_TRUE(m_logger->SendLastLogs());
    ASSERT_EQ(m_game.uploads.size(), 1u);
    EXPECT_EQ(m_game.uploads[0].kind, LogUploadKind::Common);
    EXPECT_NE(m_game.uploads[0].text.find("[\"newer\"]"), std::string::npos);
    EXPECT_EQ(m_game.uploads[0].text.find("[\"old\"]"), std::string::npos);
    EXPECT_EQ(m_game.uploads[0].text.find("Current Log"), std::string::npos);
}

// With no saved file there is nothing to send, and the call reports false and does not upload an
// empty text.
TEST_F(GameLoggerTest, SendLastLogsWithNothingSavedSendsNothing) {
    EXPECT_FALSE(m_logger->SendLastLogs());
    EXPECT_TRUE(m_game.uploads.empty());
    EXPECT_TRUE(fs::is_directory(LogsDir())) << "listing creates the folder";
}

// Loading does not throw: the error text takes the place of the content, so an upload of several
// logs can go on past one bad file. Searching backwards from position 0 tests for a prefix. The
// logged line has no space after LoadLog, unlike the returned text.
TEST_F(GameLoggerTest, UnreadableSavedLogCarriesTheErrorText) {
    const std::string text = m_logger->LoadLog("../escape.logzc");
    EXPECT_EQ(text.rfind("Error LoadLog ../escape.logzc\r\n", 0), 0u) << text;
    EXPECT_EQ(m_logger->Messages().back().message.rfind("[GameLogger] Error LoadLog../escape.logzc\r\n", 0), 0u);
}

TEST_F(GameLoggerTest, CurrentLogIsTheIndentedList) {
    GameLogger::debug("a");
    const std::string text = m_logger->GetCurrentLog();
    const std::string rule(41, '=');
    const std::string header = rule + " Current Log: 2024-03-03_14-05-09.logzc " + rule + "\n\n";
    ASSERT_EQ(text.rfind(header, 0), 0u);
    // Cuts off the header and the two newlines that close the section, so that what is left parses
    // as JSON.
    const std::string body = text.substr(header.size(), text.size() - header.size() - 2);
    const engine::json::Json parsed = engine::json::Parse(body);
    EXPECT_EQ(parsed.at(0)["Message"], "a");
    EXPECT_NE(body.find("\n  {"), std::string::npos);
    // The time is 0 because no frame has run. The record has no trace, so its text ends after the
    // message.
    EXPECT_EQ(m_logger->GetMessagesAsString(), "Log\n0\na\n");
}

// Covers two ways of masking: by field name, as for the session key, token and Authorization
// header, and by registered value, which also catches the key in free text and inside a stack
// trace.
TEST_F(GameLoggerTest, NoSecretReachesASavedOrUploadedLog) {
    ASSERT_TRUE(GameLogger::Redactor().AddSecretValue("S3cr3tAuthKey"));
    // Stands for a file written without masking. Saved logs therefore have to be masked again when
    // they are read for upload. With two files against a default limit of three, rotation leaves
    // this one in place.
    WriteSaved("2024-01-01_00-00-00.logzc", R"([{"Message":"old build uid=5 auth_key=oldSecret99"}])");
    GameLogger::debug("Request {\"uid\":\"5\",\"auth_key\":\"S3cr3tAuthKey\",\"ssk\":918273}");
    m_engine.Log().Emit("push token=tok_ABCDEF", "", LogType::Warning);
    m_engine.Log().Emit("ChangeUid 5 S3cr3tAuthKey", "at Register(S3cr3tAuthKey)", LogType::Warning);
    m_engine.Log().Emit("header Authorization: Bearer eyJhbGciOi.x.y", "", LogType::Log);

    ASSERT_TRUE(m_logger->Save());
    ASSERT_TRUE(m_logger->SendLogs(true, LogUploadKind::Common, true));
    const std::string saved = ReadFile(LogsDir() / "2024-03-03_14-05-09.logzc");
    const std::string uploaded = m_game.uploads.at(0).text;
    // Every secret is looked for in both texts, while the surviving uid shows that masking did not
    // simply empty them.
    for (const std::string& text : {saved, uploaded}) {
        for (const char* secret : {"S3cr3tAuthKey", "918273", "tok_ABCDEF", "eyJhbGciOi", "oldSecret99"}) {
            SCOPED_TRACE(secret);
            EXPECT_EQ(text.find(secret), std::string::npos);
        }
        EXPECT_NE(text.find("uid"), std::string::npos) << "the rest of the text stays";
    }
}

} // namespace
