#pragma once

#include "game/push_channels.h"

#include <optional>

namespace game {

// Stands in for the push connections until they exist: keeps the settings (once, until Dispose) and counts.
class RecordedPushChannels : public IPushChannels {
public:
    void Init(const network::WebSocketSettings& settings) override {
        if (!m_settings) {
            m_settings = settings;
        }
    }
    void SetPingInterval(int seconds) override { m_ping_interval = seconds; }
    void Dispose() override {
        ++m_disposed;
        m_settings.reset();
    }

    const std::optional<network::WebSocketSettings>& Settings() const { return m_settings; }
    int PingInterval() const { return m_ping_interval; }
    int Disposed() const { return m_disposed; }

private:
    std::optional<network::WebSocketSettings> m_settings;
    int m_ping_interval = 0;
    int m_disposed = 0;
};

} // namespace game
