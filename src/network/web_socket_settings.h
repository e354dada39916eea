/*
 * Holds the address parts from which WebSocketController builds its URL, and ties them to their
 * JSON names.
 */
#pragma once

#include "engine/json_fields.h"

#include <cstdint>
#include <optional>
#include <string>

namespace network {

// The web-socket server of the push channels.
struct WebSocketSettings {
    // Optional, as is vhost: the controller puts empty text in the URL for a missing one.
    std::optional<std::string> host;
    int32_t port = 0;
    std::optional<std::string> vhost;

    static const engine::json::Fields<WebSocketSettings>& JsonFields() {
        // Built on the first call and shared by later ones.
        static const engine::json::Fields<WebSocketSettings> fields = engine::json::Fields<WebSocketSettings>()
                                                                          .Field("host", &WebSocketSettings::host)
                                                                          .Field("port", &WebSocketSettings::port)
                                                                          .Field("vhost", &WebSocketSettings::vhost);
        return fields;
    }
};

} // namespace network
