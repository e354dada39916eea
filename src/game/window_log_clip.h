#pragma once

#include "engine/object.h"
#include "player/server_logs_params.h"
#include "ui/abstract_window.h"

#include <optional>
#include <string>

namespace game {

// A window as the event log sees it, held weakly: once the window is destroyed the clip reads as gone.
class WindowLogClip : public player::IServerLogsClip {
public:
    explicit WindowLogClip(ui::AbstractWindow* window)
        : m_window(window), m_class_name(window != nullptr ? window->ClassName() : std::string()) {}

    std::optional<player::ServerLogsParams> LogParams() const override {
        const ui::AbstractWindow* window = m_window.Get();
        if (window == nullptr) {
            return std::nullopt;
        }
        return player::ServerLogsParams(window->LogParams());
    }
    std::string ClassName() const override { return m_class_name; }
    bool Exists() const override { return m_window.Get() != nullptr; }

private:
    engine::Handle<ui::AbstractWindow> m_window;
    std::string m_class_name;
};

} // namespace game
