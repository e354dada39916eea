/*
 * Gives push transports a common base that keeps the connection settings and passes what a
 * transport reports on to subscribers. A transport implements the connection and channel calls and
 * reports back through OnConnected, OnDisconnected and the two OnData methods, which raise the
 * matching events. Listeners subscribe through the accessors and need not know the transport.
 */
#pragma once

#include "engine/subject.h"
#include "network/user_socket_settings.h"

#include <string>
#include <utility>
#include <vector>

namespace network {

// One long-lived connection to a push server: its settings, the channels subscribed through it and the events of
// connecting, disconnecting and received data. The transports derive from it. Main thread.
class AbstractSocketController {
public:
    static constexpr const char* COMMAND_SUBSCRIBE = "subscribe";
    static constexpr const char* COMMAND_UNSUBSCRIBE = "unsubscribe";

    struct Disconnected {
        // Points to the sender without owning it, so it is valid only while that controller lives.
        AbstractSocketController* Controller = nullptr;
        // A short reason.
        std::string Message;
    };

    explicit AbstractSocketController(UserSocketSettings settings) : m_settings(std::move(settings)) {}
    // Does not disconnect by itself; the owner calls Dispose first, while the derived transport
    // still exists to carry out Disconnect.
    virtual ~AbstractSocketController() = default;
    // Events carry this controller's address, so a copy would be a second sender with its own
    // settings and subjects.
    AbstractSocketController(const AbstractSocketController&) = delete;
    AbstractSocketController& operator=(const AbstractSocketController&) = delete;

    const UserSocketSettings& Settings() const { return m_settings; }

    // Disconnects; the controller is not used afterwards.
    virtual void Dispose() { Disconnect(); }
    virtual bool IsConnectedToChannel(const std::string& channel_name, const std::string& channel_pool) const = 0;
    // Optional for transports: the default does nothing, unlike the pure virtual calls around it.
    virtual void CheckConnection() {}
    virtual void Disconnect() = 0;
    virtual void Subscribe(const std::string& channel_name, const std::string& pool) = 0;
    virtual void Subscribe(const std::vector<std::string>& channel_names, const std::string& pool) = 0;
    virtual void Unsubscribe(const std::string& channel_name, const std::string& pool) = 0;
    virtual void Unsubscribe(const std::vector<std::string>& channel_names, const std::string& pool) = 0;
    virtual void OnApplicationFocus() = 0;
    virtual void OnApplicationUnFocus() = 0;
    // Raises OnConnect with this controller.
    virtual void OnConnected() { m_on_connect.OnNext(this); }

    // The event is built only when someone listens; otherwise the reason is dropped here.
    void OnDisconnected(const std::string& message) {
        if (m_on_disconnect.HasObservers()) {
            m_on_disconnect.OnNext(Disconnected{this, message});
        }
    }
    // Binary and text data have separate events, so a listener to one does not see the other.
    void OnDataBytesReceived(const std::string& bytes) {
        if (m_on_bytes.HasObservers()) {
            m_on_bytes.OnNext(bytes);
        }
    }
    void OnDataStringReceived(const std::string& data) {
        if (m_on_text.HasObservers()) {
            m_on_text.OnNext(data);
        }
    }

    // Returned by reference, so it must not be used after the controller is destroyed.
    const engine::Subject<AbstractSocketController*>& OnConnect() const { return m_on_connect; }
    const engine::Subject<Disconnected>& OnDisconnect() const { return m_on_disconnect; }
    const engine::Subject<std::string>& OnDataBytesReceive() const { return m_on_bytes; }
    const engine::Subject<std::string>& OnDataStringReceive() const { return m_on_text; }

    std::string ToString() const { return m_settings.ToString(); }

private:
    UserSocketSettings m_settings;
    engine::Subject<AbstractSocketController*> m_on_connect;
    engine::Subject<Disconnected> m_on_disconnect;
    engine::Subject<std::string> m_on_bytes;
    engine::Subject<std::string> m_on_text;
};

} // namespace network
