#pragma once

#include "engine/json.h"
#include "engine/tween.h"
#include "windows/notice_window.h"
#include "windows/window_keys.h"

#include <functional>
#include <optional>

namespace windows {

// The network-failure window of the request service. Its button calls the request service back (which sends the
// waiting requests again) and closes it; it also closes as windows do, by the back key. While it is open no other
// window opens.
class NoConnectionWindow : public NoticeWindow {
public:
    static constexpr const char* NO_CONNECTION_WIN_LOCK = keys::NO_CONNECTION_WIN_LOCK;

    // Once every window has closed, opens the window and then holds the creation lock until it closes. While another
    // error or no-connection window holds a creation lock nothing opens.
    static void Of(std::function<void()> btn_click_callback,
                   const std::optional<engine::json::Json>& add_log_params = std::nullopt);

    static void RegisterTemplate(engine::Engine& engine) { RegisterNoticeTemplate<NoConnectionWindow>(engine); }

    void Init(std::function<void()> btn_click_callback);

protected:
    engine::Sequence GetAppearAnimation() override;
    void OnClose() override;
};

} // namespace windows
