/*
 * Serves each accepted connection through a socket stream that buffers reads and refuses them once
 * the current request's deadline has passed. The connection loop waits for a request's first byte,
 * starts a new deadline and hands the stream to the library, which reads the request and writes
 * the answer through it. One stream lives as long as its connection, so bytes read ahead of one
 * request are kept for the next. The loop ends on a failure, a close, the request limit, a passed
 * deadline or the server's stop, and then the socket is closed.
 */
#include "server/deadline_http_server.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace server {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t READ_BUFFER_BYTES = 4096;
// How often a keep-alive wait looks whether the server has stopped.
constexpr int STOP_CHECK_MS = 20;

// Gives whole milliseconds, the unit poll takes, and cuts off the rest: 1 s and 500000 us give
// 1500 ms, 0 s and 900 us give 0.
std::chrono::milliseconds Duration(time_t seconds, time_t microseconds) {
    return std::chrono::seconds(seconds) + std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::microseconds(microseconds));
}

// >0 ready, 0 time-out, <0 error.
int WaitFor(socket_t sock, short events, std::chrono::milliseconds timeout) {
    pollfd descriptor{sock, events, 0};
    // poll takes a negative time-out as no limit at all, so a deadline already behind must become
    // 0.
    const int milliseconds = static_cast<int>(std::max<std::chrono::milliseconds::rep>(timeout.count(), 0));
    int result = 0;
    do {
        result = poll(&descriptor, 1, milliseconds);
    } while (result < 0 && errno == EINTR);
    return result;
}

// On failure `ip` and `port` keep the values the caller gave them.
void AddressOf(socket_t sock, bool peer, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if ((peer ? getpeername(sock, generic, &length) : getsockname(sock, generic, &length)) != 0) {
        return;
    }
    std::array<char, NI_MAXHOST> host{};
    std::array<char, NI_MAXSERV> service{};
    if (getnameinfo(generic, length, host.data(), host.size(), service.data(), service.size(),
                    NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host.data();
        port = std::atoi(service.data());
    }
}

// A connection's socket for the library's request handling: buffered reads that each wait at most the read
// time-out and never past the current request's deadline.
class DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(socket_t sock, std::chrono::milliseconds read_timeout, std::chrono::milliseconds write_timeout)
        : m_sock(sock), m_read_timeout(read_timeout), m_write_timeout(write_timeout) {}

    void StartRequest(Clock::time_point deadline) { m_deadline = deadline; }
    bool HasBuffered() const { return m_offset < m_size; }
    // A read was refused for the deadline: the rest of that request may still come, so nothing after it can be
    // read as a request of its own.
    bool DeadlinePassed() const { return m_deadline_passed; }

    bool is_readable() const override {
        if (HasBuffered()) {
            return true;
        }
        // With 3 s left and a read time-out of 5 s, a silent client ends the wait at the deadline
        // and the flag below becomes true; with 9 s left the wait ends after 5 s and it becomes
        // false.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now());
        if (left.count() > 0 && WaitFor(m_sock, POLLIN, std::min(left, m_read_timeout)) > 0) {
            return true;
        }
        // Whether the wait ended at the deadline rather than at the read time-out.
        m_deadline_passed = left <= m_read_timeout;
        return false;
    }

    bool is_writable() const override { return WaitFor(m_sock, POLLOUT, m_write_timeout) > 0 && IsAlive(); }

    // Refills the buffer only when it is empty and then hands out at most what it holds, so a call
    // may return less than `size`. Returns 0 when the peer has closed, -1 when the wait or the
    // receive failed.
    ssize_t read(char* ptr, size_t size) override {
        if (!HasBuffered()) {
            if (!is_readable()) {
                return -1;
            }
            const ssize_t got = Receive(m_buffer.data(), m_buffer.size());
            if (got <= 0) {
                return got;
            }
            m_offset = 0;
            m_size = static_cast<std::size_t>(got);
        }
        const std::size_t count = std::min(size, m_size - m_offset);
        std::memcpy(ptr, m_buffer.data() + m_offset, count);
        m_offset += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) {
            return -1;
        }
        ssize_t sent = 0;
        do {
            // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE, which ends
            // the process by default.
            sent = send(m_sock, ptr, size, MSG_NOSIGNAL);
        } while (sent < 0 && errno == EINTR);
        return sent;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { AddressOf(m_sock, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { AddressOf(m_sock, false, ip, port); }
    socket_t socket() const override { return m_sock; }

private:
    ssize_t Receive(char* ptr, std::size_t size) const {
        ssize_t got = 0;
        do {
            got = recv(m_sock, ptr, size, 0);
        } while (got < 0 && errno == EINTR);
        return got;
    }

    // False once the peer has closed its side: an answer to it would only fail.
    bool IsAlive() const {
        if (WaitFor(m_sock, POLLIN, std::chrono::milliseconds(0)) == 0) {
            return true;
        }
        char byte = 0;
        ssize_t got = 0;
        do {
            // Peeking leaves the byte in the socket for the next read. A socket that is readable
            // but yields 0 bytes has been closed by the peer.
            got = recv(m_sock, &byte, 1, MSG_PEEK);
        } while (got < 0 && errno == EINTR);
        return got > 0;
    }

    socket_t m_sock;
    std::chrono::milliseconds m_read_timeout;
    std::chrono::milliseconds m_write_timeout;
    // Already past after construction, so a read that has to wait is refused until StartRequest
    // sets a deadline.
    Clock::time_point m_deadline = Clock::now();
    mutable bool m_deadline_passed = false;
    std::array<char, READ_BUFFER_BYTES> m_buffer{};
    // The unread bytes lie from m_offset up to m_size; when the two are equal the buffer is empty.
    std::size_t m_offset = 0;
    std::size_t m_size = 0;
};

} // namespace

void DeadlineHttpServer::SetBacklog(int connections) {
    const socket_t listening = svr_sock_;
    if (listening != INVALID_SOCKET) {
        // Listening again on a listening socket only changes its backlog.
        ::listen(listening, connections);
    }
}

bool DeadlineHttpServer::WaitForRequest(socket_t sock) const {
    const auto until = Clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
    while (svr_sock_ != INVALID_SOCKET) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        // Waits in slices of at most 20 ms, so that the loop condition soon sees a stop.
        const int ready = WaitFor(sock, POLLIN, std::clamp(left, std::chrono::milliseconds(0),
                                                           std::chrono::milliseconds(STOP_CHECK_MS)));
        if (ready != 0) {
            return ready > 0;
        }
        if (left.count() <= 0) {
            return false;
        }
    }
    return false;
}

bool DeadlineHttpServer::process_and_close_socket(socket_t sock) {
    DeadlineStream stream(sock, Duration(read_timeout_sec_, read_timeout_usec_),
                          Duration(write_timeout_sec_, write_timeout_usec_));
    bool ok = false;
    for (std::size_t left = keep_alive_max_count_;
         left > 0 && svr_sock_ != INVALID_SOCKET && (stream.HasBuffered() || WaitForRequest(sock)); --left) {
        // The clock starts here, when the first byte is at hand, so idle keep-alive time does not
        // count against the request.
        stream.StartRequest(Clock::now() + m_deadline);
        bool connection_closed = false;
        ok = process_request(stream, left == 1, connection_closed, nullptr);
        if (!ok || connection_closed || stream.DeadlinePassed()) {
            break;
        }
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}

} // namespace server
