/*
 * Queues each message and lets one thread at a time drain the queue, handing messages to stderr
 * and to the subscribers. The mutex guards the queue, the subscriber list and the flags, but is
 * released while a message is echoed and delivered. Callbacks may therefore call back into the
 * sink.
 */
#include "engine/log_sink.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <utility>

namespace engine {

std::string_view LogTypeName(LogType type) {
    switch (type) {
    case LogType::Log:
        return "Log";
    case LogType::Warning:
        return "Warning";
    case LogType::Error:
        return "Error";
    case LogType::Assert:
        return "Assert";
    case LogType::Exception:
        return "Exception";
    }
    return "Log";
}

void LogSink::Emit(std::string_view message, std::string_view trace, LogType type) {
    std::unique_lock lock(m_mutex);
    m_queue.push_back(Message{std::string(message), std::string(trace), type});
    // Whoever is delivering picks the message up in the loop below, so Emit can return before its
    // message has reached anyone.
    if (m_delivering) {
        return;
    }
    m_delivering = true;
    while (!m_queue.empty()) {
        const Message current = std::move(m_queue.front());
        m_queue.pop_front();
        // The flag and the list are copied under the lock, since both may change once it is
        // released.
        const bool echo = m_echo;
        // Delivered to those subscribed when the message comes up, in subscription order.
        const std::vector<Entry> subscribers = m_subscribers;
        // The mutex is not recursive: a subscriber calling Emit or Unsubscribe with it held would
        // deadlock.
        lock.unlock();

        if (echo && current.type != LogType::Log) {
            Echo(current);
        }
        for (const Entry& entry : subscribers) {
            // The copied list can be out of date, as an earlier subscriber may have removed this
            // one.
            if (!IsSubscribed(entry.token)) {
                continue;
            }
            try {
                entry.subscriber(current.text, current.trace, current.type);
            } catch (const std::exception& e) {
                std::cerr << "[LogSink] subscriber " << entry.token << " threw: " << e.what() << '\n';
            } catch (...) {
                std::cerr << "[LogSink] subscriber " << entry.token << " threw a non-standard exception\n";
            }
        }
        lock.lock();
    }
    // Cleared under the same lock that saw the queue empty, so no message can slip in between and
    // be left behind.
    m_delivering = false;
}

int LogSink::Subscribe(Subscriber subscriber) {
    std::lock_guard lock(m_mutex);
    // Tokens count up from 1 and are not reused after Unsubscribe.
    const int token = m_next_token++;
    m_subscribers.push_back(Entry{token, std::move(subscriber)});
    return token;
}

void LogSink::Unsubscribe(int token) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_subscribers, [token](const Entry& entry) { return entry.token == token; });
}

void LogSink::SetEcho(bool echo) {
    std::lock_guard lock(m_mutex);
    m_echo = echo;
}

bool LogSink::TakesPlainMessages() const {
    std::lock_guard lock(m_mutex);
    return !m_subscribers.empty();
}

bool LogSink::IsSubscribed(int token) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_subscribers.begin(), m_subscribers.end(),
                       [token](const Entry& entry) { return entry.token == token; });
}

void LogSink::Echo(const Message& message) const {
    std::cerr << '[' << LogTypeName(message.type) << "] " << message.text << '\n';
    if (!message.trace.empty()) {
        std::cerr << message.trace << '\n';
    }
}

} // namespace engine
