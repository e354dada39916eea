/*
 * Runs a small push server on a background thread so that a client can be tested over real
 * sockets. Each turn of the loop polls the sockets, accepts at most one client, reads and answers
 * commands, then sends what was published and finally carries out a requested drop. The test's
 * thread never touches the clients: it leaves messages and the drop request under the mutex, and
 * the loop picks them up. The sockets are closed by the destructor only once the thread has been
 * joined.
 */
#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace network::testing {

// A loopback push server speaking the subscribed mode of RESP, enough for the TCP channel: it answers
// "subscribe {name}" with the confirmation, "ping" with "pong", and Publish sends a message to the clients
// subscribed to a channel. One thread; port chosen at start.
class RespTestServer {
public:
    RespTestServer() {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, which getsockname reads back below, so
        // servers in parallel test runs do not collide.
        address.sin_port = 0;
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(m_listen, 8) != 0) {
            // Leaves the port at 0 and starts no thread; a test can check Port() to notice this.
            return;
        }
        socklen_t length = sizeof(address);
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Started last, when the listening socket is ready and all members are initialised.
        m_thread = std::thread([this] { Run(); });
    }
    ~RespTestServer() {
        // The loop sees the flag within one poll timeout of 5 ms. Joining comes before the
        // closing, because until then the thread still uses the client list and the descriptors.
        m_stop = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
        for (Client& client : m_clients) {
            ::close(client.fd);
        }
        ::close(m_listen);
    }

    int Port() const { return m_port; }

    // Only queues the message. The loop sends it to clients subscribed at that moment, so a
    // message published before the server has handled the subscribe command reaches nobody.
    void Publish(const std::string& channel, const std::string& text) {
        std::lock_guard lock(m_mutex);
        m_outbox.push_back({channel, Bulk("message") + Bulk(channel) + Bulk(text), false});
    }
    // Ends every connection without a word.
    void DropAll() {
        std::lock_guard lock(m_mutex);
        m_drop = true;
    }
    // Every command line received, in order.
    std::vector<std::string> Commands() const {
        std::lock_guard lock(m_mutex);
        return m_commands;
    }
    std::size_t Accepted() const { return m_accepted.load(); }

private:
    // One connection. The buffer holds bytes of a line whose end has not arrived yet.
    struct Client {
        int fd = -1;
        std::string buffer;
        std::vector<std::string> channels;
    };
    struct Outgoing {
        std::string channel;
        std::string bytes;
        bool raw = false;
    };

    // The length is in bytes: Bulk("pong") is "$4\r\npong\r\n".
    static std::string Bulk(const std::string& text) {
        return "$" + std::to_string(text.size()) + "\r\n" + text + "\r\n";
    }

    // MSG_NOSIGNAL makes a write to a closed connection return an error instead of raising
    // SIGPIPE, which would end the whole test process.
    void Send(const Client& client, const std::string& bytes) {
        ::send(client.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }

    void Run() {
        while (!m_stop) {
            // Entry 0 is the listening socket and entry i belongs to m_clients[i - 1]. The list is
            // rebuilt each turn, so this pairing holds after clients are added or cleared.
            std::vector<pollfd> entries{{m_listen, POLLIN, 0}};
            for (const Client& client : m_clients) {
                entries.push_back({client.fd, POLLIN, 0});
            }
            ::poll(entries.data(), entries.size(), 5);
            if ((entries[0].revents & POLLIN) != 0) {
                const int fd = ::accept(m_listen, nullptr, nullptr);
                if (fd >= 0) {
                    // Appended at the end, so existing indexes stay valid; the new client has no
                    // poll entry yet and is first read on the next turn.
                    m_clients.push_back({fd, {}, {}});
                    ++m_accepted;
                }
            }
            for (std::size_t index = 1; index < entries.size() && index - 1 < m_clients.size(); ++index) {
                if ((entries[index].revents & (POLLIN | POLLHUP)) == 0) {
                    continue;
                }
                Client& client = m_clients[index - 1];
                // A longer command needs no loop here: the remaining bytes stay in the socket and
                // poll reports them again.
                char bytes[512];
                const ssize_t got = ::recv(client.fd, bytes, sizeof(bytes), 0);
                if (got <= 0) {
                    continue;
                }
                client.buffer.append(bytes, static_cast<std::size_t>(got));
                Handle(client);
            }
            std::vector<Outgoing> outbox;
            bool drop = false;
            {
                std::lock_guard lock(m_mutex);
                // Takes the whole queue under the lock and sends after releasing it, so Publish
                // never waits for a socket.
                outbox.swap(m_outbox);
                drop = std::exchange(m_drop, false);
            }
            for (const Outgoing& out : outbox) {
                for (const Client& client : m_clients) {
                    for (const std::string& channel : client.channels) {
                        if (channel == out.channel) {
                            Send(client, "*3\r\n" + out.bytes);
                        }
                    }
                }
            }
            // Comes after the sending, so messages taken in the same turn still go out. The
            // subscriptions vanish with the clients, and a client that reconnects must subscribe
            // again.
            if (drop) {
                for (Client& client : m_clients) {
                    ::close(client.fd);
                }
                m_clients.clear();
            }
        }
    }

    void Handle(Client& client) {
        std::size_t end = 0;
        // One read can bring several lines or part of one. Lines end at "\n" with an optional
        // "\r", so "ping\n" and "subscribe A\r\n" both work.
        while ((end = client.buffer.find('\n')) != std::string::npos) {
            std::string line = client.buffer.substr(0, end);
            client.buffer.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            {
                std::lock_guard lock(m_mutex);
                // Recorded before the reply goes out, so a client that has seen a confirmation
                // will find its command in Commands().
                m_commands.push_back(line);
            }
            if (line.rfind("subscribe ", 0) == 0) {
                // 10 is the length of "subscribe " with its space.
                const std::string channel = line.substr(10);
                client.channels.push_back(channel);
                // The third element is the client's channel count as an integer, ":1" after its
                // first subscription.
                Send(client, "*3\r\n" + Bulk("subscribe") + Bulk(channel) + ":" +
                                 std::to_string(client.channels.size()) + "\r\n");
            } else if (line == "ping") {
                Send(client, Bulk("pong"));
            }
        }
    }

    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
    // The two atomics are shared between the threads without the mutex.
    std::atomic<bool> m_stop{false};
    std::atomic<std::size_t> m_accepted{0};
    // The server thread's own.
    std::vector<Client> m_clients;
    // Guards the three members below, which both the test's thread and the server thread use.
    mutable std::mutex m_mutex;
    std::vector<Outgoing> m_outbox;
    std::vector<std::string> m_commands;
    bool m_drop = false;
};

} // namespace network::testing
