// The real TCP client on Asio, polled from the main thread. Kept to this one file: it is slow to compile.
#include "engine/tcp_connection.h"

#include <algorithm>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <poll.h>
#include <vector>

namespace engine {

namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using boost::system::error_code;

// The context has no thread of its own: the connect handler runs only while PollConnect or Close
// polls it, so state changes happen inside the caller's own calls. Once connected, the other
// methods work on the socket directly and turn its errors into TcpSocketError.
class AsioTcpConnection final : public TcpConnection {
public:
    AsioTcpConnection() : m_socket(m_ioc) {}

    ~AsioTcpConnection() override { Close(); }

    void StartConnect(const std::string& host, int port) override {
        // One attempt per object: the flag is set before the port and the name are checked, so a
        // call that throws uses it up as well.
        if (m_started) {
            return;
        }
        m_started = true;
        if (port <= 0 || port > 65535) {
            throw TcpSocketError("port " + std::to_string(port) + " is out of range");
        }
        error_code ec;
        std::vector<tcp::endpoint> endpoints;
        // A parse error here is no failure; it means that host is a name.
        const asio::ip::address literal = asio::ip::make_address(host, ec);
        if (!ec) {
            endpoints.emplace_back(literal, static_cast<unsigned short>(port));
        } else {
            // A name is looked up here, the one step that may wait; addresses need no lookup.
            tcp::resolver resolver(m_ioc);
            const tcp::resolver::results_type results = resolver.resolve(host, std::to_string(port), ec);
            if (ec) {
                throw TcpSocketError("cannot resolve " + host + ": " + ec.message());
            }
            for (const auto& entry : results) {
                endpoints.push_back(entry.endpoint());
            }
        }
        // Tries the endpoints in turn until one accepts. Nothing is reported from here: the
        // handler waits for a poll of the context, and it uses this object, which must therefore
        // outlive it.
        asio::async_connect(m_socket, endpoints, [this](const error_code& result, const tcp::endpoint&) {
            m_connect_result = result;
            m_status = result ? ConnectStatus::Failed : ConnectStatus::Connected;
            m_connected = !result;
        });
    }

    ConnectStatus PollConnect() override {
        if (m_status == ConnectStatus::Pending && m_started) {
            error_code ignored;
            // Runs whatever handlers are ready and returns without waiting, so the status stays
            // Pending until a later call finds the connect finished.
            m_ioc.poll(ignored);
        }
        return m_status;
    }

    std::string ConnectError() const override { return m_connect_result.message(); }

    // Built from local state alone, with no question to the network. A peer that has closed still
    // counts as connected here; PollReadable followed by PeekOne finds that out.
    bool ReportsConnected() const override { return m_connected && m_socket.is_open(); }

    bool PollReadable() override {
        if (!m_socket.is_open()) {
            throw TcpSocketError("the socket is closed");
        }
        pollfd entry{m_socket.native_handle(), POLLIN, 0};
        // A timeout of 0 makes this a plain check that returns at once.
        const int ready = ::poll(&entry, 1, 0);
        if (ready < 0) {
            Broken();
            throw TcpSocketError("poll failed");
        }
        // A hang-up or an error counts as readable too, so the caller goes on to PeekOne and
        // learns the cause there.
        return ready > 0 && (entry.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    }

    // Returns 1 when data is waiting and 0 when the peer has ended its side. The byte is left in
    // place for Read. The receive waits if nothing has arrived, so call it after PollReadable
    // returns true.
    std::size_t PeekOne() override {
        uint8_t byte = 0;
        error_code ec;
        const std::size_t got = m_socket.receive(asio::buffer(&byte, 1), tcp::socket::message_peek, ec);
        if (ec == asio::error::eof) {
            return 0;
        }
        if (ec) {
            Broken();
            throw TcpSocketError(ec.message());
        }
        return got;
    }

    std::size_t Available() override {
        error_code ec;
        const std::size_t count = m_socket.available(ec);
        if (ec) {
            Broken();
            throw TcpSocketError(ec.message());
        }
        return count;
    }

    std::size_t Read(uint8_t* buffer, std::size_t max) override {
        // Only what is there already, so the read never waits.
        const std::size_t count = std::min(max, Available());
        // 0 means only that no bytes are waiting, or that max was 0; it does not mean the peer
        // closed, which PeekOne tells apart.
        if (count == 0) {
            return 0;
        }
        error_code ec;
        const std::size_t got = m_socket.read_some(asio::buffer(buffer, count), ec);
        if (ec) {
            Broken();
            throw TcpSocketError(ec.message());
        }
        return got;
    }

    bool CanWrite() const override { return ReportsConnected(); }

    void Write(std::string_view bytes) override {
        error_code ec;
        // Sends all the bytes before returning, so it can wait while the peer is slow to take
        // them. After an error, part of them may already have gone out.
        asio::write(m_socket, asio::buffer(bytes.data(), bytes.size()), ec);
        if (ec) {
            Broken();
            throw TcpSocketError(ec.message());
        }
    }

    void Close() override {
        m_connected = false;
        error_code ignored;
        if (m_socket.is_open()) {
            // Shutdown reports an error on a socket that never connected; it is ignored because
            // the close follows either way.
            m_socket.shutdown(tcp::socket::shutdown_both, ignored);
            m_socket.close(ignored);
        }
        // Must come after the close, which is what cancels the connect and makes its handler ready
        // to run.
        if (m_status == ConnectStatus::Pending && m_started) {
            // The cancelled connect reports itself; nothing is left queued on the context.
            m_ioc.poll(ignored);
        }
    }

private:
    // A failed read or write leaves the socket open but no longer connected, as the platform reports it.
    void Broken() { m_connected = false; }

    // Declared before the socket, which is built on it and has to be destroyed first.
    asio::io_context m_ioc;
    tcp::socket m_socket;
    bool m_started = false;
    bool m_connected = false;
    // Also Pending before StartConnect, which is why the polling conditions test m_started as
    // well.
    ConnectStatus m_status = ConnectStatus::Pending;
    error_code m_connect_result;
};

class AsioTcpConnectionFactory final : public TcpConnectionFactory {
public:
    std::unique_ptr<TcpConnection> Create() override { return std::make_unique<AsioTcpConnection>(); }
};

} // namespace

std::unique_ptr<TcpConnectionFactory> MakeTcpConnectionFactory() {
    return std::make_unique<AsioTcpConnectionFactory>();
}

} // namespace engine
