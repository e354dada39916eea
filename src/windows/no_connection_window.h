#pragma once

#include "engine/json.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/widgets/rich_text.h"
#include "ui/abstract_window.h"
#include "ui/button_text.h"
#include "windows/window_keys.h"

#include <functional>
#include <optional>

namespace windows {

// The network-failure window of the request service. Its button calls the request service back (which sends the
// waiting requests again) and closes it; it also closes as windows do, by the back key. While it is open no other
// window opens.
class NoConnectionWindow : public ui::AbstractWindow {
public:
    static constexpr const char* NO_CONNECTION_WIN_LOCK = keys::NO_CONNECTION_WIN_LOCK;

    // Once every window has closed, opens the window and then holds the creation lock until it closes. While another
    // error or no-connection window holds a creation lock nothing opens.
    static void Of(std::function<void()> btn_click_callback,
                   const std::optional<engine::json::Json>& add_log_params = std::nullopt);

    static void RegisterTemplate(engine::Engine& engine);

    struct Parts {
        engine::RichText* title = nullptr;
        engine::RichText* desc = nullptr;
        ui::ButtonText* btn = nullptr;
    };
    // Set on the template.
    void SetParts(const Parts& parts);

    void Init(std::function<void()> btn_click_callback);

    engine::RichText* TitleText() const { return m_title.Get(); }
    engine::RichText* DescText() const { return m_desc.Get(); }
    ui::ButtonText* Button() const { return m_btn.Get(); }

protected:
    engine::Sequence GetAppearAnimation() override;
    void OnClose() override;

private:
    engine::Handle<engine::RichText> m_title;
    engine::Handle<engine::RichText> m_desc;
    engine::Handle<ui::ButtonText> m_btn;
};

} // namespace windows
