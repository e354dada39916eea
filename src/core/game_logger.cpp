/*
 * Feeds engine log messages into an in-memory list, and turns that list into upload text and saved
 * files. The static functions mask text and hand it to the current engine; with capture on it
 * comes back through HandleLog, which records it and, for errors and exceptions, enters
 * RunCrashPath and from there SendLogs. The record list has no lock and belongs to the thread that
 * built the logger, so messages from other threads wait in m_pending until FlushPending. Two
 * flags, m_in_crash_path and m_uploading, stop messages logged during that work from starting it
 * again.
 */
#include "core/game_logger.h"

#include "engine/engine.h"
#include "engine/files.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <fmt/format.h>
#include <system_error>
#include <utility>

namespace core {

namespace {

constexpr std::size_t TITLE_RULE_LENGTH = 41;
// The class-name helper looks at no more of a line than this, so a huge line cannot exhaust the regex engine.
constexpr std::size_t CLASS_NAME_LINE_LIMIT = 2048;
constexpr uint64_t MEGABYTE = 1024 * 1024;

// A function-local static is built on first use, so a call made during another translation unit's
// static initialisation already finds the default. It is atomic because one value serves the whole
// process.
std::atomic<int>& MaxLogsValue() {
    static std::atomic<int> value{GameLogger::MAX_LOGS_DEFAULT};
    return value;
}

std::atomic<int64_t>& CrashlogDelayValue() {
    static std::atomic<int64_t> value{GameLogger::CRASHLOG_DELAY_DEFAULT};
    return value;
}

// Without a current engine the text is dropped. Masking happens here, before the engine sees the
// text, so other readers of the engine's log get the masked form too. The trace is passed empty,
// which is why RunCrashPath has to tell the game's own errors apart by their message.
void Emit(const std::string& text, engine::LogType type) {
    if (auto* engine = engine::Engine::Current()) {
        engine->Log().Emit(GameLogger::Redactor().Redact(text), "", type);
    }
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string LogsEntry(std::string_view name) {
    return std::string(GameLogger::LOGS_FOLDER) + "/" + std::string(name);
}

// Clears a flag when the scope ends, also when a hook or an uploader throws.
class FlagScope {
public:
    // The destructor writes false rather than the earlier value, so a nested scope on the same
    // flag would clear it too early. SendLogs and SendLastLogs therefore test m_uploading before
    // they open one, and HandleLog tests m_in_crash_path before RunCrashPath does.
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

} // namespace

void GameLogger::debug(const std::string& text) {
    if (DebugWanted()) {
        Emit(text, engine::LogType::Log);
    }
}

void GameLogger::info(const std::string& text) {
    if (DebugWanted()) {
        Emit(text, engine::LogType::Log);
    }
}

// False without an engine as well, so a caller that asks first builds no text that Emit would
// drop.
bool GameLogger::DebugWanted() {
    engine::Engine* engine = engine::Engine::Current();
    return engine != nullptr && engine->Log().TakesPlainMessages();
}

void GameLogger::warning(const std::string& text) {
    Emit(text, engine::LogType::Warning);
}

void GameLogger::error(const std::string& text) {
    Emit(text, engine::LogType::Error);
}

void GameLogger::Assert(const std::string& text) {
#ifdef NDEBUG
    static_cast<void>(text);
#else
    Emit(text, engine::LogType::Assert);
#endif
}

LogRedactor& GameLogger::Redactor() {
    static LogRedactor redactor;
    return redactor;
}

int GameLogger::MaxLogs() {
    return MaxLogsValue().load();
}

void GameLogger::SetMaxLogs(int max_logs) {
    // Zero or fewer would make the rotation delete every file, the new one included.
    MaxLogsValue().store(std::max(1, max_logs));
}

int64_t GameLogger::CrashlogDelay() {
    return CrashlogDelayValue().load();
}

void GameLogger::SetCrashlogDelay(int64_t seconds) {
    CrashlogDelayValue().store(std::max<int64_t>(0, seconds));
}

// The subscriber gets one callback that attaches to the engine's log and one that detaches with
// the token the first one stored. Both capture this, which is one reason the class cannot be
// copied. The constructing thread becomes the main thread for HandleLog's check.
GameLogger::GameLogger(engine::Engine& engine, GameLoggerHooks hooks)
    : m_engine(engine), m_hooks(std::move(hooks)), m_main_thread(std::this_thread::get_id()),
      m_message_received(
          [this] {
              m_log_token = m_engine.Log().Subscribe([this](const std::string& message, const std::string& trace,
                                                            engine::LogType type) { HandleLog(message, trace, type); });
          },
          [this] { m_engine.Log().Unsubscribe(m_log_token); }) {
    // Append trims as soon as the list reaches CAPACITY, so with this reservation the vector never
    // has to grow its storage.
    m_messages.reserve(CAPACITY);
    // Known harmless errors of the push-notification layer.
    const auto flags = std::regex::ECMAScript | std::regex::icase;
    // Each pattern is searched for anywhere in the message, ignoring case. This one matches
    // "Message buffer truncated" as well as "message buffer was truncated".
    m_not_send_crashes.emplace_back("message buffer (is |was )?truncated", flags);
    m_not_send_crashes.emplace_back("buffer verification failed", flags);
    m_not_send_crashes.emplace_back("status is still pending", flags);
}

// Detaches the callbacks that hold this before the members go away. It does not save; only Dispose
// does both.
GameLogger::~GameLogger() {
    StopLogging();
}

// Can be called again: each argument replaces its setting only when usable, and the promise is
// resolved only while still pending. Errors counted before the call stay counted against the new
// limit.
void GameLogger::Init(int max_crash_for_session, const std::string& url) {
    if (max_crash_for_session > 0) {
        m_max_crash_for_session = max_crash_for_session;
    }
    if (!url.empty() && m_hooks.create_uploader) {
        // A factory that returns null leaves the present channel in place, be it an earlier own
        // one or the game's.
        if (std::unique_ptr<ILogUploader> uploader = m_hooks.create_uploader(url)) {
            m_query_manager = std::move(uploader);
        }
    }
    if (m_init_promise.IsPending()) {
        m_init_promise.Resolve();
    }
}

void GameLogger::StartLogging() {
    // A second start must not get past this point. It would store the logger's own rejection hook
    // as the previous one, and StopLogging would then put back a hook that points to this logger.
    if (m_message_received.Subscribed()) {
        return;
    }
    m_message_received.Subscribe();
    m_previous_rejection_hook =
        engine::SetUnhandledRejectionHook([this](const engine::Error& error) { PromiseOnUnhandledException(error); });
}

void GameLogger::StopLogging() {
    if (!m_message_received.Subscribed()) {
        return;
    }
    m_message_received.Unsubscribe();
    if (m_previous_rejection_hook) {
        engine::SetUnhandledRejectionHook(std::move(*m_previous_rejection_hook));
        m_previous_rejection_hook.reset();
    }
}

// Capture ends first, so a warning from Save itself is not added to the records. Messages still
// waiting from other threads are not lost, because Save flushes them.
void GameLogger::Dispose() {
    StopLogging();
    Save();
}

void GameLogger::HandleLog(const std::string& message, const std::string& stacktrace, engine::LogType type) {
    // Other threads touch nothing but m_pending, under its mutex. m_messages, the counters and the
    // flags are used without a lock and rely on this early return.
    if (std::this_thread::get_id() != m_main_thread) {
        std::lock_guard lock(m_pending_mutex);
        m_pending.push_back(PendingMessage{message, stacktrace, type});
        return;
    }
    // Waiting messages are recorded before the current one, so they precede it in the list and the
    // current one ends up last.
    FlushPending();
    Record(message, stacktrace, type);
    // Tested only after recording, so messages that arrive during an upload still show up in the
    // log but cannot recurse into another upload.
    if (m_in_crash_path || m_uploading) {
        return;
    }
    if (type != engine::LogType::Error && type != engine::LogType::Exception) {
        return;
    }
    // The last record is the message just captured: FlushPending ran before it, and a trim in
    // Append cuts from the middle, never from the end.
    RunCrashPath(m_messages.back());
}

void GameLogger::Record(const std::string& message, const std::string& stacktrace, engine::LogType type) {
    GameLogMessage record;
    record.type = type;
    // The time is taken when the record is made, so a message from another thread carries the time
    // of the flush.
    record.time = static_cast<float>(m_engine.Time().time);
    record.message = Redactor().Redact(message);
    // A trace on a plain message is dropped, which keeps the many ordinary lines small in memory
    // and in the files.
    if (!stacktrace.empty() && type != engine::LogType::Log) {
        record.stacktrace = Redactor().Redact(stacktrace);
    }
    Append(std::move(record));
}

void GameLogger::Append(GameLogMessage record) {
    m_messages.push_back(std::move(record));
    // At 4096 records, those at index 2048 to 3071 go and 3072 remain: the first 2048 and the
    // newest 1024. The next trim comes 1024 records later, so the cost of shifting is spread over
    // many appends.
    if (m_messages.size() >= CAPACITY) {
        const auto first = m_messages.begin() + static_cast<std::ptrdiff_t>(KEEP_HEAD);
        m_messages.erase(first, first + static_cast<std::ptrdiff_t>(TRIM_COUNT));
    }
}

void GameLogger::FlushPending() {
    std::vector<PendingMessage> pending;
    {
        std::lock_guard lock(m_pending_mutex);
        // Swapping keeps the lock short: masking and recording run with the mutex free, so other
        // threads can go on queueing. What they add meanwhile waits for the next flush.
        pending.swap(m_pending);
    }
    for (const PendingMessage& message : pending) {
        Record(message.message, message.stacktrace, message.type);
    }
}

// The order of checks matters. A blocked message returns before it is counted, while an error that
// is counted stays counted even if uploads are not allowed, the trace is a repeat or the delay
// holds it back.
void GameLogger::RunCrashPath(const GameLogMessage& captured) {
    // A copy: the upload below appends records and may move the list.
    const GameLogMessage record = captured;
    FlagScope in_crash_path(m_in_crash_path);
    if (IsBlocked(record.message)) {
        warning("Send CrashLogs Blocked from Inner Dictionary");
        return;
    }
    ++m_cur_crashes_for_session;
    // With a limit of 20, the 20th counted error adds the marker and is not uploaded itself, so
    // only errors 1 to 19 can be. The marker goes straight to Append, which keeps it from being
    // counted as an error, and m_marker_written keeps it to one per logger even if Init changes
    // the limit later.
    if (m_cur_crashes_for_session >= m_max_crash_for_session && !m_marker_written) {
        m_marker_written = true;
        Append(GameLogMessage{engine::LogType::Error, static_cast<float>(m_engine.Time().time),
                              std::string(CRASH_MARKER), std::nullopt});
    }
    if (!m_hooks.crash_logs_allowed || !m_hooks.crash_logs_allowed()) {
        return;
    }
    if (m_cur_crashes_for_session >= m_max_crash_for_session) {
        return;
    }
    // Errors logged by the game itself carry no trace; their text tells them apart instead.
    const std::string& identity = record.stacktrace ? *record.stacktrace : record.message;
    // The comparison is on the whole masked text, so two errors that differ in a single number,
    // say, count as distinct.
    if (std::find(m_exceptions_stacktrace.begin(), m_exceptions_stacktrace.end(), identity) !=
        m_exceptions_stacktrace.end()) {
        return;
    }
    bool started = false;
    {
        // HasCrashLog() is true just for the duration of this call, so an uploader can ask it
        // while the text is being handed over.
        FlagScope has_crash_log(m_has_crash_log);
        started = SendLogs(false, LogUploadKind::Crash, false);
    }
    // SendLogs also returns false for the delay, a missing uploader or a failed upload.
    // Remembering the identity in those cases would suppress the error for good.
    if (started) {
        m_exceptions_stacktrace.push_back(identity);
    }
}

bool GameLogger::IsBlocked(const std::string& message) const {
    return std::any_of(m_not_send_crashes.begin(), m_not_send_crashes.end(),
                       [&](const std::regex& pattern) { return std::regex_search(message, pattern); });
}

bool GameLogger::SendLogs(bool send_all, LogUploadKind kind, bool by_server) {
    if (m_uploading) {
        return false;
    }
    if (!m_hooks.is_game_alive || !m_hooks.is_game_alive()) {
        return false;
    }
    const int64_t now = ServerNow();
    // The bound itself is still inside the delay: with a last upload at 1000 and a delay of 60, a
    // call at 1060 is refused and one at 1061 goes through. Before the first upload there is no
    // time to compare with.
    if (!by_server && m_last_logs_time && now <= *m_last_logs_time + CrashlogDelay()) {
        return false;
    }
    // The logger's own channel, once Init has made one, takes precedence over the game's.
    ILogUploader* uploader = m_query_manager ? m_query_manager.get() : GameUploader();
    if (!uploader) {
        return false;
    }
    // Set before the text is built, because reading saved files can log errors, and those would
    // otherwise enter the crash path from inside this upload.
    FlagScope uploading(m_uploading);
    try {
        const std::string text = GetLogsSting(send_all);
        uploader->SendLog(kind, text, std::nullopt);
    } catch (const std::exception& e) {
        warning(std::string("[GameLogger] Log upload failed: ") + e.what());
        return false;
    }
    // An upload the server asked for leaves the time alone, so it does not hold back the next
    // crash upload. A failed one returned earlier and does not start the delay either.
    if (!by_server) {
        m_last_logs_time = now;
    }
    return true;
}

// Goes to the game's uploader even when the logger has its own channel, and neither checks nor
// starts the crash delay.
bool GameLogger::SendLastLogs() {
    if (m_uploading || !m_hooks.is_game_alive || !m_hooks.is_game_alive()) {
        return false;
    }
    ILogUploader* uploader = GameUploader();
    if (!uploader) {
        return false;
    }
    FlagScope uploading(m_uploading);
    try {
        const std::string text = GetLastLogSting();
        if (text.empty()) {
            return false;
        }
        uploader->SendLog(LogUploadKind::Common, text, std::nullopt);
    } catch (const std::exception& e) {
        warning(std::string("[GameLogger] Log upload failed: ") + e.what());
        return false;
    }
    return true;
}

// The steps run in a fixed order: flush, check the room, write, and only then rotate. A failure at
// any step up to the write returns with the older files untouched.
bool GameLogger::Save() {
    try {
        FlushPending();
        engine::FileSystem* files = m_engine.Files();
        if (!files) {
            return false;
        }
        const std::string text = MessagesJson(false);
        // Checked before anything is deleted: a full device must not cost the player the logs already saved.
        if (!HasRoomFor(text)) {
            return false;
        }
        const std::string name = LocalTimeName();
        const engine::FileResult<void> written = files->WriteText(engine::Folder::Persistent, LogsEntry(name), text);
        if (!written) {
            warning("[GameLogger] Save failed: " + written.GetError().ToString());
            return false;
        }
        std::vector<std::string> old_files = GetFileNamesSavedLogs();
        // The listing already holds the file just written. Taking it out leaves only older files,
        // so the new one can never be picked for deletion.
        std::erase(old_files, name);
        // MaxLogs() is at least 1, so this cannot wrap below zero. With 3 to keep and 5 old files,
        // indexes 0 to 2, the oldest, are deleted, and 2 old files stay beside the new one. The
        // loop adds instead of subtracting because size minus keep_old would wrap when there are
        // few files.
        const auto keep_old = static_cast<std::size_t>(MaxLogs() - 1);
        for (std::size_t index = 0; index + keep_old < old_files.size(); ++index) {
            files->Delete(engine::Folder::Persistent, LogsEntry(old_files[index]));
        }
        return true;
    } catch (const std::exception& e) {
        try {
            warning(std::string("[GameLogger] Save failed: ") + e.what());
        } catch (...) {
            // Saving never throws, not even when reporting its own failure fails.
        }
        return false;
    } catch (...) {
        return false;
    }
}

bool GameLogger::HasRoomFor(std::string_view text) {
    if (m_hooks.has_room_for) {
        return m_hooks.has_room_for(text);
    }
    engine::FileSystem* files = m_engine.Files();
    if (!files) {
        return false;
    }
    const engine::FileResult<uint64_t> free_bytes = files->FreeBytes(engine::Folder::Persistent);
    if (!free_bytes) {
        // Unknown free space: let the write itself find out.
        return true;
    }
    // The need is rounded up and the free space down, and the free side must be strictly larger. A
    // text of 1.5 MB needs 2, so 2.9 MB free counts as 2 and is refused, while 3 MB is enough.
    const uint64_t need_mb = (text.size() + MEGABYTE - 1) / MEGABYTE;
    const uint64_t free_mb = free_bytes.Value() / MEGABYTE;
    if (need_mb < free_mb) {
        return true;
    }
    warning("No available disk space to save logs");
    return false;
}

int64_t GameLogger::ServerNow() const {
    if (m_hooks.server_now) {
        return m_hooks.server_now();
    }
    // The clock gives milliseconds, while the crash delay is compared in whole seconds.
    return m_engine.GetClock().UtcNowMs() / 1000;
}

ILogUploader* GameLogger::GameUploader() const {
    return m_hooks.game_uploader ? m_hooks.game_uploader() : nullptr;
}

std::string GameLogger::MessagesJson(bool pretty) const {
    engine::json::Json list = engine::json::Json::array();
    for (const GameLogMessage& record : m_messages) {
        list.push_back(record.ToJson());
    }
    return pretty ? engine::json::DumpPretty(list) : engine::json::Dump(list);
}

std::string GameLogger::LocalTimeName() const {
    const engine::LocalTime now = m_engine.GetClock().LocalNow();
    // Zero padding gives every field a fixed width, so sorting names as text also sorts them by
    // time. Unpadded, month 10 would come before month 9. The rotation and the newest-first order
    // depend on it.
    return fmt::format("{:04}-{:02}-{:02}_{:02}-{:02}-{:02}{}", now.year, now.month, now.day, now.hour, now.minute,
                       now.second, LOG_EXTENSION);
}

std::string GameLogger::GetCurrentLog() {
    // Records were masked at capture, but a secret registered after that is only caught by masking
    // the finished text again.
    return Redactor().Redact(GenerateLogString({GetCurrentLogFile()}));
}

std::string GameLogger::GetLogsSting(bool send_all) {
    std::vector<LogFile> logs{GetCurrentLogFile()};
    if (send_all) {
        std::vector<LogFile> saved = GetSavedLogFiles();
        logs.insert(logs.end(), std::make_move_iterator(saved.begin()), std::make_move_iterator(saved.end()));
    }
    // Saved files may come from a build that did not mask secrets yet.
    return Redactor().Redact(GenerateLogString(logs));
}

std::string GameLogger::GetLastLogSting() {
    std::vector<LogFile> saved = GetSavedLogFiles();
    if (saved.empty()) {
        return "";
    }
    // The list is newest first, so cutting it to one entry keeps the latest save.
    saved.resize(1);
    return Redactor().Redact(GenerateLogString(saved));
}

GameLogger::LogFile GameLogger::GetCurrentLogFile() {
    FlushPending();
    return LogFile{"Current Log: " + LocalTimeName(), MessagesJson(true)};
}

std::vector<GameLogger::LogFile> GameLogger::GetSavedLogFiles() {
    std::vector<std::string> names = GetFileNamesSavedLogs();
    // Names come oldest first; uploads and GetLastLogSting want the newest in front.
    std::reverse(names.begin(), names.end());
    const std::string folder = GetLogsPath();
    std::vector<LogFile> logs;
    logs.reserve(names.size());
    for (const std::string& name : names) {
        logs.push_back(LogFile{"Saved Log: " + (std::filesystem::path(folder) / name).string(), LoadLog(name)});
    }
    return logs;
}

std::vector<std::string> GameLogger::GetFileNamesSavedLogs() {
    engine::FileSystem* files = m_engine.Files();
    if (!files) {
        return {};
    }
    // Called for its side effect: it creates the folder, so the listing below also works before
    // the first save.
    if (GetLogsPath().empty()) {
        error("[GameLogger] Error GetFileNamesSavedLogs\r\ncannot create the folder");
        return {};
    }
    const engine::FileResult<std::vector<std::string>> listed = files->List(engine::Folder::Persistent, LOGS_FOLDER);
    if (!listed) {
        error("[GameLogger] Error GetFileNamesSavedLogs\r\n" + listed.GetError().ToString());
        return {};
    }
    std::vector<std::string> names;
    for (const std::string& name : listed.Value()) {
        // Other files in the folder are left out here, which keeps them out of uploads and out of
        // the rotation's deletions.
        if (EndsWith(name, LOG_EXTENSION)) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string GameLogger::LoadLog(const std::string& filename) {
    engine::FileSystem* files = m_engine.Files();
    std::string failure = "no file root";
    if (files) {
        engine::FileResult<std::string> read = files->ReadText(engine::Folder::Persistent, LogsEntry(filename));
        if (read) {
            return std::move(read).Value();
        }
        failure = read.GetError().ToString();
    }
    error("[GameLogger] Error LoadLog" + filename + "\r\n" + failure);
    // The error text stands in for the content, so one unreadable file does not stop an upload of
    // the others.
    return "Error LoadLog " + filename + "\r\n" + failure;
}

std::string GameLogger::GetLogsPath() {
    engine::FileSystem* files = m_engine.Files();
    if (!files) {
        return "";
    }
    const std::filesystem::path folder = files->PersistentPath() / std::string(LOGS_FOLDER);
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    // An error from creating the folder does not matter if the folder is there anyway.
    if (code && !std::filesystem::is_directory(folder)) {
        return "";
    }
    return folder.string();
}

std::string GameLogger::GenerateLogString(const std::vector<LogFile>& logs) {
    const std::string rule(TITLE_RULE_LENGTH, '=');
    std::string out;
    for (const LogFile& log : logs) {
        out += rule + " " + log.title + " " + rule + "\n";
        out += "\n";
        out += log.text + "\n";
        out += "\n";
    }
    return out;
}

std::string GameLogger::GetMessagesAsString() {
    FlushPending();
    std::string out;
    for (const GameLogMessage& record : m_messages) {
        out += record.ToString();
    }
    return out;
}

// For a third line "at Foo.Bar () in C:\src\Foo.cs:12" the greedy pattern matches up to the last
// "cs", the cut after the last backslash leaves "Foo.cs", and the cut at the first full stop
// leaves "Foo". A trace with fewer than three lines gives an empty name.
std::string GameLogger::getClassNameFromStackTrace(const std::string& stacktrace) {
    std::size_t start = 0;
    for (int line = 0; line < 2; ++line) {
        const std::size_t end = stacktrace.find('\n', start);
        if (end == std::string::npos) {
            return "";
        }
        start = end + 1;
    }
    std::size_t end = stacktrace.find('\n', start);
    std::string third = stacktrace.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!third.empty() && third.back() == '\r') {
        third.pop_back();
    }
    if (third.size() > CLASS_NAME_LINE_LIMIT) {
        third.resize(CLASS_NAME_LINE_LIMIT);
    }
    static const std::regex pattern{std::string(PATTERN)};
    std::smatch match;
    if (!std::regex_search(third, match, pattern)) {
        return "";
    }
    std::string name = match.str();
    if (const std::size_t slash = name.rfind('\\'); slash != std::string::npos) {
        name = name.substr(slash + 1);
    }
    if (const std::size_t dot = name.find('.'); dot != std::string::npos) {
        name = name.substr(0, dot);
    }
    return name;
}

std::string_view GameLogger::getLogTypeChar(Level level) {
    switch (level) {
    case Level::Error:
        return "E";
    case Level::Assert:
        return "A";
    case Level::Warning:
        return "W";
    case Level::Log:
        return "D";
    case Level::Info:
        return "I";
    }
    // Reached only by a value outside the enumeration, which is treated like Log.
    return "D";
}

void GameLogger::PromiseOnUnhandledException(const engine::Error& error_value) {
    std::string detail;
    if (!error_value.Kind().empty()) {
        detail = error_value.Kind();
    }
    // Goes through error(), so with capture on a rejection is recorded, counted and uploaded like
    // other errors, with this text as its identity.
    error("[Logger] Promise Exception: " + error_value.Message() + "\n" + detail);
}

// The reference is to the live list: a later capture can add to it or trim it, so elements and
// iterators must not be kept. Main thread only, as the list has no lock.
const std::vector<GameLogMessage>& GameLogger::Messages() {
    FlushPending();
    return m_messages;
}

} // namespace core
