#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Ordered by severity: everything from Warning on is echoed.
enum class LogType { Log, Warning, Error, Assert, Exception };

std::string_view LogTypeName(LogType type);

// Where the game's log messages go: subscribers (crash reporters, the in-game console, tests) and, for
// warnings and worse, stderr.
//
// Delivery is queued: a message emitted while another is being delivered (from a subscriber, or from another
// thread) waits until the current one has reached every subscriber, so subscribers always see messages in
// order and logging from a subscriber never recurses. Subscribers run on the thread that is delivering, one
// message at a time. A subscriber added during delivery receives the next message; one removed during
// delivery receives nothing more. A subscriber that throws is reported on stderr and the others still run.
class LogSink {
public:
    using Subscriber = std::function<void(const std::string& message, const std::string& trace, LogType type)>;

    void Emit(std::string_view message, std::string_view trace, LogType type);
    int Subscribe(Subscriber subscriber);
    void Unsubscribe(int token);
    void SetEcho(bool echo);
    // Whether a plain message (LogType::Log) would reach anyone: such messages are never echoed, so only a
    // subscriber takes them. Callers skip building debug lines nobody reads.
    bool TakesPlainMessages() const;

private:
    struct Entry {
        int token;
        Subscriber subscriber;
    };
    struct Message {
        std::string text;
        std::string trace;
        LogType type;
    };

    bool IsSubscribed(int token) const;
    void Echo(const Message& message) const;

    mutable std::mutex m_mutex;
    std::vector<Entry> m_subscribers;
    std::deque<Message> m_queue;
    int m_next_token = 1;
    bool m_delivering = false;
    bool m_echo = true;
};

} // namespace engine
