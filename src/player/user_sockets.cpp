/*
 * Connects the player's push channels to socket controllers, one per server id, and passes the
 * JSON objects they receive to the server data updater. Subscribe groups channels by server and
 * pool and has CreateSocket build a missing controller, whose events are wired back to this
 * object. While subscribing is delayed, channels wait in a list that StopDelaySubscribing
 * releases. Dispose closes the controllers, hands them to the push service and makes later
 * Subscribe calls do nothing.
 */
#include "player/user_sockets.h"

#include "core/game_logger.h"
#include "engine/channel_name.h"
#include "engine/engine.h"
#include "engine/json.h"
#include "engine/json_fields.h"
#include "network/base_api_response.h"
#include "network/log_redaction.h"
#include "network/query_manager.h"
#include "network/socket_controller.h"
#include "network/web_socket_controller.h"
#include "player/player_context.h"
#include "player/push_service.h"
#include "player/server_data_updater.h"
#include "player/server_logs.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace player {

using core::GameLogger;
using network::AbstractSocketController;

namespace {

// A pushed text for the log: secrets masked and cut as the answers to requests are.
std::string LoggedPush(const std::string& text, const std::optional<engine::json::Json>& parsed) {
    std::string shown;
    if (!network::LogRedaction::MayHoldSecrets(text)) {
        // Text that cannot hold secrets skips the masking and is only cut.
        shown = network::LogRedaction::Truncate(text, network::QueryManager::MAX_LOGGED_CHARACTERS);
    } else if (parsed) {
        shown = network::LogRedaction::RedactedDump(*parsed);
    } else {
        shown = network::LogRedaction::Redact(text);
    }
    // The cut follows the masking, which needs the whole text: cutting first could leave half a
    // secret that is no longer recognised.
    if (network::LogRedaction::CharacterCount(shown) > network::QueryManager::MAX_LOGGED_CHARACTERS) {
        shown = network::LogRedaction::Truncate(shown, network::QueryManager::MAX_LOGGED_CHARACTERS);
    }
    return shown;
}

// A name as it can be shown in a log line whatever it holds.
std::string Shown(const std::string& name) {
    // Dumping the name as a JSON string quotes it and escapes control characters, so a line break
    // in a name cannot start a new log line.
    return engine::json::Dump(engine::json::Json(network::LogRedaction::Truncate(name, 160)));
}

} // namespace

UserSockets::UserSockets(PlayerContext& context, PushService& service) : m_context(context), m_service(service) {
    // The handlers capture this object, so their subscriptions are kept in m_subscriptions and
    // ended by Dispose.
    m_subscriptions.Add(service.ApplicationFocus().Subscribe([this](const engine::Unit&) { OnApplicationFocus(); }));
    m_subscriptions.Add(
        service.ApplicationUnFocus().Subscribe([this](const engine::Unit&) { OnApplicationUnFocus(); }));
}

UserSockets::~UserSockets() {
    // Does nothing more if Dispose was already called.
    Dispose();
}

int UserSockets::PingInterval() const {
    return m_service.PingInterval();
}

AbstractSocketController* UserSockets::Find(const std::string& server_id) const {
    for (const std::unique_ptr<AbstractSocketController>& socket : m_sockets) {
        if (socket->Settings().Id == server_id) {
            // The controller stays owned by m_sockets. The pointer survives growth of that vector,
            // because the vector holds the controllers through unique_ptr.
            return socket.get();
        }
    }
    return nullptr;
}

bool UserSockets::Usable(const network::ServerSocketChannel& channel, std::string& server_id) const {
    const std::optional<std::string> id = m_service.GetServerId(channel);
    // The name must be known to exist before the checks below dereference it.
    if (!id || id->empty() || !channel.Name) {
        return false;
    }
    if (!engine::IsSafeChannelName(*channel.Name)) {
        GameLogger::warning(std::string(TAG) + " A channel name unsafe in an address or a command is skipped: " +
                            Shown(*channel.Name));
        return false;
    }
    // Leaves out channels that are already subscribed, so passing the same list again does not
    // subscribe them twice.
    if (IsConnectedToChannel(channel)) {
        return false;
    }
    // Written only on success; after a false result the caller's string is unchanged.
    server_id = *id;
    return true;
}

void UserSockets::Subscribe(const std::vector<network::ServerSocketChannel>& channels) {
    // Channels given before the service is inited or after Dispose are dropped, not held for
    // later.
    if (!m_service.Inited() || m_disposed) {
        return;
    }
    if (m_delay_subscribing) {
        for (const network::ServerSocketChannel& channel : channels) {
            // A channel given again during the delay is held once.
            if (std::find(m_delay_channels.begin(), m_delay_channels.end(), channel) == m_delay_channels.end()) {
                m_delay_channels.push_back(channel);
            }
        }
        return;
    }
    // Server id -> pool -> names, each in the order of its first channel.
    using Pools = std::vector<std::pair<std::string, std::vector<std::string>>>;
    // Grouping lets a controller receive the names of one pool in a single call. With a and c on
    // server 1 and b on server 2, all in pool p, the order a, b, c gives Subscribe({a, c}, p) on
    // server 1 and then Subscribe({b}, p) on server 2.
    std::vector<std::pair<std::string, Pools>> tree;
    for (const network::ServerSocketChannel& channel : channels) {
        std::string server_id;
        if (!Usable(channel, server_id)) {
            continue;
        }
        auto server = std::find_if(tree.begin(), tree.end(), [&](const auto& entry) { return entry.first == server_id; });
        if (server == tree.end()) {
            tree.emplace_back(server_id, Pools{});
            // Appending may reallocate the vector and invalidate iterators, so the new entry is
            // found again from the end.
            server = std::prev(tree.end());
        }
        // A missing pool and an empty pool name fall into the same group.
        const std::string pool_name = channel.Pool.value_or(std::string());
        auto pool = std::find_if(server->second.begin(), server->second.end(),
                                 [&](const auto& entry) { return entry.first == pool_name; });
        if (pool == server->second.end()) {
            server->second.emplace_back(pool_name, std::vector<std::string>{});
            pool = std::prev(server->second.end());
        }
        // Usable knows only what is already subscribed, so a name repeated within this call is
        // caught here.
        if (std::find(pool->second.begin(), pool->second.end(), *channel.Name) == pool->second.end()) {
            pool->second.push_back(*channel.Name);
        }
    }
    for (const auto& [server_id, pools] : tree) {
        AbstractSocketController* socket = Find(server_id);
        if (socket == nullptr) {
            try {
                // Controllers are created on demand, when the first usable channel of their server
                // turns up.
                socket = &CreateSocket(server_id);
            } catch (const std::exception& e) {
                // The answer that named the channel still applies; only these channels are left out.
                GameLogger::error(e.what());
                continue;
            }
        }
        for (const auto& [pool, names] : pools) {
            socket->Subscribe(names, pool);
        }
    }
}

void UserSockets::Subscribe(const network::ServerSocketChannel& channel) {
    Subscribe(std::vector<network::ServerSocketChannel>{channel});
}

void UserSockets::Unsubscribe(const network::ServerSocketChannel& channel) {
    if (!m_service.Inited() || !channel.Name) {
        return;
    }
    const std::optional<std::string> id = m_service.GetServerId(channel);
    AbstractSocketController* socket = id ? Find(*id) : nullptr;
    // The same default as in Subscribe, so that a channel without a pool is found under the empty
    // name.
    const std::string pool = channel.Pool.value_or(std::string());
    // A server without a controller is left alone; no connection is opened just to unsubscribe.
    if (socket != nullptr && socket->IsConnectedToChannel(*channel.Name, pool)) {
        socket->Unsubscribe(*channel.Name, pool);
    }
}

bool UserSockets::IsConnectedToChannel(const network::ServerSocketChannel& channel) const {
    const std::optional<std::string> id = m_service.GetServerId(channel);
    const AbstractSocketController* socket = id ? Find(*id) : nullptr;
    return socket != nullptr && channel.Name &&
           socket->IsConnectedToChannel(*channel.Name, channel.Pool.value_or(std::string()));
}

void UserSockets::CheckConnection() {
    for (const std::unique_ptr<AbstractSocketController>& socket : m_sockets) {
        socket->CheckConnection();
    }
}

void UserSockets::StopDelaySubscribing() {
    if (!m_delay_subscribing) {
        return;
    }
    // Cleared before Subscribe runs, which would otherwise put the channels back into the waiting
    // list. The service must still be inited at this point, or Subscribe drops them.
    m_delay_subscribing = false;
    const std::vector<network::ServerSocketChannel> held = std::move(m_delay_channels);
    // A moved-from vector has no guaranteed content, hence the explicit clear.
    m_delay_channels.clear();
    Subscribe(held);
}

void UserSockets::OnApplicationFocus() {
    for (const std::unique_ptr<AbstractSocketController>& socket : m_sockets) {
        socket->OnApplicationFocus();
    }
}

void UserSockets::OnApplicationUnFocus() {
    for (const std::unique_ptr<AbstractSocketController>& socket : m_sockets) {
        socket->OnApplicationUnFocus();
    }
}

void UserSockets::Dispose() {
    if (m_disposed) {
        return;
    }
    // Set first, so that a Subscribe call made while the controllers report their ends creates no
    // new connection.
    m_disposed = true;
    // The ends are still reported, then nothing of the connections reaches this object again.
    for (const std::unique_ptr<AbstractSocketController>& socket : m_sockets) {
        socket->Dispose();
    }
    m_subscriptions.Dispose();
    m_service.ClearInited();
    // Ownership of the controllers passes to the push service, so their lifetime no longer depends
    // on this object. The subscriptions that capture this object must be gone before that.
    m_service.Retire(std::move(m_sockets));
    m_sockets.clear();
    m_delay_channels.clear();
}

// Throws for an unknown server id, a missing client or an unknown socket type, in each case before
// anything is stored, so a failure leaves the existing controllers and subscriptions as they were.
AbstractSocketController& UserSockets::CreateSocket(const std::string& server_id) {
    const std::vector<network::UserSocketSettings>& all = m_service.Settings();
    const auto settings = std::find_if(all.begin(), all.end(),
                                       [&](const network::UserSocketSettings& entry) { return entry.Id == server_id; });
    if (settings == all.end()) {
        throw std::runtime_error(std::string(TAG) + " Unknown socket server " + server_id);
    }
    const PushTransports& transports = m_service.Transports();
    std::unique_ptr<AbstractSocketController> socket;
    switch (m_service.SocketType()) {
    case network::SocketTypes::Nchan:
        if (!transports.web_sockets) {
            throw std::runtime_error(std::string(TAG) + " No web-socket client for " + server_id);
        }
        socket = std::make_unique<network::WebSocketController>(*settings, m_service.WebSocketSetup(),
                                                                 transports.web_sockets);
        break;
    case network::SocketTypes::Redis: {
        if (!transports.tcp) {
            throw std::runtime_error(std::string(TAG) + " No TCP client for " + server_id);
        }
        // The clock captures the context and not this object, because a retired controller can
        // outlive this object. The context has to outlive the controller.
        PlayerContext* context = &m_context;
        socket = std::make_unique<network::SocketController>(
            *settings, transports.tcp, [context] { return context->Now(); }, PingInterval());
        break;
    }
    default:
        throw std::out_of_range(std::string(TAG) + " Unknown socket type");
    }
    // Taken before the move below empties the unique_ptr; the controller itself stays at the same
    // address.
    AbstractSocketController& created = *socket;
    // The handlers are attached before the controller is returned and given its first channels, so
    // events caused by that first Subscribe are not missed.
    m_subscriptions.Add(created.OnConnect().Subscribe(
        [this](AbstractSocketController* const& controller) { OnConnect(*controller); }));
    m_subscriptions.Add(created.OnDisconnect().Subscribe(
        [this](const AbstractSocketController::Disconnected& event) { OnDisconnect(event); }));
    m_subscriptions.Add(created.OnDataBytesReceive().Subscribe([this](const std::string& bytes) { OnDataBytes(bytes); }));
    m_subscriptions.Add(created.OnDataStringReceive().Subscribe([this](const std::string& text) { OnDataString(text); }));
    m_sockets.push_back(std::move(socket));
    return created;
}

void UserSockets::OnConnect(const AbstractSocketController& controller) {
    GameLogger::debug(std::string(TAG) + " [OnConnect]");
    // The event log is optional; the service is told of the connection either way.
    if (ServerLogs* logs = m_context.EventLogs()) {
        logs->SocketConnect();
    }
    m_service.RaiseConnected(controller);
}

void UserSockets::OnDisconnect(const AbstractSocketController::Disconnected& event) {
    GameLogger::debug(std::string(TAG) + " [OnDisconnect] " + event.Message);
    if (ServerLogs* logs = m_context.EventLogs()) {
        logs->SocketDisconnect(DisconnectType(event.Message));
    }
}

int UserSockets::DisconnectType(const std::string& reason) {
    // The text must equal one of the controller's constants exactly to get its code:
    // DISCONNECT_PING gives 2, while a reason that matches none of them gives -1.
    if (reason == network::SocketController::DISCONNECT_NO_CONNECTED) {
        return 1;
    }
    if (reason == network::SocketController::DISCONNECT_PING) {
        return 2;
    }
    if (reason == network::SocketController::DISCONNECT_CAN_WRITE) {
        return 3;
    }
    if (reason == network::SocketController::DISCONNECT_SEND_SOCKET) {
        return 4;
    }
    if (reason == network::SocketController::DISCONNECT_CHECK_CONNECTION) {
        return 5;
    }
    return -1;
}

void UserSockets::OnDataBytes(const std::string& bytes) {
    // The TCP channel's payloads are UTF-8 text.
    OnDataString(bytes);
}

void UserSockets::OnDataString(const std::string& text) {
    // Only the very first character decides: "{...}" is parsed, while an empty text or one that
    // starts with a space is at most logged and then ignored.
    const bool is_object = !text.empty() && text.front() == '{';
    std::optional<engine::json::Json> parsed;
    std::string parse_error;
    if (is_object) {
        // Parsed before logging, so that the log can mask secrets on the parsed tree and the text
        // is not parsed a second time.
        parsed = engine::json::TryParse(text, &parse_error);
    }
    // Asked first, because masking and dumping a push would be wasted work when debug lines are
    // not wanted.
    if (GameLogger::DebugWanted()) {
        GameLogger::debug(std::string(TAG) + " [OnDataReceive] " + LoggedPush(text, parsed));
    }
    if (!is_object) {
        return;
    }
    if (!parsed) {
        GameLogger::error(std::string(TAG) + " A pushed answer that is not JSON is dropped: " + parse_error);
        return;
    }
    // Filled completely before the updater sees it, so a push that fails halfway through reading
    // changes no player data.
    network::BaseApiResponse response;
    try {
        engine::json::ReadValue(*parsed, response, engine::json::Path());
    } catch (const std::exception& e) {
        GameLogger::error(std::string(TAG) + " A pushed answer that cannot be read is dropped: " + e.what());
        return;
    }
    m_context.Updater().UpdateFromPush(response);
}

} // namespace player
