#pragma once

#include "core/game_log_message.h"
#include "core/game_logger_hooks.h"
#include "core/log_redactor.h"
#include "core/log_uploader.h"
#include "core/subscriber.h"
#include "engine/error.h"
#include "engine/promise.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {
class Engine;
}

namespace core {

// The game's log: one static way to log for every subsystem, and an instance that captures everything the engine
// logs into memory, saves it to a file per session and uploads it to the server.
//
// Capture: every engine log message becomes a GameLogMessage (secrets masked by Redactor()). The list is cut back
// whenever it reaches CAPACITY: the first KEEP_HEAD records of the run stay and the newest follow them.
//
// Crash uploads: an error or exception not matched by the block list counts toward the per-run limit (the
// server's "max_crash_for_session", 20 until it answers; at most limit - 1 uploads) and is uploaded once per
// distinct stack trace (the message stands in for a missing trace), at most once per CrashlogDelay() seconds of
// server time. A trace is remembered only when its upload was really handed to an uploader, so an error that
// falls inside the delay can still be sent later. Messages captured while the logger is itself uploading (the
// request service's own log line, a file error while reading saved logs) are recorded but never start another
// upload.
//
// Files: "Logs/{yyyy-MM-dd_HH-mm-ss}.logzc" under the persistent folder, local time of the save, at most
// MaxLogs() kept. Old files are deleted only after the new one was written.
//
// Main thread: messages delivered on another thread are kept aside and recorded (without the crash path) at the
// next capture, save or upload on the main thread (the thread that made the logger). The logger must not outlive
// its engine.
class GameLogger {
public:
    // The logger's own levels, for getLogTypeChar.
    enum class Level { Error, Assert, Warning, Log, Info };

    // One log of an upload: its title line and its text.
    struct LogFile {
        std::string title;
        std::string text;
    };

    static constexpr std::size_t CAPACITY = 4096;
    static constexpr std::size_t KEEP_HEAD = 2048;
    static constexpr std::size_t TRIM_COUNT = 1024;
    static constexpr int MAX_CRASH_FOR_SESSION_DEFAULT = 20;
    static constexpr int64_t CRASHLOG_DELAY_DEFAULT = 60;
    static constexpr int MAX_LOGS_DEFAULT = 3;
    static constexpr std::string_view PATTERN = "at .*cs";
    static constexpr std::string_view LOGS_FOLDER = "Logs";
    static constexpr std::string_view LOG_EXTENSION = ".logzc";
    static constexpr std::string_view CRASH_MARKER = "CrashForSession = MaxCrashForSession";

    // Static logging, usable from any thread: each masks secrets and writes to the current engine's log, from
    // which a capturing logger records it. debug and info write plain messages.
    // debug and info lines are never echoed, so while nothing reads the current engine's log they are dropped
    // before their masking; callers with costly lines ask DebugWanted() before building them.
    static void debug(const std::string& text);
    static void info(const std::string& text);
    static bool DebugWanted();
    static void warning(const std::string& text);
    static void error(const std::string& text);
    // "assert" is a standard macro, so the assert level has this name. Like a stripped assertion it writes
    // nothing in release builds (NDEBUG); debug builds write it at assert level.
    static void Assert(const std::string& text);

    // The masking applied to everything logged and captured; the game registers secret values here as it learns
    // them.
    static LogRedactor& Redactor();

    // Saved log files kept after a save; "max_local_logs" of the settings sets it. Values below 1 become 1.
    static int MaxLogs();
    static void SetMaxLogs(int max_logs);
    // Minimum seconds between two uploads not asked for by the server ("crashlog_tm" of the backend answer).
    // Negative values become 0.
    static int64_t CrashlogDelay();
    static void SetCrashlogDelay(int64_t seconds);

    explicit GameLogger(engine::Engine& engine, GameLoggerHooks hooks = {});
    ~GameLogger();
    GameLogger(const GameLogger&) = delete;
    GameLogger& operator=(const GameLogger&) = delete;

    // With the backend answer: a positive crash maximum replaces the limit (0 or less keeps it), a non-empty url
    // gets the logger its own upload channel; resolves InitPromise().
    void Init(int max_crash_for_session, const std::string& url);
    engine::Promise<void> InitPromise() const { return m_init_promise; }

    // Capture of engine log messages and of unhandled promise rejections, on and off.
    void StartLogging();
    void StopLogging();
    bool IsLogging() const { return m_message_received.Subscribed(); }
    // StopLogging, then Save.
    void Dispose();

    // The capture callback.
    void HandleLog(const std::string& message, const std::string& stacktrace, engine::LogType type);

    // Writes the log file; never throws. False when nothing was written (no file root, no room, a write error).
    bool Save();

    // Uploads the current log (and with send_all every saved one, newest first). Nothing while the game is not
    // alive, while another upload of the logger is being built, without any uploader, and, unless by_server,
    // within CrashlogDelay() seconds of the last upload. True when the text was handed to an uploader.
    bool SendLogs(bool send_all, LogUploadKind kind, bool by_server);
    // The newest saved file alone, as the common kind, through the game's uploader. True when handed over.
    bool SendLastLogs();

    // The upload text of the current log alone.
    std::string GetCurrentLog();
    std::string GetLogsSting(bool send_all);
    std::string GetLastLogSting();
    LogFile GetCurrentLogFile();
    // Saved logs, newest first; a file that cannot be read carries the error text instead.
    std::vector<LogFile> GetSavedLogFiles();
    // Names of the saved "*.logzc" files, oldest first (names sort by time). Creates the folder when missing.
    std::vector<std::string> GetFileNamesSavedLogs();
    // A saved file's content, or "Error LoadLog {name}\r\n{error}" when it cannot be read.
    std::string LoadLog(const std::string& filename);
    // The folder of saved logs (created when missing), or empty while the engine has no file root.
    std::string GetLogsPath();
    static std::string GenerateLogString(const std::vector<LogFile>& logs);
    // All records' text forms one after another.
    std::string GetMessagesAsString();

    // The class name of a trace: the first PATTERN match in its third line, after the last backslash, before the
    // first full stop; empty when there is none.
    static std::string getClassNameFromStackTrace(const std::string& stacktrace);
    static std::string_view getLogTypeChar(Level level);

    // The unhandled-rejection hook while logging: writes "[Logger] Promise Exception: " and the error at error
    // level.
    void PromiseOnUnhandledException(const engine::Error& error);

    const std::vector<GameLogMessage>& Messages();
    int CurCrashesForSession() const { return m_cur_crashes_for_session; }
    int MaxCrashForSession() const { return m_max_crash_for_session; }
    bool HasCrashLog() const { return m_has_crash_log; }
    std::optional<int64_t> LastLogsTime() const { return m_last_logs_time; }

private:
    struct PendingMessage {
        std::string message;
        std::string stacktrace;
        engine::LogType type;
    };

    void Record(const std::string& message, const std::string& stacktrace, engine::LogType type);
    void Append(GameLogMessage record);
    void FlushPending();
    void RunCrashPath(const GameLogMessage& record);
    bool IsBlocked(const std::string& message) const;
    std::string MessagesJson(bool pretty) const;
    std::string LocalTimeName() const;
    bool HasRoomFor(std::string_view text);
    int64_t ServerNow() const;
    ILogUploader* GameUploader() const;

    engine::Engine& m_engine;
    GameLoggerHooks m_hooks;
    std::thread::id m_main_thread;

    std::vector<GameLogMessage> m_messages;
    Subscriber m_message_received;
    int m_log_token = 0;
    std::optional<engine::UnhandledRejectionHook> m_previous_rejection_hook;

    int m_max_crash_for_session = MAX_CRASH_FOR_SESSION_DEFAULT;
    int m_cur_crashes_for_session = 0;
    bool m_marker_written = false;
    bool m_has_crash_log = false;
    // Set while the crash path or an upload runs: what is captured meanwhile starts nothing.
    bool m_in_crash_path = false;
    bool m_uploading = false;
    std::vector<std::string> m_exceptions_stacktrace;
    std::optional<int64_t> m_last_logs_time;
    std::vector<std::regex> m_not_send_crashes;

    std::unique_ptr<ILogUploader> m_query_manager;
    engine::Promise<void> m_init_promise;

    std::mutex m_pending_mutex;
    std::vector<PendingMessage> m_pending;
};

} // namespace core
