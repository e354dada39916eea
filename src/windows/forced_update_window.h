#pragma once

#include "windows/notice_window.h"

namespace windows {

// Tells the player the app is too old. It never closes: its button only opens the store page.
class ForcedUpdateWindow : public NoticeWindow {
public:
    // Closes every other window first; opens nothing while the current window may not close.
    static void Of();

    static void RegisterTemplate(engine::Engine& engine) { RegisterNoticeTemplate<ForcedUpdateWindow>(engine); }

    void Init();
};

} // namespace windows
