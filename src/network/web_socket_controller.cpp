/*
 * Spreads channel subscriptions over socket pools, creating a pool when its name is first
 * subscribed to. A frame callback runs OnFrame, which lets each pool deliver its events; the
 * subscriptions made in PoolOf pass these on to the base class's OnDataStringReceived, OnConnected
 * and OnDisconnected. Disconnect ends the pools and the frame callback together.
 */
#include "network/web_socket_controller.h"

#include "core/game_logger.h"
#include "foundation/utils_timing.h"

#include <fmt/format.h>
#include <utility>

namespace network {

using core::GameLogger;

namespace {

std::string ListOf(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += name;
        text += ", ";
    }
    return text;
}

} // namespace

WebSocketController::WebSocketController(UserSocketSettings settings, const WebSocketSettings& web_socket_setup,
                                         std::shared_ptr<engine::WebSocketFactory> factory)
    : AbstractSocketController(std::move(settings)),
      m_web_socket_url(fmt::format("wss://{}:{}/{}/msub?id=", web_socket_setup.host.value_or(std::string()),
                                   web_socket_setup.port, web_socket_setup.vhost.value_or(std::string()))),
      m_factory(std::move(factory)), m_alive(std::make_shared<WebSocketController*>(this)) {
    // The frame callback holds only a weak token, so it does nothing once the controller is gone.
    std::weak_ptr<WebSocketController*> alive = m_alive;
    m_on_frame = foundation::Utils::ForEachFrame([alive] {
        if (const auto self = alive.lock()) {
            (*self)->OnFrame();
        }
    });
}

WebSocketController::~WebSocketController() {
    m_on_frame.Dispose();
    m_alive.reset();
}

SocketPool* WebSocketController::Pool(const std::string& pool_name) const {
    const auto found = m_pools.find(pool_name);
    return found != m_pools.end() ? found->second.get() : nullptr;
}

SocketPool& WebSocketController::PoolOf(const std::string& pool_name) {
    if (SocketPool* pool = Pool(pool_name)) {
        return *pool;
    }
    auto created = std::make_unique<SocketPool>(pool_name, m_web_socket_url, m_factory);
    // Taken before the unique_ptr moves into the map; the pool itself stays at the same address,
    // so the reference holds. The subscriptions are made before the caller adds a channel, so they
    // are in place before the pool's first socket exists.
    SocketPool& pool = *created;
    pool.OnMessage().Subscribe([this](const std::string& text) { OnDataStringReceived(text); });
    pool.OnConnect().Subscribe([this](const engine::Unit&) { OnConnected(); });
    pool.OnDisconnect().Subscribe([this](const std::string& message) { OnDisconnected(message); });
    m_pools.emplace(pool_name, std::move(created));
    return pool;
}

// Tells whether the channel is in the pool's set, not whether a socket is open for it.
bool WebSocketController::IsConnectedToChannel(const std::string& channel_name, const std::string& channel_pool) const {
    const SocketPool* pool = Pool(channel_pool);
    return pool != nullptr && pool->ContainsChannel(channel_name);
}

void WebSocketController::Subscribe(const std::string& channel_name, const std::string& pool_name) {
    GameLogger::debug(std::string(TAG) + " Add subscription pool " + pool_name + " channel " + channel_name);
    PoolOf(pool_name).Subscribe(channel_name);
}

void WebSocketController::Subscribe(const std::vector<std::string>& channel_names, const std::string& pool_name) {
    GameLogger::debug(fmt::format("{} Add subscription pool {} channels {}", TAG, pool_name, ListOf(channel_names)));
    PoolOf(pool_name).Subscribe(channel_names);
}

// Looks the pool up with Pool, not PoolOf, so an unknown name creates nothing.
void WebSocketController::Unsubscribe(const std::string& channel_name, const std::string& pool_name) {
    SocketPool* pool = Pool(pool_name);
    if (pool == nullptr) {
        return;
    }
    GameLogger::debug(std::string(TAG) + " Remove subscription pool " + pool_name + " channel " + channel_name);
    pool->Unsubscribe(channel_name);
}

void WebSocketController::Unsubscribe(const std::vector<std::string>& channel_names, const std::string& pool_name) {
    GameLogger::debug(
        fmt::format("{} Remove subscription pool {} channels {}", TAG, pool_name, ListOf(channel_names)));
    if (SocketPool* pool = Pool(pool_name)) {
        pool->Unsubscribe(channel_names);
    }
}

void WebSocketController::OnApplicationFocus() {
    GameLogger::debug(std::string(TAG) + " OnApplicationFocus");
    for (auto& [name, pool] : m_pools) {
        pool->OnApplicationFocus();
    }
}

void WebSocketController::OnApplicationUnFocus() {
    GameLogger::debug(std::string(TAG) + " OnApplicationUnFocus");
    for (auto& [name, pool] : m_pools) {
        pool->OnApplicationUnFocus();
    }
}

// Disposed pools deliver no more events, so the disconnect is reported here, once for all pools.
// The pools stay in the map, and Pool still finds them.
void WebSocketController::Disconnect() {
    for (auto& [name, pool] : m_pools) {
        pool->Dispose();
    }
    OnDisconnected(std::string(TAG) + " End Connection");
    m_on_frame.Dispose();
}

void WebSocketController::OnFrame() {
    std::weak_ptr<WebSocketController*> alive = m_alive;
    // A pool a handler adds meanwhile is delivered from the next frame.
    for (auto& [name, pool] : m_pools) {
        pool->OnFrame();
        // A handler run by the pool may have destroyed the controller or called Disconnect. The
        // token is tested first, because m_on_frame is a member and can be read only while the
        // controller exists.
        if (alive.expired() || m_on_frame.IsDisposed()) {
            return;
        }
    }
}

} // namespace network
