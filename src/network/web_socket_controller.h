#pragma once

#include "engine/disposable.h"
#include "engine/web_socket.h"
#include "network/abstract_socket_controller.h"
#include "network/socket_pool.h"
#include "network/web_socket_settings.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace network {

// The push connection over web sockets: the channels grouped by pool name, one SocketPool per name, each on its
// own socket at "wss://{host}:{port}/{vhost}/msub?id=" followed by its channels. The pools' messages come out of
// OnDataStringReceive. Every frame it has the pools deliver their sockets' events, until Disconnect.
class WebSocketController : public AbstractSocketController {
public:
    static constexpr const char* TAG = "[WebSocketController]";

    WebSocketController(UserSocketSettings settings, const WebSocketSettings& web_socket_setup,
                        std::shared_ptr<engine::WebSocketFactory> factory);
    ~WebSocketController() override;

    bool IsConnectedToChannel(const std::string& channel_name, const std::string& channel_pool) const override;
    void Disconnect() override;
    void Subscribe(const std::string& channel_name, const std::string& pool_name) override;
    void Subscribe(const std::vector<std::string>& channel_names, const std::string& pool_name) override;
    void Unsubscribe(const std::string& channel_name, const std::string& pool_name) override;
    void Unsubscribe(const std::vector<std::string>& channel_names, const std::string& pool_name) override;
    void OnApplicationFocus() override;
    void OnApplicationUnFocus() override;
    void OnFrame();

    const std::string& WebSocketUrl() const { return m_web_socket_url; }
    // Null when no pool has that name.
    SocketPool* Pool(const std::string& pool_name) const;

private:
    SocketPool& PoolOf(const std::string& pool_name);

    std::string m_web_socket_url;
    std::shared_ptr<engine::WebSocketFactory> m_factory;
    std::map<std::string, std::unique_ptr<SocketPool>> m_pools;
    engine::Disposable m_on_frame;
    std::shared_ptr<WebSocketController*> m_alive;
};

} // namespace network
