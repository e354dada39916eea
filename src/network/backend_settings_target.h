#pragma once

#include "network/web_socket_settings.h"

#include <optional>
#include <string>

namespace network {

// The services of other layers that the backend settings configure. The request service's own values
// (entry point, time-out, attempts) and the session key are applied by the step itself.
class IBackendSettingsTarget {
public:
    virtual ~IBackendSettingsTarget() = default;
    // The logger's crash-log limit and its upload address; no address when the server gave none or one that was
    // refused, and the logger then keeps uploading through the game's request service.
    virtual void InitLogger(int max_crash_for_session, const std::optional<std::string>& crash_url) = 0;
    virtual void SetCrashLogDelay(int seconds) = 0;
    virtual void SetTargetFrameRate(int frames_per_second) = 0;
    virtual void SetShowConsent(bool show) = 0;
    virtual void SetTestSuite(bool enabled) = 0;
    virtual void SetPingInterval(int seconds) = 0;
    virtual void StartPushChannels(const WebSocketSettings& settings) = 0;
};

} // namespace network
