#pragma once

#include "engine/object.h"
#include "windows/notice_window.h"

namespace windows {

// The placeholder notice of a feature still to come; its button closes it.
class ComingSoonWindow : public NoticeWindow {
public:
    // Null when the window service refused it.
    static engine::Handle<ComingSoonWindow> Of();

    static void RegisterTemplate(engine::Engine& engine) { RegisterNoticeTemplate<ComingSoonWindow>(engine); }

    void Init();
};

} // namespace windows
