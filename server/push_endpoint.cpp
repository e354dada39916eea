// The stand-in's web-socket push server on Boost.Beast and Asio over OpenSSL. Kept to this one file: it is slow
// to compile.
#include "server/push_endpoint.h"

#include "engine/channel_name.h"
#include "server/tls_authority.h"

#include <algorithm>
#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

namespace server {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using boost::system::error_code;

constexpr const char* TAG = "[PushEndpoint] ";
// One deadline covers both the TLS handshake and the reading of the upgrade request, because it is
// set once in Session::Start and lifted only when the upgrade is accepted.
constexpr std::chrono::seconds HANDSHAKE_TIMEOUT{15};
// The client only ever sends close frames.
constexpr std::size_t MAX_CLIENT_MESSAGE = 4096;
// Bounds the request headers, so a client cannot make the server buffer without end before it is
// even accepted.
constexpr std::size_t MAX_UPGRADE_REQUEST = 8192;

using TlsStream = beast::ssl_stream<beast::tcp_stream>;

// Builds the TLS settings for one identity, allowing TLS 1.2 and later. Failures are thrown, and
// Start turns them into its error text.
std::unique_ptr<ssl::context> ServerContext(const TlsIdentity& identity, const std::string& chain_pem) {
    auto context = std::make_unique<ssl::context>(ssl::context::tls_server);
    context->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                         ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 | ssl::context::single_dh_use);
    // The server's own certificate has to come first in the chain, followed by its issuer; OpenSSL
    // takes the first one as the one the private key belongs to.
    context->use_certificate_chain(asio::buffer(identity.certificate_pem + chain_pem));
    context->use_private_key(asio::buffer(identity.key_pem), ssl::context::pem);
    return context;
}

// The channel names of "/{vhost}/msub?id=a,b"; none when the target is anything else or a name is unsafe.
std::optional<std::vector<std::string>> ChannelsOf(std::string_view target, const std::string& vhost,
                                                   std::size_t max_channels) {
    const std::string prefix = "/" + vhost + "/msub?id=";
    if (target.substr(0, prefix.size()) != prefix) {
        return std::nullopt;
    }
    std::string_view names = target.substr(prefix.size());
    std::vector<std::string> channels;
    // Cuts off one name per turn. When no comma is left, find gives npos, substr takes all the
    // rest, and the loop ends after that name. "a,b,a" gives the two channels a and b, provided
    // the limit is above 2.
    while (true) {
        const std::size_t comma = names.find(',');
        const std::string_view name = names.substr(0, comma);
        // The limit is tested before duplicates are dropped, so with a limit of 2 the list "a,b,a"
        // is refused although its third name adds nothing. One bad name refuses the whole list.
        if (!engine::IsSafeChannelName(name) || channels.size() == max_channels) {
            return std::nullopt;
        }
        // A repeated name is kept once, so that a socket counts as one subscriber of a channel.
        if (std::find(channels.begin(), channels.end(), name) == channels.end()) {
            channels.emplace_back(name);
        }
        if (comma == std::string_view::npos) {
            break;
        }
        names = names.substr(comma + 1);
    }
    return channels;
}

} // namespace

// Runs the whole push server on one thread of its own. The acceptor and the sessions are worked on
// by that thread, so they need no lock; public methods that act on sockets hand it a job through
// OnThread and wait for the answer. The counters that callers read or wait for are kept apart
// under m_stats_mutex, and the test switches are atomics.
class PushEndpoint::Impl {
public:
    explicit Impl(PushEndpointOptions options) : m_options(std::move(options)), m_acceptor(m_ioc) {}

    // Stopping here joins the thread; destroying a std::thread that is still joinable would end
    // the process.
    ~Impl() { Stop(); }

    bool Start() {
        // The flag is never cleared, so an endpoint can be started once only. A failed or stopped
        // one cannot be started again, and a new object is needed.
        if (m_started.exchange(true)) {
            m_error = "the push endpoint was started before";
            return false;
        }
        try {
            m_authority = std::make_unique<TlsAuthority>("Brantholm stand-in authority");
            m_good = ServerContext(m_authority->Issue({"localhost", "127.0.0.1"}), m_authority->CertificatePem());
            // Signed by the same authority as the good one, so a client that trusts the authority
            // finds only the host name wrong.
            m_wrong = ServerContext(m_authority->Issue({"wrong-name.invalid"}), m_authority->CertificatePem());
        } catch (const std::exception& e) {
            m_error = std::string("cannot make the certificates: ") + e.what();
            return false;
        }
        error_code ec;
        // Takes a numeric address only; a name such as "localhost" is not looked up and ends in
        // the error below.
        const asio::ip::address address = asio::ip::make_address(m_options.host, ec);
        if (ec) {
            m_error = "the push host " + m_options.host + " is not an address";
            return false;
        }
        const tcp::endpoint endpoint(address, static_cast<unsigned short>(m_options.port));
        m_acceptor.open(endpoint.protocol(), ec);
        if (!ec) {
            // Has to be set before bind, so that the port can be taken again while connections of
            // an earlier run are still winding down.
            m_acceptor.set_option(asio::socket_base::reuse_address(true), ec);
            m_acceptor.bind(endpoint, ec);
        }
        if (!ec) {
            m_acceptor.listen(asio::socket_base::max_listen_connections, ec);
        }
        if (ec) {
            // The text is built before the acceptor is closed, because close writes its own result
            // into ec.
            m_error = "cannot listen on " + m_options.host + ":" + std::to_string(m_options.port) + ": " + ec.message();
            m_acceptor.close(ec);
            return false;
        }
        // Asks the socket rather than the options, since port 0 lets the system choose.
        m_port = m_acceptor.local_endpoint().port();
        // The first accept is queued before the thread exists, so no other thread can be using the
        // acceptor yet.
        Accept();
        m_running = true;
        m_thread = std::thread([this] { m_ioc.run(); });
        Log(ServerLogLevel::Info, std::string(TAG) + "listening on wss://" + m_options.host + ":" +
                                      std::to_string(m_port) + "/" + m_options.vhost + "/msub");
        return true;
    }

    // The exchange lets one caller do the stopping; later calls return at once. It must not be
    // called on the endpoint's own thread, for example from the logger, since a thread cannot join
    // itself.
    void Stop() {
        if (!m_running.exchange(false)) {
            return;
        }
        // The sockets are closed on the thread that uses them. Their pending operations then fail,
        // and the handlers let go of the last references to the sessions.
        asio::post(m_ioc, [this] {
            error_code ignored;
            m_acceptor.close(ignored);
            for (const std::weak_ptr<Session>& weak : m_sessions) {
                if (const std::shared_ptr<Session> session = weak.lock()) {
                    session->Drop();
                }
            }
        });
        // While the work guard exists run() does not return, so without this the join would wait
        // for ever.
        m_work.reset();
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }

    bool IsRunning() const { return m_running; }
    const std::string& Error() const { return m_error; }
    int Port() const { return m_port; }
    const std::string& VHost() const { return m_options.vhost; }
    const std::string& AuthorityPem() const {
        // Callers get a reference, so the empty answer before a successful Start needs a string
        // that outlives the call.
        static const std::string none;
        return m_authority ? m_authority->CertificatePem() : none;
    }

    std::size_t Publish(const std::string& channel, const std::string& text) {
        // The sockets share one copy of the text, which lives until the last of them has written
        // it.
        auto message = std::make_shared<const std::string>(text);
        // The result is the number of open sockets the text was handed to, not the number that
        // received it.
        return OnThread([this, channel, message] { return SendTo(channel, message); });
    }

    std::size_t SendOversized(const std::string& channel) {
        auto message = std::make_shared<const std::string>(m_options.oversized_bytes, 'x');
        return OnThread([this, channel, message] { return SendTo(channel, message); });
    }

    // The count includes sockets already closing, for which Close does nothing.
    std::size_t CloseAll(uint16_t code) {
        return OnThread([this, code] {
            return ForEachOpen([code](const std::shared_ptr<Session>& session) { session->Close(code); });
        });
    }

    // Returns once the sockets are closed, but the sessions end later, when their reads fail. Use
    // WaitForOpenSockets to see the count fall.
    std::size_t DropAll() {
        return OnThread(
            [this] { return ForEachOpen([](const std::shared_ptr<Session>& session) { session->Drop(); }); });
    }

    // Sets the number of refusals still to come rather than adding to it; a negative count becomes
    // 0.
    void RefuseUpgrades(int count) { m_refuse.store(std::max(count, 0)); }
    // Read when a connection is accepted, so sockets already open keep the certificate they were
    // given.
    void UseWrongNameCertificate(bool wrong) { m_use_wrong_name.store(wrong); }

    std::size_t SubscriberCount(const std::string& channel) const {
        std::lock_guard lock(m_stats_mutex);
        const auto found = m_subscribers.find(channel);
        return found != m_subscribers.end() ? found->second : 0;
    }
    // Returns true as soon as at least this many sockets are subscribed, and false if the time
    // runs out first. The condition is tested under the lock, before waiting and after each
    // wake-up, so a change made before the call is not missed.
    bool WaitForSubscribers(const std::string& channel, std::size_t count, std::chrono::milliseconds timeout) const {
        std::unique_lock lock(m_stats_mutex);
        return m_stats_changed.wait_for(lock, timeout, [&] {
            const auto found = m_subscribers.find(channel);
            return (found != m_subscribers.end() ? found->second : 0) >= count;
        });
    }
    std::vector<std::string> AcceptedTargets() const {
        std::lock_guard lock(m_stats_mutex);
        return m_targets;
    }
    // Counts the subscriptions accepted since the start; ended sockets stay in the list, so this
    // number does not fall.
    bool WaitForAccepted(std::size_t count, std::chrono::milliseconds timeout) const {
        std::unique_lock lock(m_stats_mutex);
        return m_stats_changed.wait_for(lock, timeout, [&] { return m_targets.size() >= count; });
    }
    std::size_t FailedHandshakes() const {
        std::lock_guard lock(m_stats_mutex);
        return m_failed_handshakes;
    }
    bool WaitForFailedHandshakes(std::size_t count, std::chrono::milliseconds timeout) const {
        std::unique_lock lock(m_stats_mutex);
        return m_stats_changed.wait_for(lock, timeout, [&] { return m_failed_handshakes >= count; });
    }
    std::size_t RefusedUpgrades() const {
        std::lock_guard lock(m_stats_mutex);
        return m_refused;
    }
    std::size_t OpenSockets() const {
        std::lock_guard lock(m_stats_mutex);
        return m_open;
    }
    // Waits for the exact number, unlike the other waits, because open sockets go down as well as
    // up and a caller may be waiting for 0.
    bool WaitForOpenSockets(std::size_t count, std::chrono::milliseconds timeout) const {
        std::unique_lock lock(m_stats_mutex);
        return m_stats_changed.wait_for(lock, timeout, [&] { return m_open == count; });
    }

private:
    // One connection, from the TLS handshake to its end. Lives on the endpoint's thread, held by its pending
    // operations.
    class Session : public std::enable_shared_from_this<Session> {
    public:
        Session(Impl& owner, tcp::socket socket, ssl::context& tls) : m_owner(owner) {
            m_tls.emplace(std::move(socket), tls);
        }

        // Separate from the constructor because shared_from_this works only once a shared_ptr owns
        // the session.
        void Start() {
            beast::get_lowest_layer(*m_tls).expires_after(HANDSHAKE_TIMEOUT);
            m_tls->async_handshake(ssl::stream_base::server,
                                   [self = shared_from_this()](const error_code& ec) { self->OnHandshake(ec); });
        }

        void Send(const std::shared_ptr<const std::string>& message) {
            if (!m_ws || m_ended) {
                return;
            }
            m_outbox.push_back(message);
            // A web-socket stream allows one write at a time. While one is running the message
            // just waits in the queue, and the write's handler picks it up.
            if (!m_writing) {
                Write();
            }
        }

        void Close(uint16_t code) {
            if (!m_ws || m_ended || m_closing) {
                return;
            }
            // A second close must not be started on the same stream, which this flag prevents. The
            // session ends later, when its pending read fails.
            m_closing = true;
            m_ws->async_close(websocket::close_reason(static_cast<websocket::close_code>(code)),
                              [self = shared_from_this()](const error_code&) {});
        }

        // Cuts the connection with neither a close frame nor a TLS farewell. The stream sits in
        // m_ws after the upgrade and in m_tls before it, so this works at both stages.
        void Drop() {
            error_code ignored;
            if (m_ws) {
                beast::get_lowest_layer(*m_ws).socket().close(ignored);
            } else if (m_tls) {
                beast::get_lowest_layer(*m_tls).socket().close(ignored);
            }
        }

        bool IsOpen() const { return m_ws && !m_ended; }
        const std::vector<std::string>& Channels() const { return m_channels; }

    private:
        void OnHandshake(const error_code& ec) {
            // Returning without starting another operation releases the last reference to the
            // session, which closes its socket.
            if (ec) {
                m_owner.Log(ServerLogLevel::Warning, std::string(TAG) + "TLS handshake failed: " + ec.message());
                m_owner.CountFailedHandshake();
                return;
            }
            m_parser.body_limit(0);
            m_parser.header_limit(MAX_UPGRADE_REQUEST);
            http::async_read(*m_tls, m_buffer, m_parser,
                             [self = shared_from_this()](const error_code& read_error, std::size_t) {
                                 self->OnRequest(read_error);
                             });
        }

        void OnRequest(const error_code& ec) {
            if (ec) {
                return;
            }
            const http::request<http::empty_body>& request = m_parser.get();
            // Copied, as the text is needed again after the accept has finished.
            const std::string target(request.target());
            if (!websocket::is_upgrade(request)) {
                Refuse(http::status::bad_request, "not a web-socket upgrade");
                return;
            }
            std::optional<std::vector<std::string>> channels =
                ChannelsOf(target, m_owner.m_options.vhost, m_owner.m_options.max_channels_per_socket);
            if (!channels) {
                Refuse(http::status::bad_request, "a bad subscription address");
                return;
            }
            // Tested last, so that malformed requests do not use up the refusals ordered through
            // RefuseUpgrades.
            if (m_owner.TakeRefusal()) {
                Refuse(http::status::forbidden, "refused by the test hook");
                return;
            }
            m_channels = std::move(*channels);
            // The TCP stream's deadline is lifted because the web-socket stream brings its own,
            // set below. Left in place, it would cut a subscribed socket off after the 15 seconds.
            beast::get_lowest_layer(*m_tls).expires_never();
            // The encrypted stream moves into the web-socket stream, so from here on m_tls is
            // empty and everything goes through m_ws.
            m_ws.emplace(std::move(*m_tls));
            m_tls.reset();
            m_ws->set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
            m_ws->read_message_max(MAX_CLIENT_MESSAGE);
            m_ws->async_accept(request, [self = shared_from_this(), target](const error_code& accept_error) {
                self->OnAccepted(accept_error, target);
            });
        }

        void Refuse(http::status status, const char* why) {
            m_owner.Log(ServerLogLevel::Warning, std::string(TAG) + "upgrade refused: " + why);
            m_owner.CountRefusal();
            // The answer is a member because async_write uses it until the handler runs; a local
            // variable would be gone by then.
            m_refusal.result(status);
            m_refusal.version(11);
            m_refusal.set(http::field::content_type, "text/plain");
            m_refusal.keep_alive(false);
            m_refusal.body() = why;
            // Derives the content length from the body, so it has to follow the line that sets the
            // body.
            m_refusal.prepare_payload();
            http::async_write(*m_tls, m_refusal, [self = shared_from_this()](const error_code&, std::size_t) {
                self->Drop();
            });
        }

        void OnAccepted(const error_code& ec, const std::string& target) {
            if (ec) {
                return;
            }
            // Only now does the socket count as open and subscribed, so refused and failed
            // upgrades do not show in those numbers.
            m_owner.Register(shared_from_this(), target);
            Read();
        }

        // Keeps one read pending for the life of the socket. Messages are thrown away, but the
        // read is what answers pings and close frames and notices a lost connection, so without it
        // the session would not end.
        void Read() {
            m_ws->async_read(m_buffer, [self = shared_from_this()](const error_code& ec, std::size_t) {
                if (ec) {
                    self->End();
                    return;
                }
                // Without this each message would be added to the ones before and the buffer would
                // grow.
                self->m_buffer.consume(self->m_buffer.size());
                self->Read();
            });
        }

        // Sends the queue in order, one message at a time. With A, B and C queued, A is written
        // first; its handler removes it and starts B, and after C the flag is cleared so that the
        // next Send starts a new write.
        void Write() {
            m_writing = true;
            m_ws->text(true);
            // The message must stay at the front until the handler runs, because the buffer only
            // points to its text.
            m_ws->async_write(asio::buffer(*m_outbox.front()),
                              [self = shared_from_this()](const error_code& ec, std::size_t) {
                                  self->m_outbox.pop_front();
                                  if (ec) {
                                      // The rest cannot be sent either. The counters are left to
                                      // the read, which fails too and calls End.
                                      self->m_outbox.clear();
                                      self->m_writing = false;
                                      return;
                                  }
                                  if (self->m_outbox.empty()) {
                                      self->m_writing = false;
                                  } else {
                                      self->Write();
                                  }
                              });
        }

        void End() {
            // Makes sure the socket is taken off the counters once only.
            if (m_ended) {
                return;
            }
            m_ended = true;
            m_owner.Unregister(*this);
        }

        Impl& m_owner;
        std::optional<TlsStream> m_tls;
        std::optional<websocket::stream<TlsStream>> m_ws;
        beast::flat_buffer m_buffer;
        http::request_parser<http::empty_body> m_parser;
        http::response<http::string_body> m_refusal;
        std::vector<std::string> m_channels;
        // Messages waiting to go out; while m_writing is set, the front one is being sent.
        std::deque<std::shared_ptr<const std::string>> m_outbox;
        bool m_writing = false;
        bool m_closing = false;
        bool m_ended = false;
    };

    void Accept() {
        m_acceptor.async_accept([this](const error_code& ec, tcp::socket socket) {
            // Closing the acceptor in Stop fails the pending accept, and returning here without a
            // new one ends the loop.
            if (ec) {
                return;
            }
            ssl::context& tls = m_use_wrong_name ? *m_wrong : *m_good;
            auto session = std::make_shared<Session>(*this, std::move(socket), tls);
            session->Start();
            // Held weakly, so that this list does not keep a finished session alive. The session
            // lives through the handlers of its pending operations, which hold it as self.
            m_sessions.push_back(session);
            Prune();
            Accept();
        });
    }

    // Posts the job to the endpoint's thread and blocks until it has run. Calling it on that
    // thread would wait for ever, since the job could not start. It returns 0 when the endpoint is
    // not running.
    template <class F> std::size_t OnThread(F work) {
        if (!m_running) {
            return 0;
        }
        // Shared because the job's lambda is const when called and could not set a promise that it
        // held by value.
        auto done = std::make_shared<std::promise<std::size_t>>();
        std::future<std::size_t> result = done->get_future();
        asio::post(m_ioc, [work = std::move(work), done] { done->set_value(work()); });
        return result.get();
    }

    std::size_t SendTo(const std::string& channel, const std::shared_ptr<const std::string>& message) {
        return ForEachOpen([&](const std::shared_ptr<Session>& session) {
            const std::vector<std::string>& channels = session->Channels();
            if (std::find(channels.begin(), channels.end(), channel) != channels.end()) {
                session->Send(message);
                return true;
            }
            return false;
        });
    }

    // Calls the action for every open socket; counts those it returned true for (or all, for void actions).
    template <class F> std::size_t ForEachOpen(F action) {
        std::size_t count = 0;
        // Goes over a copy, so the loop does not depend on m_sessions staying unchanged while
        // actions run.
        const std::vector<std::weak_ptr<Session>> sessions = m_sessions;
        for (const std::weak_ptr<Session>& weak : sessions) {
            const std::shared_ptr<Session> session = weak.lock();
            if (!session || !session->IsOpen()) {
                continue;
            }
            // Chosen at compile time, since a void result could not be tested. With three open
            // sockets, two of them on the channel, SendTo gets 2 and CloseAll gets 3.
            if constexpr (std::is_same_v<decltype(action(session)), bool>) {
                count += action(session) ? 1 : 0;
            } else {
                action(session);
                ++count;
            }
        }
        return count;
    }

    void Prune() {
        m_sessions.erase(std::remove_if(m_sessions.begin(), m_sessions.end(),
                                        [](const std::weak_ptr<Session>& weak) { return weak.expired(); }),
                         m_sessions.end());
    }

    void Register(const std::shared_ptr<Session>& session, const std::string& target) {
        Log(ServerLogLevel::Info, std::string(TAG) + "subscribed " + target);
        {
            std::lock_guard lock(m_stats_mutex);
            m_targets.push_back(target);
            ++m_open;
            for (const std::string& channel : session->Channels()) {
                ++m_subscribers[channel];
            }
        }
        // Notified after the lock is released, so a woken waiter does not have to stop again for
        // the mutex.
        m_stats_changed.notify_all();
    }

    void Unregister(const Session& session) {
        {
            std::lock_guard lock(m_stats_mutex);
            --m_open;
            for (const std::string& channel : session.Channels()) {
                // Takes back what Register added for the same channel list. A channel that reaches
                // 0 is erased, so the map holds only channels with subscribers.
                if (--m_subscribers[channel] == 0) {
                    m_subscribers.erase(channel);
                }
            }
        }
        m_stats_changed.notify_all();
    }

    bool TakeRefusal() {
        int left = m_refuse.load();
        while (left > 0) {
            // Takes one refusal only if the count is still the one read; otherwise left is
            // reloaded and tested again. A count set by another thread in the meantime is
            // therefore not overwritten, and the number does not fall below 0.
            if (m_refuse.compare_exchange_weak(left, left - 1)) {
                return true;
            }
        }
        return false;
    }

    void CountRefusal() {
        {
            std::lock_guard lock(m_stats_mutex);
            ++m_refused;
        }
        m_stats_changed.notify_all();
    }

    void CountFailedHandshake() {
        {
            std::lock_guard lock(m_stats_mutex);
            ++m_failed_handshakes;
        }
        m_stats_changed.notify_all();
    }

    void Log(ServerLogLevel level, const std::string& line) const {
        // Calling an empty std::function would throw, so a missing logger simply means silence.
        // The logger runs on the endpoint's thread as well as on the caller of Start.
        if (m_options.logger) {
            m_options.logger(level, line);
        }
    }

    PushEndpointOptions m_options;
    std::unique_ptr<TlsAuthority> m_authority;
    std::unique_ptr<ssl::context> m_good;
    std::unique_ptr<ssl::context> m_wrong;
    // This and the next three are atomics because callers set or read them on their own threads
    // while the endpoint's thread is running.
    std::atomic<bool> m_use_wrong_name{false};
    std::atomic<int> m_refuse{0};
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_running{false};
    std::string m_error;
    int m_port = 0;

    // Must be declared before the work guard and the acceptor, which are built from it and have to
    // be destroyed before it.
    asio::io_context m_ioc;
    asio::executor_work_guard<asio::io_context::executor_type> m_work{m_ioc.get_executor()};
    tcp::acceptor m_acceptor;
    // The endpoint's thread only.
    std::vector<std::weak_ptr<Session>> m_sessions;
    std::thread m_thread;

    // Guards the counters below. Each change to them is followed by a notification, which the wait
    // methods depend on.
    mutable std::mutex m_stats_mutex;
    mutable std::condition_variable m_stats_changed;
    std::map<std::string, std::size_t> m_subscribers;
    std::vector<std::string> m_targets;
    std::size_t m_open = 0;
    std::size_t m_refused = 0;
    std::size_t m_failed_handshakes = 0;
};

PushEndpoint::PushEndpoint(PushEndpointOptions options) : m_impl(std::make_unique<Impl>(std::move(options))) {}
// Defined after Impl, because unique_ptr needs the complete type to delete it.
PushEndpoint::~PushEndpoint() = default;
bool PushEndpoint::Start() {
    return m_impl->Start();
}
void PushEndpoint::Stop() {
    m_impl->Stop();
}
bool PushEndpoint::IsRunning() const {
    return m_impl->IsRunning();
}
const std::string& PushEndpoint::Error() const {
    return m_impl->Error();
}
int PushEndpoint::Port() const {
    return m_impl->Port();
}
const std::string& PushEndpoint::VHost() const {
    return m_impl->VHost();
}
const std::string& PushEndpoint::AuthorityPem() const {
    return m_impl->AuthorityPem();
}
std::size_t PushEndpoint::Publish(const std::string& channel, const std::string& text) {
    return m_impl->Publish(channel, text);
}
std::size_t PushEndpoint::CloseAll(uint16_t code) {
    return m_impl->CloseAll(code);
}
std::size_t PushEndpoint::DropAll() {
    return m_impl->DropAll();
}
void PushEndpoint::RefuseUpgrades(int count) {
    m_impl->RefuseUpgrades(count);
}
std::size_t PushEndpoint::SendOversized(const std::string& channel) {
    return m_impl->SendOversized(channel);
}
void PushEndpoint::UseWrongNameCertificate(bool wrong) {
    m_impl->UseWrongNameCertificate(wrong);
}
std::size_t PushEndpoint::SubscriberCount(const std::string& channel) const {
    return m_impl->SubscriberCount(channel);
}
bool PushEndpoint::WaitForSubscribers(const std::string& channel, std::size_t count,
                                      std::chrono::milliseconds timeout) const {
    return m_impl->WaitForSubscribers(channel, count, timeout);
}
std::vector<std::string> PushEndpoint::AcceptedTargets() const {
    return m_impl->AcceptedTargets();
}
bool PushEndpoint::WaitForAccepted(std::size_t count, std::chrono::milliseconds timeout) const {
    return m_impl->WaitForAccepted(count, timeout);
}
std::size_t PushEndpoint::FailedHandshakes() const {
    return m_impl->FailedHandshakes();
}
std::size_t PushEndpoint::RefusedUpgrades() const {
    return m_impl->RefusedUpgrades();
}
bool PushEndpoint::WaitForFailedHandshakes(std::size_t count, std::chrono::milliseconds timeout) const {
    return m_impl->WaitForFailedHandshakes(count, timeout);
}
std::size_t PushEndpoint::OpenSockets() const {
    return m_impl->OpenSockets();
}
bool PushEndpoint::WaitForOpenSockets(std::size_t count, std::chrono::milliseconds timeout) const {
    return m_impl->WaitForOpenSockets(count, timeout);
}

} // namespace server
