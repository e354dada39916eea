// The real web-socket client on Boost.Beast and Asio over OpenSSL. Kept to this one file: it is slow to compile.
#include "engine/web_socket.h"

#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace engine {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = asio::ssl;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using boost::system::error_code;

constexpr const char* USER_AGENT = "brantholm";
// Bytes of a message taken per read: a message is held at most this much past the size limit before it is refused.
constexpr std::size_t READ_CHUNK_BYTES = 64 * 1024;

bool IsAddressLiteral(const std::string& host) {
    error_code ec;
    asio::ip::make_address(host, ec);
    return !ec;
}

// The reason of a failed handshake, with OpenSSL's verdict on the certificate when that was what failed.
std::string HandshakeFailure(const char* phase, const error_code& ec, SSL* ssl) {
    std::string text = std::string(phase) + ": " + ec.message();
    if (ssl != nullptr) {
        const long verdict = SSL_get_verify_result(ssl);
        if (verdict != X509_V_OK) {
            text += " (";
            text += X509_verify_cert_error_string(verdict);
            text += ")";
        }
    }
    return text;
}

class BeastWebSocket final : public WebSocket {
public:
    BeastWebSocket(std::string url, WebSocketAddress address, std::shared_ptr<ssl::context> tls,
                   const WebSocketOptions& options)
        : WebSocket(std::move(url)), m_address(std::move(address)), m_tls(std::move(tls)),
          m_max_message_bytes(options.max_message_bytes), m_timeout(options.handshake_timeout), m_resolver(m_ioc),
          m_ws(m_ioc, *m_tls) {}

    ~BeastWebSocket() override {
        // Nothing of the connection may run once the socket is gone.
        m_ioc.stop();
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }

    WebSocketState State() const override { return m_state.load(); }

    void Connect() override {
        if (m_started) {
            return;
        }
        m_started = true;
        asio::post(m_ioc, [this] { Resolve(); });
        m_thread = std::thread([this] { m_ioc.run(); });
    }

    void Close(uint16_t code, const std::string& reason) override {
        WebSocketState state = m_state.load();
        while (state == WebSocketState::Connecting || state == WebSocketState::Open) {
            if (m_state.compare_exchange_weak(state, WebSocketState::Closing)) {
                break;
            }
        }
        if (state != WebSocketState::Connecting && state != WebSocketState::Open) {
            return;
        }
        if (!m_started) {
            m_state = WebSocketState::Closed;
            QueueClose(code);
            return;
        }
        asio::post(m_ioc, [this, code, reason] { StartClose(code, reason); });
    }

private:
    // --- everything below runs on the I/O thread ---

    void Resolve() {
        if (m_close_code) {
            Finish(*m_close_code);
            return;
        }
        m_resolver.async_resolve(m_address.host, std::to_string(m_address.port),
                                 [this](const error_code& ec, const tcp::resolver::results_type& results) {
                                     if (ec) {
                                         Fail("resolve", ec);
                                         return;
                                     }
                                     ConnectTcp(results);
                                 });
    }

    void ConnectTcp(const tcp::resolver::results_type& results) {
        beast::tcp_stream& tcp_stream = beast::get_lowest_layer(m_ws);
        tcp_stream.expires_after(m_timeout);
        tcp_stream.async_connect(results, [this](const error_code& ec, const tcp::endpoint&) {
            if (ec) {
                Fail("connect", ec);
                return;
            }
            HandshakeTls();
        });
    }

    void HandshakeTls() {
        SSL* native = m_ws.next_layer().native_handle();
        X509_VERIFY_PARAM* param = SSL_get0_param(native);
        const bool literal = IsAddressLiteral(m_address.host);
        const int named = literal ? X509_VERIFY_PARAM_set1_ip_asc(param, m_address.host.c_str())
                                  : X509_VERIFY_PARAM_set1_host(param, m_address.host.c_str(), 0);
        // Server name indication carries names only, never addresses.
        if (named != 1 || (!literal && SSL_set_tlsext_host_name(native, m_address.host.c_str()) != 1)) {
            Fail("TLS setup", error_code(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category()));
            return;
        }
        m_ws.next_layer().async_handshake(ssl::stream_base::client, [this, native](const error_code& ec) {
            if (ec) {
                m_failure = HandshakeFailure("TLS handshake", ec, native);
                Fail("TLS handshake", ec);
                return;
            }
            Upgrade();
        });
    }

    void Upgrade() {
        beast::get_lowest_layer(m_ws).expires_never();
        websocket::stream_base::timeout timeout;
        timeout.handshake_timeout = m_timeout;
        timeout.idle_timeout = websocket::stream_base::none();
        timeout.keep_alive_pings = false;
        m_ws.set_option(timeout);
        m_ws.set_option(websocket::stream_base::decorator(
            [](websocket::request_type& request) { request.set(beast::http::field::user_agent, USER_AGENT); }));
        // The size is checked here, not by Beast: a connection Beast fails for a big message ends in whatever the
        // TLS teardown meets, and the cause would be lost.
        m_ws.read_message_max(0);
        const bool default_port = m_address.port == 443;
        const std::string host = (m_address.host.find(':') != std::string::npos ? "[" + m_address.host + "]"
                                                                                 : m_address.host) +
                                 (default_port ? std::string() : ":" + std::to_string(m_address.port));
        m_ws.async_handshake(m_upgrade, host, m_address.target, [this](const error_code& ec) {
            if (ec) {
                std::string reason = "upgrade: " + ec.message();
                if (m_upgrade.result_int() != 0) {
                    reason += " (HTTP " + std::to_string(m_upgrade.result_int()) + ")";
                }
                m_failure = std::move(reason);
                Fail("upgrade", ec);
                return;
            }
            m_open = true;
            WebSocketState expected = WebSocketState::Connecting;
            if (!m_state.compare_exchange_strong(expected, WebSocketState::Open)) {
                // Closed by the game while the upgrade was on its way: it never hears of the open.
                StartClose(m_close_code.value_or(CLOSE_NORMAL), {});
                Read();
                return;
            }
            QueueOpen();
            Read();
        });
    }

    void Read() {
        m_ws.async_read_some(m_buffer, READ_CHUNK_BYTES, [this](const error_code& ec, std::size_t) {
            if (!ec) {
                if (m_close_code) {
                    // Closing: what still arrives is dropped until the close is answered.
                    m_buffer.consume(m_buffer.size());
                } else if (m_buffer.size() > m_max_message_bytes) {
                    m_buffer.consume(m_buffer.size());
                    QueueError("a message over " + std::to_string(m_max_message_bytes) + " bytes");
                    StartClose(CLOSE_TOO_BIG, {});
                } else if (m_ws.is_message_done()) {
                    QueueMessage(beast::buffers_to_string(m_buffer.data()));
                    m_buffer.consume(m_buffer.size());
                }
                Read();
                return;
            }
            if (m_close_code) {
                Finish(*m_close_code);
            } else if (ec == websocket::error::closed) {
                const uint16_t code = m_ws.reason().code;
                Finish(code == websocket::close_code::none ? CLOSE_NO_STATUS : code);
            } else {
                // The connection broke; what broke it is worth a line in the log.
                QueueError("read: " + ec.message());
                Finish(CLOSE_ABNORMAL);
            }
        });
    }

    void StartClose(uint16_t code, const std::string& reason) {
        if (m_finished) {
            return;
        }
        if (m_close_code && m_closing_sent) {
            return;
        }
        m_close_code = code;
        if (!m_open) {
            // Still connecting: whatever step is under way ends with operation_aborted and finishes with this code.
            m_resolver.cancel();
            error_code ignored;
            beast::get_lowest_layer(m_ws).socket().cancel(ignored);
            return;
        }
        m_closing_sent = true;
        m_ws.async_close(websocket::close_reason(static_cast<websocket::close_code>(code), reason), [this](const error_code& ec) {
            // The read that is under way ends once the server answers the close; a failed close ends it here.
            if (ec) {
                Finish(*m_close_code);
            }
        });
    }

    void Fail(const char* phase, const error_code& ec) {
        if (m_close_code) {
            Finish(*m_close_code);
            return;
        }
        QueueError(m_failure ? *m_failure : std::string(phase) + ": " + ec.message());
        Finish(CLOSE_ABNORMAL);
    }

    void Finish(uint16_t code) {
        if (m_finished) {
            return;
        }
        m_finished = true;
        error_code ignored;
        beast::get_lowest_layer(m_ws).socket().close(ignored);
        m_state = WebSocketState::Closed;
        QueueClose(code);
    }

    const WebSocketAddress m_address;
    const std::shared_ptr<ssl::context> m_tls;
    const std::size_t m_max_message_bytes;
    const std::chrono::milliseconds m_timeout;
    std::atomic<WebSocketState> m_state{WebSocketState::Connecting};
    bool m_started = false;

    // The I/O thread's own.
    asio::io_context m_ioc;
    tcp::resolver m_resolver;
    websocket::stream<beast::ssl_stream<beast::tcp_stream>> m_ws;
    websocket::response_type m_upgrade;
    beast::flat_buffer m_buffer;
    std::optional<uint16_t> m_close_code;
    std::optional<std::string> m_failure;
    bool m_open = false;
    bool m_closing_sent = false;
    bool m_finished = false;

    std::thread m_thread;
};

class BeastWebSocketFactory final : public WebSocketFactory {
public:
    explicit BeastWebSocketFactory(WebSocketOptions options) : m_options(std::move(options)) {}

    std::unique_ptr<WebSocket> Create(const std::string& url) override {
        if (!m_tls) {
            LoadTrust();
        }
        if (!m_trust_error.empty()) {
            throw WebSocketError(m_trust_error);
        }
        WebSocketAddress address = ParseWebSocketAddress(url);
        return std::make_unique<BeastWebSocket>(url, std::move(address), m_tls, m_options);
    }

private:
    // Reading the system's store takes tens of milliseconds, so it waits for the first socket instead of delaying
    // the start-up of a game that has not connected yet.
    void LoadTrust() {
        m_tls = std::make_shared<ssl::context>(ssl::context::tls_client);
        m_tls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                           ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
        m_tls->set_verify_mode(ssl::verify_peer);
        error_code ec;
        if (!m_options.ca_pem.empty()) {
            m_tls->add_certificate_authority(asio::buffer(m_options.ca_pem), ec);
            Trust(ec, "the given authorities");
        }
        if (!m_options.ca_file.empty()) {
            m_tls->load_verify_file(m_options.ca_file, ec);
            Trust(ec, "the authority file " + m_options.ca_file);
        }
        if (m_options.ca_pem.empty() && m_options.ca_file.empty()) {
            m_tls->set_default_verify_paths(ec);
            Trust(ec, "the system's authorities");
        }
    }

    // A store that cannot be read leaves nothing trusted; every socket reports it instead of failing to verify.
    void Trust(const error_code& ec, const std::string& what) {
        if (ec && m_trust_error.empty()) {
            m_trust_error = "cannot read " + what + ": " + ec.message();
        }
    }

    WebSocketOptions m_options;
    std::shared_ptr<ssl::context> m_tls;
    std::string m_trust_error;
};

} // namespace

std::unique_ptr<WebSocketFactory> MakeWebSocketFactory(WebSocketOptions options) {
    return std::make_unique<BeastWebSocketFactory>(std::move(options));
}

} // namespace engine
