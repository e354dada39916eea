#pragma once

#include "server/server_options.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace server {

struct PushEndpointOptions {
    std::string host = "127.0.0.1";
    // 0 picks a free port at start.
    int port = 0;
    // The first segment of every subscription address: "/{vhost}/msub?id=a,b".
    std::string vhost = "push";
    // Most channels one socket may subscribe.
    std::size_t max_channels_per_socket = 64;
    // The size of the message SendOversized sends: one byte over what the client takes.
    std::size_t oversized_bytes = std::size_t{4} * 1024 * 1024 + 1;
    ServerLogger logger;
};

// The stand-in's push server: web sockets over TLS on a loopback port of their own. A client subscribes by
// opening "wss://host:port/{vhost}/msub?id=a,b"; the endpoint checks the address and every name, and from then on
// each message published on one of those channels goes to the socket as a text message. Its certificate is
// issued at start by a throw-away authority (SAN localhost and 127.0.0.1); clients trust AuthorityPem().
//
// The test hooks run on the endpoint's own thread; each call returns once it has been done there.
class PushEndpoint {
public:
    explicit PushEndpoint(PushEndpointOptions options = {});
    ~PushEndpoint();
    PushEndpoint(const PushEndpoint&) = delete;
    PushEndpoint& operator=(const PushEndpoint&) = delete;

    // Makes the certificates, binds and serves on a thread of its own. False, with Error() saying why, when it
    // cannot.
    bool Start();
    // Drops every connection and waits for the thread.
    void Stop();
    bool IsRunning() const;
    const std::string& Error() const;
    int Port() const;
    const std::string& VHost() const;
    const std::string& AuthorityPem() const;

    // --- test hooks ---
    // Sends the text to every socket subscribed to the channel; how many that were.
    std::size_t Publish(const std::string& channel, const std::string& text);
    // Closes every socket with a close frame of this code (1001: the server is going away).
    std::size_t CloseAll(uint16_t code);
    // Ends every connection without a close frame (the client sees 1006).
    std::size_t DropAll();
    // Answers the next `count` upgrades with HTTP 403 instead of a web socket.
    void RefuseUpgrades(int count);
    // Sends a message of oversized_bytes to every socket subscribed to the channel.
    std::size_t SendOversized(const std::string& channel);
    // New connections are served a certificate of the same authority for another name only.
    void UseWrongNameCertificate(bool wrong);

    // --- inspection ---
    std::size_t SubscriberCount(const std::string& channel) const;
    // Blocks until `count` sockets are subscribed to the channel, or the time-out passes; whether they were.
    bool WaitForSubscribers(const std::string& channel, std::size_t count, std::chrono::milliseconds timeout) const;
    // The request target of every accepted upgrade, in order.
    std::vector<std::string> AcceptedTargets() const;
    // Blocks until at least `count` upgrades were accepted in all, or the time-out passes.
    bool WaitForAccepted(std::size_t count, std::chrono::milliseconds timeout) const;
    // TLS handshakes that failed, upgrades refused (by the hook or for a bad address).
    std::size_t FailedHandshakes() const;
    std::size_t RefusedUpgrades() const;
    bool WaitForFailedHandshakes(std::size_t count, std::chrono::milliseconds timeout) const;
    std::size_t OpenSockets() const;
    bool WaitForOpenSockets(std::size_t count, std::chrono::milliseconds timeout) const;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace server
